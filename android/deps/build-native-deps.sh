#!/usr/bin/env bash
# Builds the app's native libraries from their release sources with the Android NDK, for
# each ABI the app ships, into android/deps/out/<abi>/include and lib, where
# android/app/CMakeLists.txt finds them. Safe to run again: each library is built anew.
#
#   ANDROID_NDK_HOME=$ANDROID_HOME/ndk/26.1.10909125 android/deps/build-native-deps.sh [ABI...]
#
# Steps: 1. fetch each archive of sources.txt into downloads/ (unless it is there already),
# 2. check it against SHA256SUMS, 3. unpack it into src/<name>, 4. build and install each
# library for each ABI (default: arm64-v8a armeabi-v7a x86_64).
#
# --record-checksums adds the SHA-256 of archives that SHA256SUMS does not list yet; do it
# only after checking them (README.md beside this script, "Checking the archives").
# Needs: cmake 3.22 or later, ninja or make, perl (OpenSSL's build), curl, tar, unzip.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
api=28  # the app's minSdk (android/app/build.gradle)
record=0
abis=()
for arg in "$@"; do
  case "$arg" in
    --record-checksums) record=1 ;;
    -h|--help) sed -n '2,14p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    arm64-v8a|armeabi-v7a|x86_64) abis+=("$arg") ;;
    *) echo "build-native-deps: unknown argument $arg (an ABI or --record-checksums)" >&2; exit 2 ;;
  esac
done
[ ${#abis[@]} -gt 0 ] || abis=(arm64-v8a armeabi-v7a x86_64)

ndk=${ANDROID_NDK_HOME:-${ANDROID_NDK_ROOT:-}}
toolchain="$ndk/build/cmake/android.toolchain.cmake"
if [ -z "$ndk" ] || [ ! -f "$toolchain" ]; then
  echo "build-native-deps: set ANDROID_NDK_HOME to the NDK (r26: \$ANDROID_HOME/ndk/26.1.10909125)" >&2
  exit 2
fi
case "$(uname -s)" in
  Linux) host_tag=linux-x86_64 ;;
  Darwin) host_tag=darwin-x86_64 ;;
  *) echo "build-native-deps: the NDK runs on Linux and macOS" >&2; exit 2 ;;
esac
ndk_bin="$ndk/toolchains/llvm/prebuilt/$host_tag/bin"
generator=()
if command -v ninja >/dev/null; then generator=(-G Ninja); fi
jobs=$(getconf _NPROCESSORS_ONLN 2>/dev/null || echo 4)

downloads="$here/downloads"
sources="$here/src"
mkdir -p "$downloads" "$sources"

