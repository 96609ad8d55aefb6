// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "info/win_about.h"

#include "app/app.h"
#include "info/maker.h"
#include "info/win_license.h"

#include <string>

namespace {

// The settings all seven controls share, with the control's own name and place. The image
// viewer names its Tab-stop setting differently from the others.
SettingsBatch ControlSettings(std::string_view name, const Placement& at,
                              std::string_view tabStopSetting = "TabStop") {
    return ControlBatch(name, at, tabStopSetting)
        .Boolean("AllowAutoDeactivate", true)
        .Boolean("Transparent", false);
}

struct LabelLook {
    float fontSize;
    bool underline, multiline;
};

SettingsBatch LabelSettings(std::string_view name, const Placement& at, std::string_view text,
                            const LabelLook& look) {
    return ControlSettings(name, at)
        .Text("Text", text)
        .Text("FontName", "System")
        .Single("FontSize", look.fontSize) // 0: the system's default size
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", look.underline)
        .Boolean("Multiline", look.multiline)
        .Boolean("Selectable", false)
        .Integer("TextAlignment", 0);
}

// Both buttons are marked default; the runtime gives the Return key to the first of them,
// "OK".
SettingsBatch PushButtonSettings(std::string_view name, const Placement& at,
                                 std::string_view caption) {
    return ControlSettings(name, at)
        .Text("Caption", caption)
        .Boolean("Default", true)
        .Boolean("Cancel", false)
        .Integer("MacButtonStyle", 0)
        .Text("FontName", "System")
        .Single("FontSize", 12)
        .Byte("FontUnit", 0)
        .Boolean("Bold", true)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

SettingsBatch ImageViewerSettings(std::string_view name, const Placement& at) {
    return ControlSettings(name, at, "AllowTabStop")
        .Integer("PanelIndex", 0)
        .Text("InitialParent", "") // directly on the window
        .Integer("_mIndex", 0)
        .Text("_mInitialParent", "")
        .Text("_mName", "")
        .Integer("_mPanelIndex", 0);
}

std::shared_ptr<Picture> donatePayPal; // empty until the picture has been found

} // namespace

winAbout::winAbout() : DesktopWindow("winAbout.winAbout") { Construct(); }

void winAbout::Layout() {
    BackgroundColor(ColorGroup(Color(0xFFFFFF)));
    _SetProperties(SettingsBatch()
                       .Integer("Width", 234)
                       .Integer("Height", 398)
                       .Integer("MinimumWidth", 64)
                       .Integer("MinimumHeight", 64)
                       .Integer("MaximumWidth", 32000)
                       .Integer("MaximumHeight", 32000)
                       .Integer("Type", 0)
                       .Text("Title", "About")
                       .Boolean("HasCloseButton", false)
                       .Boolean("HasMaximizeButton", false)
                       .Boolean("HasMinimizeButton", false)
                       .Boolean("HasFullScreenButton", false)
                       .Boolean("HasTitleBar", true)
                       .Boolean("Resizeable", false)
                       .Boolean("FullScreen", false)
                       .Integer("DefaultLocation", 2)
                       .Boolean("Visible", false) // built hidden, shown on request
                       .Boolean("HasBackgroundColor", false));
}

void winAbout::CreateControls() { _CreateControls0(); }

void winAbout::_CreateControls0() {
    // Creation order differs from the order on screen, which runs name, version, credits,
    // "License Agreement", link, picture, "OK".
    // clang-format off
    //                           Left Top  Width Height TabIndex TabStop
    const Placement name        {10,  7,   212,  35,    0,       true};
    const Placement version     {10,  54,  212,  27,    1,       true};
    const Placement credits     {10,  93,  212,  59,    2,       false};
    const Placement ok          {81,  356, 80,   22,    3,       true};
    const Placement link        {20,  198, 200,  20,    4,       true};
    const Placement donate      {24,  239, 190,  105,   5,       true};
    const Placement license     {52,  164, 130,  22,    6,       true};
    // clang-format on

    // The first three texts are placeholders until the window opens.
    auto addLabel = [this](const char* control, const Placement& at, std::string_view text,
                           const LabelLook& look, Color textColor) {
        _AddControl(std::make_unique<DesktopLabel>(), control);
        ControlAs<DesktopLabel>(control)->TextColor(ColorGroup(textColor));
        _ControlByName(control)->_SetProperties(LabelSettings(control, at, text, look));
    };
    auto addButton = [this](const char* control, const Placement& at, const char* caption,
                            void (winAbout::*handler)(DesktopButton*)) {
        _AddControl(std::make_unique<DesktopButton>(), control);
        _ControlByName(control)->_SetProperties(PushButtonSettings(control, at, caption));
        _ControlByName(control)->AddHandler("Pressed",
                                            Delegate(this, handler, "( DesktopButton )"));
    };

    // clang-format off
    //        control             place    text                      FontSize Underline Multiline
    addLabel("lblProgramName",   name,    "Program Name",           {20,     false,    false}, Color(0x000000));
    addLabel("lblVersionNumber", version, "Version Number",         {16,     false,    false}, Color(0x000000));
    addLabel("lblCopywrite",     credits, "Copywrite Information\r", {12,    false,    true},  Color(0x000000));
    addButton("Button1", ok, "OK", &winAbout::Button1_Pressed);
    // clang-format on

    // A link only by its blue underlined look; it sets no mouse cursor of its own.
    addLabel("lblLink", link, kWebDomain, {0, true, false}, Color(0x0000FF));
    _ControlByName("lblLink")->AddHandler(
        "MouseDown", Delegate(this, &winAbout::lblLink_MouseDown,
                              "( DesktopLabel, Integer, Integer ) as Boolean"));

    // The picture goes in before the batch; it is fitted to the viewer when the window opens.
    _AddControl(std::make_unique<DesktopImageViewer>(), "imgDonate");
    ControlAs<DesktopImageViewer>("imgDonate")->Image(DonatePayPal());
    _ControlByName("imgDonate")->_SetProperties(ImageViewerSettings("imgDonate", donate));
    _ControlByName("imgDonate")
        ->AddHandler("MouseDown", Delegate(this, &winAbout::imgDonate_MouseDown,
                                           "( DesktopImageViewer, Integer, Integer ) as Boolean"));

    addButton("btnLicense", license, "License Agreement", &winAbout::btnLicense_Pressed);

    // Where the link, the picture and the buttons lead, for those who do not see them.
    lblLink()->AccessibilityHint("Opens " + std::string(kWebSite) + " in the web browser");
    imgDonate()->AccessibilityLabel("Donate with PayPal");
    imgDonate()->AccessibilityHint("Opens the donation page on PayPal in the web browser");
    Button1()->AccessibilityHint("Closes the About window");
    btnLicense()->AccessibilityHint("Opens the licence agreement");
}

DesktopLabel* winAbout::lblProgramName() { return ControlAs<DesktopLabel>("lblProgramName"); }
DesktopLabel* winAbout::lblVersionNumber() { return ControlAs<DesktopLabel>("lblVersionNumber"); }
DesktopLabel* winAbout::lblCopywrite() { return ControlAs<DesktopLabel>("lblCopywrite"); }
DesktopButton* winAbout::Button1() { return ControlAs<DesktopButton>("Button1"); }
DesktopImageViewer* winAbout::imgDonate() { return ControlAs<DesktopImageViewer>("imgDonate"); }
DesktopButton* winAbout::btnLicense() { return ControlAs<DesktopButton>("btnLicense"); }
DesktopLabel* winAbout::lblLink() { return ControlAs<DesktopLabel>("lblLink"); }

// Hidden, not closed: the same window, with its texts and fitted picture, comes back next time.
void winAbout::Button1_Pressed(DesktopButton*) { ::winAbout()->Visible(false); }

void winAbout::Event_DismissRequested() { Button1()->Press(); }

// The press is not claimed, and nothing waits for the browser.
bool winAbout::lblLink_MouseDown(DesktopLabel*, std::int64_t, std::int64_t) {
    GotoURL(kWebSite);
    return false;
}

bool winAbout::imgDonate_MouseDown(DesktopImageViewer*, std::int64_t, std::int64_t) {
    ShowURL(kDonationAddress);
    return false;
}

// An open licence window is shown as the user left it; only a missing one is built.
void winAbout::btnLicense_Pressed(DesktopButton*) { winLicense()->Visible(true); }

void winAbout::Event_Opening() {
    lblProgramName()->Text(kProgramName);

    // The version is joined from the three numbers, not taken from the short version text.
    class App* app = App();
    const std::string version = Int64ToString(app->MajorVersion()) + "." +
                                Int64ToString(app->MinorVersion()) + "." +
                                Int64ToString(app->BugVersion());
    lblVersionNumber()->Text(version);
    // Read with the name, as the line under the name is seen: a screen reader reads the texts
    // of a window that opens, but passes over a lone name or number.
    lblVersionNumber()->AccessibilityLabel(std::string(kProgramName) + " version " + version);

    lblCopywrite()->Text("Written by: " + std::string(kAuthor) + EndOfLine() +
                         "Copyright \u00A9 December 2026" + EndOfLine() + "All rights reserved.");

    // The viewer shows a picture at its own size, so the picture is redrawn at the viewer's
    // size, each axis stretched on its own. The cached original stays as it was loaded.
    if (std::shared_ptr<Picture> current = imgDonate()->Image()) {
        auto fitted = std::make_shared<Picture>(imgDonate()->Width(), imgDonate()->Height());
        fitted->Graphics().DrawPicture(*current, 0, 0, static_cast<double>(fitted->Width()),
                                       static_cast<double>(fitted->Height()), 0, 0,
                                       static_cast<double>(current->Width()),
                                       static_cast<double>(current->Height()));
        imgDonate()->Image(fitted);
    }
}

class winAbout* winAbout() {
    return ImplicitInstance<class winAbout>("winAbout.winAbout");
}

std::shared_ptr<Picture> DonatePayPal() {
    if (!donatePayPal) donatePayPal = Picture::_OpenFromApp("DonatePayPal");
    return donatePayPal;
}
