// Compiled separately for each executable, with that executable's feed and release key.
#include "win/update/update_config.h"

#ifndef QUORREL_UPDATE_FEED
#error "QUORREL_UPDATE_FEED must name the release feed"
#endif
#ifndef QUORREL_RELEASE_KEY
#error "QUORREL_RELEASE_KEY must hold the release key's point in hexadecimal, or nothing"
#endif

namespace quorrel::win {

UpdateConfig built_in_update_config() {
#ifdef QUORREL_UPDATE_TIMINGS
  return UpdateConfig{QUORREL_UPDATE_FEED, from_hex<64>(QUORREL_RELEASE_KEY),
                      UpdateTimings{QUORREL_UPDATE_TIMINGS}};
#else
  return UpdateConfig{QUORREL_UPDATE_FEED, from_hex<64>(QUORREL_RELEASE_KEY)};
#endif
}

}  // namespace quorrel::win
