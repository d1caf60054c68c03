#include "app/StartUp.h"

#include <QApplication>
#include <QMessageBox>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <system_error>

#include "gamedata/GameDataReader.h"
#include "ui/OmbrelProgram.h"
#include "ui/qt/OmbrelWindow.h"

namespace ombrel {

namespace {

void reportStartUpError(const GameDataError& error) {
    // The message is ready to show: the file's bytes decoded, control characters escaped.
    std::cerr << error.message << '\n';
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Ombrel"),
                    QString::fromStdString(error.message), QMessageBox::Ok);
    box.exec();
}

}  // namespace

int runOmbrel(QApplication& app, const std::filesystem::path& gameDataFile) {
    useWindowStyle();
    auto program = std::make_unique<OmbrelProgram>(gameDataFile);
    program->fOmbrel.beepSink = [] { QApplication::beep(); };
    std::unique_ptr<OmbrelWindow> window;
    try {
        if (const auto loaded = program->formLoad(); !loaded) {
            reportStartUpError(loaded.error());
            return 1;
        }
        window = std::make_unique<OmbrelWindow>(*program);
    } catch (const std::bad_alloc&) {
        // A file the reader accepts can still be too large for the memory at hand. Whatever
        // was built is freed before the message needs memory of its own.
        window.reset();
        program.reset();
        reportStartUpError(tooLargeToLoad(gameDataFile.native()));
        return 1;
    }
    window->show();
    return app.exec();
}

std::filesystem::path gameDataFileBesideProgram() {
    // The executable as the kernel knows it, links resolved, as bytes: a folder name that is
    // not valid UTF-8 stays exactly what it is.
    constexpr const char* kRunningProgram = "/proc/self/exe";
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink(kRunningProgram, error);
    if (error) {
        // Without /proc the program cannot tell where it lies; the message then names a path
        // that shows what was looked for, and never a VRAL.dat elsewhere.
        return std::filesystem::path(kRunningProgram) / kGameDataFileName;
    }
    return program.parent_path() / kGameDataFileName;
}

}  // namespace ombrel
