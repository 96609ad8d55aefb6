// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/application/display_failure.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <regex>

namespace {

// Built when a start fails, not at every start: a regular expression costs its construction.
const std::regex& NotFound() {
    // Group 1 captures the quoted plugin name up to the next quote: a line saying Could not find
    // the Qt platform plugin "foo" yields foo.
    static const std::regex pattern(R"re(Could not find the Qt platform plugin "([^"]*)")re");
    return pattern;
}

// The same capture, for a plugin that was tried but failed to load.
const std::regex& NotLoaded() {
    static const std::regex pattern(R"re(Could not load the Qt platform plugin "([^"]*)")re");
    return pattern;
}

// True when any line holds what as a substring anywhere; with no lines it is false.
bool Said(const std::vector<std::string>& said, const std::string& what) {
    return std::any_of(said.begin(), said.end(),
                       [&](const std::string& line) { return line.find(what) != line.npos; });
}

// The platform plugins named by lines that match the pattern, in the order they were tried.
std::vector<std::string> Plugins(const std::vector<std::string>& said, const std::regex& pattern) {
    // A line may hold several matches; a name already listed is skipped, so its first occurrence
    // fixes the order.
    std::vector<std::string> plugins;
    for (const std::string& line : said)
        for (std::sregex_iterator it(line.begin(), line.end(), pattern), end; it != end; ++it)
            if (std::find(plugins.begin(), plugins.end(), (*it)[1]) == plugins.end())
                plugins.push_back((*it)[1]);
    return plugins;
}

// rfind from position 0 only tests a prefix: wayland-egl counts as Wayland, xcb does not.
bool IsWayland(const std::string& plugin) { return plugin.rfind("wayland", 0) == 0; }

std::string WaylandReason(const std::vector<std::string>& said, const DisplaySettings& settings) {
    // The runtime directory is checked first, since without it the display is out of reach even
    // with WAYLAND_DISPLAY set.
    if (Said(said, "XDG_RUNTIME_DIR is invalid or not set"))
        return "the Wayland display cannot be reached: XDG_RUNTIME_DIR is not set or not usable";
    if (settings.waylandDisplay.empty())
        return "the Wayland display cannot be reached: WAYLAND_DISPLAY is not set";
    return "the Wayland display " + settings.waylandDisplay + " cannot be reached";
}

std::string X11Reason(const DisplaySettings& settings) {
    if (settings.display.empty()) return "there is no X display: DISPLAY is not set";
    return "the X display " + settings.display + " cannot be reached";
}

// Tells an unreachable display from a broken plugin; plugins other than Wayland look only for the
// "could not connect to display" message.
bool ConnectionFailed(const std::vector<std::string>& said, const std::string& plugin) {
    if (IsWayland(plugin))
        return Said(said, "Failed to create wl_display") ||
               Said(said, "XDG_RUNTIME_DIR is invalid or not set");
    return Said(said, "could not connect to display");
}

} // namespace

// The first of EMFILE, ENFILE and ENOMEM whose strerror text appears wins, matched in the words
// strerror gives now.
std::string ShortageIn(const std::vector<std::string>& said) {
    for (const int error : {EMFILE, ENFILE, ENOMEM})
        if (Said(said, std::strerror(error))) return std::strerror(error);
    // What the dynamic loader says when it cannot map a library for want of memory.
    if (Said(said, "failed to map segment from shared object")) return std::strerror(ENOMEM);
    return {};
}

// The first plugin, in the order tried, that failed to load with no sign of an unreachable
// display.
std::string PluginThatWouldNotLoad(const std::vector<std::string>& said) {
    for (const std::string& plugin : Plugins(said, NotLoaded()))
        if (!ConnectionFailed(said, plugin)) return plugin;
    return {};
}

std::string DescribeDisplayFailure(const std::vector<std::string>& said,
                                   const DisplaySettings& settings,
                                   const std::string& pluginLoadError) {
    // Checks run in order: an empty platform list, a missing plugin, a plugin that would not load,
    // then unreachable displays.
    const std::string virtualDisplay = "start it on a virtual display: xvfb-run pelmora";
    // A list of platforms separated by ";" with no name in it ("", ";;") names none.
    if (!settings.platform.empty() && settings.platform.find_first_not_of(';') == std::string::npos)
        return "QT_QPA_PLATFORM=\"" + settings.platform +
               "\" names no platform. Use xcb for X11 or wayland, or leave QT_QPA_PLATFORM unset";
    // Only the first missing plugin decides the line, since both branches return.
    for (const std::string& plugin : Plugins(said, NotFound())) {
        if (IsWayland(plugin))
            return "the Wayland platform plugin is not installed. Install it (Debian and Ubuntu: "
                   "apt install qt6-wayland), or start it on X11: QT_QPA_PLATFORM=xcb pelmora";
        return "there is no platform named \"" + plugin +
               "\" (QT_QPA_PLATFORM). Use xcb for X11 or wayland, or leave QT_QPA_PLATFORM unset";
    }
    const std::string broken = PluginThatWouldNotLoad(said);
    if (!broken.empty())
        return "the platform plugin \"" + broken + "\" cannot be loaded" +
               (pluginLoadError.empty() ? std::string() : ": " + pluginLoadError) +
               ". Reinstall Qt's platform plugins (Debian and Ubuntu: apt install --reinstall "
               "qt6-qpa-plugins), and check LD_LIBRARY_PATH";
    // One reason per plugin that failed to load: wayland then xcb gives the Wayland reason, then
    // the X11 one.
    std::vector<std::string> reasons;
    for (const std::string& plugin : Plugins(said, NotLoaded()))
        reasons.push_back(IsWayland(plugin) ? WaylandReason(said, settings) : X11Reason(settings));
    // With no plugin named, the X11 reason stands alone: DISPLAY unset gives "there is no X
    // display".
    if (reasons.empty()) reasons.push_back(X11Reason(settings));
    std::string line;
    // Joined by ", and ": "the Wayland display wayland-0 cannot be reached, and the X display :0
    // cannot be reached".
    for (const std::string& reason : reasons)
        line += (line.empty() ? "" : ", and ") + reason;
    return line + ". Check DISPLAY or WAYLAND_DISPLAY, or " + virtualDisplay;
}
