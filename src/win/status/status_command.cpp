/*
 * Runs one script command and turns its outcome into an exit status. A status request goes to the
 * running instance first and falls back to a report built from files, while an export goes
 * straight to export_history. Failure lines pass through fail, worded in the language from the
 * settings or else the one detected from Windows.
 */
#include "win/status/status_command.h"

#include <optional>
#include <string>

#include "core/base/system.h"
#include "core/history/history_export.h"
#include "core/settings/settings.h"
#include "core/status/status_json.h"
#include "core/status/status_sources.h"
#include "core/status/status_text.h"
#include "core/text/messages.h"
#include "core/text/sharing_messages.h"
#include "win/status/status_channel.h"
#include "win/system/console_output.h"
#include "win/system/locale.h"

namespace quorrel::win {
namespace {

Language user_language() { return load_settings().language.value_or(detect_language()); }

int fail(std::string_view line) {
  write_console_text(Stream::error, std::string(line) + "\n");
  return 1;
}

int print_status(bool text) {
  // The running instance knows the current levels; its files only what it last remembered.
  std::optional<std::string> answer = ask_status_server(text ? "text" : "json");
  if (!answer) {
    // An empty reply leads here too, since ask_status_server returns nothing for it; that is how a
    // server whose callback threw hands over to the files.
    const std::optional<StatusReport> report = status_report_from_files(unix_now());
    if (!report) return fail(sharing_messages_for(user_language()).status_unknown);
    answer = text ? status_text(*report, user_language()) : status_json(*report);
  }
  // Both sources meet here, so JSON goes through ascii_json whether it came over the pipe or from
  // the files.
  const std::string printed = text ? *answer : ascii_json(*answer);
  return write_console_text(Stream::output, printed) ? 0 : 1;
}

int export_to(const std::string& path) {
  const SharingMessages& messages = sharing_messages_for(user_language());
  if (path.empty()) return fail(messages.export_needs_file);
  if (!export_history(path)) {
    return fail(fill_placeholders(messages.export_failed, {{"path", path}}));
  }
  return 0;
}

}  // namespace

int run_script_command(const StartupSwitches& switches) {
  switch (switches.command) {
    case ScriptCommand::status: return print_status(false);
    case ScriptCommand::status_text: return print_status(true);
    case ScriptCommand::export_history: return export_to(switches.export_path);
    case ScriptCommand::none: break;
  }
  return 0;
}

}  // namespace quorrel::win
