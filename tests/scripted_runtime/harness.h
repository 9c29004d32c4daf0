#pragma once
// For the tests and the benchmark: the scripted runtime registered in this Wine prefix's
// registry, loaded into this process, and read back.

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scripted_runtime/control.h"

namespace quorrel::scripted {

// Where the scripted runtime's library is, as a Windows path.
std::wstring runtime_library_path();
// A scenario file of tests/scripted_runtime/scenarios, as a Windows path.
std::wstring scenario_path(std::string_view name);

// Registers the scripted classes in this Wine prefix for as long as it lives, over Wine's own
// where it has one, and puts back what was there before.
class RuntimeRegistration {
 public:
  RuntimeRegistration();
  ~RuntimeRegistration();
  RuntimeRegistration(const RuntimeRegistration&) = delete;
  RuntimeRegistration& operator=(const RuntimeRegistration&) = delete;

  bool registered() const { return registered_; }

 private:
  struct Previous {
    std::wstring class_name;
    bool key_existed = false;
    std::optional<std::wstring> dll_path;
  };
  std::vector<Previous> previous_;
  bool registered_ = true;
};

// The scripted runtime's library loaded into this process: the same module the runtime loads
// when the program activates a scripted class here.
class ScriptedRuntime {
 public:
  ScriptedRuntime();
  bool loaded() const { return module_ != nullptr && reset_ != nullptr; }

  bool use(const std::vector<std::wstring>& scenario_paths) const;
  ScriptedRuntimeCounts counts() const;
  std::string log() const;
  std::string violations() const;
  void reset() const;
  bool wait_idle(std::chrono::milliseconds limit) const;
  // Counts the strings this program module makes and deletes as well.
  bool track_strings(HMODULE module) const;
  // The notification classes, served from now on (control.h).
  void toasts(int setting, int notification_mode) const;
  bool activate_toast(const std::wstring& arguments) const;

 private:
  HMODULE module_ = nullptr;
  LoadFunction load_ = nullptr;
  CountsFunction counts_ = nullptr;
  TextFunction log_ = nullptr;
  TextFunction violations_ = nullptr;
  ResetFunction reset_ = nullptr;
  WaitIdleFunction wait_idle_ = nullptr;
  TrackStringsFunction track_strings_ = nullptr;
  ToastsFunction toasts_ = nullptr;
  ActivateToastFunction activate_toast_ = nullptr;
};

}  // namespace quorrel::scripted
