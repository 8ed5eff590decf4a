#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/SettingsStore.h"

namespace vorlinde {

// Settings in memory, with typed values and writes that can be made to fail.
class FakeSettingsStore : public SettingsStore {
  public:
    using Value = std::variant<std::int32_t, std::string>;

    std::map<std::string, Value, std::less<>> values;
    // Writes of this value and of every value after it fail, as on a read-only file.
    std::string failFrom;
    // Names of the successful writes, in order.
    std::vector<std::string> written;

    bool contains(std::string_view name) override;
    std::optional<std::string> readText(std::string_view name) override;
    std::optional<std::int32_t> readInteger(std::string_view name) override;
    bool writeText(std::string_view name, std::string_view value) override;
    bool writeInteger(std::string_view name, std::int32_t value) override;
    std::string errorText() const override { return error_; }

  private:
    bool write(std::string_view name, Value value);

    bool failing_ = false;
    std::string error_;
};

}  // namespace vorlinde
