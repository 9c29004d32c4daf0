#pragma once
// The update settings of this build, compiled in: where the release feed is and the public
// key that signs releases. Nothing at run time (no variable, no file) can change them.

#include <optional>
#include <string>

#include "core/release_signature.h"

namespace quorrel::win {

struct UpdateConfig {
  std::string feed_url;
  std::optional<P256PublicKey> release_key;  // none: this build accepts no update
};

// Defined once per executable (src/win/config), from the build's settings.
UpdateConfig built_in_update_config();

}  // namespace quorrel::win
