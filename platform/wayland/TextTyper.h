#pragma once

#include <QString>

namespace vorlinde {

// One way of typing a text into the window that has the keyboard focus. On Wayland no
// program may send keys to another program's window, so each way goes through a service
// of the desktop; which one exists depends on the desktop.
class TextTyper {
  public:
    enum class Result {
        Typed,         // the whole text went out
        NotAvailable,  // nothing went out: this way is missing here or cannot type the text
        BrokeOff,      // part of the text went out before the way failed
    };

    virtual ~TextTyper() = default;

    // Unless the text was typed, errorText() says why.
    virtual Result type(const QString& text) = 0;

    virtual QString errorText() const = 0;
};

}  // namespace vorlinde
