# Shared by the start and test commands: installs the Debian packages that are missing and
# builds the default preset. Sourced, not run.

PELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building: compiler, CMake, Ninja, Qt 6 Widgets, GoogleTest, Google Benchmark, clang's
# libFuzzer for the fuzz targets, and Qt's SVG module for drawing the icon's PNGs.
PELMORA_BUILD_PACKAGES="g++ clang libclang-rt-dev cmake ninja-build pkg-config qt6-base-dev
  libgl-dev libxcb1-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-svg-dev"
# Running and testing as a user would: a virtual display with a window manager, input and
# clipboard tools, screenshots and reading text off them, fonts with colour emoji, Qt's Wayland platform, and the
# checkers of the installed launcher entry, AppStream metadata and manual page, and the locale
# sources for the decimal-comma tests.
PELMORA_RUN_PACKAGES="xvfb openbox xdotool xclip x11-utils imagemagick tesseract-ocr tesseract-ocr-eng fonts-dejavu-core
  fonts-noto-color-emoji qt6-wayland desktop-file-utils appstream groff-base locales"

pelmora_install_packages() {
    local missing=()
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
            missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
}

pelmora_build() {
    cd "$PELMORA_ROOT"
    cmake --preset default >/dev/null
    cmake --build --preset default
}
