#pragma once

#include <cstdint>

namespace vorlinde {

// The engine's process-wide limits and its debug switch. Engine objects copy what they
// need in their constructors, so a change only reaches objects built afterwards.
class VisionConfiguration {
  public:
    bool debug = false;
    std::int32_t maxBarLength = 1500;
    std::int32_t minBarLength = 15;
    std::int32_t maxObjectPixels = 90000;
    std::int32_t minObjectPixels = 30;
};

// The single instance, alive for the whole run. The program never changes it; tests may
// switch `debug` on to watch the trace output.
VisionConfiguration& configuration();

}  // namespace vorlinde
