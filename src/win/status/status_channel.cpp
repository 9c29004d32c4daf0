#include "win/status/status_channel.h"

#include <windows.h>

#include <aclapi.h>
#include <sddl.h>

#include <memory>
#include <system_error>
#include <thread>
#include <vector>

#include "win/system/handle.h"
#include "win/system/user_sid.h"

namespace quorrel::win {
namespace {

constexpr DWORD kBufferSize = 64 * 1024;
constexpr DWORD kLongestRequest = 256;

struct LocalFreer {
  void operator()(void* memory) const { LocalFree(memory); }
};
using LocalMemory = std::unique_ptr<void, LocalFreer>;

// Owned by this user, who alone may open it; nothing inherited, nobody else listed.
LocalMemory only_this_user(const std::wstring& sid) {
  const std::wstring text = L"O:" + sid + L"D:P(A;;GA;;;" + sid + L")";
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(text.c_str(), SDDL_REVISION_1,
                                                            &descriptor, nullptr)) {
    return nullptr;
  }
  return LocalMemory(descriptor);
}

// Reads one whole message, however many reads it takes.
std::optional<std::string> read_message(HANDLE pipe, DWORD limit) {
  std::string message;
  char chunk[4096];
  for (;;) {
    DWORD got = 0;
    const BOOL done = ReadFile(pipe, chunk, sizeof chunk, &got, nullptr);
    if (!done && GetLastError() != ERROR_MORE_DATA) {
      // The server closing its end after a whole answer is the end of it.
      if (GetLastError() == ERROR_BROKEN_PIPE && !message.empty()) return message;
      return std::nullopt;
    }
    message.append(chunk, got);
    if (message.size() > limit) return std::nullopt;
    if (done) return message;
  }
}

bool write_message(HANDLE pipe, std::string_view bytes) {
  DWORD written = 0;
  return WriteFile(pipe, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
}

void serve(UniqueHandle pipe, const StatusAnswer& answer) {
  for (;;) {
    const bool connected =
        ConnectNamedPipe(pipe.get(), nullptr) || GetLastError() == ERROR_PIPE_CONNECTED;
    // A client that came and went before it was seen is no reason to stop; any other failure
    // would only repeat at once, so the commands answer from the files from then on.
    if (!connected && GetLastError() != ERROR_NO_DATA) return;
    if (connected) {
      if (const auto request = read_message(pipe.get(), kLongestRequest)) {
        std::string reply;
        try {
          reply = answer(*request);
        } catch (const std::exception&) {
          reply.clear();  // an empty answer: the client falls back to the files
        }
        if (write_message(pipe.get(), reply)) FlushFileBuffers(pipe.get());
      }
    }
    DisconnectNamedPipe(pipe.get());
  }
}

// Whether the pipe's owner is this user: a pipe another user created under our name first is
// never asked, so a program of theirs cannot answer in Quorrel's place.
bool owned_by_this_user(HANDLE pipe) {
  const auto sid = current_user_sid();
  if (!sid) return false;
  PSID owner = nullptr;
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  if (GetSecurityInfo(pipe, SE_KERNEL_OBJECT, OWNER_SECURITY_INFORMATION, &owner, nullptr, nullptr,
                      nullptr, &descriptor) != ERROR_SUCCESS) {
    return false;
  }
  const LocalMemory held(descriptor);
  return owner != nullptr && IsValidSid(owner) &&
         EqualSid(owner, const_cast<unsigned char*>(sid->data()));
}

}  // namespace

std::optional<std::wstring> status_pipe_name() {
  const auto sid = current_user_sid_text();
  if (!sid) return std::nullopt;
  DWORD session = 0;
  if (!ProcessIdToSessionId(GetCurrentProcessId(), &session)) return std::nullopt;
  return L"\\\\.\\pipe\\Quorrel-status-" + *sid + L"-" + std::to_wstring(session);
}

bool start_status_server(StatusAnswer answer) {
  const auto name = status_pipe_name();
  const auto sid = current_user_sid_text();
  if (!name || !sid) return false;
  const LocalMemory descriptor = only_this_user(*sid);
  if (!descriptor) return false;
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor.get(), FALSE};
  // The first instance of the name, or none: a name someone else already serves is not joined.
  UniqueHandle pipe = adopt_handle(CreateNamedPipeW(
      name->c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
      kBufferSize, kBufferSize, 0, &attributes));
  if (!pipe) return false;
  try {
    std::thread([pipe = std::move(pipe), answer = std::move(answer)]() mutable {
      serve(std::move(pipe), answer);
    }).detach();
  } catch (const std::system_error&) {
    return false;
  }
  return true;
}

std::optional<std::string> ask_status_server(std::string_view request) {
  const auto name = status_pipe_name();
  if (!name) return std::nullopt;
  UniqueHandle pipe;
  // One client at a time: a busy pipe is waited for, a little.
  for (int attempt = 0; attempt < 3 && !pipe; ++attempt) {
    pipe = adopt_handle(CreateFileW(name->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                                    nullptr));
    if (pipe || GetLastError() != ERROR_PIPE_BUSY) break;
    if (!WaitNamedPipeW(name->c_str(), 2000)) break;
  }
  if (!pipe || !owned_by_this_user(pipe.get())) return std::nullopt;
  DWORD mode = PIPE_READMODE_MESSAGE;
  if (!SetNamedPipeHandleState(pipe.get(), &mode, nullptr, nullptr)) return std::nullopt;
  if (!write_message(pipe.get(), request)) return std::nullopt;
  std::optional<std::string> reply = read_message(pipe.get(), 64 * 1024 * 1024);
  if (!reply || reply->empty()) return std::nullopt;
  return reply;
}

}  // namespace quorrel::win
