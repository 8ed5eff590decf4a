#pragma once

#include <optional>
#include <string>
#include <vector>

#include "TraceRecorder.h"
#include "core/EngineTypes.h"
#include "support/WidthSequence.h"

namespace vorlinde::test {

// The data a parser decodes from the widths, or nothing when it fails.
template <typename Parser>
std::optional<std::string> decodeWidths(const VectorDouble& widths) {
    Parser parser;
    parser.setWidths(widths);
    if (!parser.parse()) {
        return std::nullopt;
    }
    return parser.getData();
}

// The same for a module string at 3 px per module, optionally measured right to left.
template <typename Parser>
std::optional<std::string> decodeModules(const std::string& modules, bool reversed = false) {
    return decodeWidths<Parser>(WidthSequence(modules).moduleWidth(3).reversed(reversed).widths());
}

// One whole parse with the trace output switched on.
struct TracedParse {
    bool decoded = false;
    std::string code;  // the data
    std::vector<std::string> messages;
};

template <typename Parser>
TracedParse parseTraced(const VectorDouble& widths) {
    TraceRecorder recorder;
    Parser parser;
    parser.setWidths(widths);
    TracedParse result;
    result.decoded = parser.parse();
    result.code = parser.getData();
    result.messages = recorder.messages();
    return result;
}

template <typename Parser>
TracedParse parseTraced(const std::string& modules) {
    return parseTraced<Parser>(WidthSequence(modules).moduleWidth(3).widths());
}

}  // namespace vorlinde::test
