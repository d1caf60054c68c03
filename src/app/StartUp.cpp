#include "app/StartUp.h"

#include <QApplication>
#include <QFile>
#include <QMessageBox>
#include <iostream>
#include <string>

#include "gamedata/TextEncoding.h"
#include "ui/OmbrelProgram.h"
#include "ui/qt/OmbrelWindow.h"

namespace ombrel {

namespace {

void reportStartUpError(const GameDataError& error) {
    // The message quotes the file's own bytes; decode them as the window does.
    const std::string message = displayText(error.message);
    std::cerr << message << '\n';
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrel"),
                    QString::fromStdString(message), QMessageBox::Ok);
    box.exec();
}

}  // namespace

int runOmbrel(QApplication& app, const std::filesystem::path& gameDataFile) {
    useWindowStyle();
    OmbrelProgram program(gameDataFile);
    program.fOmbrel.beepSink = [] { QApplication::beep(); };
    if (const auto loaded = program.formLoad(); !loaded) {
        reportStartUpError(loaded.error());
        return 1;
    }
    OmbrelWindow window(program);
    window.show();
    return app.exec();
}

std::filesystem::path gameDataFileBesideProgram() {
    const QByteArray directory = QFile::encodeName(QCoreApplication::applicationDirPath());
    return std::filesystem::path(directory.toStdString()) / kGameDataFileName;
}

}  // namespace ombrel
