#pragma once

#include <QWidget>
#include <string_view>

namespace velmora {

// The standard error box for an exception that escaped a handler: the program's title,
// a stop icon, the message and OK.
void ShowErrorBox(QWidget* parent, std::string_view message);

}  // namespace velmora
