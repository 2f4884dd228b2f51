#!/usr/bin/env bash
# Fetches the sources of SQLite and libpng from Debian's source packages, the very versions
# (with Debian's patches) the game links on this machine, so that the fuzz build can compile
# them with the fuzzer's instrumentation: libFuzzer sees no branch inside a system library,
# and the targets that feed those libraries would explore almost nothing.
#
#   fuzz/get_sources.sh DIR    leaves DIR/sqlite/sqlite3.{c,h} and DIR/libpng/*.{c,h}
#
# apt checks each file against the archive's signed index, and dpkg-source checks them
# against the package's own list of hashes. The system's package lists are not touched: the
# source lists (deb-src lines made from the machine's own deb lines) and their indexes live
# under DIR/apt. Done once; a later run finds DIR ready and returns at once.
set -euo pipefail

out="${1:?usage: fuzz/get_sources.sh DIR}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
if [ -f "$out/sqlite/sqlite3.c" ] && [ -f "$out/libpng/png.c" ]; then exit 0; fi

apt_dir="$out/apt"
mkdir -p "$apt_dir/parts" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
# The machine's own archives, as source archives.
: >"$apt_dir/parts/sources.sources"
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed -E 's/^Types:.*/Types: deb-src/' "$f" >>"$apt_dir/parts/sources.sources"
  echo >>"$apt_dir/parts/sources.sources"
done
: >"$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -nE 's/^deb (.*)/deb-src \1/p' "$f" >>"$apt_dir/sources.list"
done
apt_options=(-q -o "Dir::Etc::SourceList=$apt_dir/sources.list" -o "Dir::Etc::SourceParts=$apt_dir/parts"
             -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
             -o "APT::Sandbox::User=root")
apt-get "${apt_options[@]}" update >"$apt_dir/update.log" 2>&1 ||
  { echo "get_sources: cannot read the source archives' indexes (see $apt_dir/update.log)" >&2; exit 1; }

# Downloads and unpacks the source of the installed BINARY package into TARGET: the
# installed version first, then the others the index lists, newest first (an archive can
# list a version whose files it no longer has).
fetch() {
  local binary="$1:$(dpkg --print-architecture)" target="$2" installed source versions v
  source=$(dpkg-query -W -f='${source:Package}' "$binary")
  installed=$(dpkg-query -W -f='${source:Version}' "$binary")
  versions=$( (echo "$installed"
               apt-cache "${apt_options[@]}" showsrc "$source" | sed -n 's/^Version: //p' |
                 sort -rV) | awk '!seen[$0]++')
  local work="$apt_dir/work-$source"
  rm -rf "$work" && mkdir -p "$work"
  for v in $versions; do
    if (cd "$work" && apt-get "${apt_options[@]}" source --download-only "$source=$v" \
          >"$apt_dir/$source.log" 2>&1); then
      rm -rf "$target"
      # Checks every file against the hashes the package lists (its signature is apt's
      # signed index, already checked).
      dpkg-source -x "$work/${source}_${v#*:}.dsc" "$target" >>"$apt_dir/$source.log" 2>&1 || {
        echo "get_sources: $source $v does not unpack (see $apt_dir/$source.log)" >&2
        return 1
      }
      echo "get_sources: $source $v (installed: $installed)"
      (cd "$work" && sha256sum ./*) | sed "s|^|get_sources:   |"
      return 0
    fi
  done
  echo "get_sources: no version of $source could be downloaded (see $apt_dir/$source.log)" >&2
  return 1
}

fetch libsqlite3-0 "$apt_dir/sqlite-src"
fetch libpng16-16 "$apt_dir/libpng-src"

# SQLite compiles as one file, which its own build makes from the tree.
rm -rf "$apt_dir/sqlite-build" && mkdir -p "$apt_dir/sqlite-build"
(cd "$apt_dir/sqlite-build" && ../sqlite-src/configure --disable-tcl >configure.log 2>&1 &&
   make sqlite3.c >make.log 2>&1) ||
  { echo "get_sources: cannot make sqlite3.c (see $apt_dir/sqlite-build/*.log)" >&2; exit 1; }
mkdir -p "$out/sqlite.new"
cp "$apt_dir/sqlite-build/sqlite3.c" "$apt_dir/sqlite-build/sqlite3.h" "$out/sqlite.new/"
rm -rf "$out/sqlite" && mv "$out/sqlite.new" "$out/sqlite"

mkdir -p "$out/libpng.new"
cp "$apt_dir"/libpng-src/*.c "$apt_dir"/libpng-src/*.h "$out/libpng.new/"
cp "$apt_dir/libpng-src/scripts/pnglibconf.h.prebuilt" "$out/libpng.new/pnglibconf.h"
rm -rf "$out/libpng" && mv "$out/libpng.new" "$out/libpng"
rm -rf "$apt_dir"/work-* "$apt_dir/sqlite-build" "$apt_dir"/*.tar.*
echo "get_sources: ready in $out"
