#!/usr/bin/env bash
# Installs, with apt-get, every Debian package the project needs to build, test, fuzz and run.
# Idempotent: packages already present are left alone, and nothing is asked.
set -euo pipefail

packages=(
  # toolchain
  g++ cmake ninja-build pkg-config clang libclang-rt-14-dev mold
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # window, input, audio output, graphics
  libsdl2-dev libepoxy-dev libegl-dev libgl-dev libegl-mesa0 libgl1-mesa-dri
  # images, sounds, fonts
  libturbojpeg0-dev libjpeg62-turbo-dev libspng-dev libsndfile1-dev libvorbis-dev libogg-dev libmpg123-dev
  libfreetype-dev fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

echo "install-deps: installing ${missing[*]}"
SUDO=""
[ "$(id -u)" -eq 0 ] || SUDO="sudo"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
