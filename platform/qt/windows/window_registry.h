// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The window registry: who owns the windows. The runtime keeps every open window alive, in the
// order the windows were built; a closed window waits among the discarded ones until the event
// being handled has returned, since a handler of its own may still be running, and is deleted
// then. The runtime's finalisers delete whatever is left. The registry knows a window only as
// something it owns, so the window model can use it without the registry knowing the model.
// Runtime-internal.
#include <vector>

// What the registry holds: deleting it through this type deletes the whole window.
class RegisteredWindow {
  public:
    virtual ~RegisteredWindow() = default;
};

void KeepOpen(RegisteredWindow* window);
// Takes a closed window off the open ones and deletes it once the current event has returned.
void DiscardClosed(RegisteredWindow* window);
// Called by a window's destructor: forgets the window wherever it is listed.
void ForgetWindow(RegisteredWindow* window);
// Deletes every window, open or waiting to be discarded; part of the runtime's finalisers.
void DiscardAllWindows();
// The open windows, in the order they were built.
const std::vector<RegisteredWindow*>& OpenRegisteredWindows();
