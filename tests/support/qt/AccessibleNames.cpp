#include "support/qt/AccessibleNames.h"

#include <QAccessible>
#include <QWidget>

namespace vorlinde::test {
namespace {

// A name made of punctuation alone says nothing when read aloud.
bool saysSomething(const QString& name) {
    for (const QChar character : name) {
        if (character.isLetterOrNumber()) {
            return true;
        }
    }
    return false;
}

}  // namespace

QStringList AccessibleNames::unnamedControls(const QWidget& window) {
    QStringList unnamed;
    for (QWidget* control : window.findChildren<QWidget*>()) {
        // Viewports and inner parts take no focus of their own; their owner carries the name.
        if (control->focusPolicy() == Qt::NoFocus || control->focusProxy() != nullptr) {
            continue;
        }
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        if (accessible == nullptr || !saysSomething(accessible->text(QAccessible::Name))) {
            unnamed << QStringLiteral("%1 \"%2\"")
                           .arg(QString::fromLatin1(control->metaObject()->className()),
                                control->objectName());
        }
    }
    return unnamed;
}

}  // namespace vorlinde::test
