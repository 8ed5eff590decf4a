/*
 * Each message is kept as "title: text", its kind at the same index.
 */
#include "platform/fake/FakeTrayIcon.h"

namespace vorlinde {

void FakeTrayIcon::showMessage(const QString& title, const QString& text, MessageKind kind) {
    messages.append(title + ": " + text);
    kinds.push_back(kind);
}

}  // namespace vorlinde
