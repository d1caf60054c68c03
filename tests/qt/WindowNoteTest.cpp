// The note beside a control is shown whole: wrapped to the screen's available area and placed
// inside it, wherever the window and the control lie.

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <QWindow>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "WindowFixture.h"
#include "ui/qt/shared/WindowNote.h"

namespace ombrel::testing {
namespace {

using WindowNoteTest = WindowFixture;

// The longest note the window says: six corrections at once.
std::string sixLines() {
    std::string text;
    for (const char* condition :
         {"conquest", "cultural 20K", "cultural 100K", "diplomatic", "domination", "space race"}) {
        text += std::string(text.empty() ? "" : "\n") + "the " + condition +
                " finish date lay before the current turn and was moved up to it, 1870 AD";
    }
    return text;
}

TEST_F(WindowNoteTest, ANoteLiesWhollyInsideTheScreenAndEveryWordFitsItsLine) {
    start();
    const QRect available = window->screen()->availableGeometry();
    // The window at each corner of the screen, partly beyond it where it is larger.
    const QPoint corners[] = {available.topLeft(),
                              {available.right() - 200, available.top()},
                              {available.left(), available.bottom() - 150},
                              {available.right() - 200, available.bottom() - 150}};
    const std::string texts[] = {
        sixLines(),
        "\"1850\" is not a date of the calendar (4000 BC to 2050 AD: a year, a space, then BC "
        "or AD); the nearest is 1850 AD, and the list keeps 1750 AD"};
    for (const QPoint& corner : corners) {
        window->move(corner);
        for (const char* anchor : {"ddTurn", "txtOvrGrowth", "ddSpaceFinish", "txtTurnScore(19)"}) {
            for (const std::string& text : texts) {
                SCOPED_TRACE(std::string(anchor) + " at " + std::to_string(corner.x()) + "," +
                             std::to_string(corner.y()));
                model().clearNote();
                model().showNote(anchor, text);
                window->refresh();
                const QLabel* note = window->note().shown();
                ASSERT_NE(note, nullptr);
                // Its own area: a window system may draw no frame around a tooltip window.
                EXPECT_TRUE(available.contains(note->geometry()))
                    << "note at " << note->x() << "," << note->y() << " size " << note->width()
                    << "x" << note->height();
                EXPECT_GE(note->height(), note->heightForWidth(note->width()));
                const QFontMetrics metrics(note->font());
                for (const QString& word :
                     note->text().split(QRegularExpression("\\s+"), Qt::SkipEmptyParts)) {
                    EXPECT_LE(metrics.horizontalAdvance(word), note->contentsRect().width())
                        << word.toStdString();
                }
                EXPECT_EQ(note->text().toStdString(), text);
            }
        }
    }
}

// A click at a point of the screen, made by the X server's own test extension (xdotool): the
// server gives it to whichever window takes input there, so it reaches the note's window unless
// the note really lets input through. Global coordinates are the window's device-independent
// pixels; the server's are device pixels.
void clickOnScreen(const QWidget& window, QPoint global) {
    const qreal ratio = window.devicePixelRatioF();
    const QStringList at = {QString::number(qRound(global.x() * ratio)),
                            QString::number(qRound(global.y() * ratio))};
    ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), QStringList{"mousemove", "--sync"} + at +
                                                               QStringList{"click", "1"}),
              0);
}

// A note lies over other controls: a click on one of them goes to it, with the focus, and the
// note goes. The buttons above all: a click on Cancel under a note ends the program.
TEST_F(WindowNoteTest, AClickOnAControlUnderTheNoteReachesTheControl) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "where a click goes is the window system's to say: run on an X display "
                        "by qt_window_x11.notes";
    }
    start();
    int cancels = 0;
    model().cmdCancel.setClickHandler([&] { ++cancels; });
    // The longest refusal the score gets, beside it, over the controls below and beside it.
    const auto refuse = [&] {
        focus("txtScore");
        widget<QLineEdit>("txtScore")->selectAll();
        QTest::keyClicks(widget("txtScore"), "300000");
        press(Qt::Key_Return);
        ASSERT_NE(window->note().shown(), nullptr);
    };
    refuse();
    // A point of each control that takes clicks and that the note covers; Cancel last.
    std::vector<std::pair<std::string, QPoint>> covered;
    for (const ControlSpec& design : windowLayout()) {
        const bool clickable =
            design.kind != ControlKind::Label && design.kind != ControlKind::Frame;
        QWidget* control = widget(design.name);
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        const QRect under = onScreen.intersected(window->note().shown()->geometry());
        if (clickable && design.name != "txtScore" && !under.isEmpty()) {
            covered.emplace_back(design.name, under.center());
        }
    }
    std::ranges::stable_partition(covered, [](const auto& c) { return c.first != "cmdCancel"; });
    ASSERT_FALSE(covered.empty());
    for (const auto& [name, point] : covered) {
        SCOPED_TRACE(name);
        refuse();
        clickOnScreen(*window, point);
        const QString expected = QString::fromStdString(name);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return focusName() == expected || QApplication::activePopupWidget() != nullptr;
        }));
        EXPECT_EQ(window->note().shown(), nullptr);
        // A list opens on the click; closed again, it keeps the focus.
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
            window->activateWindow();
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(focusName().toStdString(), name);
    }
    EXPECT_EQ(cancels, covered.back().first == "cmdCancel" ? 1 : 0);
}

// A note is a window of its own; showing it leaves the main window's controls as they were,
// drawn by Qt inside the one window, not each made a window of the window system.
TEST_F(WindowNoteTest, ANoteMakesNoControlAWindowOfItsOwn) {
    start();
    focus("txtMaxScore");
    press(Qt::Key_Return);  // no score typed: a note
    ASSERT_NE(window->note().shown(), nullptr);
    for (const ControlSpec& design : windowLayout()) {
        EXPECT_FALSE(widget(design.name)->testAttribute(Qt::WA_NativeWindow)) << design.name;
    }
}

// Esc while a note shows closes the note and nothing else, as it closes a popup; the next Esc
// ends the program.
TEST_F(WindowNoteTest, EscClosesTheNoteFirstThenEndsTheProgram) {
    start();
    int cancels = 0;
    model().cmdCancel.setClickHandler([&] { ++cancels; });
    focus("txtMaxScore");
    press(Qt::Key_Return);  // no score typed: a note, and nothing calculated
    ASSERT_NE(window->note().shown(), nullptr);
    focus("txtTurnScore(3)");
    press(Qt::Key_Escape);
    EXPECT_EQ(window->note().shown(), nullptr);
    EXPECT_EQ(cancels, 0);
    EXPECT_EQ(focusName(), "txtTurnScore(3)");
    press(Qt::Key_Escape);
    EXPECT_EQ(cancels, 1);
}

}  // namespace
}  // namespace ombrel::testing
