#pragma once
// Hooks that let in-process tests look inside the runtime. The program never uses them.
#include "platform/desktop_control.h"
#include "platform/desktop_window.h"

#include <string>

class QWidget;

// Off: the unhandled-exception report writes its line but shows no message box.
void _SetReportDialogsEnabled(bool enabled);
// The last line the unhandled-exception report wrote, without its line ending.
std::string _LastReportedException();
QWidget* _NativeWidget(const DesktopControl& control);
QWidget* _NativeWidget(const DesktopWindow& window);
// The exit status that Quit asked for, or that a failed start set.
int _RequestedExitStatus();
