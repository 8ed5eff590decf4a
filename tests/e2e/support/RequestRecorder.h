#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct _XDisplay;

namespace vorlinde {

// The key grab requests every client of an X server sends, in the order the server takes
// them, seen through the RECORD extension: how a test watches another connection's grabs,
// which no X client can query.
class RequestRecorder {
  public:
    struct Request {
        std::uint8_t opcode = 0;  // X_GrabKey, X_UngrabKey or X_GetModifierMapping
        unsigned int keycode = 0;
        unsigned int modifiers = 0;  // of a GrabKey or UngrabKey
        unsigned long client = 0;    // the client's resource id base
    };

    explicit RequestRecorder(const std::string& displayName);
    ~RequestRecorder();
    RequestRecorder(const RequestRecorder&) = delete;
    RequestRecorder& operator=(const RequestRecorder&) = delete;

    bool ready() const { return context_ != 0; }

    // Reads what the server has recorded so far.
    void collect();
    const std::vector<Request>& requests() const { return requests_; }
    void clear() { requests_.clear(); }

    // How many grabs of the key with exactly these modifiers (an X modifier mask such as
    // ControlMask | Mod1Mask) have been requested, counting each state of CapsLock and NumLock
    // once: 4 when a hotkey holds the combination whatever the locks.
    int grabsOf(unsigned int keycode, unsigned int modifiers) const;

  private:
    _XDisplay* control_ = nullptr;
    _XDisplay* data_ = nullptr;
    unsigned long context_ = 0;
    std::vector<Request> requests_;
};

}  // namespace vorlinde
