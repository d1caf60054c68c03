#include "qt/WindowDriver.h"

#include <QtTest/qtestspontaneevent.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTest>
#include <cstdio>
#include <stdexcept>

#include "ProgramState.h"
#include "ScenarioRunner.h"
#include "gamedata/TextEncoding.h"
#include "ui/AccessibleText.h"
#include "ui/PlanText.h"
#include "ui/TextLines.h"
#include "ui/qt/main/OmbrelWindow.h"
#include "ui/qt/plan/PlanTableModel.h"
#include "ui/qt/plan/PlanWindow.h"
#include "ui/qt/shared/QtText.h"
#include "ui/qt/shared/TextFitting.h"
#include "ui/qt/shared/WindowNote.h"

namespace ombrel {

namespace {

QWidget* focused() {
    return QApplication::focusWidget();
}

// The focus widget is looked up anew for each press, so a key that moves the focus sends the
// following ones elsewhere. Something must hold the focus already.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    QTest::sendKeyEvent(QTest::Click, focused(), key, text, modifiers);
}

// The key the user presses to type `character`, as the platform reports it: Ctrl+letter for the
// control characters 1 to 26 (code 22 is Ctrl+V), Backspace for 8, the key of an ASCII
// character, and for any other character a key Qt does not know, with the character as text.
void pressCharacter(char32_t character) {
    const QString text = QString::fromUcs4(&character, 1);
    // Tested before the range 1 to 26, which contains 8: otherwise a backspace would go out as
    // Ctrl+H.
    if (character == 8) {
        press(Qt::Key_Backspace, Qt::NoModifier, text);
    } else if (character >= 1 && character <= 26) {
        press(Qt::Key(Qt::Key_A + int(character) - 1), Qt::ControlModifier, text);
    } else if (character >= 0x20 && character < 0x7F) {
        press(QTest::asciiToKey(char(character)), Qt::NoModifier, text);
    } else {
        press(Qt::Key_unknown, Qt::NoModifier, text);
    }
}

void clickAt(QWidget& widget, QPoint at) {
    QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, at);
}

// The user clicks into a text box and moves its cursor to the end.
void clickIntoBox(QLineEdit& box) {
    clickAt(box, box.rect().center());
    press(Qt::Key_End);
}

// Clicking the arrow opens the popup for both kinds of list; a click in the middle of an editable
// one would only place the cursor in its field.
QPoint arrowOf(QComboBox& list) {
    QStyleOptionComboBox option;
    option.initFrom(&list);
    // initFrom() fills in only what all widgets share, so the combo box's own flag is set by hand
    // for the style to lay it out correctly.
    option.editable = list.isEditable();
    return list.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, &list)
        .center();
}

// Aims at the round mark, because the middle of a button stretched wider than its text can lie
// outside the area that reacts to clicks.
QPoint indicatorOf(QRadioButton& option) {
    QStyleOptionButton style;
    style.initFrom(&option);
    return option.style()
        ->subElementRect(QStyle::SE_RadioButtonIndicator, &style, &option)
        .center();
}

// The offscreen platform leaves a closed popup the active window; a window system gives the
// activation back to the window, and with it the focus.
void activateAgain(QWidget& window) {
    window.activateWindow();
    // Delivers the activation now, so that the next action's keys find a focus widget.
    QCoreApplication::processEvents();
}

}  // namespace

WindowDriver::WindowDriver(const std::filesystem::path& dataFile)
    : dataFile_(dataFile), program_(dataFile) {
    // The sink captures this, so the driver must stay where it was built; its copy operations are
    // deleted.
    program_.fOmbrel.beepSink = [this] { ++beeps_; };
}

// Defined here, where OmbrelWindow is a complete type, as the unique_ptr needs to delete it. The
// window goes before program_, which it was built on, because it is declared later.
WindowDriver::~WindowDriver() = default;

std::optional<std::string> WindowDriver::start() {
    if (auto failed = startProgram(program_, dataFile_)) {
        return failed;
    }
    window_ = std::make_unique<OmbrelWindow>(program_);
    // The sink in place once the window exists is kept and called from the new one, so the
    // program's end still has its former effect as well as setting ended_.
    auto closeWindow = program_.fOmbrel.endProgramSink;
    program_.fOmbrel.endProgramSink = [this, closeWindow] {
        ended_ = true;
        closeWindow();
    };
    window_->show();
    // Without an active window there is no focus widget, and key presses would have no target.
    if (!QTest::qWaitForWindowActive(window_.get())) {
        return "the window did not become active";
    }
    return std::nullopt;
}

