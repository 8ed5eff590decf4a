/*
 * Finds, loads and calls the shared module that decodes the formats read through Qt. load()
 * searches the folders only once and keeps either the entry function or the reason it failed, and
 * read() reuses that outcome for every later picture. A decoded picture becomes a Bitmap whose
 * rows stay owned by the module.
 */
#include "cli/QtFormatsModule.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>

#include "cli/qtformats/QtFormatsEntry.h"

namespace vorlinde {
namespace {

std::string programFolder() {
    char buffer[PATH_MAX];
    // readlink writes no terminator, so the returned length bounds the string; any failure gives
    // an empty folder, which defaultFolders skips.
    const ssize_t length = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (length <= 0) {
        return {};
    }
    const std::string program(buffer, static_cast<std::size_t>(length));
    const std::size_t slash = program.rfind('/');
    return slash == std::string::npos ? std::string() : program.substr(0, slash);
}

std::string dlFailure() {
    const char* reason = ::dlerror();
    return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

std::vector<std::string> QtFormatsModule::defaultFolders() {
    std::vector<std::string> folders;
    if (std::string folder = programFolder(); !folder.empty()) {
        folders.push_back(std::move(folder));
    }
    folders.emplace_back(VORLINDE_QT_FORMATS_INSTALL_DIR);
    return folders;
}

bool QtFormatsModule::load() {
    if (tried) {
        return entry != nullptr;
    }
    tried = true;
    std::string lastPath;
    for (const std::string& folder : searchFolders) {
        lastPath = folder + "/" + VORLINDE_QT_FORMATS_FILE;
        if (::access(lastPath.c_str(), F_OK) != 0) {
            continue;
        }
        // RTLD_NOW resolves every symbol now, so missing dependencies fail here; on success the
        // handle stays open because entry points into it.
        void* module = ::dlopen(lastPath.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (module == nullptr) {
            // The first module found but broken says more than the ones missing after it.
            loadFailure = dlFailure();
            return false;
        }
        entry = ::dlsym(module, VORLINDE_QT_FORMATS_ENTRY);
        if (entry == nullptr) {
            loadFailure = dlFailure();
            ::dlclose(module);
            return false;
        }
        return true;
    }
    // With no module anywhere, the message names the last path tried, in dlopen's wording.
    loadFailure = lastPath.empty() ? "no folder to look in"
                                   : lastPath +
                                         ": cannot open shared object file: No such file "
                                         "or directory";
    return false;
}

DecodedPicture QtFormatsModule::read(const std::vector<std::uint8_t>& bytes, std::int64_t maxPixels,
                                     const std::string& formatName) {
    if (!load()) {
        return DecodedPicture::failure(formatName + " are not readable without the module " +
                                       VORLINDE_QT_FORMATS_FILE + " (" + loadFailure + ")");
    }
    const auto readQtFormat = reinterpret_cast<VorlindeReadQtFormat>(entry);
    VorlindeQtPicture picture{};
    if (readQtFormat(bytes.data(), bytes.size(), static_cast<long long>(maxPixels), &picture) ==
        0) {
        // Terminates the module's message even if it filled the buffer.
        picture.error[sizeof picture.error - 1] = '\0';
        return DecodedPicture::failure(picture.error);
    }
    // The module's release function runs on owner when the last copy of this pointer goes, so the
    // rows the Bitmap uses outlive this call.
    std::shared_ptr<void> keeper(picture.owner, picture.release);
    return {std::make_unique<Bitmap>(picture.width, picture.height, picture.stride, picture.rows,
                                     std::move(keeper)),
            {}};
}

}  // namespace vorlinde
