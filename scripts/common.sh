# Shared by the set-up scripts: installs the Debian packages Brixa needs, once.
set -euo pipefail

BRIXA_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

brixa_install_packages() {
  local missing=()
  local package
  for package in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    return 0
  fi
  echo "Installing: ${missing[*]}"
  local sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
  fi
  $sudo apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# libxkbcommon-dev: Qt's CMake files look for it and complain when it is missing.
# help2man: makes the manual pages from the programs' --help.
BRIXA_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libqt6opengl6-dev
  libgl-dev libglx-dev libopengl-dev libegl-dev qt6-qpa-plugins libgl1-mesa-dri
  fonts-dejavu-core qt6-svg-dev gcc-arm-none-eabi libnewlib-arm-none-eabi libspng-dev
  libmgba-dev libxkbcommon-dev help2man libpugixml-dev nlohmann-json3-dev zlib1g-dev libzstd-dev)

# Qt wants a private runtime folder; a root shell or a container often has
# none set, and Qt then warns on every start. One of our own is used, the same
# on every run, readable by this user only.
brixa_runtime_dir() {
  if [ -z "${XDG_RUNTIME_DIR:-}" ] || [ ! -d "$XDG_RUNTIME_DIR" ]; then
    XDG_RUNTIME_DIR="${TMPDIR:-/tmp}/brixa-runtime-$(id -u)"
    mkdir -p "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    export XDG_RUNTIME_DIR
  fi
}

BRIXA_TEST_PACKAGES=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth
  desktop-file-utils shared-mime-info)
# The fuzz targets: clang, its libFuzzer runtime (left out when recommended
# packages are not installed) and the symboliser for readable reports.
BRIXA_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev llvm-14)
