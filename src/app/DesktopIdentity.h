#pragma once
// The program as the desktop knows it: the icon of its windows, and the name of the desktop
// entry that launchers, task bars and Wayland compositors match its windows with. The icon is
// the one the installed desktop entry shows, compiled into the program so that a build that is
// not installed has it too.

namespace ombrel {

// Sets the application's window icon and desktop file name; call once the QApplication exists.
void useDesktopIdentity();

}  // namespace ombrel
