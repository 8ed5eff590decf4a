// The key-string interpreter on arbitrary strings, against the US layout and a sink that
// follows the key states: whichever way a call ends, no key may stay pressed. The same bytes
// are typed literally as a decoded text would be.
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "KeyStateSink.h"
#include "app/logic/SendKeysInterpreter.h"
#include "platform/fake/UsKeyboardLayout.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vorlinde;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    UsKeyboardLayout layout;
    KeyStateSink sink;
    SendKeysInterpreter interpreter(layout, sink, [](std::string_view) {});
    try {
        static_cast<void>(interpreter.sendKeys(text, size % 2 == 0));
    } catch (const std::invalid_argument&) {
        // A repeat count that is not a whole number, as documented.
    } catch (const std::out_of_range&) {
    }
    if (sink.anyKeyDown()) {
        __builtin_trap();
    }
    interpreter.typeText(text, false);
    if (sink.anyKeyDown()) {
        __builtin_trap();
    }
    return 0;
}
