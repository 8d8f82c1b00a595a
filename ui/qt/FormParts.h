#pragma once

#include <QComboBox>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "ui/FormControls.h"
#include "ui/FormDescription.h"
#include "ui/qt/LinkLabel.h"
#include "ui/qt/PlainButton.h"

namespace velmora {

// The widget of each kind of control.
struct QtKinds {
    using Edit = QLineEdit*;
    using Label = QLabel*;
    using Link = LinkLabel*;
    using Button = PlainButton*;
    using ComboBox = QComboBox*;
};

// The font of every form: the system's sans-serif face at 8 points.
QFont FormFont();

// Centre of the primary screen's free area for a window of the given size.
QPoint ScreenCentreFor(QSize size);

// Makes the form's controls as its children, named, placed and in their tab order.
using BuiltControl = std::pair<const form::Control*, QWidget*>;
std::vector<BuiltControl> BuildControls(QWidget* form, const form::Form& description);

QString ObjectNameOf(const form::Control& control);

// Fills the named members from the form's children.
template <typename Controls>
void BindChildren(QWidget* form, Controls& controls) {
    form::BindControls(controls, [form](auto& member, std::string_view name) {
        using Widget = std::remove_pointer_t<std::remove_reference_t<decltype(member)>>;
        member = form->findChild<Widget*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    });
}

}  // namespace velmora
