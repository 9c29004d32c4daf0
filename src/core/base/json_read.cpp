#include "core/base/json_read.h"

#include <deque>
#include <memory>

namespace quorrel {
namespace {

// Far deeper than any of the program's files; keeps hostile nesting from exhausting the stack.
constexpr std::size_t kMaxDepth = 256;

// Builds the value like nlohmann's own DOM parser, but notes repeated keys instead of letting
// the last one win silently.
class DocumentBuilder : public nlohmann::json_sax<Json> {
 public:
  explicit DocumentBuilder(JsonDocument& document) : document_(document) {}

  bool null() override { return add(Json(nullptr)); }
  bool boolean(bool value) override { return add(Json(value)); }
  bool number_integer(number_integer_t value) override { return add(Json(value)); }
  bool number_unsigned(number_unsigned_t value) override { return add(Json(value)); }
  bool number_float(number_float_t value, const string_t&) override { return add(Json(value)); }
  bool string(string_t& value) override { return add(Json(std::move(value))); }
  bool binary(binary_t&) override { return false; }

  bool start_object(std::size_t) override { return open(Json::object()); }
  bool key(string_t& key) override {
    Frame& frame = frames_.back();
    frame.repeated = !frame.node->emplace(key, nullptr).second;
    if (frame.repeated) document_.objects_with_repeated_keys.insert(frame.pointer);
    frame.key = std::move(key);
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(Json::array()); }
  bool end_array() override { return close(); }

  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

 private:
  struct Frame {
    Json* node;
    std::string pointer;
    std::string key;
    bool repeated = false;
    std::unique_ptr<Json> discarded;  // the value of a repeated key
  };

  // Places the value in the open container; returns where it now lives and its pointer.
  std::pair<Json*, std::string> place(Json value) {
    if (frames_.empty()) {
      document_.value = std::move(value);
      return {&document_.value, ""};
    }
    Frame& frame = frames_.back();
    if (frame.node->is_array()) {
      frame.node->push_back(std::move(value));
      return {&frame.node->back(), json_pointer_child(frame.pointer, frame.node->size() - 1)};
    }
    if (frame.repeated) {
      frame.discarded = std::make_unique<Json>(std::move(value));
      return {frame.discarded.get(), frame.pointer + "/~repeated"};
    }
    Json& slot = (*frame.node)[frame.key];
    slot = std::move(value);
    return {&slot, json_pointer_child(frame.pointer, frame.key)};
  }

  bool add(Json value) {
    place(std::move(value));
    return true;
  }

  bool open(Json container) {
    if (frames_.size() >= kMaxDepth) return false;
    auto [node, pointer] = place(std::move(container));
    frames_.push_back(Frame{node, std::move(pointer), {}, false, nullptr});
    return true;
  }

  bool close() {
    frames_.pop_back();
    return true;
  }

  JsonDocument& document_;
  std::deque<Frame> frames_;
};

}  // namespace

std::string json_pointer_child(const std::string& parent, std::size_t index) {
  return parent + "/" + std::to_string(index);
}

std::string json_pointer_child(const std::string& parent, std::string_view key) {
  std::string pointer = parent + "/";
  for (const char c : key) {
    if (c == '~') {
      pointer += "~0";
    } else if (c == '/') {
      pointer += "~1";
    } else {
      pointer += c;
    }
  }
  return pointer;
}

std::optional<JsonDocument> parse_json_document(std::string_view text) {
  // nlohmann skips a leading UTF-8 byte-order mark; the files treat one as invalid content.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") return std::nullopt;
  // nlohmann also stops at a NUL byte as if the input ended there; JSON never allows one raw.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  JsonDocument document;
  DocumentBuilder builder(document);
  try {
    if (!Json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
  } catch (const std::exception&) {
    return std::nullopt;
  }
  return document;
}

std::optional<bool> json_bool(const Json& value) {
  if (!value.is_boolean()) return std::nullopt;
  return value.get<bool>();
}

std::optional<std::string> json_string(const Json& value) {
  if (!value.is_string()) return std::nullopt;
  return value.get<std::string>();
}

std::optional<std::uint64_t> json_unsigned(const Json& value, std::uint64_t max) {
  std::uint64_t number;
  if (value.is_number_unsigned()) {
    number = value.get<std::uint64_t>();
  } else if (value.is_number_integer() && value.get<std::int64_t>() == 0) {
    number = 0;  // "-0"
  } else {
    return std::nullopt;
  }
  if (number > max) return std::nullopt;
  return number;
}

}  // namespace quorrel
