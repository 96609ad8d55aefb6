#pragma once
// What an X11 window manager is told of a window's title-bar controls. Qt tells some of them
// only through the Motif functions hint and leaves the Motif decorations hint out; window
// managers that read the decorations alone (openbox among them) then draw every control, and
// one that the window does not offer does nothing. Elsewhere than on X11 this does nothing.
class QWidget;

struct TitleBarControls {
    bool titleBar = true;
    bool resizeable = true;
    bool close = true;
    bool minimize = true;
    bool maximize = true;
};

// Sets both Motif hints of the top-level widget's native window to agree with the controls.
void TellWindowManager(QWidget* window, const TitleBarControls& controls);
