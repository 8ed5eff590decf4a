/*
 * Centres the window's frame on its screen's available area; a window without a screen is left
 * where it is.
 */
#include "app/WindowPlacement.h"

#include <QScreen>
#include <QWidget>

namespace vorlinde {

void WindowPlacement::centreOnScreen(QWidget& window) {
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

}  // namespace vorlinde
