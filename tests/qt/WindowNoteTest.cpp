// The note beside a control is shown whole: wrapped to the screen's available area and placed
// inside it, wherever the window and the control lie.

#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QStringList>
#include <string>

#include "WindowFixture.h"
#include "ui/qt/WindowNote.h"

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

}  // namespace
}  // namespace ombrel::testing
