// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "calculator/win_main.h"

#include "calculator/bill.h"
#include "pelmora/identity.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

// Each call on the batch returns it, so the settings chain in order onto the control's name and
// placement. The alignment is passed through: 1 for the price label and 0 for the tip and tax
// labels.
SettingsBatch LabelSettings(std::string_view name, const Placement& at, std::string_view text,
                            std::int64_t alignment) {
    return ControlBatch(name, at)
        .Text("Text", text)
        .Integer("TextAlignment", alignment)
        .Boolean("Multiline", false)
        .Boolean("Selectable", false)
        .Boolean("Transparent", false)
        .Boolean("AllowAutoDeactivate", true)
        .Text("FontName", "System")
        .Single("FontSize", 15)
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

// Every input field starts empty with a border and the same system font, size 15, as the labels.
SettingsBatch InputFieldSettings(std::string_view name, const Placement& at) {
    return ControlBatch(name, at)
        .Text("Text", "")
        .Text("Hint", "")
        .Boolean("HasBorder", true)
        .Boolean("ReadOnly", false)
        .Boolean("Password", false)
        .Integer("MaximumCharactersAllowed", 0)
        .Text("Format", "")
        .Text("ValidationMask", "")
        .Integer("TextAlignment", 0)
        .Boolean("AllowSpellChecking", false)
        .Boolean("AllowTabs", false)
        .Boolean("AllowFocusRing", true)
        .Boolean("Transparent", false)
        .Boolean("AllowAutoDeactivate", true)
        .Text("FontName", "System")
        .Single("FontSize", 15)
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

// Courier is a fixed-width font, so the runs of spaces that FormatBillResults puts after "Price",
// "Tip", "Tax" and "Total" line the amounts up. The area is read-only and multiline, with only a
// vertical scroll bar.
SettingsBatch ResultsAreaSettings(std::string_view name, const Placement& at) {
    return ControlBatch(name, at)
        .Text("Text", "")
        .Boolean("ReadOnly", true)
        .Boolean("Multiline", true)
        .Boolean("HasVerticalScrollbar", true)
        .Boolean("HasHorizontalScrollbar", false)
        .Boolean("AllowStyledText", true)
        .Boolean("HideSelection", true)
        .Double("LineHeight", 0)
        .Double("LineSpacing", 1.0)
        .Integer("UnicodeMode", 1)
        .Text("FontName", "Courier")
        .Single("FontSize", 0)
        .Byte("FontUnit", 0)
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false)
        .Integer("TextAlignment", 0)
        .Boolean("AllowSpellChecking", false)
        .Boolean("AllowTabs", false)
        .Integer("MaximumCharactersAllowed", 0)
        .Text("Format", "")
        .Text("ValidationMask", "")
        .Boolean("HasBorder", true)
        .Boolean("AllowFocusRing", true)
        .Boolean("Transparent", false)
        .Boolean("AllowAutoDeactivate", true);
}

// The two looks of the custom-drawn buttons.
struct ButtonStyle {
    // The constants below fill these fields by position, in this order.
    Color button, down, hover, text, disabledText, splitLine, focus;
};
// Blue has white text, and its hover colour equals its normal colour.
constexpr ButtonStyle kBlueButton{Color(0x0080FF), Color(0x3E9EFF), Color(0x0080FF),
                                  Color(0xFFFFFF), Color(0xE0E0E0), Color(0x0070DF),
                                  Color(0x0080FF)};
// Yellow has black text and a grey disabled text colour.
constexpr ButtonStyle kYellowButton{Color(0xFFFF00), Color(0xFFFF80), Color(0xFFFF00),
                                    Color(0x000000), Color(0x808080), Color(0xA8A800),
                                    Color(0xFFFF00)};

// Only the caption and the seven style colours differ between buttons. The disabled, border and
// dark-mode colours are fixed here for both styles.
SettingsBatch ButtonSettings(std::string_view name, const Placement& at, std::string_view caption,
                             const ButtonStyle& style) {
    return ControlBatch(name, at)
        .Text("InitialParent", "")
        .Text("Caption", caption)
        .Color("ButtonColor", style.button)
        .Color("ButtonDownColor", style.down)
        .Color("ButtonHoverColor", style.hover)
        .Boolean("HasHoverColor", false)
        .Color("DisabledButtonColor", Color(0xB0B0B0))
        .Color("TextColor", style.text)
        .Color("DisabledTextColor", style.disabledText)
        .Color("SplitLineColor", style.splitLine)
        .Boolean("UseSystemFocusColor", true)
        .Color("FocusColor", style.focus)
        .Boolean("HasBorder", true)
        .Color("BorderColor", Color(0x000000))
        .Color("DisabledBorderColor", Color(0x000000))
        .Boolean("HasDBBackColor", false)
        .Color("DBBackColor", Color::RGBA(0xFF, 0xFF, 0xFF, 255)) // fully transparent
        .Boolean("SeparateDarkModeStyle", false)
        .Color("DMButtonColor", Color(0xF26B3A))
        .Color("DMButtonDownColor", Color(0xF68962))
        .Color("DMButtonHoverColor", Color(0xF85C24))
        .Color("DMDisabledButtonColor", Color(0xB0B0B0))
        .Color("DMTextColor", Color(0xFFFFFF))
        .Color("DMDisabledTextColor", Color(0xE0E0E0))
        .Color("DMSplitLineColor", Color(0xDC6520))
        .Boolean("DMUseSystemFocusColor", true)
        .Color("DMFocusColor", Color(0xFF2820))
        .Color("DMBorderColor", Color(0x000000))
        .Color("DMDisabledBorderColor", Color(0x000000))
        .Integer("ButtonShape", 0)
        .Double("ArcSize", 8.0)
        .Integer("CaptionAlign", 2)
        .Integer("CaptionPlacement", 0)
        .Integer("CaptionDeltaX", 0)
        .Integer("CaptionDeltaY", 0)
        .Integer("IconAlign", 2)
        .Integer("IconDeltaX", 0)
        .Integer("IconDeltaY", 0)
        .Integer("FocusDrawingType", 0)
        .Integer("ButtonType", 0)
        .Boolean("AcceptFocus", false)
        .Boolean("ToolButton", false)
        .Boolean("DoubleBuffer", false)
        .Boolean("Value", false)
        .Boolean("AutoWidth", false)
        .Integer("MinWidth", 0)
        .Integer("MaxWidth", 0)
        .Text("AccessibilityLabel", "")
        .Text("FontName", "System")
        .Single("FontSize", 15)
        .Integer("FontUnit", 0) // eight bytes on the custom-drawn buttons
        .Boolean("Bold", false)
        .Boolean("Italic", false)
        .Boolean("Underline", false);
}

// The bill as a screen reader says it: the total first, then the amounts it is made of, each
// as "Tip $15.00" (the columns' spaces and the rule under the amounts are not read).
std::string SpokenBill(std::string_view results) {
    // The text is split into lines. A run of '\r' and '\n' opens only one new line because a line
    // is added only when the current one is non-empty. A space is kept only when it follows a
    // character other than a space, so leading spaces are dropped and "Price   $100.00" becomes
    // "Price $100.00".
    std::vector<std::string> lines{""};
    for (char c : results) {
        if (c == '\n' || c == '\r') {
            if (!lines.back().empty()) lines.emplace_back();
        } else if (c != ' ' || (!lines.back().empty() && lines.back().back() != ' ')) {
            lines.back().push_back(c);
        }
    }
    // This drops the rule of '=' and any empty line, such as the one left after a final line
    // ending: find_first_not_of on an empty string also gives npos.
    std::erase_if(lines, [](const std::string& line) {
        return line.find_first_not_of('=') == std::string::npos;
    });
    // Empty results leave only the empty line, which was just erased, so the spoken text is empty.
    if (lines.empty()) return {};
    // The last line, the total, is read first. For price 100, tip 15 and tax 5 the result is
    // "Total $120.00. Price $100.00, Tip $15.00, Tax $5.00."
    std::string spoken = lines.back() + ".";
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
        spoken += (i == 0 ? " " : ", ") + lines[i];
    // A single line gets only the period after it, with no second one at the end.
    return lines.size() > 1 ? spoken + "." : spoken;
}

// These colour groups are used for the text of the labels and fields and for the white background
// of the fields and the results area.
const ColorGroup kBlack{Color(0x000000)};
const ColorGroup kWhite{Color(0xFFFFFF)};

} // namespace

