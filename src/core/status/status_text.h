#pragma once
// `quorrel --status --text`: one line per device, in columns, in the user's language.

#include <string>

#include "core/status/status_report.h"
#include "core/text/language.h"

namespace quorrel {

// Name, kind, level and the card's status line (with the batteries and the time left), the
// columns padded with spaces to the widest entry; the tray's no-devices text when there is none. Every
// line ends with a line feed. Control characters and bytes that are not UTF-8 show as U+FFFD:
// a name never moves the console's cursor or changes its colours.
std::string status_text(const StatusReport& report, Language language);

}  // namespace quorrel
