#include "platform/fake/FakeTrayIcon.h"

namespace vorlinde {

void FakeTrayIcon::showMessage(const QString& title, const QString& text) {
    messages.append(title + ": " + text);
}

}  // namespace vorlinde
