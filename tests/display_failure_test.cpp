// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// The one line that says why no window could be opened, from what Qt and the display libraries
// said on the way.
#include "platform/qt/application/display_failure.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Qt's closing words when no platform plugin starts. They follow the specific messages in several
// cases, and on their own name no cause, so the last case must fall back on the settings' X
// display, ":3".
const std::string kNoPlugin = "This application failed to start because no Qt platform plugin "
                              "could be initialized. Reinstalling the application may fix this "
                              "problem.";

// Each case is run through DescribeDisplayFailure, and the result must contain every expected
// phrase while staying on a single line. As the expected phrases show, the three settings are read
// in order as the platform asked for, the X display and the Wayland display; for example, {"",
// ":5", ""} must yield "the X display :5 cannot be reached".
TEST(DisplayFailure, NamesTheCauseAndTheRemedy) {
    const struct {
        const char* what;
        std::vector<std::string> said;
        DisplaySettings settings;
        // The loader's own error text. Only the broken-library case fills it, and its detail
        // ("file too short") must reach the line.
        std::string loadError;
        std::vector<std::string> names;
    } cases[] = {
        {"no X server",
         {"could not connect to display :5",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
          kNoPlugin},
         {"", ":5", ""},
         "",
         {"the X display :5 cannot be reached", "xvfb-run pelmora"}},
        {"no display at all",
         {"could not connect to display ",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         {"xcb", "", ""},
         "",
         {"there is no X display: DISPLAY is not set"}},
        {"the Wayland plugin is missing",
         {"Could not find the Qt platform plugin \"wayland\" in \"\"", kNoPlugin},
         {"wayland", "", "wayland-0"},
         "",
         {"the Wayland platform plugin is not installed", "qt6-wayland", "QT_QPA_PLATFORM=xcb"}},
        {"a dead Wayland socket, then no X display",
         {"Failed to create wl_display (No such file or directory)",
          "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found.",
          "could not connect to display ",
          "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."},
         {"", "", "wayland-9"},
         "",
         {"the Wayland display wayland-9 cannot be reached, and there is no X display"}},
        {"no runtime directory for Wayland",
         {"error: XDG_RUNTIME_DIR is invalid or not set in the environment.",
          "Failed to create wl_display (No such file or directory)",
          "Could not load the Qt platform plugin \"wayland\" in \"\" even though it was found."},
         {"wayland", "", "wayland-0"},
         "",
         {"XDG_RUNTIME_DIR is not set"}},
        {"an unknown platform",
         {"Could not find the Qt platform plugin \"bogus\" in \"\"", kNoPlugin},
         {"bogus", ":0", ""},
         "",
         {"there is no platform named \"bogus\" (QT_QPA_PLATFORM)"}},
        {"a plugin whose library is broken",
         {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found.",
          kNoPlugin},
         {"", ":0", ""},
         "Cannot load library libqxcb: (libxcb-icccm.so.4: file too short)",
         {"the platform plugin \"xcb\" cannot be loaded", "libxcb-icccm.so.4: file too short",
          "qt6-qpa-plugins"}},
        {"nothing recognisable said", {kNoPlugin}, {"", ":3", ""}, "", {"the X display :3"}},
    };
    // SCOPED_TRACE labels any failure with the case's description, since the cases share one loop.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string line = DescribeDisplayFailure(c.said, c.settings, c.loadError);
        for (const std::string& name : c.names)
            EXPECT_NE(line.find(name), std::string::npos) << name << "\n" << line;
        // A newline anywhere fails the case: the description must be exactly one line, however
        // many causes it joins.
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// A "could not load … even though it was found" message on its own blames the plugin. When a
// connection attempt came first, the load failure follows from the unreachable display, and no
// plugin is named.
TEST(DisplayFailure, APluginIsBrokenOnlyWhenNoConnectionWasTried) {
    EXPECT_EQ(
        PluginThatWouldNotLoad(
            {"Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."}),
        "xcb");
    // A failed X connection before the xcb load message yields "", not "xcb".
    EXPECT_EQ(
        PluginThatWouldNotLoad(
            {"could not connect to display :1",
             "Could not load the Qt platform plugin \"xcb\" in \"\" even though it was found."}),
        "");
    // A failed wl_display creation counts as a connection attempt too, so the wayland load message
    // yields "".
    EXPECT_EQ(PluginThatWouldNotLoad({"Failed to create wl_display (No such file or directory)",
                                      "Could not load the Qt platform plugin \"wayland\" in \"\" "
                                      "even though it was found."}),
              "");
}

// A start short of descriptors or memory is told by the system's words in what was said,
// whatever plugin or library the shortage made fail; anything else is no shortage.
TEST(DisplayFailure, ShortageIsToldByTheSystemsWords) {
    const struct {
        const char* what;
        std::vector<std::string> said;
        // The system's words that name the shortage, or "" when the messages show none.
        std::string shortage;
    } cases[] = {
        {"descriptors",
         {"(process:7): GLib-ERROR **: Creating pipes for GWakeup: Too many open files"},
         "Too many open files"},
        {"a library that could not be mapped",
         {"Cannot load library libqxcb.so: (libxcb-keysyms.so.1: failed to map segment from "
          "shared object)"},
         "Cannot allocate memory"},
        {"memory, said outright", {"mmap: Cannot allocate memory"}, "Cannot allocate memory"},
        {"a display out of reach", {"could not connect to display :5", kNoPlugin}, ""},
        {"nothing said", {}, ""},
    };
    // The shortage can be named without its words appearing: "failed to map segment from shared
    // object" must yield "Cannot allocate memory". An unreachable display or an empty list yields
    // "".
    for (const auto& c : cases)
        EXPECT_EQ(ShortageIn(c.said), c.shortage) << c.what;
}

} // namespace
