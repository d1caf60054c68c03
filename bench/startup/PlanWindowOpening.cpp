// Times the finish plan's window inside the program, on whatever Qt platform it runs on: from F2
// in the main window after a Calculate to the end of the plan window's first paint (the window
// is built then, when first opened), and from a key that moves the chart's cursor (the first
// after the window opened, and the ten after it), and from a Calculate while the plan shows, to
// the end of the chart's next paint. Each round starts a fresh program on the sample file, in
// one process, so the font start-up is paid once before the first round, as in a program whose
// main window is up.
//
//     ombrel-plan-window-timing [ROUNDS]      (default 21; prints the medians in ms)

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include "ui/OmbrelProgram.h"
#include "ui/qt/main/OmbrelWindow.h"

namespace {

// Counts the paints a widget has finished.
class PaintCounter : public QObject {
  public:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++started;
        }
        return false;
    }
    int started = 0;
};

// The milliseconds from `action` to the end of the event processing in which `widget` next
// painted.
double millisecondsToPaint(const std::function<QWidget*()>& widget,
                           const std::function<void()>& action) {
    PaintCounter counter;
    QElapsedTimer timer;
    timer.start();
    action();
    QWidget* painted = nullptr;
    while (timer.elapsed() < 10000) {
        if (painted == nullptr && (painted = widget()) != nullptr) {
            painted->installEventFilter(&counter);
        }
        QApplication::processEvents();
        if (counter.started > 0) {
            break;
        }
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    if (painted != nullptr) {
        painted->removeEventFilter(&counter);
    }
    return counter.started > 0 ? elapsed : -1.0;
}

double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values.empty() ? -1.0 : values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    std::vector<double> open;
    std::vector<double> cursor;
    std::vector<double> laterCursor;
    std::vector<double> recalculated;
    for (int round = 0; round <= rounds; ++round) {
        ombrel::OmbrelProgram program(OMBREL_SAMPLE_DATA);
        if (!program.formLoad()) {
            std::fputs("ombrel-plan-window-timing: the sample file did not load\n", stderr);
            return 1;
        }
        ombrel::OmbrelWindow window(program);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            return 1;
        }
        auto* score = qobject_cast<QLineEdit*>(window.widget("txtScore"));
        score->setFocus();
        QTest::keyClicks(score, QStringLiteral("3000"));
        QTest::keyClick(score, Qt::Key_Return);
        QApplication::processEvents();
        const auto plan = [&window] { return window.findChild<QWidget*>(QStringLiteral("plan")); };
        const auto chart = [&window] {
            return window.findChild<QWidget*>(QStringLiteral("planChart"));
        };
        const double opened =
            millisecondsToPaint(plan, [&] { QTest::keyClick(&window, Qt::Key_F2); });
        if (opened < 0 || !QTest::qWaitForWindowExposed(plan())) {
            std::fputs("ombrel-plan-window-timing: the plan window did not show\n", stderr);
            return 1;
        }
        const double moved =
            millisecondsToPaint(chart, [&] { QTest::keyClick(chart(), Qt::Key_Right); });
        // The first key after the window opened also pays for settling its layout.
        std::vector<double> later;
        for (int key = 0; key < 10; ++key) {
            later.push_back(
                millisecondsToPaint(chart, [&] { QTest::keyClick(chart(), Qt::Key_Right); }));
        }
        const double again = millisecondsToPaint(chart, [&] {
            window.activateWindow();
            score->setFocus();
            QTest::keyClick(score, Qt::Key_1);
            QTest::keyClick(score, Qt::Key_Return);
        });
        if (round > 0) {  // the first round warms the caches of the fonts and the style
            open.push_back(opened);
            cursor.push_back(moved);
            laterCursor.push_back(median(later));
            recalculated.push_back(again);
        }
        plan()->close();
    }
    std::printf("finish plan window, medians of %d rounds (ms):\n", rounds);
    std::printf("  F2 to its first paint                       %7.2f\n", median(open));
    std::printf("  a cursor key to the chart's next paint      %7.2f\n", median(cursor));
    std::printf("  the next ten keys, each                     %7.2f\n", median(laterCursor));
    std::printf("  Calculate to the chart's next paint         %7.2f\n", median(recalculated));
    return 0;
}
