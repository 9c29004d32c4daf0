/*
 * Rewrites the level log as spreadsheet rows, one for each log line the reader accepts. Each row's
 * id is split back into a device and a battery key by looking it up among the ids in `devices`,
 * and the text fields are repaired, guarded and quoted in append_field. history_csv works on text
 * alone; export_history feeds it from the data folder.
 */
#include "core/history/history_export.h"

#include <map>
#include <optional>

#include "core/base/iso_time.h"
#include "core/base/system.h"
#include "core/history/device_history.h"
#include "core/history/level_csv.h"
#include "core/settings/paths.h"
#include "core/text/text.h"

namespace quorrel {
namespace {

void append_field(std::string& out, std::string_view raw) {
  std::string text = is_valid_utf8(raw) ? std::string(raw) : utf16_to_utf8(utf8_to_utf16(raw));
  if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@' ||
                        text[0] == '\t' || text[0] == '\r')) {
    // Added before the search for characters that need quotes, so =a,b becomes '=a,b inside
    // quotes.
    text.insert(text.begin(), '\'');
  }
  if (text.find_first_of(",\"\r\n") == std::string::npos) {
    out += text;
    return;
  }
  out += '"';
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

struct Owner {
  const Device* device = nullptr;
  // A view into the id given to owner_of, so it lasts no longer than that id.
  std::string_view battery;
};

}  // namespace

std::string history_csv(std::string_view log_text, const std::vector<Device>& devices) {
  // The keys view the ids inside `devices`; of two devices with one id, the first is kept.
  std::map<std::string_view, const Device*, std::less<>> by_id;
  for (const Device& device : devices) by_id.emplace(device.id, &device);
  // The longest device id before a "/" wins: a simulated id may hold one itself.
  const auto owner_of = [&](std::string_view id) -> Owner {
    if (const auto exact = by_id.find(id); exact != by_id.end()) return {exact->second, {}};
    // For a/b/right this tries a/b, then a. It must stop at slash 0: slash - 1 would wrap to npos
    // and find the same slash forever.
    for (std::size_t slash = id.rfind('/'); slash != std::string_view::npos && slash > 0;
         slash = id.rfind('/', slash - 1)) {
      if (const auto found = by_id.find(id.substr(0, slash)); found != by_id.end()) {
        return {found->second, id.substr(slash + 1)};
      }
    }
    return {};
  };

  std::string out = "\xEF\xBB\xBFtime,device_id,name,battery,level\r\n";
  for_each_level_line(log_text, [&](std::uint64_t time, std::string_view id, std::uint8_t level) {
    const Owner owner = owner_of(id);
    out += iso_utc_time(time);
    out += ',';
    append_field(out, owner.device ? std::string_view(owner.device->id) : id);
    out += ',';
    append_field(out, owner.device ? std::string_view(owner.device->name) : std::string_view());
    out += ',';
    append_field(out, owner.battery);
    out += ',';
    out += std::to_string(level);
    out += "\r\n";
  });
  return out;
}

bool export_history(const std::string& target) {
  const std::string log = read_file(levels_path()).value_or(std::string());
  return write_file_atomically(target, history_csv(log, load_device_history()));
}

}  // namespace quorrel
