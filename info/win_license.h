// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The licence window: the donationware licence text in a large, editable text area and one
// "OK" button that closes the window for good.
#include "platform/desktop.h"

class winLicense : public DesktopWindow {
  public:
    winLicense();

    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    virtual DesktopTextArea* txtLicense();
    virtual DesktopBevelButton* btnOK();

    virtual void btnOK_Pressed(DesktopBevelButton* sender);
    void Event_Opening() override;
    // Escape and the window manager's close request close the window, as "OK" does.
    void Event_DismissRequested() override;
};

// The open licence window, or a new one when none is open; a new one shows itself at once.
// The accessor is named like its class, as the runtime's implicit instances are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class winLicense* winLicense();
#pragma GCC diagnostic pop
