/*
 * Each call makes a new US layout, as a session reads its layout afresh.
 */
#include "platform/fake/FakePlatformServices.h"

#include "platform/fake/UsKeyboardLayout.h"

namespace vorlinde {

std::unique_ptr<KeyboardLayout> FakePlatformServices::currentKeyboardLayout() {
    return std::make_unique<UsKeyboardLayout>();
}

}  // namespace vorlinde
