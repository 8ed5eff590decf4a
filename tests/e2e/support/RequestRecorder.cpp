/*
 * Collects the GrabKey, UngrabKey and GetModifierMapping requests of every client through the
 * RECORD extension over two connections: control_ creates, disables and frees the context, while
 * data_ enables it asynchronously and receives what the server records. collect makes data_
 * deliver what has arrived, passing each item to intercept, which decodes it and appends it to
 * requests_. grabsOf then reads requests_, which grows until clear is called.
 */
#include "RequestRecorder.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/extensions/record.h>

#include <bit>
#include <set>

namespace vorlinde {
namespace {

// Covers the core request opcodes from first to last inclusive; null when allocation fails, which
// the caller checks.
XRecordRange* requestRange(std::uint8_t first, std::uint8_t last) {
    XRecordRange* range = XRecordAllocRange();
    if (range != nullptr) {
        range->core_requests.first = first;
        range->core_requests.last = last;
    }
    return range;
}

// Called for each recorded request; `requests` is the recorder's list.
void intercept(char* requests, XRecordInterceptData* data) {
    // Only client requests that carry data are kept; other categories such as start and end of
    // data pass straight to the free below. data_len counts 4-byte units.
    if (data->category == XRecordFromClient && data->data_len > 0) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data->data);
        RequestRecorder::Request request{bytes[0], 0, 0, data->id_base};
        // Both carry their modifiers at byte 8, in the client's byte order; GrabKey has its
        // key at byte 10, UngrabKey at byte 1.
        if ((request.opcode == X_GrabKey || request.opcode == X_UngrabKey) &&
            data->data_len * 4 >= 12) {
            // The length check above guarantees bytes 8 to 11 exist.
            const unsigned int first = bytes[8];
            const unsigned int second = bytes[9];
            // The client writes big-endian when exactly one of "host is big-endian" and "client is
            // swapped" holds. Example: on a little-endian host with an unswapped client, bytes
            // 0x0C 0x00 give 0x000C, ControlMask | Mod1Mask.
            const bool bigEndian =
                (std::endian::native == std::endian::big) != data->client_swapped;
            request.modifiers = bigEndian ? first << 8 | second : second << 8 | first;
            // UngrabKey keeps its key in the request's second byte.
            request.keycode = request.opcode == X_GrabKey ? bytes[10] : bytes[1];
        }
        // requests is the address of requests_ handed to XRecordEnableContextAsync in the
        // constructor.
        reinterpret_cast<std::vector<RequestRecorder::Request>*>(requests)->push_back(request);
    }
    // Every intercepted item is freed here, kept or not.
    XRecordFreeData(data);
}

}  // namespace

// If either connection or RECORD is missing, context_ stays 0 and ready() is false.
RequestRecorder::RequestRecorder(const std::string& displayName)
    : control_(XOpenDisplay(displayName.c_str())), data_(XOpenDisplay(displayName.c_str())) {
    int major = 0;
    int minor = 0;
    if (control_ == nullptr || data_ == nullptr || !XRecordQueryVersion(control_, &major, &minor)) {
        return;
    }
    // GrabKey and UngrabKey have adjacent opcodes, so one range holds both; GetModifierMapping
    // gets a range of its own.
    XRecordRange* ranges[] = {requestRange(X_GrabKey, X_UngrabKey),
                              requestRange(X_GetModifierMapping, X_GetModifierMapping)};
    XRecordClientSpec clients = XRecordAllClients;
    if (ranges[0] != nullptr && ranges[1] != nullptr) {
        context_ = XRecordCreateContext(control_, 0, &clients, 1, ranges, 2);
    }
    // Freed in every case, since the created context no longer needs them.
    for (XRecordRange* range : ranges) {
        XFree(range);
    }
    // The context must exist on the server before the data connection asks for it.
    XSync(control_, False);
    // When enabling fails, the context is freed so that ready() reports false.
    if (context_ != 0 && !XRecordEnableContextAsync(data_, context_, intercept,
                                                    reinterpret_cast<char*>(&requests_))) {
        XRecordFreeContext(control_, context_);
        context_ = 0;
    }
}

RequestRecorder::~RequestRecorder() {
    if (context_ != 0) {
        // The sync makes the disable reach the server before the context is freed.
        XRecordDisableContext(control_, context_);
        XSync(control_, False);
        XRecordFreeContext(control_, context_);
    }
    for (Display* display : {data_, control_}) {
        if (display != nullptr) {
            XCloseDisplay(display);
        }
    }
}

void RequestRecorder::collect() {
    if (context_ != 0) {
        // XRecordProcessReplies handles only what has already arrived on data_, each item through
        // intercept.
        XSync(control_, False);
        XRecordProcessReplies(data_);
    }
}

int RequestRecorder::grabsOf(unsigned int keycode, unsigned int modifiers) const {
    // LockMask is CapsLock and Mod2Mask NumLock. Example: GrabKey modifiers 0x0C, 0x0E, 0x1C and
    // 0x1E for ControlMask | Mod1Mask give lock parts 0, 0x02, 0x10 and 0x12, so the result is 4;
    // a repeated grab adds nothing.
    constexpr auto kLocks = static_cast<unsigned int>(LockMask | Mod2Mask);
    std::set<unsigned int> lockStates;
    for (const Request& request : requests_) {
        // Only GrabKey requests count; UngrabKey records are not subtracted.
        if (request.opcode == X_GrabKey && request.keycode == keycode &&
            (request.modifiers & ~kLocks) == modifiers) {
            lockStates.insert(request.modifiers & kLocks);
        }
    }
    return static_cast<int>(lockStates.size());
}

}  // namespace vorlinde
