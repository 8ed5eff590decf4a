#include "app/logic/SavedFileName.h"

#include <QFileInfo>

namespace vorlinde {

QString SavedFileName::withExtension(const QString& typed, const QString& format) {
    if (typed.isEmpty() || format.isEmpty() || !QFileInfo(typed).suffix().isEmpty()) {
        return typed;
    }
    // "name." has no extension either; its dot is not doubled.
    return typed.endsWith(QLatin1Char('.')) ? typed + format : typed + QLatin1Char('.') + format;
}

}  // namespace vorlinde
