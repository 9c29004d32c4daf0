#pragma once
// Everything the scripted runtime notes about the program's use of it: the call log, the
// violations, the objects and strings alive, and counts of what happened.

#include <hstring.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "control.h"

namespace quorrel::scripted {

class Tracked;

class Records {
 public:
  static Records& get();

  void object_created();
  // The object's last reference is gone. It is freed a while later, so that a call the program
  // makes on it after that is noticed rather than reaching freed memory.
  void object_released(Tracked* object);

  void call(std::string line);
  void violation(std::string what);

  // A new string for the program, which now owns it.
  HSTRING hand_out(std::u16string_view text);
  void string_made(HSTRING text);
  void string_deleted(HSTRING text);

  void operation_started();
  void operation_cancelled();
  void service_handed_out();
  void service_closed();

  ScriptedRuntimeCounts counts();
  std::string log();
  std::string violations();
  void reset();

 private:
  Records() = default;
  struct State;
  State& state();
};

}  // namespace quorrel::scripted