// The key "winMain.winMain" is the same one the winMain() function below looks up, so both refer
// to one window.
winMain::winMain() : DesktopWindow("winMain.winMain") { Construct(); }

// Equal maximum and current sizes together with Resizeable false keep the window at 534 × 224.
// That is the size the start-up benchmark's WaitForMap overload waits for.
void winMain::Layout() {
    BackgroundColor(ColorGroup(Color(0xF0F0F0)));
    _SetProperties(SettingsBatch()
                       .Integer("Width", 534)
                       .Integer("Height", 224)
                       .Integer("MinimumWidth", 64)
                       .Integer("MinimumHeight", 64)
                       .Integer("MaximumWidth", 534)
                       .Integer("MaximumHeight", 224)
                       .Integer("Type", 0)
                       .Text("Title", identity::kProgramName)
                       .Boolean("HasCloseButton", true)
                       .Boolean("HasMaximizeButton", false)
                       .Boolean("HasMinimizeButton", true)
                       .Boolean("HasFullScreenButton", false)
                       .Boolean("HasTitleBar", true)
                       .Boolean("Resizeable", false)
                       .Boolean("FullScreen", false)
                       .Integer("DefaultLocation", 2)
                       .Boolean("Visible", true)
                       .Boolean("HasBackgroundColor", true));
}

