#pragma once
// The command-line options of Qt 6 that the program passes on to Qt: those QGuiApplication,
// QApplication and the X11 platform read from the command line ("-platform offscreen", with one
// dash or two). The program checks its command line before Qt starts, so that a wrong one is
// said without a display; these are the ones it then leaves to Qt.

#include "app/CommandLine.h"

namespace ombrel {

inline constexpr PassedOnOption kToolkitOptions[] = {
    // QGuiApplication.
    {"-platform", PassedOnOption::Next},
    {"-platformpluginpath", PassedOnOption::Next},
    {"-platformtheme", PassedOnOption::Next},
    {"-plugin", PassedOnOption::Next},
    {"-qwindowgeometry", PassedOnOption::Next},
    {"-geometry", PassedOnOption::Next},
    {"-qwindowtitle", PassedOnOption::Next},
    {"-title", PassedOnOption::Next},
    {"-qwindowicon", PassedOnOption::Next},
    {"-icon", PassedOnOption::Next},
    {"-reverse", PassedOnOption::None},
    {"-session", PassedOnOption::Next},
    {"-style", PassedOnOption::NextOrJoined},
    {"-testability", PassedOnOption::None},
    // QApplication.
    {"-stylesheet", PassedOnOption::NextOrJoined},
    {"-widgetcount", PassedOnOption::None},
    {"-qdevel", PassedOnOption::None},
    {"-qdebug", PassedOnOption::None},
    // QCoreApplication.
    {"-qmljsdebugger", PassedOnOption::NextOrJoined},
    // The X11 platform.
    {"-display", PassedOnOption::Next},
    {"-name", PassedOnOption::Next},
    {"-visual", PassedOnOption::Next},
    {"-nograb", PassedOnOption::None},
    {"-dograb", PassedOnOption::None},
};

}  // namespace ombrel
