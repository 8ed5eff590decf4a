#pragma once

#include <array>
#include <cstdint>

#include "platform/KeyEventSink.h"

namespace vorlinde {

// Keeps only which keys are down and how many events arrived, so that a fuzzer can check
// that every key pressed is released without storing millions of events.
class KeyStateSink : public KeyEventSink {
  public:
    void postKeyEvent(const KeyEvent& event) override {
        down[event.code] = (event.flags & KeyEvent::KEY_UP) == 0;
        ++eventCount;
    }
    void processOwnKeyboardInput() override {}

    bool anyKeyDown() const {
        for (const bool isDown : down) {
            if (isDown) {
                return true;
            }
        }
        return false;
    }

    std::uint64_t events() const { return eventCount; }

  private:
    std::array<bool, 256> down{};
    std::uint64_t eventCount = 0;
};

}  // namespace vorlinde
