#pragma once

#include <QStringList>
#include <vector>

#include "platform/TrayIcon.h"

namespace vorlinde {

// A tray icon that records what it was asked to do and is clicked on request.
class FakeTrayIcon : public TrayIcon {
  public:
    bool available = true;
    bool shown = false;
    QMenu* menu = nullptr;
    // "title: text" of every message.
    QStringList messages;
    // How each message was marked.
    std::vector<MessageKind> kinds;

    bool isAvailable() const override { return available; }
    void show() override { shown = true; }
    void setContextMenu(QMenu* contextMenu) override { menu = contextMenu; }
    void showMessage(const QString& title, const QString& text, MessageKind kind) override;

    void click() const { leftClicked(); }
};

}  // namespace vorlinde
