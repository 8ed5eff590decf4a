#pragma once

#include <QtGlobal>
#include <cstdio>
#include <string>

namespace vorlinde {

// While alive, collects what the image decoders say instead of letting it reach standard
// error: Qt's warnings (a JPEG that ends too early is only reported as a warning) and the
// raw stderr output of libraries such as libpng. The reader prints one line of its own per
// bad file instead.
class DecoderChatter {
  public:
    DecoderChatter();
    ~DecoderChatter();
    DecoderChatter(const DecoderChatter&) = delete;
    DecoderChatter& operator=(const DecoderChatter&) = delete;

    // Everything collected so far, Qt's messages and raw output, one message per line.
    std::string text() const;

  private:
    static void collect(QtMsgType type, const QMessageLogContext& context, const QString& message);
    void restoreStderr();

    QtMessageHandler previousHandler = nullptr;
    int savedStderr = -1;
    std::FILE* captureStream = nullptr;
    int captureFile = -1;
};

}  // namespace vorlinde
