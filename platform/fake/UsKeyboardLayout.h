#pragma once

#include "platform/KeyboardLayout.h"

namespace vorlinde {

// The US English layout of a Windows PC keyboard: the key codes, shift states and scan
// codes that Windows reports for it, so that event sequences can be checked exactly.
class UsKeyboardLayout : public KeyboardLayout {
  public:
    std::uint16_t keyForCharacter(char32_t character) override;
    std::uint8_t scanCodeForKey(std::uint8_t code) override;
    bool numLockOn() const override { return numLock; }
    void setNumLock(bool on) override { numLock = on; }

  private:
    bool numLock = false;
};

}  // namespace vorlinde
