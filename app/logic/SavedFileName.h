#pragma once

#include <QString>

namespace vorlinde {

// The name a picture is saved under, from what the user typed in the save dialog and the
// type chosen there.
class SavedFileName {
  public:
    // The typed name with ".<format>" added when it has no extension ("noext" and "png" ->
    // "noext.png"). A name with an extension keeps it, also one that differs from the chosen
    // type: the user named the type, and saving says so when it cannot be written.
    static QString withExtension(const QString& typed, const QString& format);
};

}  // namespace vorlinde
