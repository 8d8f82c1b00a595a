/*
 * Fills one reusable modal dialog with a message, in a fixed order: the labels get their text
 * first, FitDetail then measures and stretches the dialog, and only after that is it shown.
 */
#include "ui/qt/Unit2.h"

#include <QGuiApplication>
#include <QScreen>

#include "ui/Forms.h"

namespace velmora {

TError* Error = nullptr;

TError::TError() : ModalDialog(form::ErrorForm()) { BindChildren(this, *this); }

void TError::Display(std::string_view caption, std::string_view kind, std::string_view detail) {
    setWindowTitle(DialogText(caption));
    Label1->setText(DialogText(kind));
    Label2->setText(DialogText(detail));
    FitDetail();
    ShowModal();
}

void TError::FitDetail() {
    const form::Form& description = form::ErrorForm();
    // Sizes start from the description, not from the widgets, so the growth for an earlier, longer
    // message does not add up.
    const form::Rect label = form::Find(description, "Label2")->rect;
    const form::Rect button = form::Find(description, "Button1")->rect;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int growth =
        form::ErrorDetailGrowth(Label2->heightForWidth(label.width), screen ? screen->availableSize().height() : 0);
    Label2->setGeometry(label.left, label.top, label.width, label.height + growth);
    Button1->move(button.left, button.top + growth);
    setFixedSize(description.clientWidth, description.clientHeight + growth);
}

}  // namespace velmora