// The controls must exist before AddKeyboardShortcuts runs, because it reaches each button through
// its name.
void winMain::CreateControls() {
    _CreateControls0();
    AddKeyboardShortcuts();
}

// Keys that the fields leave alone: Return and Enter are not text in a single-line field, and
// the fields use neither Ctrl+Shift+C, F1 nor Ctrl+L.
// The buttons are not Tab stops, so a screen reader finds them by reading: each says what it
// does, and the runtime adds its shortcut. The window's own hint names every key: a screen
// reader says it with the window's name, so its user hears the keys without looking for them.
void winMain::AddKeyboardShortcuts() {
    // Return and Enter both trigger Calculate, so either key works from a field.
    btnCalculate()->AddKeyboardShortcut("Return");
    btnCalculate()->AddKeyboardShortcut("Enter");
    btnCopyToClipboard()->AddKeyboardShortcut("Ctrl+Shift+C");
    btnAbout()->AddKeyboardShortcut("F1");
    btnLicense()->AddKeyboardShortcut("Ctrl+L");
    btnCalculate()->AccessibilityHint("Works out the tip, the tax and the total, and shows them "
                                      "in the results");
    btnCopyToClipboard()->AccessibilityHint("Copies the results to the clipboard");
    btnAbout()->AccessibilityHint("Opens the About window");
    btnLicense()->AccessibilityHint("Opens the licence agreement");
    // This hint is set on the window itself, not on a control.
    AccessibilityHint("Return calculates; Ctrl+Shift+C copies the results; F1 opens About; "
                      "Ctrl+L opens the licence.");
}

// Tab order follows TabIndex over the tab stops only, running through the price, tip and tax
// fields (0, 1, 2) and then the results (7). On screen, tax stands above tip, so Tab jumps from
// price past tax to tip. Labels and buttons are not tab stops.
void winMain::_CreateControls0() {
    // clang-format off
    //                       Left  Top  Width Height TabIndex TabStop
    const Placement price   {20,   7,   100,  15,    4,       false};
    const Placement priceIn {20,   26,  100,  22,    0,       true};
    const Placement tip     {20,   144, 100,  20,    5,       false};
    const Placement tipIn   {20,   168, 100,  22,    1,       true};
    const Placement tax     {20,   73,  100,  20,    6,       false};
    const Placement taxIn   {20,   97,  100,  22,    2,       true};
    // The results area spans 262 to 524 across and 7 to 204 down, leaving a 10-pixel margin inside
    // the 534 × 224 window.
    const Placement results {262,  7,   262,  197,   7,       true};
    // The buttons sit in a column at x 140, between the fields (20 to 120) and the results (from
    // 262).
    const Placement calc    {140,  15,  100,  30,    10,      false};
    const Placement copy    {140,  70,  100,  30,    11,      false};
    const Placement about   {140,  124, 100,  30,    12,      false};
    const Placement license {140,  178, 100,  30,    13,      false};
    // clang-format on

    auto addLabel = [this](const char* name, const Placement& at, const char* text,
                           std::int64_t alignment) {
        // The colours are set through the typed control before the property batch is applied.
        _AddControl(std::make_unique<DesktopLabel>(), name);
        ControlAs<DesktopLabel>(name)->TextColor(kBlack);
        _ControlByName(name)->_SetProperties(LabelSettings(name, at, text, alignment));
    };
    auto addField = [this](const char* name, const Placement& at) {
        _AddControl(std::make_unique<DesktopTextField>(), name);
        ControlAs<DesktopTextField>(name)->BackgroundColor(kWhite);
        ControlAs<DesktopTextField>(name)->TextColor(kBlack);
        _ControlByName(name)->_SetProperties(InputFieldSettings(name, at));
    };
    using Handler = void (winMain::*)(DesktopCustomButton*);
    // The Delegate binds the member handler to this window. Its signature text names the one
    // parameter type that every button handler takes.
    auto addButton = [this](const char* name, const Placement& at, const char* caption,
                            const ButtonStyle& style, Handler handler) {
        _AddControl(std::make_unique<DesktopCustomButton>(), name);
        _ControlByName(name)->_SetProperties(ButtonSettings(name, at, caption, style));
        _ControlByName(name)->AddHandler("Pressed",
                                         Delegate(this, handler, "( DesktopCustomButton )"));
    };

    // Each label is added just before its field, in the order price, tip, tax.
    addLabel("lblPrice", price, "Price", 1);
    addField("txtPrice", priceIn);
    addLabel("lblTip", tip, "Tip %", 0);
    addField("txtTip", tipIn);
    addLabel("lblTax", tax, "Tax %", 0);
    addField("txtTax", taxIn);

    // The results area does not go through a lambda because its settings have no counterpart among
    // the labels or fields.
    _AddControl(std::make_unique<DesktopTextArea>(), "txtResults");
    ControlAs<DesktopTextArea>("txtResults")->BackgroundColor(kWhite);
    ControlAs<DesktopTextArea>("txtResults")->TextColor(kBlack);
    _ControlByName("txtResults")->_SetProperties(ResultsAreaSettings("txtResults", results));

    // Calculate and Copy use the blue style; About and License use the yellow one.
    addButton("btnCalculate", calc, "Calculate", kBlueButton, &winMain::btnCalculate_Pressed);
    addButton("btnCopyToClipboard", copy, "Copy", kBlueButton,
              &winMain::btnCopyToClipboard_Pressed);
    addButton("btnAbout", about, "About Me", kYellowButton, &winMain::btnAbout_Pressed);
    addButton("btnLicense", license, "License", kYellowButton, &winMain::btnLicense_Pressed);
}

