// The levels for other programs, as a script sees them: status.json, and `quorrel --status` typed
// into a console (cmd /c, which finds the console companion quorrel.com before quorrel.exe) with
// and without a running instance.
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "core/base/json_read.h"
#include "core/base/system.h"
#include "e2e/quorrel_fixture.h"
#include "support/wine_path.h"
#include "win/status/status_channel.h"
#include "win/system/posix_replace.h"
#include <sddl.h>

namespace quorrel::e2e {
namespace {

struct ConsoleRun {
  DWORD status = 0;
  std::string output;
  std::string error;
};

std::string read_all(HANDLE pipe) {
  std::string text;
  char chunk[4096];
  DWORD got = 0;
  while (ReadFile(pipe, chunk, sizeof chunk, &got, nullptr) && got > 0) text.append(chunk, got);
  return text;
}

std::wstring program_folder() {
  const std::wstring exe = program_path();
  return exe.substr(0, exe.find_last_of(L'\\'));
}

// `cmd /c <line>` in the program's folder, as a user in a console there types it (or the line
// as a command of its own), with its output and errors read from pipes.
ConsoleRun run_in_console(const std::wstring& line, const std::string& local_app_data,
                          bool through_cmd = true) {
  std::wstring block;
  wchar_t* environment = GetEnvironmentStringsW();
  for (const wchar_t* entry = environment; *entry != L'\0'; entry += wcslen(entry) + 1) {
    const std::wstring text(entry);
    if (text.rfind(L"LOCALAPPDATA=", 0) != 0) block += text + L'\0';
  }
  FreeEnvironmentStringsW(environment);
  block += L"LOCALAPPDATA=" + testing::path_from_utf8(local_app_data).wstring() + L'\0';
  block += L'\0';

  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE output_read = nullptr, output_write = nullptr, error_read = nullptr, error_write = nullptr;
  CreatePipe(&output_read, &output_write, &inherit, 1 << 20);
  CreatePipe(&error_read, &error_write, &inherit, 1 << 16);
  SetHandleInformation(output_read, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(error_read, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdOutput = output_write;
  startup.hStdError = error_write;
  std::wstring command = through_cmd ? L"cmd.exe /c " + line : line;
  PROCESS_INFORMATION info{};
  ConsoleRun run;
  const std::wstring folder = program_folder();
  const bool started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE,
                                      CREATE_UNICODE_ENVIRONMENT, block.data(), folder.c_str(),
                                      &startup, &info);
  CloseHandle(output_write);
  CloseHandle(error_write);
  if (started) {
    std::thread errors([&] { run.error = read_all(error_read); });
    run.output = read_all(output_read);
    errors.join();
    WaitForSingleObject(info.hProcess, 30000);
    GetExitCodeProcess(info.hProcess, &run.status);
    CloseHandle(info.hProcess);
    CloseHandle(info.hThread);
  } else {
    run.status = 0xDEAD;
  }
  CloseHandle(output_read);
  CloseHandle(error_read);
  return run;
}

// Whether this system renames over a file that a reader holds with FILE_SHARE_DELETE (Windows 10
// 1709 and later on NTFS; Wine 8 does not).
bool posix_replace_works() {
  testing::ScratchDir scratch;
  const std::wstring target = testing::path_from_utf8(scratch.file("target")).wstring();
  const std::wstring source = testing::path_from_utf8(scratch.file("source")).wstring();
  scratch.write("target", "old");
  const HANDLE reader = CreateFileW(target.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  const HANDLE file = CreateFileW(source.c_str(), GENERIC_WRITE | DELETE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool works = win::replace_with_posix_semantics(file, target);
  CloseHandle(file);
  CloseHandle(reader);
  return works;
}

Json parsed(const std::string& text) {
  const auto document = parse_json_document(text);
  EXPECT_TRUE(document.has_value()) << text;
  return document ? document->value : Json();
}

class StatusForScripts : public Quorrel {
 protected:
  void share(bool on) {
    data.write("Quorrel/sharing.json", std::string("{\"share_levels\": ") + (on ? "true" : "false") + "}");
  }
  void simulate(int mouse) {
    ASSERT_TRUE(write_file_atomically(
        data.file("simulated.json"),
        R"([{"name":"Travel Mouse","id":"001a7dda7113","kind":"mouse","le":true,"level":)" +
            std::to_string(mouse) +
            R"(},{"name":"Buds \"Pro\" 耳机","id":"fake-buds","kind":"headphones","batteries":)"
            R"([{"role":"left","level":80},{"role":"right","level":75},)"
            R"({"role":"case","level":40,"charge":"charging"}]},)"
            R"({"name":"Pad","kind":"gamepad","connected":false,"level":35}])"));
  }
  std::unique_ptr<Program> start() {
    const std::wstring simulated = testing::path_from_utf8(data.file("simulated.json")).wstring();
    return std::make_unique<Program>(std::vector<std::wstring>{L"--tray"}, data.str(),
                                     env({{L"BT_FAKE_DEVICES", simulated}}));
  }
  std::string status_file() const { return data.read("Quorrel/status.json").value_or(""); }
  // The file as a reader finds it now; null while there is none.
  Json parsed_or_null() const {
    const auto document = parse_json_document(status_file());
    return document ? document->value : Json();
  }
  static Json device_of(const Json& status, const std::string& id) {
    if (!status.is_object() || !status.contains("devices")) return Json();
    for (const Json& device : status["devices"]) {
      if (device["id"] == id) return device;
    }
    return Json();
  }
  static int level_of(const Json& status, const std::string& id) {
    if (!status.is_object() || !status.contains("devices")) return -1;
    for (const Json& device : status["devices"]) {
      if (device["id"] == id && device["level"].is_number()) return device["level"].get<int>();
    }
    return -1;
  }
};

TEST_F(StatusForScripts, TheFileFollowsTheLevelsOnlyWhileTheOptionIsOn) {
  simulate(64);
  share(true);
  {
    const auto program = start();
    ASSERT_TRUE(wait_until([&] { return level_of(parsed_or_null(), "001a7dda7113") == 64; }))
        << status_file();
    const Json status = parsed(status_file());
    EXPECT_EQ(status["version"], 1);
    ASSERT_EQ(status["devices"].size(), 3u);
    const Json buds = device_of(status, "fake-buds");
    EXPECT_EQ(buds["name"], "Buds \"Pro\" 耳机");
    ASSERT_EQ(buds["batteries"].size(), 3u);
    EXPECT_EQ(buds["batteries"][2]["role"], "case");
    EXPECT_EQ(buds["batteries"][2]["charge"], "charging");
    EXPECT_EQ(buds["charging"], true);
    EXPECT_EQ(device_of(status, "fake-pad")["state"], "disconnected");

    simulate(63);
    EXPECT_TRUE(wait_until([&] { return level_of(parsed_or_null(), "001a7dda7113") == 63; }))
        << status_file();
    program->kill();
  }
  // Off at the next start: the file goes.
  share(false);
  const auto program = start();
  EXPECT_TRUE(wait_until([&] { return !data.read("Quorrel/status.json").has_value(); }));
  Sleep(2000);
  EXPECT_FALSE(data.read("Quorrel/status.json").has_value());
  program->kill();
}

// A widget that keeps the file open must neither see a torn file nor keep Quorrel from
// updating it.
TEST_F(StatusForScripts, AReaderHoldingTheFileOpenNeverCostsAnUpdate) {
  simulate(64);
  share(true);
  const auto program = start();
  ASSERT_TRUE(wait_until([&] { return level_of(parsed_or_null(), "001a7dda7113") == 64; }));
  const std::wstring path = testing::path_from_utf8(data.file("Quorrel/status.json")).wstring();
  struct Reader {
    const char* what;
    DWORD share;
  };
  int level = 64;
  for (const Reader reader : {Reader{"sharing deletion", FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE},
                              Reader{"sharing reading only", FILE_SHARE_READ}}) {
    const HANDLE held = CreateFileW(path.c_str(), GENERIC_READ, reader.share, nullptr,
                                    OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE) << reader.what;
    simulate(--level);
    if ((reader.share & FILE_SHARE_DELETE) && posix_replace_works()) {
      // Replaced while held: the name has the new bytes at once.
      EXPECT_TRUE(wait_until([&] { return level_of(parsed_or_null(), "001a7dda7113") == level; }))
          << reader.what << ": " << status_file();
    } else {
      Sleep(2500);
    }
    // Whichever bytes the reader holds, they are a whole file.
    char bytes[65536];
    DWORD got = 0;
    ASSERT_TRUE(ReadFile(held, bytes, sizeof bytes, &got, nullptr));
    EXPECT_TRUE(parse_json_document(std::string_view(bytes, got)).has_value()) << reader.what;
    CloseHandle(held);
    // Whatever the reader allowed, the file catches up once it lets go.
    EXPECT_TRUE(wait_until([&] { return level_of(parsed_or_null(), "001a7dda7113") == level; }))
        << reader.what << ": " << status_file();
  }
  EXPECT_TRUE(program->running());
}

TEST_F(StatusForScripts, TheConsoleGetsTheRunningInstancesTable) {
  simulate(64);
  const auto program = start();  // sharing off: the command does not need the file
  ASSERT_TRUE(wait_until([&] { return devices_json().find("\"last_level\": 64") != std::string::npos; }));
  const ConsoleRun printed = run_in_console(L"quorrel --status", data.str());
  EXPECT_EQ(printed.status, 0u) << printed.error;
  EXPECT_EQ(printed.error, "");
  for (const char c : printed.output) ASSERT_LT(static_cast<unsigned char>(c), 0x80u) << printed.output;
  const Json status = parsed(printed.output);
  EXPECT_EQ(level_of(status, "001a7dda7113"), 64);
  EXPECT_EQ(device_of(status, "001a7dda7113")["connected"], true);
  EXPECT_EQ(device_of(status, "fake-buds")["name"], "Buds \"Pro\" 耳机");
  EXPECT_FALSE(data.read("Quorrel/status.json").has_value());

  const ConsoleRun text = run_in_console(L"quorrel --status --text", data.str());
  EXPECT_EQ(text.status, 0u) << text.error;
  EXPECT_NE(text.output.find("Travel Mouse"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("64%"), std::string::npos) << text.output;
  EXPECT_NE(text.output.find("Connected"), std::string::npos) << text.output;

  // The program itself, for a parent that reads its output through a pipe.
  const ConsoleRun direct =
      run_in_console(L"\"" + program_path() + L"\" --status", data.str(), false);
  EXPECT_EQ(level_of(parsed(direct.output), "001a7dda7113"), 64) << direct.output;
  EXPECT_TRUE(program->running());
}

TEST_F(StatusForScripts, WithoutAnInstanceTheFilesAnswerOrExitStatusOneSaysNothingIsKnown) {
  const ConsoleRun nothing = run_in_console(L"quorrel --status", data.str());
  EXPECT_EQ(nothing.status, 1u);
  EXPECT_EQ(nothing.output, "");
  EXPECT_EQ(nothing.error, "Quorrel is not running and does not know any devices yet.\n")
      << nothing.error;

  data.write("Quorrel/devices.json",
             R"([{"id":"001a7dda7113","name":"Travel Mouse","kind":"mouse","le":true,)"
             R"("last_level":64,"last_seen":1799000000,"armed":true}])");
  const ConsoleRun remembered = run_in_console(L"quorrel --status", data.str());
  EXPECT_EQ(remembered.status, 0u) << remembered.error;
  const Json status = parsed(remembered.output);
  ASSERT_EQ(status["devices"].size(), 1u);
  EXPECT_EQ(status["devices"][0]["connected"], false);
  EXPECT_EQ(status["devices"][0]["last_level"], 64);
  EXPECT_EQ(status["devices"][0]["last_seen"], "2027-01-03T18:13:20Z");
  EXPECT_FALSE(any_instance_running());
}

TEST_F(StatusForScripts, ExportHistoryWritesTheCsvOrSaysWhyNot) {
  data.write("Quorrel/levels.csv", "1799000000,001a7dda7113,64\n1799000000,001a7dda7113/right,60\n");
  data.write("Quorrel/devices.json",
             R"([{"id":"001a7dda7113","name":"Travel Mouse","kind":"mouse","le":true,)"
             R"("last_level":64,"last_seen":1799000000,"armed":true}])");
  const std::wstring target = testing::path_from_utf8(data.file("out.csv")).wstring();
  const ConsoleRun run = run_in_console(L"quorrel --export-history \"" + target + L"\"", data.str());
  EXPECT_EQ(run.status, 0u) << run.error;
  EXPECT_EQ(data.read("out.csv"),
            "\xEF\xBB\xBFtime,device_id,name,battery,level\r\n"
            "2027-01-03T18:13:20Z,001a7dda7113,Travel Mouse,,64\r\n"
            "2027-01-03T18:13:20Z,001a7dda7113,Travel Mouse,right,60\r\n");

  const ConsoleRun missing = run_in_console(L"quorrel --export-history", data.str());
  EXPECT_EQ(missing.status, 1u);
  EXPECT_NE(missing.error.find("quorrel --export-history FILE"), std::string::npos) << missing.error;
  const ConsoleRun unwritable = run_in_console(L"quorrel --export-history Z:\\no\\such\\folder\\x.csv",
                                        data.str());
  EXPECT_EQ(unwritable.status, 1u);
  EXPECT_NE(unwritable.error.find("could not write Z:\\no\\such\\folder\\x.csv"), std::string::npos)
      << unwritable.error;
}

// A program that took the pipe's name first, under an owner that is not this user (as another
// user's program would be), is never asked: the command answers from the files. Wine lets a
// process name another owner for its pipe; it has no other users to run one as, nor remote
// clients to refuse, so the refusal of a second user's and of a remote client's connection to
// Quorrel's own pipe cannot be shown here.
TEST_F(StatusForScripts, APipeUnderTheNameThatIsNotThisUsersIsNeverAsked) {
  const auto name = win::status_pipe_name();
  ASSERT_TRUE(name.has_value());
  PSECURITY_DESCRIPTOR descriptor = nullptr;
  ASSERT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorW(
      L"O:SYD:(A;;GA;;;WD)", SDDL_REVISION_1, &descriptor, nullptr));
  SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
  const HANDLE squatter = CreateNamedPipeW(
      name->c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE,
      PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT, 1, 4096, 4096, 0, &attributes);
  LocalFree(descriptor);
  if (squatter == INVALID_HANDLE_VALUE) GTEST_SKIP() << "the system refused another owner";
  // The command connects, finds the owner foreign and leaves without a request.
  DWORD requested = 0;
  std::thread answering([&] {
    if (ConnectNamedPipe(squatter, nullptr) || GetLastError() == ERROR_PIPE_CONNECTED) {
      char request[256];
      ReadFile(squatter, request, sizeof request, &requested, nullptr);
      const char fake[] = R"({"version": 1, "time": "2000-01-01T00:00:00Z", "devices": []})";
      DWORD written = 0;
      WriteFile(squatter, fake, sizeof fake - 1, &written, nullptr);
      FlushFileBuffers(squatter);
    }
  });

  simulate(64);
  // The running instance cannot serve under the taken name; it runs on all the same.
  const auto program = start();
  ASSERT_TRUE(wait_until([&] { return devices_json().find("\"last_level\": 64") != std::string::npos; }));
  const ConsoleRun run = run_in_console(L"quorrel --status", data.str());
  EXPECT_EQ(run.status, 0u) << run.error;
  const Json status = parsed(run.output);
  EXPECT_EQ(device_of(status, "001a7dda7113")["connected"], false) << run.output;
  EXPECT_EQ(device_of(status, "001a7dda7113")["last_level"], 64) << run.output;
  EXPECT_TRUE(program->running());

  // Let the squatter's thread go, whether or not it was asked.
  const HANDLE wake = CreateFileW(name->c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                  OPEN_EXISTING, 0, nullptr);
  if (wake != INVALID_HANDLE_VALUE) CloseHandle(wake);
  answering.join();
  CloseHandle(squatter);
  EXPECT_EQ(requested, 0u);
}

}  // namespace
}  // namespace quorrel::e2e
