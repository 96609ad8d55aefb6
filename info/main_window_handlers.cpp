// The main window's handlers that open the information windows.
#include "calculator/win_main.h"

void winMain::btnAbout_Pressed(DesktopCustomButton*) {}

void winMain::btnLicense_Pressed(DesktopCustomButton*) {}
