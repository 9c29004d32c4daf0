/*
 * Points the registry's activation entries for the scripted classes at the scripted runtime's
 * library, and calls that library's exports from this process. RuntimeRegistration saves a class's
 * earlier DllPath before overwriting it and puts it back in its destructor, so it has to outlive
 * the activations meant to reach the scripted classes. ScriptedRuntime looks its exports up once,
 * at construction; a missing library or export becomes a null pointer, which the wrappers turn
 * into false, an empty result or no action.
 */
#include "scripted_runtime/harness.h"

#include "support/wine_path.h"

namespace quorrel::scripted {

namespace {

constexpr wchar_t kActivatableClasses[] =
    L"Software\\Microsoft\\WindowsRuntime\\ActivatableClassId\\";

// The first call asks for the size in bytes, terminator included, and the second fills the buffer.
// A path of 10 characters gives 22 bytes, a string of 11 and, after the cut at the first null, 10
// again. An absent value gives nullopt, which the destructor below answers by deleting DllPath.
std::optional<std::wstring> read_dll_path(HKEY key) {
  DWORD size = 0;
  if (RegGetValueW(key, nullptr, L"DllPath", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, nullptr, &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  std::wstring path(size / sizeof(wchar_t), L'\0');
  if (RegGetValueW(key, nullptr, L"DllPath", RRF_RT_REG_SZ | RRF_RT_REG_EXPAND_SZ | RRF_NOEXPAND,
                   nullptr, path.data(), &size) != ERROR_SUCCESS) {
    return std::nullopt;
  }
  path.resize(wcsnlen(path.c_str(), path.size()));
  return path;
}

bool write_dll_path(HKEY key, const std::wstring& path) {
  // The size is in bytes and counts the terminator: 10 characters are written as 22 bytes.
  return RegSetValueExW(key, L"DllPath", 0, REG_SZ, reinterpret_cast<const BYTE*>(path.c_str()),
                        static_cast<DWORD>((path.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

template <class F>
F resolve(HMODULE module, const char* name) {
  return module == nullptr
             ? nullptr
             : reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

std::wstring runtime_library_path() { return testing::windows_path(QUORREL_SCRIPTED_RUNTIME_PATH); }

std::wstring scenario_path(std::string_view name) {
  return testing::windows_path(std::string(QUORREL_SCENARIO_DIR "/") + std::string(name));
}

RuntimeRegistration::RuntimeRegistration() {
  const std::wstring library = runtime_library_path();
  for (const wchar_t* class_name : kScriptedClasses) {
    const std::wstring key_path = std::wstring(kActivatableClasses) + class_name;
    Previous previous;
    previous.class_name = class_name;
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, nullptr, 0,
                        KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key,
                        &disposition) != ERROR_SUCCESS) {
      // Nothing was changed for this class, so it is not added to previous_. The remaining classes
      // are still tried.
      registered_ = false;
      continue;
    }
    previous.key_existed = disposition == REG_OPENED_EXISTING_KEY;
    // Has to come before the write, which replaces the value.
    previous.dll_path = read_dll_path(key);
    if (!write_dll_path(key, library)) registered_ = false;
    RegCloseKey(key);
    // Kept even if the write failed, so that a key created above is still removed at the end.
    previous_.push_back(std::move(previous));
  }
}

RuntimeRegistration::~RuntimeRegistration() {
  for (const Previous& previous : previous_) {
    const std::wstring key_path = std::wstring(kActivatableClasses) + previous.class_name;
    if (!previous.key_existed) {
      // RegDeleteKeyW removes a key only while it has no subkeys.
      RegDeleteKeyW(HKEY_LOCAL_MACHINE, key_path.c_str());
      continue;
    }
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, key_path.c_str(), 0, KEY_SET_VALUE, &key) !=
        ERROR_SUCCESS) {
      continue;
    }
    if (previous.dll_path) {
      write_dll_path(key, *previous.dll_path);
    } else {
      // The key was there without a DllPath, so only the value goes and the key stays.
      RegDeleteValueW(key, L"DllPath");
    }
    RegCloseKey(key);
  }
}

// module_ must stay the first member declared, since members are initialised in that order and the
// lookups read it.
ScriptedRuntime::ScriptedRuntime()
    : module_(LoadLibraryW(runtime_library_path().c_str())),
      load_(resolve<LoadFunction>(module_, kLoadExport)),
      counts_(resolve<CountsFunction>(module_, kCountsExport)),
      log_(resolve<TextFunction>(module_, kLogExport)),
      violations_(resolve<TextFunction>(module_, kViolationsExport)),
      reset_(resolve<ResetFunction>(module_, kResetExport)),
      wait_idle_(resolve<WaitIdleFunction>(module_, kWaitIdleExport)),
      track_strings_(resolve<TrackStringsFunction>(module_, kTrackStringsExport)),
      toasts_(resolve<ToastsFunction>(module_, kToastsExport)),
      activate_toast_(resolve<ActivateToastFunction>(module_, kActivateToastExport)) {}

// Each path is followed by ';', so a and b become "a;b;". An empty list still reaches load_, as an
// empty string.
bool ScriptedRuntime::use(const std::vector<std::wstring>& scenario_paths) const {
  std::wstring paths;
  for (const std::wstring& path : scenario_paths) paths += path + L';';
  return load_ != nullptr && load_(paths.c_str());
}

ScriptedRuntimeCounts ScriptedRuntime::counts() const {
  ScriptedRuntimeCounts counts{};
  if (counts_ != nullptr) counts_(&counts);
  return counts;
}

namespace {

// Asks for the length, then for the text. The text may grow between the two calls: with lengths of
// 10 and then 14 the buffer holds 11, and the result is cut to 10, without the terminator.
std::string text_of(TextFunction get) {
  if (get == nullptr) return {};
  std::string text(get(nullptr, 0) + 1, '\0');
  text.resize(std::min<std::size_t>(get(text.data(), static_cast<std::uint32_t>(text.size())),
                                    text.size() - 1));
  return text;
}

}  // namespace

std::string ScriptedRuntime::log() const { return text_of(log_); }
std::string ScriptedRuntime::violations() const { return text_of(violations_); }

void ScriptedRuntime::reset() const {
  if (reset_ != nullptr) reset_();
}

// The limit is passed as 32 bits of milliseconds, so it must be neither negative nor above
// 4294967295.
bool ScriptedRuntime::wait_idle(std::chrono::milliseconds limit) const {
  return wait_idle_ != nullptr && wait_idle_(static_cast<std::uint32_t>(limit.count()));
}

bool ScriptedRuntime::track_strings(HMODULE module) const {
  return track_strings_ != nullptr && track_strings_(module);
}

void ScriptedRuntime::toasts(int setting, int notification_mode) const {
  if (toasts_ != nullptr) toasts_(setting, notification_mode);
}

bool ScriptedRuntime::activate_toast(const std::wstring& arguments) const {
  return activate_toast_ != nullptr && activate_toast_(arguments.c_str());
}

}  // namespace quorrel::scripted
