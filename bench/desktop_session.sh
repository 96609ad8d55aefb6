# SPDX-FileCopyrightText: 2026 Morvayne
# SPDX-License-Identifier: LicenseRef-Pelmora-donationware
# Sourced by the benchmarks that drive pelmora on a desktop as users have one: a virtual display
# with a window manager and the colour emoji font, which draws emoji as GNOME and KDE do, at their
# cost; the tools that click, find windows and read the clipboard; and the readers of a process's
# wakeups and processor time (process_measures.sh). Needs $root, the checkout.
source "$root/scripts/common.sh"
pelmora_install_packages xvfb openbox xdotool xclip x11-utils fonts-noto-color-emoji
source "$root/scripts/xsession.sh"
source "$root/scripts/main_window.sh"
xsession_start
source "$root/bench/process_measures.sh"
