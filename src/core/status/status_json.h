#pragma once
// The status file's JSON, which `quorrel --status` prints too. docs/status.schema.json
// describes it for the programs that read it.

#include <string>
#include <string_view>

#include "core/status/status_report.h"

namespace quorrel {

// Pretty JSON with two-space indentation and a final line break (a console prints the prompt on
// a line of its own). Texts that are not UTF-8 have each bad sequence replaced by U+FFFD, so a
// strict reader never rejects the whole file for one device's bytes.
std::string status_json(const StatusReport& report);

// The same JSON with every character beyond ASCII written as a \u escape (two for one beyond
// the Basic Multilingual Plane): what `quorrel --status` prints, which every console code page
// and every reader of a program's output then decodes alike. `json` must be valid UTF-8.
std::string ascii_json(std::string_view json);

}  // namespace quorrel
