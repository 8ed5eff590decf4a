#include "platform/qt/IniSettingsStore.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <charconv>
#include <utility>

namespace vorlinde {
namespace {

QString key(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

std::optional<std::int32_t> parseInteger(const QString& text) {
    const QByteArray digits = text.toUtf8();
    std::int32_t value = 0;
    const char* end = digits.constData() + digits.size();
    const auto [stop, error] = std::from_chars(digits.constData(), end, value);
    if (error != std::errc() || stop != end || digits.isEmpty()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

IniSettingsStore::IniSettingsStore(QString path) : path_(std::move(path)) {}

QString IniSettingsStore::defaultPath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/Tormvel/Vorlinde.conf";
}

bool IniSettingsStore::oversized() const {
    const QFileInfo file(path_);
    return file.exists() && file.size() > MAX_FILE_BYTES;
}

bool IniSettingsStore::contains(std::string_view name) {
    if (oversized()) {
        return false;
    }
    return QSettings(path_, QSettings::IniFormat).contains(key(name));
}

std::optional<std::string> IniSettingsStore::readText(std::string_view name) {
    if (oversized()) {
        return std::nullopt;
    }
    const QVariant value = QSettings(path_, QSettings::IniFormat).value(key(name));
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString().toStdString();
}

std::optional<std::int32_t> IniSettingsStore::readInteger(std::string_view name) {
    if (oversized()) {
        return std::nullopt;
    }
    const QVariant value = QSettings(path_, QSettings::IniFormat).value(key(name));
    // Values this process wrote keep their type in QSettings' cache; the file gives text.
    if (value.typeId() == QMetaType::Int) {
        return value.toInt();
    }
    if (value.typeId() != QMetaType::QString) {
        return std::nullopt;
    }
    return parseInteger(value.toString());
}

bool IniSettingsStore::writeText(std::string_view name, std::string_view value) {
    return write(name, QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size())));
}

bool IniSettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    return write(name, value);
}

bool IniSettingsStore::startAfreshIfUnreadable() const {
    QSettings current(path_, QSettings::IniFormat);
    current.allKeys();  // QSettings parses the file on first use, and only then knows its status.
    if (current.status() != QSettings::FormatError) {
        return true;
    }
    // QSettings never writes over a file it could not parse, so without this "Ok" would
    // report every save of a damaged file as failed. Such a file holds none of our values.
    QFile file(path_);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate);
}

bool IniSettingsStore::write(std::string_view name, const QVariant& value) {
    if (!oversized() && startAfreshIfUnreadable()) {
        QSettings settings(path_, QSettings::IniFormat);
        settings.setValue(key(name), value);
        settings.sync();
        if (settings.status() == QSettings::NoError) {
            error_.clear();
            return true;
        }
    }
    error_ = "Failed to set data for '" + std::string(name) + "'";
    return false;
}

}  // namespace vorlinde
