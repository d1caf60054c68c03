// Ombrel: estimates the competition scores of six victory conditions for one competition game.

#include <QApplication>
#include <cstdio>
#include <cstdlib>

#include "app/DesktopIdentity.h"
#include "app/StartUp.h"

namespace {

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
    qInstallMessageHandler(reportMissingDisplay);
    QApplication app(argc, argv);
    qInstallMessageHandler(nullptr);
    ombrel::useDesktopIdentity();
    return ombrel::runOmbrel(app, ombrel::gameDataFileBesideProgram());
}
