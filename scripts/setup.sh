#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   native build and tests: compilers (ccache keeps objects between builds), test and benchmark libraries, JSON, command line, OpenSSL and Nettle
#   (password hashes), readline,
#   the diff template library (documents compared word by word)
#   OOXML documents: libzip, pugixml and expat (the main part streamed); LibreOffice Writer (headless) checks what the stand-in writes
#   Windows build: the MinGW-w64 cross compilers and widl, Wine (32-bit) to run what they build,
#   Wine's IDL files, and GoogleTest's sources to cross-build the tests;
#   Google Benchmark's sources (Debian's source package, unpacked by dpkg-dev) to cross-build its benchmark
set -euo pipefail
packages=(cmake ninja-build ccache g++ clang libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
  libssl-dev nettle-dev libreadline-dev
  libzip-dev libpugixml-dev libexpat1-dev pkg-config libreoffice-writer-nogui
  libdtl-dev
  g++-mingw-w64-i686 mingw-w64-tools libwine-dev googletest wine wine32:i386 dpkg-dev)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Another install may hold dpkg's lock (a parallel build on the same machine): wait for it.
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  # wine32 comes only from the i386 architecture.
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    $sudo dpkg --add-architecture i386
  fi
  apt_get update -qq
  apt_get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Google Benchmark ships no sources in a binary package: the source package of
# the installed libbenchmark-dev, from Debian's deb-src archive of the same
# release, unpacked once into /usr/src/benchmark (as googletest's are in /usr/src).
benchmark_sources=/usr/src/benchmark
if [ ! -f "$benchmark_sources/CMakeLists.txt" ]; then
  version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)
  if ! apt-cache showsrc "benchmark=$version" 2>/dev/null | grep -q '^Package: benchmark$'; then
    . /etc/os-release
    printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
      "$VERSION_CODENAME" /usr/share/keyrings/debian-archive-keyring.gpg |
      $sudo tee /etc/apt/sources.list.d/k58627-deb-src.sources >/dev/null
    apt_get update -qq
  fi
  unpacked=$(mktemp -d)
  chmod 777 "$unpacked"  # apt downloads as its own user (_apt), into this folder
  (cd "$unpacked" && apt_get source -qq "benchmark=$version" >/dev/null)
  $sudo rm -rf "$benchmark_sources"
  $sudo mv "$unpacked/benchmark-${version%-*}" "$benchmark_sources"
  rm -rf "$unpacked"
fi
