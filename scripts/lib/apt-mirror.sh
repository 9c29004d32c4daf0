# Finds the Debian mirror the machine's apt sources use; sourced, not run.
#
# debian_mirror [APT_DIR]: prints the first http(s) URI of a binary ("deb") entry that is not a
# security archive, from APT_DIR/sources.list, then APT_DIR/sources.list.d/*.list (one-line
# form), then APT_DIR/sources.list.d/*.sources (deb822 stanzas). APT_DIR defaults to /etc/apt.
# Prints nothing, and still succeeds, when there is no such entry or no such file.
debian_mirror() {
  local apt_dir=${1:-/etc/apt}
  local files=() f
  for f in "$apt_dir/sources.list" "$apt_dir"/sources.list.d/*.list "$apt_dir"/sources.list.d/*.sources; do
    [ -f "$f" ] && files+=("$f")
  done
  [ ${#files[@]} -gt 0 ] || return 0
  awk '
    function emit(uri) {
      if (!found && uri ~ /^https?:\/\// && uri !~ /-security/) { print uri; found = 1 }
    }
    function flush(   n, k, u) {
      if (types ~ /(^|[ \t])deb([ \t]|$)/) { n = split(uris, u, /[ \t]+/); for (k = 1; k <= n; k++) emit(u[k]) }
      types = ""; uris = ""
    }
    FNR == 1 { flush(); deb822 = FILENAME ~ /\.sources$/ }
    found || /^[ \t]*#/ { next }
    !deb822 {
      if ($1 != "deb") next
      i = 2
      if ($i ~ /^\[/) { while (i < NF && $i !~ /\]$/) i++; i++ }
      emit($i); next
    }
    /^[ \t]*$/ { flush(); next }
    tolower($1) == "types:" { sub(/^[^:]*:[ \t]*/, ""); types = $0; next }
    tolower($1) == "uris:" { sub(/^[^:]*:[ \t]*/, ""); uris = $0; next }
    END { flush() }
  ' "${files[@]}"
}
