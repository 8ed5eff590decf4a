// Loading the settings from an arbitrary INI file, and parsing arbitrary shortcut texts.
// Whatever the file holds, the loaded values stay in their ranges and the file is not
// touched by loading.
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/logic/SettingsRules.h"
#include "app/logic/SettingsValues.h"
#include "app/logic/ShortcutText.h"
#include "platform/qt/IniSettingsStore.h"

namespace {

const QString& settingsPath() {
    static const QString path = [] {
        const char* folder = std::getenv("TMPDIR");
        return QString::fromLocal8Bit(folder ? folder : "/tmp") + "/vorlinde-settings-fuzz-" +
               QString::number(::getpid()) + ".conf";
    }();
    return path;
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void checkLoading(const QByteArray& contents) {
    const QString& path = settingsPath();
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(contents) != contents.size()) {
            std::abort();
        }
    }
    vorlinde::IniSettingsStore store(path);
    vorlinde::SettingsValues values;
    vorlinde::SettingsRules::load(store, values);
    static_cast<void>(vorlinde::SettingsRules::loadStartupHelp(store));
    if (values.keyDelay < vorlinde::SettingsValues::MIN_KEY_DELAY ||
        values.keyDelay > vorlinde::SettingsValues::MAX_KEY_DELAY) {
        __builtin_trap();
    }
    if (fileBytes(path) != contents) {
        __builtin_trap();  // loading wrote to the file
    }
}

void checkShortcutText(std::string_view text) {
    using vorlinde::ShortcutText;
    const int shortcut = ShortcutText::parse(text);
    const std::string formatted = ShortcutText::format(shortcut);
    // What format writes, parse reads back as the same hotkey.
    if (!formatted.empty() && ShortcutText::parse(formatted) != shortcut) {
        __builtin_trap();
    }
    static_cast<void>(ShortcutText::keyName(shortcut));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray contents(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    checkLoading(contents);
    checkShortcutText(std::string_view(contents.constData(), size));
    return 0;
}
