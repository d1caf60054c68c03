// Ombrel: estimates the competition scores of six victory conditions for one competition game.

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string_view>
#include <vector>

#include "app/CommandLine.h"
#include "app/DesktopIdentity.h"
#include "app/StartUp.h"
#include "app/ToolkitOptions.h"
#include "platform/ParentConsole.h"

namespace {

constexpr ombrel::ProgramDescription kOmbrel{
    "ombrel", "[--help] [--version]",
    "Opens the Ombrel window, which estimates the competition score that each of six victory\n"
    "conditions would earn in a competition game. The games are read from VRAL.dat in the\n"
    "folder of the program (symbolic links to it resolved). F1 in the window opens its help.\n"
    "\n"
    "      --help     print this help and exit\n"
    "      --version  print the version and exit\n"
    "\n"
    "Qt's own options, such as -platform, are accepted too. The manual page ombrel(1) has more.\n"
    "Exit status: 0 when the window was closed, 1 when the data file could not be used or there\n"
    "is no display, 2 for a wrong command line.\n"};

// While the application connects to the display: Qt ends a program that finds no usable
// display with an abort, after several lines about platform plugins. Say it in one line and
// exit with status 1 instead.
void reportMissingDisplay(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        const char* display = std::getenv("DISPLAY");
        std::fprintf(stderr, "ombrel: no display to open the window on (DISPLAY is \"%s\")\n",
                     display != nullptr ? display : "");
        std::_Exit(1);
    }
    const bool aboutThePlatform =
        context.category != nullptr && QByteArrayView(context.category).startsWith("qt.qpa.");
    if (!aboutThePlatform) {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    // Answered before the application starts, so that none needs a display, in the console
    // the program was started from (a wrong command line, too: its line is its only word).
    const std::vector<std::string_view> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::ostringstream answer;
    std::ostringstream complaint;
    if (const auto status = ombrel::checkCommandLine(arguments, kOmbrel, ombrel::kToolkitOptions,
                                                     answer, complaint)) {
        ombrel::useParentConsole();
        std::cout << answer.str() << std::flush;
        std::cerr << complaint.str() << std::flush;
        return *status;
    }
    qInstallMessageHandler(reportMissingDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    ombrel::useDesktopIdentity();
    return ombrel::runOmbrel(app, ombrel::gameDataFileBesideProgram());
}
