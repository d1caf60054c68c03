#include "app/StartUp.h"

#include <QApplication>
#include <QFontDatabase>
#include <QMessageBox>
#include <future>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "gamedata/GameDataReader.h"
#include "platform/ProgramLocation.h"
#include "platform/SystemText.h"
#include "ui/OmbrelProgram.h"
#include "ui/qt/main/OmbrelWindow.h"

namespace ombrel {

namespace {

void reportStartUpError(const GameDataError& error) {
    // The message is ready to show: the file's bytes decoded, control characters escaped.
    std::cerr << error.message << '\n';
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrel"),
                    QString::fromStdString(error.message), QMessageBox::Ok);
    // Plain text: the path and the file's own words may hold "<" or "&".
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

}  // namespace

int runOmbrel(QApplication& app, const std::filesystem::path& gameDataFile) {
    useWindowStyle();
    auto program = std::make_unique<OmbrelProgram>(gameDataFile);
    program->fOmbrel.beepSink = [] { QApplication::beep(); };
    std::unique_ptr<OmbrelWindow> window;
    try {
        // The data file is read on a thread of its own while the toolkit starts its font
        // database, which the window needs first and which does not need the data: with a
        // second core, a large file then adds little to the start. The reader touches nothing
        // of Qt's.
        std::future<std::expected<GameTable, GameDataError>> reading;
        try {
            reading = std::async(std::launch::async, readGameDataFile, gameDataFile);
        } catch (const std::system_error&) {
            // No thread to be had: the file is read below, as it always could be.
        }
        QFontDatabase::families();
        if (const auto loaded =
                program->formLoad(reading.valid() ? reading.get() : readGameDataFile(gameDataFile));
            !loaded) {
            reportStartUpError(loaded.error());
            return 1;
        }
        window = std::make_unique<OmbrelWindow>(*program);
    } catch (const std::bad_alloc&) {
        // A file the reader accepts can still be too large for the memory at hand. Whatever
        // was built is freed before the message needs memory of its own.
        window.reset();
        program.reset();
        reportStartUpError(tooLargeToLoad(pathText(gameDataFile)));
        return 1;
    }
    window->show();
    return app.exec();
}

std::filesystem::path gameDataFileBesideProgram() {
    return runningProgramFolder() / kGameDataFileName;
}

}  // namespace ombrel
