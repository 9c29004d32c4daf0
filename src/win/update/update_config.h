#pragma once
// The update settings of this build, compiled in: where the release feed is and the public
// key that signs releases. Nothing at run time (no variable, no file) can change them.

#include <cstdint>
#include <optional>
#include <string>

#include "core/update/release_signature.h"

namespace quorrel::win {

// How long the update framework waits for the network and for a setup. The tests' build
// shortens them so that a stalled server is seen to be given up on within seconds.
struct UpdateTimings {
  // The whole fetch of the feed or of a signature; also the setup's allowance on top of the time
  // its size takes at the minimum rate.
  std::uint64_t fetch_deadline_ms = 60'000;
  std::uint64_t min_bytes_per_second = 16 * 1024;  // 64 MiB in about 70 minutes
  std::uint64_t rate_window_ms = 60'000;
  // After this the setup counts as failed, though its package stays locked until it ends.
  std::uint64_t setup_wait_ms = 10 * 60'000;
};

struct UpdateConfig {
  std::string feed_url;
  std::optional<P256PublicKey> release_key;  // none: this build accepts no update
  UpdateTimings timings{};
};

// Defined once per executable (src/win/update/config), from the build's settings.
UpdateConfig built_in_update_config();

}  // namespace quorrel::win
