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

# source_index_entry [APT_DIR] SUITE: prints the deb-src stanza for the machine's own Debian
# mirror. With no mirror in the apt sources it names the files it read and fails: the source
# index is never pointed at a host of our choosing.
source_index_entry() {
  local apt_dir=${1:-/etc/apt} suite=$2 mirror
  mirror=$(debian_mirror "$apt_dir")
  if [ -z "$mirror" ]; then
    echo "no Debian mirror in $apt_dir/sources.list, $apt_dir/sources.list.d/*.list or" \
      "$apt_dir/sources.list.d/*.sources (a 'deb' entry with an http or https address)" >&2
    return 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$mirror" "$suite" /usr/share/keyrings/debian-archive-keyring.gpg
}