// A missing widget and one of another type both end in the exception, since qobject_cast gives
// null for either.
template <typename Widget>
Widget& WindowDriver::widget(std::string_view name) const {
    auto* found = qobject_cast<Widget*>(window_->widget(name));
    if (found == nullptr) {
        throw std::logic_error("the window has no widget " + std::string(name));
    }
    return *found;
}

// The index is a row of the list's model, counted from 0, and must be below itemCount().
void WindowDriver::pick(std::string_view list, int index) {
    auto& shown = widget<QComboBox>(list);
    clickAt(shown, arrowOf(shown));
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr) {
        throw std::logic_error("the list " + std::string(list) + " did not open");
    }
    // The user scrolls to the item, points at it and presses Enter.
    QAbstractItemView& items = *shown.view();
    const QModelIndex item = shown.model()->index(index, shown.modelColumn());
    // Scrolling comes first because visualRect() gives the item's place in the viewport as
    // currently scrolled.
    items.scrollTo(item);
    const QPoint at = items.visualRect(item).center();
    QMouseEvent pointing(QEvent::MouseMove, at, items.viewport()->mapToGlobal(at), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
    QSpontaneKeyEvent::setSpontaneous(&pointing);
    QApplication::sendEvent(items.viewport(), &pointing);
    // Return accepts the item that the pointer made current. It is sent to the popup's own window,
    // not to the focus widget as press() would.
    QTest::keyClick(popup->windowHandle(), Qt::Key_Return);
    activateAgain(*window_);
}

// The list must be editable, as only then does it have a line edit.
void WindowDriver::edit(std::string_view list, std::string_view text) {
    QLineEdit& field = *widget<QComboBox>(list).lineEdit();
    clickAt(field, field.rect().center());
    // Selecting everything lets the first typed character replace the old text.
    press(Qt::Key_A, Qt::ControlModifier);
    const std::vector<char32_t> characters = decodeCharacters(text);
    // With nothing to type, the selection would survive, so it is deleted explicitly.
    if (characters.empty()) {
        press(Qt::Key_Delete);
    }
    for (const char32_t character : characters) {
        pressCharacter(character);
    }
    // Leaving the field commits what it holds.
    press(Qt::Key_Tab);
}

void WindowDriver::type(std::string_view box, const std::vector<char32_t>& characters) {
    clickIntoBox(widget<QLineEdit>(box));
    for (const char32_t character : characters) {
        pressCharacter(character);
    }
}

void WindowDriver::paste(std::string_view box, std::string_view text) {
    clickIntoBox(widget<QLineEdit>(box));
    const QString pasted = toQString(text);
    QClipboard& clipboard = *QGuiApplication::clipboard();
    clipboard.setText(pasted);
    // A system clipboard may take the text a moment later (Windows under Wine goes through X).
    if (!QTest::qWaitFor([&] { return clipboard.text() == pasted; }, 5000)) {
        throw std::logic_error("the clipboard did not take the pasted text");
    }
    press(Qt::Key_Insert, Qt::ShiftModifier);
}

void WindowDriver::clear(std::string_view box) {
    clickIntoBox(widget<QLineEdit>(box));
    // The cursor is at the end after the click, so Shift+Home selects the whole text.
    press(Qt::Key_Home, Qt::ShiftModifier);
    press(Qt::Key_Delete);
}

void WindowDriver::choose(std::string_view option) {
    auto& shown = widget<QRadioButton>(option);
    clickAt(shown, indicatorOf(shown));
}

void WindowDriver::click(std::string_view button) {
    auto& shown = widget<QPushButton>(button);
    clickAt(shown, shown.rect().center());
}

int WindowDriver::itemCount(std::string_view list) {
    return widget<QComboBox>(list).count();
}

