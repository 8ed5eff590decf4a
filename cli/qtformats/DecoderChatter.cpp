/*
 * Captures what a decoder says while it runs: Qt log messages go through an installed handler into
 * a shared string, and anything written to the stderr descriptor goes into a temporary file. The
 * constructor starts both captures, text() reads them back, and the destructor puts stderr and the
 * previous handler back.
 */
#include "cli/qtformats/DecoderChatter.h"

#include <unistd.h>

#include <QString>
#include <cstdio>

namespace vorlinde {
namespace {

// The message handler is a plain function, so the collected messages live here. Only one
// DecoderChatter is alive at a time (the reader decodes one file after the other).
std::string& collectedMessages() {
    static std::string messages;
    return messages;
}

}  // namespace

DecoderChatter::DecoderChatter() {
    collectedMessages().clear();
    previousHandler = qInstallMessageHandler(&DecoderChatter::collect);
    // Flushing before the redirect sends pending output to the real stderr rather than the capture
    // file.
    std::fflush(stderr);
    captureStream = std::tmpfile();
    if (captureStream != nullptr) {
        captureFile = ::fileno(captureStream);
        savedStderr = ::dup(STDERR_FILENO);
        if (savedStderr < 0 || ::dup2(captureFile, STDERR_FILENO) < 0) {
            restoreStderr();
        }
    }
}

DecoderChatter::~DecoderChatter() {
    restoreStderr();
    if (captureStream != nullptr) {
        std::fclose(captureStream);
    }
    qInstallMessageHandler(previousHandler);
}

void DecoderChatter::restoreStderr() {
    if (savedStderr < 0) {
        return;
    }
    std::fflush(stderr);
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    // Marking it closed makes a second call, as from the destructor after a failed redirect, do
    // nothing.
    savedStderr = -1;
}

std::string DecoderChatter::text() const {
    std::string raw;
    if (captureFile >= 0) {
        std::fflush(stderr);
        char buffer[4096];
        ssize_t count = 0;
        off_t offset = 0;
        while ((count = ::pread(captureFile, buffer, sizeof buffer, offset)) > 0) {
            raw.append(buffer, static_cast<std::size_t>(count));
            offset += count;
        }
    }
    return collectedMessages() + raw;
}

void DecoderChatter::collect(QtMsgType, const QMessageLogContext&, const QString& message) {
    collectedMessages() += message.toStdString() + "\n";
}

}  // namespace vorlinde
