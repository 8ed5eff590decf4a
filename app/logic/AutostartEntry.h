#pragma once

#include <QString>
#include <optional>

namespace vorlinde {

// The user's "start with the session" choice: an entry in the user's XDG autostart folder,
// which every common desktop reads at login. Nothing is installed
// system-wide, so the entry's presence is the whole setting and removing it turns it off.
class AutostartEntry {
  public:
    static constexpr const char* FILE_NAME = "org.vorlinde.Vorlinde.desktop";

    // configFolder is the user's configuration folder (see userConfigFolder).
    explicit AutostartEntry(QString configFolder);

    // XDG_CONFIG_HOME when it is an absolute path, otherwise HOME's .config folder: the XDG
    // base directory rules say a relative or empty value is to be ignored.
    static QString userConfigFolder(const QString& xdgConfigHome, const QString& home);
    // The same, from this process's environment.
    static QString userConfigFolder();

    QString path() const;

    // True when the entry exists and no desktop has switched it off inside the file
    // (Hidden=true, or GNOME's X-GNOME-Autostart-enabled=false).
    bool isEnabled() const;

    // Writes the entry that starts `program` (an absolute path), replacing the file whole or
    // not at all. Returns a message for the user when it could not be written.
    std::optional<QString> enable(const QString& program) const;
    // Removes the entry; a missing entry is already off. Returns a message on failure.
    std::optional<QString> disable() const;

    // The entry's text, and the program as the Exec key of a desktop entry must spell it.
    static QString entryText(const QString& program);
    static QString execValue(const QString& program);

  private:
    QString configFolder_;
};

}  // namespace vorlinde
