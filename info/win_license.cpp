// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "info/win_license.h"

#include "info/maker.h"

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

namespace {

// The settings both controls share, with the control's own name, place and locks. The bevel
// button names its Tab-stop setting differently from the text area.
SettingsBatch ControlSettings(std::string_view name, const Placement& at,
                              std::string_view tabStopSetting) {
    return ControlBatch(name, at, tabStopSetting)
        .Boolean("AllowAutoDeactivate", true)
        .Boolean("Transparent", false);
}

// The text stays empty here: the licence is composed when the window opens.
SettingsBatch LicenseAreaSettings(std::string_view name, const Placement& at) {
    return ControlSettings(name, at, "TabStop")
        .Text("Text", "")
        .Text("FontName", "System")
        .Single("FontSize", 14)
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false)
        .Boolean("Multiline", true)
        .Boolean("ReadOnly", false)
        .Boolean("AllowStyledText", true)
        .Boolean("AllowSpellChecking", true)
        .Boolean("AllowTabs", false) // the Tab key moves the focus
        .Boolean("AllowFocusRing", true)
        .Boolean("HasBorder", true)
        .Boolean("HasVerticalScrollbar", true)
        .Boolean("HasHorizontalScrollbar", false)
        .Boolean("HideSelection", true)
        .Double("LineHeight", 0)
        .Double("LineSpacing", 1.0)
        .Integer("MaximumCharactersAllowed", 0) // no limit
        .Integer("TextAlignment", 0)
        .Integer("UnicodeMode", 1)
        .Text("Format", "")
        .Text("ValidationMask", "");
}

SettingsBatch OKButtonSettings(std::string_view name, const Placement& at) {
    return ControlSettings(name, at, "AllowTabStop")
        .Text("Caption", "OK")
        .Text("FontName", "Consolas")
        .Single("FontSize", 15)
        .Byte("FontUnit", 0)
        .Boolean("Bold", true)
        .Boolean("Italic", false)
        .Boolean("Underline", false)
        .Boolean("HasBackgroundColor", true)
        .Integer("BevelStyle", 0)
        .Integer("ButtonStyle", 0)
        .Integer("MenuStyle", 0)
        .Integer("CaptionAlignment", 3)
        .Integer("CaptionPosition", 1)
        .Integer("CaptionDelta", 0)
        .Integer("IconAlignment", 0)
        .Integer("IconDeltaX", 0)
        .Integer("IconDeltaY", 0)
        .Boolean("Value", false)
        .Boolean("AllowFocus", true)
        .Integer("PanelIndex", 0)
        .Text("InitialParent", "") // directly on the window
        .Integer("_mIndex", 0)
        .Text("_mInitialParent", "")
        .Text("_mName", "")
        .Integer("_mPanelIndex", 0);
}

} // namespace

winLicense::winLicense() : DesktopWindow("winLicense.winLicense") { Construct(); }

void winLicense::Layout() {
    BackgroundColor(ColorGroup(Color(0xFFFFFF)));
    _SetProperties(SettingsBatch()
                       .Integer("Width", 600)
                       .Integer("Height", 576)
                       .Integer("MinimumWidth", 64)
                       .Integer("MinimumHeight", 64)
                       .Integer("MaximumWidth", 32000)
                       .Integer("MaximumHeight", 32000)
                       .Integer("Type", 0)
                       .Text("Title", "License Agreement")
                       .Boolean("HasCloseButton", false) // "OK" is the only way out
                       .Boolean("HasMaximizeButton", false)
                       .Boolean("HasMinimizeButton", false)
                       .Boolean("HasFullScreenButton", false)
                       .Boolean("HasTitleBar", true)
                       .Boolean("Resizeable", true)
                       .Boolean("FullScreen", false)
                       .Integer("DefaultLocation", 2)
                       .Boolean("Visible", true)
                       .Boolean("HasBackgroundColor", false));
}

void winLicense::CreateControls() { _CreateControls0(); }

void winLicense::_CreateControls0() {
    // The text area stretches with the window; the button rides in the bottom-right corner,
    // 11 px from the right and 9 px from the bottom.
    // clang-format off
    //                    Left Top  Width Height TabIndex TabStop  LockLeft LockTop LockRight LockBottom
    const Placement text {0,   0,   600,  537,   0,       false, {true,    true,   true,     true}};
    const Placement ok   {505, 543, 84,   24,    1,       false, {false,   false,  true,     true}};
    // clang-format on

    _AddControl(std::make_unique<DesktopTextArea>(), "txtLicense");
    ControlAs<DesktopTextArea>("txtLicense")->BackgroundColor(ColorGroup(Color(0xFFFFFF)));
    ControlAs<DesktopTextArea>("txtLicense")->TextColor(ColorGroup(Color(0x000000)));
    _ControlByName("txtLicense")->_SetProperties(LicenseAreaSettings("txtLicense", text));

    _AddControl(std::make_unique<DesktopBevelButton>(), "btnOK");
    ControlAs<DesktopBevelButton>("btnOK")->BackgroundColor(ColorGroup(Color(0x80FF80)));
    ControlAs<DesktopBevelButton>("btnOK")->TextColor(ColorGroup(Color(0x000000)));
    _ControlByName("btnOK")->_SetProperties(OKButtonSettings("btnOK", ok));
    _ControlByName("btnOK")->AddHandler(
        "Pressed", Delegate(this, &winLicense::btnOK_Pressed, "( DesktopBevelButton )"));
    btnOK()->AccessibilityHint("Closes the licence agreement");
}

DesktopTextArea* winLicense::txtLicense() { return ControlAs<DesktopTextArea>("txtLicense"); }
DesktopBevelButton* winLicense::btnOK() { return ControlAs<DesktopBevelButton>("btnOK"); }

// Closed, not hidden: the next request builds the window anew, so the user's edits are lost.
void winLicense::btnOK_Pressed(DesktopBevelButton*) { ::winLicense()->Close(); }

void winLicense::Event_DismissRequested() { btnOK()->Press(); }

// The text is set in one step; none of it is styled although the area would allow it.
void winLicense::Event_Opening() {
    const std::string lines[] = {
        "\U0001F4C4 Donationware License Agreement",
        "",
        "Software Title: " + std::string(kProgramName),
        "Author: " + std::string(kAuthor),
        "",
        "Pelmora is donationware: you may use it free of charge.",
        "",
        "\U0001F4A1 If you find this program useful, please consider a voluntary donation to "
        "support its further development.",
        "",
        "\u2696\uFE0F Terms of Use",
        " - You may install and use this program on any number of personal or non-commercial "
        "systems.",
        " - You may not redistribute, reverse engineer or modify this program.",
        " - Commercial use requires the author's written permission in advance.",
        " - No source code is available.",
        "",
        "\u26A0\uFE0F Disclaimer",
        "This program is provided as-is, without warranty or guarantee of any kind. The author "
        "accepts no liability for any damage or loss caused by its use.",
        "",
        "\U0001F4AC Contact",
        "For donations, commercial licensing or inquiries, please visit:",
        "\U0001F310 " + std::string(kWebDomain),
        "\u2709\uFE0F " + std::string(kSupportEmail),
    };
    std::string text;
    for (std::size_t i = 0; i < std::size(lines); ++i) {
        if (i > 0) text += EndOfLine(); // none after the last line
        text += lines[i];
    }
    txtLicense()->Text(text);
}

class winLicense* winLicense() {
    return ImplicitInstance<class winLicense>("winLicense.winLicense");
}
