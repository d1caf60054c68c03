// What the window tells beyond the values: every control's tooltip as the program gives it,
// the history boxes' places in the reading order, how each estimate was reached, and results
// that no longer match the inputs drawn dimmed and described as out of date.

#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QTextDocument>
#include <QToolTip>
#include <string>

#include "WindowFixture.h"
#include "ui/ControlHelp.h"
#include "ui/qt/help/HelpWindow.h"

namespace ombrel::testing {
namespace {

using WindowHelp = WindowFixture;

const char* const kResults[] = {"lblBaseScore",       "lblGrowth",    "lblConquestScore",
                                "lbl20KScore",        "lbl100KScore", "lblDiplomaticScore",
                                "lblDominationScore", "lblSpaceScore"};

QString qs(const std::string& text) {
    return QString::fromStdString(text);
}

TEST_F(WindowHelp, EveryControlShowsTheProgramsHelp) {
    start();
    for (const ControlSpec& design : windowLayout()) {
        SCOPED_TRACE(std::string(design.name));
        const ControlHelp help = controlHelp(*program, design);
        QWidget* shown = widget(design.name);
        if (design.name == "ddGame") {
            // The sample's last game is longer than its list: its text comes first, whole.
            EXPECT_TRUE(shown->toolTip().endsWith(qs(help.toolTip)));
        } else {
            EXPECT_EQ(shown->toolTip(), qs(help.toolTip));
        }
        if (auto* box = qobject_cast<QLineEdit*>(shown)) {
            EXPECT_EQ(box->placeholderText(), qs(help.placeholder));
        }
    }
    EXPECT_EQ(widget<QLineEdit>("txtTurnScore(5)")->placeholderText(), "6");
}

// The first paint draws the history boxes' placeholders, so they are there as soon as the window
// is built; the rest of the help follows once it is drawn, or when a tooltip is asked for.
TEST_F(WindowHelp, TheFirstPaintHasThePlaceholdersAndATooltipIsCompleteWhenAskedFor) {
    OmbrelProgram fresh(kSampleData);
    ASSERT_TRUE(fresh.formLoad().has_value());
    OmbrelWindow built(fresh);
    for (int box = 0; box < kHistoryBoxes; ++box) {
        const std::string name = "txtTurnScore(" + std::to_string(box) + ")";
        EXPECT_EQ(qobject_cast<QLineEdit*>(built.widget(name))->placeholderText(),
                  QString::number(box + 1));
    }
    QHelpEvent asked(QEvent::ToolTip, {2, 2}, built.widget("txtScore")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(built.widget("txtScore"), &asked);
    EXPECT_EQ(built.widget("txtScore")->toolTip(),
              qs(controlHelp(fresh, controlSpec("txtScore")).toolTip));
    QToolTip::hideText();
}

// A Calculate draws its results before it works out the finish plan that the estimates' help
// names the best finish from: once they are drawn, every control shows the program's help
// again, best finishes included, and a tooltip asked for before then is complete too.
TEST_F(WindowHelp, AfterACalculateTheHelpIsCompleteOnceTheResultsAreDrawn) {
    start();
    focus("txtScore");
    QTest::keyClicks(widget("txtScore"), "3000");
    press(Qt::Key_Return);
    const auto shownHelp = [&](const char* name) {
        return widget(name)->toolTip() == qs(controlHelp(*program, controlSpec(name)).toolTip);
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return shownHelp("lblSpaceScore"); }, 5000));
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        const ControlHelp help = controlHelp(*program, controlSpec(name));
        EXPECT_EQ(widget(name)->toolTip(), qs(help.toolTip));
        EXPECT_EQ(widget(name)->accessibleDescription(), qs(help.description));
    }

    focus("txtMaxScore");
    QTest::keyClick(widget("txtMaxScore"), Qt::Key_1);
    press(Qt::Key_Return);
    QHelpEvent asked(QEvent::ToolTip, {2, 2},
                     widget("lblConquestScore")->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(widget("lblConquestScore"), &asked);
    EXPECT_TRUE(shownHelp("lblConquestScore"));
    QToolTip::hideText();
}

// The colour a label's text is drawn in.
QColor drawnColour(const QWidget& label) {
    return label.palette().color(label.foregroundRole());
}

TEST_F(WindowHelp, OutOfDateResultsAreDimmedAndSaySoUntilTheNextCalculate) {
    start();
    focus("txtScore");
    QTest::keyClicks(widget("txtScore"), "1000");
    press(Qt::Key_Return);
    const QColor normal = drawnColour(*widget("lblConquestScore"));
    const QColor dimmed = widget("lblConquestScore")->palette().color(QPalette::PlaceholderText);
    ASSERT_NE(normal, dimmed);
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        auto* result = widget<QLabel>(name);
        EXPECT_EQ(drawnColour(*result), normal);
        EXPECT_FALSE(result->accessibleDescription().startsWith(qs(std::string(kOutOfDate))));
    }
    // How the estimate was reached, for a screen reader as in the tooltip.
    EXPECT_TRUE(widget("lblConquestScore")->accessibleDescription().contains("Share term: "));
    EXPECT_TRUE(widget("lblConquestScore")->accessibleDescription().contains("Finish curve: "));

