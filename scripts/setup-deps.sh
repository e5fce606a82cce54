#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(g++ cmake make libncurses-dev libgtest-dev libgmock-dev libbenchmark-dev tmux locales
          pkg-config libcairo2-dev libfontconfig-dev fonts-ipafont-mincho fonts-ipafont-gothic poppler-utils
          libuchardet-dev libvterm-dev libutf8proc-dev)
# The man pages' lint test (mandoc), the Debian package (cpack -G DEB:
# dpkg-shlibdeps) and its test (dpkg-deb).
packages+=(mandoc dpkg-dev)
# The programs' linker, which lays them out in the order of
# cmake/symbol_order.txt.
packages+=(lld)
# The fuzz targets' clang build (scripts/fuzz.sh): clang and its libFuzzer runtime.
packages+=(clang libclang-rt-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
fi
