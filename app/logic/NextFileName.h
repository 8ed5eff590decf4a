#pragma once

#include <QString>

namespace vorlinde {

// The name the save dialog offers after a picture was saved: the saved name's file part
// with its trailing number one higher ("Capture1.jpg" -> "Capture2.jpg", "scan007.png" ->
// "scan8.png", "photo.bmp" -> "photo1.bmp", ".jpg" -> "1.jpg").
class NextFileName {
  public:
    // Throws std::invalid_argument when the trailing digit run is too large for a 32-bit
    // signed integer.
    static QString after(const QString& savedName);

  private:
    static QString filePart(const QString& path);
    static qint64 parseNumber(const QString& digits);
};

}  // namespace vorlinde
