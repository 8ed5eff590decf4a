#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/EngineUtil.h"
#include "core/VisionConfiguration.h"

namespace vorlinde::test {

// Switches the engine's debug output on for its lifetime and keeps every trace message.
// Parsers copy the switch when they are built, so create the recorder first.
class TraceRecorder {
  public:
    TraceRecorder() : previousDebug_(configuration().debug) {
        configuration().debug = true;
        setTraceSink([this](std::string_view message) { messages_.emplace_back(message); });
    }
    ~TraceRecorder() {
        setTraceSink({});
        configuration().debug = previousDebug_;
    }
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    const std::vector<std::string>& messages() const { return messages_; }
    void clear() { messages_.clear(); }

  private:
    bool previousDebug_;
    std::vector<std::string> messages_;
};

}  // namespace vorlinde::test