# 1 to 3: fetch, check, unpack.
fetch_and_unpack() {
  local name=$1 version=$2 url=$3
  local archive="$downloads/${url##*/}"
  if [ ! -f "$archive" ]; then
    echo "build-native-deps: fetching $name $version"
    curl --fail --location --proto '=https' --tlsv1.2 -o "$archive.part" "$url"
    mv "$archive.part" "$archive"
  fi
  local sum pinned
  sum=$(sha256sum "$archive" | cut -d' ' -f1)
  pinned=$(awk -v f="${archive##*/}" '$2 == f { print $1 }' "$here/SHA256SUMS")
  if [ -z "$pinned" ]; then
    if [ "$record" = 1 ]; then
      echo "$sum  ${archive##*/}" >>"$here/SHA256SUMS"
      echo "build-native-deps: recorded $sum for ${archive##*/}"
    else
      echo "build-native-deps: no checksum for ${archive##*/} in SHA256SUMS (it is $sum);" \
           "check it, then run again with --record-checksums" >&2
      exit 1
    fi
  elif [ "$sum" != "$pinned" ]; then
    echo "build-native-deps: ${archive##*/} is $sum, SHA256SUMS says $pinned: not built" >&2
    exit 1
  fi
  rm -rf "${sources:?}/${name:?}"
  mkdir -p "$sources/$name"
  case "$archive" in
    *.zip)
      local unpacked="$sources/.$name.unzip"
      rm -rf "$unpacked"
      unzip -q "$archive" -d "$unpacked"
      mv "$unpacked"/*/* "$sources/$name/"
      rm -rf "$unpacked"
      ;;
    *) tar -xf "$archive" -C "$sources/$name" --strip-components=1 ;;
  esac
}

while read -r name version url; do
  case "$name" in ''|'#'*) continue ;; esac
  fetch_and_unpack "$name" "$version" "$url"
done <"$here/sources.txt"

# 4: build. One CMake library: configure, build and install it into the ABI's folder.
cmake_library() {
  local abi=$1 name=$2 source=$3
  shift 3
  local prefix="$here/out/$abi" build="$here/build/$abi/$name"
  rm -rf "$build"
  cmake -S "$source" -B "$build" ${generator[@]+"${generator[@]}"} \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DANDROID_ABI="$abi" -DANDROID_PLATFORM="android-$api" \
    -DANDROID_STL=c++_shared -DCMAKE_BUILD_TYPE=Release -DCMAKE_POSITION_INDEPENDENT_CODE=ON \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
    -DCMAKE_POLICY_VERSION_MINIMUM=3.5 "$@"
  cmake --build "$build" -j "$jobs"
  cmake --install "$build"
}

# OpenSSL has a configure script of its own that knows the NDK.
openssl_library() {
  local abi=$1 prefix="$here/out/$1" build="$here/build/$1/openssl" target
  case "$abi" in
    arm64-v8a) target=android-arm64 ;;
    armeabi-v7a) target=android-arm ;;
    x86_64) target=android-x86_64 ;;
  esac
  rm -rf "$build"
  mkdir -p "$build"
  (
    cd "$build"
    export ANDROID_NDK_ROOT="$ndk" PATH="$ndk_bin:$PATH"
    "$sources/openssl/Configure" "$target" -D__ANDROID_API__="$api" no-shared no-tests \
      --prefix="$prefix" --libdir=lib
    make -j "$jobs"
    make install_sw
  )
}

for abi in "${abis[@]}"; do
  echo "build-native-deps: building for $abi"
  rm -rf "$here/out/$abi"
  # SDL2 is the one shared library: SDL's Java side loads it (TuftalonActivity.getLibraries).
  cmake_library "$abi" SDL2 "$sources/SDL2" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF
  # Only the decoders built into SDL2_mixer's release: MP3 (and WAV, OGG) need nothing more.
  cmake_library "$abi" SDL2_mixer "$sources/SDL2_mixer" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2_DIR="$here/out/$abi/lib/cmake/SDL2" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_SAMPLES=OFF \
    -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC_LIBFLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI_FLUIDSYNTH=OFF -DSDL2MIXER_WAVPACK=OFF
  cmake_library "$abi" jansson "$sources/jansson" -DJANSSON_BUILD_SHARED_LIBS=OFF \
    -DJANSSON_BUILD_DOCS=OFF -DJANSSON_EXAMPLES=OFF -DJANSSON_WITHOUT_TESTS=ON
  cmake_library "$abi" sqlite "$here/sqlite" -DTUFT_SQLITE_SOURCE="$sources/sqlite"
  # libpng links the NDK's own zlib.
  cmake_library "$abi" libpng "$sources/libpng" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
    -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF -DSKIP_INSTALL_PROGRAMS=ON
  cmake_library "$abi" pugixml "$sources/pugixml" -DBUILD_SHARED_LIBS=OFF -DPUGIXML_BUILD_TESTS=OFF
  openssl_library "$abi"
  # HTTP and HTTPS only; the trusted authorities are the system's, set at run time.
  cmake_library "$abi" curl "$sources/curl" -DBUILD_SHARED_LIBS=OFF -DBUILD_CURL_EXE=OFF \
    -DBUILD_TESTING=OFF -DENABLE_MANUAL=OFF -DHTTP_ONLY=ON -DCURL_DISABLE_LDAP=ON \
    -DCURL_USE_OPENSSL=ON -DOPENSSL_USE_STATIC_LIBS=ON -DOPENSSL_ROOT_DIR="$here/out/$abi" \
    -DOPENSSL_INCLUDE_DIR="$here/out/$abi/include" \
    -DOPENSSL_SSL_LIBRARY="$here/out/$abi/lib/libssl.a" \
    -DOPENSSL_CRYPTO_LIBRARY="$here/out/$abi/lib/libcrypto.a" \
    -DCURL_CA_BUNDLE=none -DCURL_CA_PATH=none -DCURL_USE_LIBSSH2=OFF -DCURL_USE_LIBPSL=OFF \
    -DUSE_LIBIDN2=OFF -DUSE_NGHTTP2=OFF -DCURL_BROTLI=OFF -DCURL_ZSTD=OFF
done
echo "build-native-deps: done; the libraries are in $here/out"
