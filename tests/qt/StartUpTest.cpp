// The program's start as main() runs it: a data file that cannot be used gives one message box
// and no window; a good one shows the window, which Esc ends. The good start also leaves a
// screenshot of the window in the build folder.

#include <QComboBox>
#include <QMessageBox>
#include <QPixmap>
#include <filesystem>
#include <string>

#include "WindowFixture.h"
#include "app/StartUp.h"
#include "gamedata/GameDataReader.h"
#include "gamedata/TextEncoding.h"

namespace ombrel::testing {
namespace {

using StartUp = WindowFixture;

// Finds a window by its object name among the application's top-level widgets. One that exists but
// is hidden counts as absent, so null means that the user sees no such window.
QWidget* visibleTopLevel(const QString& name) {
    for (QWidget* topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->objectName() == name && topLevel->isVisible()) {
            return topLevel;
        }
    }
    return nullptr;
}

TEST_F(StartUp, ADataFileThatFailsGivesOneMessageBoxAndNoWindow) {
    const std::filesystem::path fixtures = OMBREL_FIXTURES;
    const std::filesystem::path cases[] = {
        fixtures / "missing" / "VRAL.dat",
        fixtures / "no-date-line.dat",
    };
    for (const std::filesystem::path& dataFile : cases) {
        SCOPED_TRACE(dataFile.string());
        const std::string message = displayText(readGameDataFile(dataFile).error().message);
        QString title;
        QString text;
        bool windowShown = true;
        expectModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            title = box->windowTitle();
            text = box->text();
            // A path or a line of the file may hold "<b>" or "&amp;".
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            windowShown = visibleTopLevel("fOmbrel") != nullptr;
            box->accept();
        });
        ::testing::internal::CaptureStderr();
        const int status = runOmbrel(*qApp, dataFile);
        const std::string standardError = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(status, 1);
        EXPECT_EQ(title, "Ombrel");
        EXPECT_EQ(text.toStdString(), message);
        EXPECT_NE(message.find(dataFile.filename().string()), std::string::npos);
        // Qt's platform plugin may add its own lines after the program's.
        EXPECT_EQ(standardError.substr(0, standardError.find('\n')), message);
        EXPECT_FALSE(windowShown);
    }
}

TEST_F(StartUp, TheSampleDataStartsTheWindowAndEscEndsIt) {
    QString focusAtStart;
    QString turnAtStart;
    bool grabbed = false;
    // Ends a run that hangs after 20 seconds with a failure. As a local, the timer is gone once
    // the test returns and cannot quit a later one.
    QTimer hang;
    hang.setSingleShot(true);
    QObject::connect(&hang, &QTimer::timeout, [] {
        ADD_FAILURE() << "the program did not end";
        QCoreApplication::quit();
    });
    hang.start(20000);
    // Queued now, run once runOmbrel() processes events. What it reads is copied into locals,
    // because the checks come after the program has ended.
    QTimer::singleShot(0, [&] {
        QWidget* shown = visibleTopLevel("fOmbrel");
        if (shown == nullptr || !QTest::qWaitForWindowActive(shown)) {
            ADD_FAILURE() << "the window did not show";
            QCoreApplication::quit();
            return;
        }
        focusAtStart = focusName();
        turnAtStart = shown->findChild<QComboBox*>("ddTurn")->currentText();
        grabbed = shown->grab().save(QStringLiteral(OMBREL_SCREENSHOT));
        // Comes last, since Esc ends the program and the reads and the screenshot need the window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(runOmbrel(*qApp, kSampleData), 0);
    EXPECT_EQ(focusAtStart, "ddTurn");
    EXPECT_EQ(turnAtStart, "10 AD");
    EXPECT_TRUE(grabbed) << "no screenshot at " << OMBREL_SCREENSHOT;
    EXPECT_EQ(visibleTopLevel("fOmbrel"), nullptr);
}

}  // namespace
}  // namespace ombrel::testing
