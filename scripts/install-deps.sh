#!/usr/bin/env bash
# Installs the Debian packages the build, the app and the tests need; quick when all are present.
# The build uses clang: GCC 12 destroys temporaries of a co_await expression twice, which the routines rely on.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  libbullet-dev librecast-dev libsdl2-dev
  libopengl-dev libegl-dev libgl-dev libgl1-mesa-dri
  libstb-dev libopenal-dev nlohmann-json3-dev libglm-dev fonts-dejavu-core
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth
)
# Boost.Describe needs Boost 1.77 or later; Debian 12's default libboost-dev is 1.74, so the newer one is named.
boost_ok() {
  local v
  v=$(sed -n 's/^#define BOOST_VERSION \([0-9]*\).*/\1/p' /usr/include/boost/version.hpp 2>/dev/null || true)
  [ -n "$v" ] && [ "$v" -ge 107700 ]
}

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if [ ${#missing[@]} -eq 0 ] && boost_ok; then exit 0; fi

if [ "$(id -u)" -ne 0 ]; then
  boost_ok || missing+=(libboost1.81-dev)
  echo "Missing packages; run:"
  echo "sudo apt-get install --no-install-recommends ${missing[*]}"
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if ! boost_ok; then
  if apt-cache show libboost1.81-dev >/dev/null 2>&1; then missing+=(libboost1.81-dev); else missing+=(libboost-dev); fi
fi
apt-get install -y -qq --no-install-recommends "${missing[@]}"
