#pragma once

#include <QString>

namespace vorlinde {

// Hands a text to the window that has the keyboard focus, where no program may send key
// events to another program's window (Wayland): the desktop types the text, or it is left on
// the clipboard for the user to paste.
class TextDelivery {
  public:
    enum class Delivery { Typed, OnClipboard, NotDelivered };

    struct Outcome {
        Delivery delivery = Delivery::NotDelivered;
        QString message;  // for the user, unless the text was typed
        QString reason;   // why it was not typed, for a message of the caller's own
    };

    virtual ~TextDelivery() = default;

    virtual Outcome type(const QString& text) = 0;
};

}  // namespace vorlinde