// Each accessor looks its control up by name on every call. The names must stay identical to those
// given to _AddControl above.
DesktopLabel* winMain::lblPrice() { return ControlAs<DesktopLabel>("lblPrice"); }
DesktopTextField* winMain::txtPrice() { return ControlAs<DesktopTextField>("txtPrice"); }
DesktopLabel* winMain::lblTip() { return ControlAs<DesktopLabel>("lblTip"); }
DesktopTextField* winMain::txtTip() { return ControlAs<DesktopTextField>("txtTip"); }
DesktopLabel* winMain::lblTax() { return ControlAs<DesktopLabel>("lblTax"); }
DesktopTextField* winMain::txtTax() { return ControlAs<DesktopTextField>("txtTax"); }
DesktopTextArea* winMain::txtResults() { return ControlAs<DesktopTextArea>("txtResults"); }
DesktopCustomButton* winMain::btnCalculate() {
    return ControlAs<DesktopCustomButton>("btnCalculate");
}
DesktopCustomButton* winMain::btnCopyToClipboard() {
    return ControlAs<DesktopCustomButton>("btnCopyToClipboard");
}
DesktopCustomButton* winMain::btnAbout() { return ControlAs<DesktopCustomButton>("btnAbout"); }
DesktopCustomButton* winMain::btnLicense() { return ControlAs<DesktopCustomButton>("btnLicense"); }

// The fields are read in the order price, tip, tax, although the tax field stands between
// the other two on screen.
void winMain::btnCalculate_Pressed(DesktopCustomButton*) {
    // The texts are passed exactly as typed; CalculateBill reads them with Val untrimmed.
    const std::string price = txtPrice()->Text();
    const std::string tip = txtTip()->Text();
    const std::string tax = txtTax()->Text();
    // The bill is written first and then read back from the area, so the spoken text is built from
    // exactly what is shown.
    txtResults()->Text(CalculateBill(price, tip, tax));
    // The focus stays where the user typed; a screen reader reads the bill out all the same.
    txtResults()->AnnounceForAccessibility(SpokenBill(txtResults()->Text()));
}

// The results go to the clipboard as the area holds them; the input fields play no part.
// Before the first calculation that is the empty text, and a screen reader says so rather
// than confirm a copy of nothing.
void winMain::btnCopyToClipboard_Pressed(DesktopCustomButton*) {
    // The area's text is copied before the clipboard is touched, and Text is set on the clipboard
    // before Close.
    const std::string results = txtResults()->Text();
    Clipboard clipboard;
    clipboard.Text(results);
    clipboard.Close();
    btnCopyToClipboard()->AnnounceForAccessibility(results.empty()
                                                       ? "Nothing to copy yet: calculate first"
                                                       : "Results copied to the clipboard");
}

// Closing the main window ends the program with exit code 0.
void winMain::Event_Closing() { Quit(0); }

// A function named winMain hides the class of that name in this scope, so the class must be named
// with the word "class" in front of it.
class winMain* winMain() {
    return ImplicitInstance<class winMain>("winMain.winMain");
}
