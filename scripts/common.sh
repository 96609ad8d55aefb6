# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Shared by the start and test commands: installs the Debian packages that are missing and
# builds the default preset. Sourced, not run.

PELMORA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Building: compiler, CMake, Ninja, pkg-config, Qt 6 Widgets with the xkbcommon headers its CMake
# files require, the XCB and Wayland client headers, Qt's platform interface (its private
# headers: the Wayland objects of the windows whose title bar Pelmora draws), GoogleTest and
# Google Benchmark (the default preset builds the tests and benchmarks too), the XCB input,
# damage and selection headers of the end-to-end benchmark's driver, valgrind's header with which
# the first-opening benchmark marks what callgrind counts, and Qt's SVG module for drawing the
# icon's PNGs.
PELMORA_BUILD_PACKAGES="g++ cmake ninja-build pkg-config qt6-base-dev libxkbcommon-dev libxcb1-dev
  libwayland-dev qt6-base-private-dev libgtest-dev libgmock-dev libbenchmark-dev qt6-svg-dev
  libxcb-xtest0-dev libxcb-damage0-dev libxcb-xfixes0-dev valgrind"
# Running: Qt's Wayland platform and a font with fixed-pitch faces; and, for the demo on a
# machine without a display, a virtual display with a window manager, input and clipboard tools
# and screenshots.
PELMORA_RUN_PACKAGES="qt6-wayland fonts-dejavu-core xvfb openbox xdotool xclip x11-utils imagemagick"
# Testing as a user would, beyond that: reading text off screenshots, colour emoji, the
# checkers of the installed launcher entry, AppStream metadata and manual page, the locale
# sources for the decimal-comma tests, clang with libFuzzer for the fuzz targets, clang-format
# for the style check and Python for the layering check; Wayland desktops that draw no
# title bars (weston) and that draw them (sway), with a virtual keyboard and the clipboard tool;
# the dark appearances people choose (GTK's Adwaita dark through Qt's GTK platform theme, the
# Adwaita-Dark style, qt6ct colour schemes); the Orca screen reader with the accessibility bus
# and a D-Bus session bus of the test's own.
PELMORA_TEST_PACKAGES="tesseract-ocr tesseract-ocr-eng fonts-noto-color-emoji desktop-file-utils
  appstream groff-base locales clang libclang-rt-dev clang-format python3 weston sway wtype
  wl-clipboard qt6-gtk-platformtheme adwaita-qt6 qt6ct orca at-spi2-core dbus-daemon"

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
