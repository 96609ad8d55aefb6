#pragma once
// What assistive technologies (screen readers, voice control, switch access) learn about the
// runtime's controls through Qt's accessibility layer. A program's windows say nothing about
// accessibility, so the runtime derives it from what they do say: captions, the labels laid
// out above fields, the controls' names and the events they handle. Runtime-internal.
#include <string>
#include <string_view>

class DesktopControl;
class DesktopWindow;
class QLabel;
class QString;

// Mixed into the widgets that the runtime describes itself: labels and pictures, whose role
// and actions depend on whether the program handles clicks on them.
class AccessibleControlWidget {
public:
    virtual ~AccessibleControlWidget() = default;
    // Set by the control that owns the widget, cleared when the control goes.
    DesktopControl* control = nullptr;
};

// Installs the runtime's accessibility factory; called when the application object is made.
void InstallAccessibility();

// Once a window has built its controls: names each text field and text area by the label
// directly above it, or else by its control name, and gives the custom-drawn buttons their
// control names for when they have no caption.
void NameControlsForAccessibility(const DesktopWindow& window);

// Sets a label's text; the fields it names follow it.
void SetLabelText(QLabel* label, const QString& text);

// A control's name as words: the kind prefix "lbl", "txt", "btn" or "img" goes and CamelCase
// is split, so "txtResults" reads "Results" and "btnCopyToClipboard" "Copy To Clipboard".
std::string AccessibleNameFromControlName(std::string_view name);
