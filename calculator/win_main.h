// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The calculator's main window: three labelled input fields down the left, four buttons in
// the middle and the read-only results area on the right.
#include "platform/desktop.h"

class winMain : public DesktopWindow {
  public:
    winMain();

    void Layout() override;
    void CreateControls() override;
    virtual void _CreateControls0();

    virtual DesktopLabel* lblPrice();
    virtual DesktopTextField* txtPrice();
    virtual DesktopLabel* lblTip();
    virtual DesktopTextField* txtTip();
    virtual DesktopLabel* lblTax();
    virtual DesktopTextField* txtTax();
    virtual DesktopTextArea* txtResults();
    virtual DesktopCustomButton* btnCalculate();
    virtual DesktopCustomButton* btnCopyToClipboard();
    virtual DesktopCustomButton* btnAbout();
    virtual DesktopCustomButton* btnLicense();

    virtual void btnCalculate_Pressed(DesktopCustomButton* sender);
    virtual void btnCopyToClipboard_Pressed(DesktopCustomButton* sender);
    // These two open the information windows; they live with those windows, in
    // info/main_window_handlers.cpp.
    virtual void btnAbout_Pressed(DesktopCustomButton* sender);
    virtual void btnLicense_Pressed(DesktopCustomButton* sender);
    void Event_Closing() override;

  private:
    // Every button can be pressed from the keyboard, wherever the focus is in the window.
    void AddKeyboardShortcuts();
};

// The program's one main window, built when the runtime has none registered.
// The accessor is named like its class, as the runtime's implicit instances are.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
class winMain* winMain();
#pragma GCC diagnostic pop
