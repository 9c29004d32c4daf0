#pragma once
// A Windows folder whose Fonts hold the open fonts that stand in for the Windows ones (the
// project's own script places them), given to the program through WINDIR.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace quorrel::bench {

class StandInFonts {
 public:
  StandInFonts() {
    folder_ = std::filesystem::temp_directory_path() / ("quorrel-bench-fonts-" + std::to_string(::getpid()));
    const std::string command = std::string("bash '") + QUORREL_STAND_IN_FONTS + "' '" +
                                (folder_ / "Fonts").string() + "' >/dev/null";
    ready_ = std::system(command.c_str()) == 0;
    ::setenv("WINDIR", folder_.c_str(), 1);
  }
  ~StandInFonts() {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }
  bool ready() const { return ready_; }

 private:
  std::filesystem::path folder_;
  bool ready_ = false;
};

}  // namespace quorrel::bench
