// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The About window: program name, version, credits, a link to the maker's web site, a
// donation picture that opens the donation page, and a button to the licence window. It is
// built once, hidden by "OK" and shown again on request.
#include "platform/desktop.h"

#include <cstdint>
#include <memory>

class winAbout : public DesktopWindow {
  public:
    winAbout();

    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    virtual DesktopLabel* lblProgramName();
    virtual DesktopLabel* lblVersionNumber();
    virtual DesktopLabel* lblCopywrite();
    virtual DesktopButton* Button1();
    virtual DesktopImageViewer* imgDonate();
    virtual DesktopButton* btnLicense();
    // Not overridable like the other accessors: the window's operations have no slot for it.
    DesktopLabel* lblLink();

    virtual void Button1_Pressed(DesktopButton* sender);
    virtual bool lblLink_MouseDown(DesktopLabel* sender, std::int64_t x, std::int64_t y);
    virtual bool imgDonate_MouseDown(DesktopImageViewer* sender, std::int64_t x, std::int64_t y);
    virtual void btnLicense_Pressed(DesktopButton* sender);
    void Event_Opening() override;
    // Escape and the window manager's close request hide the window, as "OK" does.
    void Event_DismissRequested() override;
};

// The program's one About window, built hidden when the runtime has none registered.
// The accessor is named like its class, as the runtime's implicit instances are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class winAbout* winAbout();
#pragma GCC diagnostic pop

// The donation picture from the application's resources, or nullptr when it is missing.
// A picture once loaded is kept for the whole run; a missing one is looked for again.
std::shared_ptr<Picture> DonatePayPal();
