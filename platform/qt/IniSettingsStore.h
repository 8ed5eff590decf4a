#pragma once

#include <QString>

#include "platform/SettingsStore.h"

namespace vorlinde {

// The settings as one INI file per user. Integers are stored as decimal text; a value that
// is not a whole number in the 32-bit range is not an integer, and a value that the file
// holds as a list is not a text.
//
// A file over MAX_FILE_BYTES is not a settings file of ours (ours holds four short lines):
// it reads as holding nothing, and writes to it fail and leave it as it is, so that it is
// never read into memory whole. A file that is not INI at all is replaced by the first write.
class IniSettingsStore : public SettingsStore {
  public:
    static constexpr qint64 MAX_FILE_BYTES = 1 << 20;

    explicit IniSettingsStore(QString path);

    // $XDG_CONFIG_HOME/Tormvel/Vorlinde.conf, or ~/.config/Tormvel/Vorlinde.conf.
    static QString defaultPath();

    const QString& path() const { return path_; }

    bool contains(std::string_view name) override;
    std::optional<std::string> readText(std::string_view name) override;
    std::optional<std::int32_t> readInteger(std::string_view name) override;
    bool writeText(std::string_view name, std::string_view value) override;
    bool writeInteger(std::string_view name, std::int32_t value) override;
    std::string errorText() const override { return error_; }

  private:
    bool oversized() const;
    bool startAfreshIfUnreadable() const;
    bool write(std::string_view name, const QVariant& value);

    QString path_;
    std::string error_;
};

}  // namespace vorlinde
