#pragma once
// Helpers for in-process window tests: pumping the event loop, reading the native widgets.
#include "platform/qt/runtime_testing.h"

#include <QWidget>

// Lets queued events (deferred deletions, posted events) run.
void ProcessEvents();
