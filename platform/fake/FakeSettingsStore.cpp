/*
 * Keeps settings in a map compared with std::less<>, so lookups by string_view need no temporary
 * string.
 */
#include "platform/fake/FakeSettingsStore.h"

namespace vorlinde {

bool FakeSettingsStore::contains(std::string_view name) {
    return values.contains(name);
}

std::optional<std::string> FakeSettingsStore::readText(std::string_view name) {
    const auto found = values.find(name);
    // A value of the other type reads as missing.
    if (found == values.end() || !std::holds_alternative<std::string>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::string>(found->second);
}

std::optional<std::int32_t> FakeSettingsStore::readInteger(std::string_view name) {
    const auto found = values.find(name);
    if (found == values.end() || !std::holds_alternative<std::int32_t>(found->second)) {
        return std::nullopt;
    }
    return std::get<std::int32_t>(found->second);
}

bool FakeSettingsStore::writeText(std::string_view name, std::string_view value) {
    return write(name, std::string(value));
}

bool FakeSettingsStore::writeInteger(std::string_view name, std::int32_t value) {
    return write(name, value);
}

bool FakeSettingsStore::write(std::string_view name, Value value) {
    // Failure latches: once failFrom is written, that write and every later one fail whatever
    // their names; an empty failFrom never starts it.
    failing_ = failing_ || (!failFrom.empty() && name == failFrom);
    if (failing_) {
        error_ = "Failed to set data for '" + std::string(name) + "'";
        return false;
    }
    // insert_or_assign lets a write replace a value of the other type.
    values.insert_or_assign(std::string(name), std::move(value));
    written.emplace_back(name);
    return true;
}

}  // namespace vorlinde
