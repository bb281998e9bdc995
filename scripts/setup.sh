#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing.
#   native build and tests: compilers (ccache keeps objects between builds), test and benchmark libraries, JSON, command line, OpenSSL and Nettle
#   (password hashes), readline,
#   the diff template library (documents compared word by word)
#   OOXML documents: libzip, pugixml and expat (the main part streamed), libgsf (the compound file of an
#   encrypted package); LibreOffice Writer (headless, driven through python3-uno) checks what the stand-in writes and plays a learner (the office tests, play --office)
#   Windows build: the MinGW-w64 cross compilers (i686, x86_64) and widl, Wine (32- and 64-bit) to run what they build,
#   Wine's IDL files, and GoogleTest's sources to cross-build the tests;
#   Google Benchmark's sources (Debian's source package, unpacked by dpkg-dev) to cross-build its benchmark
#   the package's checks: help2man (the manual page), lintian; scripts/demo-time.sh: perf (linux-perf)
set -euo pipefail
packages=(cmake ninja-build ccache g++ clang libgtest-dev libgmock-dev libbenchmark-dev nlohmann-json3-dev libcli11-dev
  libssl-dev nettle-dev libreadline-dev
  libzip-dev libpugixml-dev libexpat1-dev pkg-config libreoffice-writer-nogui libgsf-1-dev python3-uno
  libdtl-dev
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 mingw-w64-tools libwine-dev googletest wine wine32:i386 wine64 dpkg-dev
  help2man lintian linux-perf)

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
# Another install may hold dpkg's lock (a parallel build on the same machine): wait for it.
apt_get() { DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=900 "$@"; }

# Google Benchmark ships no sources in a binary package: the source package of
# the installed libbenchmark-dev, from the deb-src side of the archive this
# machine installs its release from, unpacked once into /usr/src/benchmark (as
# googletest's are in /usr/src).
benchmark_sources=/usr/src/benchmark
deb_src_file=/etc/apt/sources.list.d/k58627-deb-src.sources

# The deb-src entry for the release's main component, on the archive (mirror
# or not) of this machine's own entry for it, whatever its sources' format;
# never on the entry this script wrote before.
deb_src_entry() {
  local codename archive
  # shellcheck source=/dev/null
  codename=$(. /etc/os-release && echo "$VERSION_CODENAME")
  # shellcheck disable=SC2016
  archive=$(apt-get indextargets --format '$(TARGET_OF) $(CODENAME) $(COMPONENT) $(SOURCESENTRY) $(REPO_URI)' |
    awk -v codename="$codename" -v own="$deb_src_file:" \
      '$1 == "deb" && $2 == codename && $3 == "main" && index($4, own) != 1 { print $5; exit }')
  if [ -z "$archive" ]; then
    echo "setup.sh: no package source of this machine serves $codename main" >&2
    return 1
  fi
  printf 'Types: deb-src\nURIs: %s\nSuites: %s\nComponents: main\nSigned-By: %s\n' \
    "$archive" "$codename" /usr/share/keyrings/debian-archive-keyring.gpg
}

# An entry an earlier run wrote is rewritten on the archive of today's sources
# before anything asks the archive for its lists.
if [ -f "$deb_src_file" ]; then
  entry=$(deb_src_entry)
  if [ "$(cat "$deb_src_file")" != "$entry" ]; then
    echo "$entry" | $sudo tee "$deb_src_file" >/dev/null
  fi
fi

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

if [ ! -f "$benchmark_sources/CMakeLists.txt" ]; then
  version=$(dpkg-query -W -f='${source:Version}' libbenchmark-dev)
  if ! apt-cache showsrc "benchmark=$version" 2>/dev/null | grep -q '^Package: benchmark$'; then
    entry=$(deb_src_entry)
    echo "$entry" | $sudo tee "$deb_src_file" >/dev/null
    apt_get update -qq
  fi
  unpacked=$(mktemp -d)
  chmod 777 "$unpacked"  # apt downloads as its own user (_apt), into this folder
  (cd "$unpacked" && apt_get source -qq "benchmark=$version" >/dev/null)
  $sudo rm -rf "$benchmark_sources"
  $sudo mv "$unpacked/benchmark-${version%-*}" "$benchmark_sources"
  rm -rf "$unpacked"
fi
