#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vorlinde {

// The user's persistent settings: named values that are either text or 32-bit integers.
// Reads fail (nullopt) for a missing value and for a value of the other type; writes
// report their failure through errorText().
class SettingsStore {
  public:
    virtual ~SettingsStore() = default;

    virtual bool contains(std::string_view name) = 0;
    virtual std::optional<std::string> readText(std::string_view name) = 0;
    virtual std::optional<std::int32_t> readInteger(std::string_view name) = 0;

    // Each write reaches the persistent store before it returns, so a failure stops at the
    // value that failed and the values written before it stay.
    [[nodiscard]] virtual bool writeText(std::string_view name, std::string_view value) = 0;
    [[nodiscard]] virtual bool writeInteger(std::string_view name, std::int32_t value) = 0;

    // Why the last write failed, for the user: "Failed to set data for 'KeyDelay'".
    virtual std::string errorText() const = 0;
};

}  // namespace vorlinde
