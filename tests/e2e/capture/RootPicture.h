#pragma once

#include <QImage>

namespace vorlinde {

// Shows a picture on the whole X screen as the root window's background, painted by the
// server itself: it stays visible while windows come and go over it.
class RootPicture {
  public:
    // Every pixel different: red = x, green = y, blue from the high bits of both.
    static QImage pattern(QSize size);
    // Puts the picture on the screen of the display given by its name; false on failure.
    static bool show(const QString& displayName, const QImage& picture);
};

}  // namespace vorlinde
