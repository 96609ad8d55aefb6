// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The one line that says why no window could be opened, read from what the toolkit and the
// display libraries said while they tried, and from the environment that chose the display.
#include <string>
#include <vector>

struct DisplaySettings {
    std::string platform;       // QT_QPA_PLATFORM
    std::string display;        // DISPLAY
    std::string waylandDisplay; // WAYLAND_DISPLAY
};

// Why the start failed and what to do about it, without the program's name: for example
// "the X display :5 cannot be reached. Check DISPLAY, or start it on a virtual display:
// xvfb-run pelmora". pluginLoadError is what the system said when a platform plugin that was
// found could not be loaded, or empty.
std::string DescribeDisplayFailure(const std::vector<std::string>& said,
                                   const DisplaySettings& settings,
                                   const std::string& pluginLoadError = "");

// The name of the platform plugin that was found but could not be loaded, when that, and not
// a display out of reach, is what went wrong; otherwise empty.
std::string PluginThatWouldNotLoad(const std::vector<std::string>& said);

// The system's own words for a resource it refused ("Too many open files", "Cannot allocate
// memory") when the lines said show one was short; otherwise empty. A start that is short of
// descriptors or memory fails in ways that look like a missing plugin or a broken library.
std::string ShortageIn(const std::vector<std::string>& said);
