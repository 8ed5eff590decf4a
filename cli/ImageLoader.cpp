/*
 * Turns a file name, or "-" for standard input, into a decoded picture or a reason. loadFile
 * checks the path with stat, opens it, reads every byte and refuses empty input; loadStandardInput
 * reads standard input the same way. decode then picks a decoder from the signature of the leading
 * bytes: PNG goes to PngDecoder, JPEG to JpegDecoder unless that one declines the colour model,
 * and everything else to the Qt formats module, which is told what kind of picture needed it.
 * Every reason starts in lower case, so it reads on after a file name.
 */
#include "cli/ImageLoader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/JpegDecoder.h"
#include "cli/PictureSignature.h"
#include "cli/PngDecoder.h"

namespace vorlinde {
namespace {

// strerror's text with its first capital lowered, so that it reads on after "cannot open: " or
// "cannot read: ".
std::string systemReason(int error) {
    std::string text = std::strerror(error);
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

// The pictures the Qt formats module is needed for, as its missing is reported; a JPEG
// comes to the module only in a colour model of its own (CMYK mostly).
std::string formatName(const std::string& format) {
    if (format == "jpeg") {
        return "CMYK JPEG pictures";
    }
    if (format == "gif") {
        return "GIF pictures";
    }
    if (format == "bmp") {
        return "BMP pictures";
    }
    if (format == "pbm" || format == "pgm" || format == "ppm") {
        return "PNM pictures";
    }
    return "pictures other than PNG and JPEG";
}

// Appends everything left to read from `fd`; false with errno set on a read error.
bool readRest(int fd, std::vector<std::uint8_t>& bytes) {
    // Reads in 64 KiB steps. A count of zero is end of file, and a read broken by a signal (EINTR)
    // is retried instead of failing.
    std::uint8_t block[65536];
    for (;;) {
        const ssize_t count = ::read(fd, block, sizeof block);
        if (count == 0) {
            return true;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.insert(bytes.end(), block, block + count);
    }
}

// Closes the descriptor when it leaves scope, on every return of loadFile. Copying is deleted so
// that one descriptor is never closed twice.
class FileDescriptor {
  public:
    explicit FileDescriptor(int descriptor) : fd(descriptor) {}
    ~FileDescriptor() {
        if (fd >= 0) {
            ::close(fd);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd; }

  private:
    int fd;
};

}  // namespace

ImageLoader::Result ImageLoader::load(const std::string& file) const {
    return file == "-" ? loadStandardInput() : loadFile(file);
}

ImageLoader::Result ImageLoader::loadFile(const std::string& file) const {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        return Result::failure("file not found");
    }
    if (S_ISDIR(info.st_mode)) {
        return Result::failure("is a directory");
    }
    const FileDescriptor input(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
        return Result::failure("cannot open: " + systemReason(errno));
    }
    // This check comes after the open, so an empty file that cannot be opened reports the open
    // error. Only a regular file's st_size is believed, because a pipe or device can report 0 and
    // still hold data.
    if (S_ISREG(info.st_mode) && info.st_size == 0) {
        return Result::failure("empty file");
    }
    std::vector<std::uint8_t> bytes;
    if (S_ISREG(info.st_mode)) {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    }
    if (!readRest(input.get(), bytes)) {
        return Result::failure("cannot read: " + systemReason(errno));
    }
    // A file that is not regular, such as a pipe, can still turn out empty once it has been read.
    if (bytes.empty()) {
        return Result::failure("empty file");
    }
    return decode(bytes);
}

ImageLoader::Result ImageLoader::loadStandardInput() const {
    std::vector<std::uint8_t> bytes;
    if (!readRest(STDIN_FILENO, bytes)) {
        return Result::failure("cannot read standard input");
    }
    if (bytes.empty()) {
        return Result::failure("empty input");
    }
    return decode(bytes);
}

ImageLoader::Result ImageLoader::decode(const std::vector<std::uint8_t>& bytes) const {
    const std::string format = PictureSignature::format(bytes.data(), bytes.size());
    if (format == "png") {
        return PngDecoder::decode(bytes.data(), bytes.size(), limit);
    }
    // A nullopt from the JPEG decoder, for CMYK or YCCK pictures, falls through to the Qt module
    // below.
    if (format == "jpeg") {
        if (std::optional<Result> decoded =
                JpegDecoder::decode(bytes.data(), bytes.size(), limit)) {
            return std::move(*decoded);
        }
    }
    return qtFormats.read(bytes, limit.maximum(), formatName(format));
}

}  // namespace vorlinde
