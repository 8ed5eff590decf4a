#pragma once

#include <QStringList>

class QWidget;

namespace vorlinde::test {

// What assistive technologies tell the user about a window's controls.
class AccessibleNames {
  public:
    // The controls of the window a user can reach with the keyboard that have no name to
    // be read aloud (or only a symbol such as ">"), each described by its class and
    // object name.
    static QStringList unnamedControls(const QWidget& window);
};

}  // namespace vorlinde::test
