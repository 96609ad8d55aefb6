// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/accessibility.h"

#include "platform/qt/accessibility/accessible_text.h"
#include "platform/qt/accessibility/announcements.h"
#include "platform/qt/accessibility/control_accessibles.h"
#include "platform/qt/accessibility/field_names.h"
#include "platform/qt/controls/control_native.h"
#include "platform/qt/controls/desktop_control.h"

#include <QAccessible>

// Sets up three hooks: the factory that describes widgets, the announcer for spoken messages, and
// the translation of text events into characters. The translation keeps the first handler it
// installs, however often this is called.
void InstallAccessibility() {
    QAccessible::installFactory(&RuntimeAccessibleFactory);
    SetAnnouncer(&Announce);
    CountTextEventsInCharacters();
}

// Controls without a native widget get no runtime description. The whole list still goes to the
// naming step, in creation order.
void DescribeControls(const std::vector<DesktopControl*>& controls) {
    for (DesktopControl* control : controls)
        if (QWidget* widget = control->Native().widget) DescribeByRuntime(widget);
    NameControlsForAccessibility(controls);
}
