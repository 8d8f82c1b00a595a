/*
 * Turns a form description into live Qt widgets. BuildControls has MakeControl create a widget for
 * each control, names and places it, and only when all exist links the tab order and ties labels
 * to their fields. The returned pairs point into the description, so it must outlive them.
 */
#include "ui/qt/FormParts.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "ui/Forms.h"
#include "ui/qt/ByteText.h"

namespace velmora {
namespace {

constexpr int kPointSize = 8;

Qt::Alignment AlignmentOf(form::Alignment alignment) {
    switch (alignment) {
        case form::Alignment::kRight:
            return Qt::AlignRight | Qt::AlignTop;
        case form::Alignment::kCentre:
            return Qt::AlignHCenter | Qt::AlignTop;
        case form::Alignment::kLeft:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

QComboBox* MakeComboBox(QWidget* parent, const form::Control& control) {
    auto* box = new QComboBox(parent);
    // Must come first: the box has a line edit, used below for the length limit, only while it is
    // editable.
    box->setEditable(true);
    // Otherwise Enter would add the typed text to the list.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMaxVisibleItems(form::kVisibleItems);
    for (const std::string_view item : control.items) box->addItem(TextFromBytes(item));
    // An editable box completes typing from its items by default; this leaves the text as the user
    // typed it.
    box->setCompleter(nullptr);
    // Adding the first item to an empty box selects it; -1 makes the box start blank.
    box->setCurrentIndex(-1);
    box->lineEdit()->setMaxLength(form::kMaxTextLength);
    return box;
}

QWidget* MakeControl(QWidget* parent, const form::Control& control) {
    const QString caption = TextFromBytes(control.caption);
    switch (control.kind) {
        case form::Kind::kEdit:
            return new QLineEdit(parent);
        case form::Kind::kButton:
            return new PlainButton(caption, parent);
        case form::Kind::kComboBox:
            return MakeComboBox(parent, control);
        case form::Kind::kLink: {
            auto* link = new LinkLabel(caption, parent);
            link->setAlignment(AlignmentOf(control.alignment));
            return link;
        }
        case form::Kind::kLabel:
            break;
    }
    auto* label = new QLabel(caption, parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(AlignmentOf(control.alignment));
    label->setWordWrap(control.wordWrap);
    return label;
}

// Screen readers name each field by its label.
void NameFieldsByLabels(const std::vector<BuiltControl>& built, const form::Form& description) {
    const auto widgetOf = [&](std::string_view name) -> QWidget* {
        // A linear search by name; an unknown name gives null, and the caller then skips that
        // label.
        for (const auto& [control, widget] : built)
            if (control->name == name) return widget;
        return nullptr;
    };
    for (const auto& [control, widget] : built) {
        QWidget* field = control->focusControl.empty() ? nullptr : widgetOf(control->focusControl);
        if (field == nullptr) continue;
        // The cast holds for labels and links, since LinkLabel is a QLabel; no other kind may
        // carry a focusControl.
        static_cast<QLabel*>(widget)->setBuddy(field);
        field->setAccessibleName(TextFromBytes(form::AccessibleNameOf(description, control->focusControl)));
    }
}

}  // namespace

// The narrower cut of the face keeps the longest captions within their labels.
QFont FormFont() {
    QFont font(QStringLiteral("Sans Serif"), kPointSize);
    font.setStyleHint(QFont::SansSerif);
    font.setStretch(QFont::SemiCondensed);
    return font;
}

QPoint ScreenCentreFor(QSize size) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // For a free area of 1920 by 1040 at the origin the centre is (959, 519), so a 400 by 300
    // window goes to (759, 369).
    return free.center() - QPoint(size.width() / 2, size.height() / 2);
}

QString ObjectNameOf(const form::Control& control) { return TextFromBytes(control.name); }

std::vector<BuiltControl> BuildControls(QWidget* form, const form::Form& description) {
    std::vector<BuiltControl> built;
    std::vector<std::pair<int, QWidget*>> tabStops;
    for (const form::Control& control : description.controls) {
        QWidget* widget = MakeControl(form, control);
        widget->setObjectName(ObjectNameOf(control));
        const form::Rect& rect = control.rect;
        widget->setGeometry(rect.left, rect.top, rect.width, rect.height);
        if (control.tabOrder != form::kNoTabStop) tabStops.emplace_back(control.tabOrder, widget);
        built.emplace_back(&control, widget);
    }
    // The description may list controls in any order; the pairs sort by their tab number first.
    std::sort(tabStops.begin(), tabStops.end());
    // Links neighbours pairwise: stops numbered 2, 0, 1 become 0, 1, 2, joined by the calls 0 to 1
    // and 1 to 2.
    for (std::size_t i = 1; i < tabStops.size(); ++i) QWidget::setTabOrder(tabStops[i - 1].second, tabStops[i].second);
    NameFieldsByLabels(built, description);
    return built;
}

}  // namespace velmora
