#pragma once
// Strict JSON reading for the program's files: one value, JSON white space around it and
// nothing else, and typed accessors that reject anything that is not exactly the expected type.
// Repeated keys are recorded per object, because the files reject them only in their own
// records, not inside the values of keys they skip.

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace quorrel {

using Json = nlohmann::json;

struct JsonDocument {
  Json value;
  // JSON pointers ("" is the top-level value, "/0" its first element, "/0/kind" ...) of the
  // objects in which some key occurs more than once; such an object keeps the first value.
  std::set<std::string> objects_with_repeated_keys;

  bool has_repeated_keys(const std::string& pointer) const {
    return objects_with_repeated_keys.count(pointer) != 0;
  }
};

// A byte-order mark is not white space here; callers that tolerate one strip it first.
std::optional<JsonDocument> parse_json_document(std::string_view text);

// "/" followed by the index, to build the pointers above.
std::string json_pointer_child(const std::string& parent, std::size_t index);
std::string json_pointer_child(const std::string& parent, std::string_view key);

std::optional<bool> json_bool(const Json& value);
std::optional<std::string> json_string(const Json& value);
// A JSON integer (never a fraction such as 5.0) within 0..max.
std::optional<std::uint64_t> json_unsigned(const Json& value, std::uint64_t max);
// A record of the files, written either as an object (known keys in any order, unknown ones
// skipped) or as an array of values in field order (trailing ones may be left out). Calls
// `read(field index, value, pointer of the value)` for each field present and returns which were
// present; nothing when the record has neither form, repeats a key, holds more values than there
// are fields, or `read` refuses a value.
template <std::size_t N, typename Read>
std::optional<std::array<bool, N>> read_record_fields(const JsonDocument& document,
                                                      const Json& record,
                                                      const std::string& pointer,
                                                      const std::array<std::string_view, N>& fields,
                                                      Read read) {
  std::array<bool, N> present{};
  if (record.is_object()) {
    if (document.has_repeated_keys(pointer)) return std::nullopt;
    for (const auto& [key, value] : record.items()) {
      for (std::size_t field = 0; field < N; ++field) {
        if (fields[field] != key) continue;
        if (!read(field, value, json_pointer_child(pointer, std::string_view(key)))) {
          return std::nullopt;
        }
        present[field] = true;
      }
    }
    return present;
  }
  if (!record.is_array() || record.size() > N) return std::nullopt;
  for (std::size_t field = 0; field < record.size(); ++field) {
    if (!read(field, record[field], json_pointer_child(pointer, field))) return std::nullopt;
    present[field] = true;
  }
  return present;
}

}  // namespace quorrel
