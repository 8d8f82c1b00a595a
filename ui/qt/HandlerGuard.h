#pragma once

#include <QWidget>
#include <exception>
#include <utility>

namespace velmora {

// The standard error box for an exception that escaped a handler: the program's title,
// a stop icon, the message and OK.
void ShowException(QWidget* parent, const std::exception& error);

// Wraps a handler so that an exception it raises is shown and the program goes on.
template <typename Handler>
auto Guarded(QWidget* parent, Handler handler) {
    return [parent, handler = std::move(handler)]() {
        try {
            handler();
        } catch (const std::exception& error) {
            ShowException(parent, error);
        }
    };
}

}  // namespace velmora
