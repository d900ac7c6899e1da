#!/usr/bin/env bash
# Installs the Debian packages that building, running and testing Quillon need.
# Skips what is already installed, so it is safe to run again.
set -euo pipefail

packages=(
  cmake g++ ninja-build pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-dejavu-core fonts-unifont fontconfig
  git desktop-file-utils appstream dpkg-dev lintian
  xdg-utils shared-mime-info libfile-mimeinfo-perl libglib2.0-bin
  clang libclang-rt-14-dev llvm clang-format clang-tidy
  libarchive-dev mtools dosfstools
  nlohmann-json3-dev neovim
  cbios python3 python3-fonttools
  xvfb openbox
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
