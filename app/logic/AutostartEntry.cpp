/*
 * Manages the per-user autostart desktop entry at configFolder/autostart/FILE_NAME. enable makes
 * the folder and writes entryText through QSaveFile, so an earlier file is replaced only when
 * commit succeeds. disable removes the file and isEnabled reads it back. The Exec line doubles
 * each percent sign, quotes the program when it holds a reserved character, then applies the
 * desktop entry string escapes. Failures come back as an error text, success as nullopt.
 */
#include "app/logic/AutostartEntry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtGlobal>
#include <utility>

namespace vorlinde {
namespace {

// Characters that make the Exec key's parser split or expand an argument unless quoted.
const QString RESERVED_CHARACTERS = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside double quotes these still need a backslash.
const QString ESCAPED_IN_QUOTES = QStringLiteral("\"`$\\");

bool needsQuotes(const QString& argument) {
    for (const QChar character : argument) {
        if (RESERVED_CHARACTERS.contains(character)) {
            return true;
        }
    }
    return false;
}

QString quoted(const QString& argument) {
    QString text = QStringLiteral("\"");
    for (const QChar character : argument) {
        if (ESCAPED_IN_QUOTES.contains(character)) {
            text += QLatin1Char('\\');
        }
        text += character;
    }
    return text + QLatin1Char('"');
}

// The escapes every string value of a desktop entry goes through after the Exec quoting.
QString escapedString(const QString& value) {
    QString text;
    for (const QChar character : value) {
        if (character == QLatin1Char('\\')) {
            text += QStringLiteral("\\\\");
        } else if (character == QLatin1Char('\n')) {
            text += QStringLiteral("\\n");
        } else if (character == QLatin1Char('\t')) {
            text += QStringLiteral("\\t");
        } else if (character == QLatin1Char('\r')) {
            text += QStringLiteral("\\r");
        } else {
            text += character;
        }
    }
    return text;
}

// The value of `key` in the [Desktop Entry] group, or an empty text.
QString desktopEntryValue(const QString& text, const QString& key) {
    bool inMainGroup = false;
    // Lines are trimmed, and a group header switches the search on only for [Desktop Entry]; the
    // first matching key there wins. equals > 0 skips lines with no key before '='.
    for (const QString& rawLine : text.split(QLatin1Char('\n'))) {
        const QString line = rawLine.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (inMainGroup && equals > 0 && line.left(equals).trimmed() == key) {
            return line.mid(equals + 1).trimmed();
        }
    }
    return {};
}

}  // namespace

AutostartEntry::AutostartEntry(QString configFolder) : configFolder_(std::move(configFolder)) {}

QString AutostartEntry::userConfigFolder(const QString& xdgConfigHome, const QString& home) {
    // XDG_CONFIG_HOME counts only when absolute; an empty or relative value falls back to
    // home/.config.
    if (QDir::isAbsolutePath(xdgConfigHome)) {
        return xdgConfigHome;
    }
    return QDir(home).filePath(QStringLiteral(".config"));
}

QString AutostartEntry::userConfigFolder() {
    return userConfigFolder(qEnvironmentVariable("XDG_CONFIG_HOME"), QDir::homePath());
}

QString AutostartEntry::path() const {
    return QDir(configFolder_).filePath(QStringLiteral("autostart/") + FILE_NAME);
}

bool AutostartEntry::isEnabled() const {
    QFile file(path());
    // No readable file means autostart is off.
    if (!file.open(QIODevice::ReadOnly)) {
        return false;
    }
    const QString text = QString::fromUtf8(file.readAll());
    // An entry without either key counts as enabled; only Hidden=true or
    // X-GNOME-Autostart-enabled=false turns it off.
    return desktopEntryValue(text, QStringLiteral("Hidden")) != QStringLiteral("true") &&
           desktopEntryValue(text, QStringLiteral("X-GNOME-Autostart-enabled")) !=
               QStringLiteral("false");
}

std::optional<QString> AutostartEntry::enable(const QString& program) const {
    const QString folder = QFileInfo(path()).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder)) {
        return QStringLiteral("The folder %1 could not be made.").arg(folder);
    }
    QSaveFile file(path());
    if (!file.open(QIODevice::WriteOnly)) {
        return QStringLiteral("%1 could not be written: %2").arg(path(), file.errorString());
    }
    file.write(entryText(program).toUtf8());
    // A write error surfaces at commit, which leaves any earlier file in place when it fails.
    if (!file.commit()) {
        return QStringLiteral("%1 could not be written: %2").arg(path(), file.errorString());
    }
    return std::nullopt;
}

std::optional<QString> AutostartEntry::disable() const {
    QFile file(path());
    // A file that does not exist counts as already disabled, so disable succeeds.
    if (!file.exists() || file.remove()) {
        return std::nullopt;
    }
    return QStringLiteral("%1 could not be removed: %2").arg(path(), file.errorString());
}

QString AutostartEntry::entryText(const QString& program) {
    return QStringLiteral(
               "[Desktop Entry]\n"
               "Type=Application\n"
               "Name=Vorlinde\n"
               "Comment=Read barcodes shown on the screen and type them into another program\n"
               "Exec=%1\n"
               "Icon=org.vorlinde.Vorlinde\n"
               "Terminal=false\n")
        .arg(execValue(program));
}

QString AutostartEntry::execValue(const QString& program) {
    QString argument = program;
    // Percent signs are doubled first because Exec treats % as a field code. For example, /opt/My
    // App/run becomes "/opt/My App/run" through the quoting, since a space is reserved. /a$b
    // becomes "/a\$b", and escapedString then doubles its backslash to "/a\\$b".
    argument.replace(QLatin1Char('%'), QStringLiteral("%%"));
    return escapedString(needsQuotes(argument) ? quoted(argument) : argument);
}

}  // namespace vorlinde
