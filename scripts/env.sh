# Shared locations for the scripts; sourced, not run.
QUORREL_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
: "${QUORREL_CACHE:=${XDG_CACHE_HOME:-$HOME/.cache}/quorrel}"
: "${QUORREL_BUILD:=$QUORREL_ROOT/build}"
QUORREL_IMGUI_DIR=$QUORREL_CACHE/imgui-1.86
export QUORREL_ROOT QUORREL_CACHE QUORREL_BUILD QUORREL_IMGUI_DIR
export WINEPREFIX=${QUORREL_WINEPREFIX:-$QUORREL_CACHE/wineprefix}
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko install prompts: nothing here needs .NET or an HTML engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
