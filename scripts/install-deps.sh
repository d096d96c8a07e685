#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need,
# only those that are missing: apt-get as root, through sudo otherwise;
# then the two icon sets the art is drawn from, from the npm registry, into
# a cache outside the source tree.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config python3
  libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libsdl2-ttf-dev
  libcurl4-openssl-dev
  fonts-liberation fonts-dejavu-core fonts-wqy-microhei
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth librsvg2-bin imagemagick
  # The sounds are rendered with these (Debian 12: numpy 1.24, scipy 1.10, soundfile 0.12).
  python3-numpy python3-scipy python3-soundfile
  clang libclang-rt-dev llvm
)
# Node's own installer may have brought npm; Debian's package only when it did not.
command -v npm > /dev/null || packages+=(npm)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  if [ "$(id -u)" -eq 0 ]; then
    sudo_cmd=()
  else
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

scripts/install-icons.sh
