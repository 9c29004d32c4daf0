/*
 * Starts other programs through CreateProcessW, waits for them and splits this process's own
 * command line. Both public starters go through create(), which returns the process and thread
 * handles as owners: start_process drops both, while start_background_process moves the process
 * handle out to its caller, who can give it to wait_for_exit. When a handle is passed on, the
 * InheritOnly that names it must outlive the CreateProcessW call.
 */
#include "win/system/process.h"

#include <shellapi.h>

#include <memory>

#include "core/update/windows_arguments.h"
#include "win/system/handle.h"
#include "win/system/wide.h"

namespace quorrel::win {
namespace {

struct LocalFreer {
  void operator()(LPWSTR* argv) const { LocalFree(argv); }
};

struct Started {
  UniqueHandle process;
  UniqueHandle thread;
};

// Limits inheritance to one handle, so that no pipe or file of this process stays open in a
// helper that may outlive it.
class InheritOnly {
 public:
  explicit InheritOnly(HANDLE handle) : handle_(handle) {
    SIZE_T size = 0;
    // This call is expected to fail: it only reports how many bytes a list of one attribute needs.
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    storage_.resize(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(storage_.data());
    if (size == 0 || !InitializeProcThreadAttributeList(list, 1, 0, &size)) return;
    list_ = list;
    ok_ = UpdateProcThreadAttribute(list_, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &handle_,
                                    sizeof handle_, nullptr, nullptr);
  }
  ~InheritOnly() {
    if (list_ != nullptr) DeleteProcThreadAttributeList(list_);
  }
  // list_ points into storage_ and the attribute points at handle_, so a copy would refer to the
  // other object's memory and delete its list a second time.
  InheritOnly(const InheritOnly&) = delete;
  InheritOnly& operator=(const InheritOnly&) = delete;

  LPPROC_THREAD_ATTRIBUTE_LIST list() const { return ok_ ? list_ : nullptr; }

 private:
  HANDLE handle_;
  std::vector<char> storage_;
  LPPROC_THREAD_ATTRIBUTE_LIST list_ = nullptr;
  bool ok_ = false;
};

std::optional<Started> create(const std::wstring& executable, const std::string& argument_text,
                              DWORD flags, HANDLE inherited, bool background) {
  // The quoted executable comes first because the new process takes the first item for its program
  // path; the argument text follows as it is.
  std::wstring command_line = to_wide(quote_windows_argument(from_wide(executable)));
  if (!argument_text.empty()) command_line += L" " + to_wide(argument_text);
  STARTUPINFOEXW startup{};
  startup.StartupInfo.cb = sizeof startup.StartupInfo;
  // Nothing the user started: no busy pointer while it starts.
  if (background) startup.StartupInfo.dwFlags |= STARTF_FORCEOFFFEEDBACK;
  std::optional<InheritOnly> only;
  if (inherited != nullptr) {
    only.emplace(inherited);
    if (only->list() == nullptr) return std::nullopt;
    // The larger size and the flag go together: they tell CreateProcessW that an attribute list
    // follows the plain startup record.
    startup.StartupInfo.cb = sizeof startup;
    startup.lpAttributeList = only->list();
    flags |= EXTENDED_STARTUPINFO_PRESENT;
  }
  PROCESS_INFORMATION info{};
  // CreateProcessW may write to the command line, so it gets the string's own buffer. The handle
  // list needs inheritance switched on to work.
  if (!CreateProcessW(executable.c_str(), command_line.data(), nullptr, nullptr,
                      inherited != nullptr ? TRUE : FALSE, flags, nullptr, nullptr,
                      &startup.StartupInfo, &info)) {
    return std::nullopt;
  }
  return Started{UniqueHandle(info.hProcess), UniqueHandle(info.hThread)};
}

}  // namespace

std::vector<std::string> command_line_arguments() {
  std::vector<std::string> arguments;
  int count = 0;
  const std::unique_ptr<LPWSTR, LocalFreer> argv(CommandLineToArgvW(GetCommandLineW(), &count));
  if (!argv) return arguments;
  for (int i = 1; i < count; ++i) arguments.push_back(from_wide(argv.get()[i]));
  return arguments;
}

bool start_process(const std::wstring& executable, const std::vector<std::string>& arguments,
                   DWORD flags, HANDLE inherited) {
  const bool background = (flags & (CREATE_NO_WINDOW | DETACHED_PROCESS)) != 0;
  return create(executable, join_windows_arguments(arguments), flags, inherited, background)
      .has_value();
}

UniqueHandle start_background_process(const std::wstring& executable,
                                      const std::string& argument_text) {
  auto started = create(executable, argument_text, 0, nullptr, true);
  if (!started) return nullptr;
  return std::move(started->process);
}

std::optional<DWORD> wait_for_exit(HANDLE process, std::chrono::milliseconds timeout) {
  // A timeout and a failed wait both give nothing. The status is read only after the end, since a
  // running process reports STILL_ACTIVE.
  if (WaitForSingleObject(process, static_cast<DWORD>(timeout.count())) != WAIT_OBJECT_0) {
    return std::nullopt;
  }
  DWORD status = 0;
  if (!GetExitCodeProcess(process, &status)) return std::nullopt;
  return status;
}

}  // namespace quorrel::win
