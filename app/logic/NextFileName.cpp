/*
 * Suggests the name that follows a saved one by raising the number at the end of its stem. The
 * extension is kept and any folder is dropped.
 */
#include "app/logic/NextFileName.h"

#include <limits>
#include <stdexcept>

namespace vorlinde {

QString NextFileName::after(const QString& savedName) {
    const QString file = filePart(savedName);
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot < 0 ? QString() : file.mid(dot);
    const QString stem = dot < 0 ? file : file.left(dot);

    qsizetype runStart = stem.size();
    // Only ASCII digits count, so digitValue in parseNumber sees 0 to 9. "scan-9.png" gives
    // "scan-10.png", "scan.png" gives "scan1.png", and leading zeros are lost, so "a007" becomes
    // "a8".
    while (runStart > 0 && stem.at(runStart - 1).isDigit() &&
           stem.at(runStart - 1).unicode() < 128) {
        --runStart;
    }
    const QString digits = stem.mid(runStart);
    // Counted in 64 bits so that 2147483647 is followed by 2147483648 rather than a
    // negative number.
    const qint64 next = (digits.isEmpty() ? 0 : parseNumber(digits)) + 1;
    return stem.left(runStart) + QString::number(next) + extension;
}

QString NextFileName::filePart(const QString& path) {
    // Both separators: a name typed with a backslash still loses its folder.
    const qsizetype slash =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    // Without any separator, lastIndexOf gives -1, so the whole path is kept.
    return path.mid(slash + 1);
}

qint64 NextFileName::parseNumber(const QString& digits) {
    constexpr qint64 limit = std::numeric_limits<qint32>::max();
    qint64 value = 0;
    for (const QChar digit : digits) {
        value = value * 10 + digit.digitValue();
        // A digit run above the largest 32-bit int throws std::invalid_argument rather than being
        // counted.
        if (value > limit) {
            throw std::invalid_argument("'" + digits.toStdString() +
                                        "' is not a valid integer value");
        }
    }
    return value;
}

}  // namespace vorlinde