    QStringList values;
    for (const char* name : kResults) {
        values.append(widget<QLabel>(name)->text());
    }
    const auto changeAnInput = [&] {
        focus("txtMaxScore");
        QTest::keyClick(widget("txtMaxScore"), Qt::Key_1);
    };
    changeAnInput();
    int value = 0;
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        auto* result = widget<QLabel>(name);
        EXPECT_EQ(drawnColour(*result), dimmed);
        EXPECT_TRUE(result->accessibleDescription().startsWith(qs(std::string(kOutOfDate))));
        EXPECT_TRUE(result->toolTip().startsWith(qs(std::string(kOutOfDate))));
        EXPECT_EQ(result->text(), values[value++]);  // the values stay
    }
    press(Qt::Key_Return);
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drawnColour(*widget(name)), normal);
    }

    // Labels that were dimmed once follow a new palette, dimmed or not, as the others do.
    QPalette theme = window->palette();
    theme.setColor(QPalette::WindowText, Qt::darkRed);
    theme.setColor(QPalette::PlaceholderText, Qt::darkGreen);
    window->setPalette(theme);
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drawnColour(*widget(name)), QColor(Qt::darkRed));
    }
    changeAnInput();
    for (const char* name : kResults) {
        SCOPED_TRACE(name);
        EXPECT_EQ(drawnColour(*widget(name)), QColor(Qt::darkGreen));
    }
}

// F1 opens the help in a window of its own, from anywhere in the window; Esc closes it again,
// and only it.
TEST_F(WindowHelp, F1OpensTheHelpAndEscClosesIt) {
    start();
    int cancels = 0;
    model().cmdCancel.setClickHandler([&] { ++cancels; });
    for (const char* from : {"txtTurnScore(6)", "ddSpaceFinish", "cmdCalc"}) {
        SCOPED_TRACE(from);
        focus(from);
        press(Qt::Key_F1);
        auto* help = const_cast<HelpWindow*>(window->helpWindow());
        ASSERT_NE(help, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(help));
        EXPECT_TRUE(help->isWindow());
        const QString text = help->shownText();
        for (const char* part : {"The inputs, in order", "The finish plan", "Base and Final",
                                 "How the history is read", "The data file"}) {
            EXPECT_TRUE(text.contains(part)) << part;
        }
        EXPECT_TRUE(text.contains(QString::fromStdString(kSampleData.string())));
        // A screen reader names what it reads.
        const auto* reader = help->findChild<QWidget*>("helpText");
        ASSERT_NE(reader, nullptr);
        EXPECT_EQ(reader->accessibleName(), "Ombrel help");
        QWidget* reading = help->focusWidget() != nullptr ? help->focusWidget() : help;
        QTest::keyClick(reading, Qt::Key_Escape);
        EXPECT_FALSE(help->isVisible());
        EXPECT_EQ(cancels, 0);
        window->activateWindow();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(beeps, 0);
}

// The data file's path shows as it is, whatever characters Markdown would take for markup.
// A tooltip whose first line looks like markup, as a game's name or a pasted text may, shows
// its characters as they are.
TEST_F(WindowHelp, ATooltipShowsMarkupAsItIs) {
    start();
    QWidget* box = widget("txtMaxScore");
    for (const QString& tip : {QStringLiteral("<b>Bold</b> &amp; game\nsecond line"),
                               QStringLiteral("A plain tooltip")}) {
        SCOPED_TRACE(tip.toStdString());
        box->setToolTip(tip);
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &help);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_FALSE(Qt::mightBeRichText(QToolTip::text()));
        EXPECT_EQ(QString(QToolTip::text()).remove(QChar(0x200C)), tip);
        QToolTip::hideText();
    }
}

TEST_F(WindowHelp, TheHelpShowsTheDataFilesPathAsItIs) {
    const char* const paths[] = {
        "/usr/libexec/ombrel/VRAL.dat", "/home/a`b`/VRAL.dat",
        "/srv/_games_/*new*/VRAL.dat",  "/tmp/<b>x</b>/VRAL.dat",
        "C:\\Games\\[1](x)\\VRAL.dat",
    };
    start();
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        const HelpWindow help(*window, QString::fromUtf8(path));
        EXPECT_TRUE(help.shownText().endsWith("This copy reads " + QString::fromUtf8(path) + "."))
            << help.shownText().right(80).toStdString();
    }
}

}  // namespace
}  // namespace ombrel::testing