// Values that no widget shows are answered first, then the note, then widgets by type. A list
// yields its current index, -1 when nothing is selected, not its text. Any other name or widget
// type gives an empty string.
std::string WindowDriver::value(std::string_view name) {
    if (auto unshown = unshownValue(program_, beeps_, name)) {
        return *unshown;
    }
    if (name == kNoteValue) {
        const QLabel* note = window_->note().shown();
        const QWidget* anchor = window_->note().anchor();
        return note == nullptr || anchor == nullptr
                   ? std::string()
                   : noteValue(anchor->objectName().toStdString(), note->text().toStdString());
    }
    QWidget* shown = window_->widget(name);
    if (const auto* list = qobject_cast<QComboBox*>(shown)) {
        return std::to_string(list->currentIndex());
    }
    if (const auto* label = qobject_cast<QLabel*>(shown)) {
        return label->text().toStdString();
    }
    if (const auto* box = qobject_cast<QLineEdit*>(shown)) {
        return box->text().toStdString();
    }
    if (const auto* option = qobject_cast<QRadioButton*>(shown)) {
        return option->isChecked() ? "1" : "0";
    }
    return {};
}

ScenarioDriver::Explanation WindowDriver::explain(std::string_view name) {
    // As when the pointer rests on the control: the tooltip is complete before it shows.
    window_->completeHelp();
    QWidget* shown = window_->widget(name);
    QString toolTip = shown->toolTip();
    // A value shown as the overflow mark puts itself whole before the tooltip.
    if (const auto* label = qobject_cast<QLabel*>(shown);
        label != nullptr && window_->textFitting().overflows(label)) {
        toolTip = toolTip.mid(label->text().size()).remove(QRegularExpression("^\n\n"));
    }
    // So does a closed list's text that it shows elided.
    if (const auto* list = qobject_cast<QComboBox*>(shown);
        list != nullptr && !list->isEditable()) {
        const QString whole = QString::fromStdString(
            wrappedLines(list->currentText().toStdString(), kToolTipLineLength));
        if (toolTip.startsWith(whole + QStringLiteral("\n\n"))) {
            toolTip = toolTip.mid(whole.size() + 2);
        }
    }
    std::string placeholder;
    if (const auto* box = qobject_cast<QLineEdit*>(shown)) {
        placeholder = box->placeholderText().toStdString();
        if (window_->textFitting().overflows(box)) {
            toolTip = toolTip.mid(box->text().size()).remove(QRegularExpression("^\n\n"));
        }
    }
    return {toolTip.toStdString(), placeholder};
}

std::optional<ScenarioDriver::ShownPlan> WindowDriver::plan(std::string_view resultLabel) {
    // Read from the plan window's table, as it would show it when opened: each row headed by its
    // date, a cell the estimate or why there is none.
    const PlanTableModel& table = window_->planWindow().table();
    if (table.rowCount() == 0) {
        return std::nullopt;
    }
    const int column = static_cast<int>(victoryTableCell(resultLabel)->row);
    const QComboBox& turns = widget<QComboBox>("ddTurn");
    const QString atLimit = QString::fromUtf8(kAtLimitMark.data(), qsizetype(kAtLimitMark.size()));
    static const QRegularExpression number(QStringLiteral("^-?[0-9]+$"));
    ShownPlan shown;
    for (int row = 0; row < table.rowCount(); ++row) {
        const QString date = table.headerData(row, Qt::Vertical, Qt::DisplayRole).toString();
        const QModelIndex cell = table.index(row, column);
        QString estimate = table.data(cell, Qt::DisplayRole).toString();
        const bool limit = estimate.endsWith(atLimit);
        if (limit) {
            estimate.chop(atLimit.size());
        }
        const PlanRow shownRow{
            turns.findText(date, Qt::MatchExactly), date.toStdString(),
            number.match(estimate).hasMatch() ? estimate.toStdString() : std::string()};
        // The best finish is the bold one.
        if (table.data(cell, Qt::FontRole).value<QFont>().bold()) {
            shown.best = shownRow;
            shown.bestAtLimit = limit;
        }
        shown.rows.push_back(shownRow);
    }
    return shown;
}

int runScenarioInWindow(const std::filesystem::path& dataFile, std::istream& script,
                        std::ostream& out, std::ostream& err) {
    // Must precede the QApplication, which chooses its platform when constructed. It replaces a
    // value already set.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // What Qt says about its platform is no part of the scenario's diagnostics.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::fprintf(stderr, "%s\n", qPrintable(text));
        }
    });
    // QApplication keeps references to argc and argv, so these locals are declared first and
    // outlive it.
    int argc = 1;
    char name[] = "ombrel-scenario";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);
    useWindowStyle();
    // Declared after the application, so the driver and its window are destroyed while the
    // application still exists, as widgets require.
    WindowDriver driver(dataFile);
    return runScenario(driver, script, out, err);
}

}  // namespace ombrel
