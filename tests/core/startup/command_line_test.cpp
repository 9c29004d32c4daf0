/*
 * Checks how the program's arguments become StartupSwitches, with a table for the start-up
 * switches and another for the script commands. Position matters: --auto-update and the script
 * commands count as the first argument, whereas --tray is found in later places too.
 */
#include "core/startup/command_line.h"

#include <gtest/gtest.h>

namespace quorrel {
namespace {

TEST(CommandLine, SwitchesAreExactAndPositional) {
  struct Case {
    std::vector<std::string> arguments;
    bool auto_update;
    bool tray;
  };
  // Arguments are compared whole and with their case, so "--tray=1" and " --tray" with its leading
  // space switch nothing on.
  const std::vector<Case> cases = {
      {{}, false, false},
      {{"--auto-update"}, true, false},
      {{"--auto-update", "--tray"}, true, true},
      {{"--tray", "--auto-update"}, false, true},  // not first: ignored
      {{"x", "--tray"}, false, true},
      {{"--TRAY", "--Auto-Update"}, false, false},
      {{"--tray=1", " --tray"}, false, false},
  };
  for (const Case& c : cases) {
    const StartupSwitches s = parse_command_line(c.arguments);
    EXPECT_EQ(s.auto_update, c.auto_update) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(s.tray, c.tray) << ::testing::PrintToString(c.arguments);
  }
}

TEST(CommandLine, ScriptCommandsComeFirst) {
  struct Case {
    std::vector<std::string> arguments;
    ScriptCommand command;
    std::string export_path;
  };
  // Once --status comes first, --text may follow at a distance, as in "--status x --text". The
  // export path is the argument right after --export-history: with a.csv and b.csv the first is
  // taken. Without a path the command is still export_history and export_path stays empty.
  const std::vector<Case> cases = {
      {{"--status"}, ScriptCommand::status, ""},
      {{"--status", "--text"}, ScriptCommand::status_text, ""},
      {{"--status", "x", "--text"}, ScriptCommand::status_text, ""},
      {{"--text", "--status"}, ScriptCommand::none, ""},
      {{"--tray", "--status"}, ScriptCommand::none, ""},  // not first: a normal start
      {{"--Status"}, ScriptCommand::none, ""},
      {{"--export-history", "C:\\out file.csv"}, ScriptCommand::export_history,
       "C:\\out file.csv"},
      {{"--export-history"}, ScriptCommand::export_history, ""},
      {{"--export-history", "a.csv", "b.csv"}, ScriptCommand::export_history, "a.csv"},
      {{"x", "--export-history", "a.csv"}, ScriptCommand::none, ""},
  };
  for (const Case& c : cases) {
    const StartupSwitches s = parse_command_line(c.arguments);
    EXPECT_EQ(s.command, c.command) << ::testing::PrintToString(c.arguments);
    EXPECT_EQ(s.export_path, c.export_path) << ::testing::PrintToString(c.arguments);
  }
}

}  // namespace
}  // namespace quorrel
