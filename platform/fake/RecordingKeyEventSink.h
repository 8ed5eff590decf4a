#pragma once

#include <vector>

#include "platform/KeyEventSink.h"

namespace vorlinde {

// Keeps every keyboard event in order, for tests.
class RecordingKeyEventSink : public KeyEventSink {
  public:
    void postKeyEvent(const KeyEvent& event) override { events.push_back(event); }
    void processOwnKeyboardInput() override { ++inputProcessingCount; }

    std::vector<KeyEvent> events;
    int inputProcessingCount = 0;
};

}  // namespace vorlinde
