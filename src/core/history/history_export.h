#pragma once
// The level log as a CSV file for a spreadsheet or a script: "Export history…" and
// `quorrel --export-history FILE`.

#include <string>
#include <string_view>
#include <vector>

#include "core/devices/device.h"

namespace quorrel {

// A UTF-8 byte-order mark (so that spreadsheets read the names right), the header
// "time,device_id,name,battery,level", then one CRLF-ended row per well-formed line of the log,
// in the log's order: the time in ISO 8601 UTC, the device's id and name from `devices`, the
// battery's key for a battery after a device's first ("right", "case", "3") and an empty field
// for the device's headline level, and the level. A line of a device not in `devices` keeps its
// whole id and an empty name. Fields are quoted as RFC 4180 says; a text field that a
// spreadsheet would take for a formula (starting with =, +, -, @, a tab or a carriage return)
// gets a leading apostrophe; bytes that are not UTF-8 become U+FFFD.
std::string history_csv(std::string_view log_text, const std::vector<Device>& devices);

// The data folder's log with the names of devices.json, written whole to `target`. False when
// the file could not be written.
bool export_history(const std::string& target);

}  // namespace quorrel
