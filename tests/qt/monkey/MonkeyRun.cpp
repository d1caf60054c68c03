/*
 * Turns abstract actions into key, mouse, wheel and window events on a live window, then compares
 * what the window shows with the model behind it. perform() drives one step: the watchdog is
 * armed, deliver() sends the events, settle() lets their effects land, check() looks for a
 * failure, and an ended program is replaced by a new one. Events can open dialogs that run their
 * own loops, so a timer closes those while delivering_ is set. ended_, set from the program's end
 * sink, stops an action halfway and triggers the restart. Failures come back as text; only the
 * first is kept in the report.
 */
#include "monkey/MonkeyRun.h"

#include <qpa/qwindowsysteminterface.h>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <variant>

#include "OffscreenScreens.h"
#include "ui/Layout.h"
#include "ui/OmbrelProgram.h"
#include "ui/PlanText.h"
#include "ui/qt/help/HelpWindow.h"
#include "ui/qt/main/OmbrelWindow.h"
#include "ui/qt/plan/PlanChart.h"
#include "ui/qt/plan/PlanTableModel.h"
#include "ui/qt/plan/PlanWindow.h"
#include "ui/qt/shared/TextFitting.h"
#include "ui/qt/shared/WindowNote.h"

namespace ombrel::monkey {

namespace {

// An action that takes longer has hung for a user.
constexpr qint64 kSlowMs = 1000;
// Without progress for this long the process has hung: the watchdog ends it.
constexpr auto kHang = std::chrono::seconds(10);

// The length is passed on, so a text with a NUL character in it is converted whole.
QString toQString(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Action coordinates are thousandths of the window's size, so one action fits a window of any
// size. The clamp to 999 keeps the point inside: at width 640, x = 500 gives 320 and x = 999 gives
// 639, the last pixel, where 1000 would give 640, just outside.
QPoint pointIn(const QWidget& window, int x, int y) {
    return QPoint(window.width() * std::clamp(x, 0, 999) / 1000,
                  window.height() * std::clamp(y, 0, 999) / 1000);
}

// A key pressed and released with its modifiers, each event to the window that has the keyboard
// when it comes, as a window system sends them: an event can close the window it went to (a
// context menu deletes itself when it closes), and the next goes elsewhere.
void keyClick(const std::function<QWindow*()>& keyboard, Qt::Key key,
              Qt::KeyboardModifiers modifiers, const QString& text) {
    struct Modifier {
        Qt::KeyboardModifier flag;
        Qt::Key key;
    };
    // Modifiers go down in this order before the key and come up in the same order after it.
    constexpr Modifier kModifiers[] = {{Qt::ShiftModifier, Qt::Key_Shift},
                                       {Qt::ControlModifier, Qt::Key_Control},
                                       {Qt::AltModifier, Qt::Key_Alt}};
    // The receiver is looked up anew for each event, and the queue is run after it, so that a
    // window closed by one event is gone before the next is addressed. With no window to take it,
    // the event is dropped.
    const auto send = [&](QEvent::Type type, int code, Qt::KeyboardModifiers held,
                          const QString& characters) {
        if (QWindow* window = keyboard()) {
            qt_handleKeyEvent(window, type, code, held, characters);
            QCoreApplication::processEvents();
        }
    };
    Qt::KeyboardModifiers held;
    for (const Modifier& modifier : kModifiers) {
        if (modifiers & modifier.flag) {
            // A modifier's own press carries the state from before it, so held grows only
            // afterwards. For Ctrl+Shift+V: Shift goes down with nothing held, Control with Shift
            // held, and V with both.
            send(QEvent::KeyPress, modifier.key, held, {});
            held |= modifier.flag;
        }
    }
    send(QEvent::KeyPress, key, modifiers, text);
    send(QEvent::KeyRelease, key, modifiers, text);
    for (const Modifier& modifier : kModifiers) {
        if (modifiers & modifier.flag) {
            // On release the flag is cleared first, so the event carries what is still down: for
            // Ctrl+Shift, Shift comes up with Control held, then Control with nothing held.
            held &= ~modifier.flag;
            send(QEvent::KeyRelease, modifier.key, held, {});
        }
    }
}

// The characters a key press carries, taken from the key's name when that is a single character:
// Key_A gives "a", or "A" with Shift. A longer name such as "Esc" gives no text, and neither does
// any key with Ctrl or Alt, so that shortcuts do not type.
QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier)) {
        return {};
    }
    const QString text = QKeySequence(key).toString();
    return text.size() == 1 ? (modifiers & Qt::ShiftModifier ? text : text.toLower()) : QString();
}

// The same for a mouse button.
void mouseClick(QWindow* window, Qt::MouseButton button, QPoint at, bool twice) {
    // The press may delete the window; the QPointer then turns null and the release is left out.
    const QPointer<QWindow> to(window);
    if (twice) {
        QTest::mouseDClick(to, button, {}, at);
        return;
    }
    QTest::mousePress(to, button, {}, at);
    if (to) {
        QTest::mouseRelease(to, button, {}, at);
    }
}

// Handlers can queue further work, such as a layout or a repaint. Several passes let it finish
// before the checks compare the window with the model.
void settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::processEvents();
    }
}

}  // namespace

// Ends the process when an action does not come back: what it was, and the actions before it.
struct MonkeyRun::Watchdog {
    Watchdog() : thread([this] { watch(); }) {}
    // The thread sees stop after its current sleep, so the join waits for about a tenth of a
    // second at most.
    ~Watchdog() {
        stop = true;
        thread.join();
    }

    // Called on the GUI thread before each delivery. The action is kept as text, so the watchdog
    // thread can print it without touching objects the hung thread may be using. The oldest line
    // goes once there are more than 500.
    void begin(const Action& action) {
        const std::lock_guard lock(mutex);
        recent.push_back(toText(action));
        if (recent.size() > 500) {
            recent.pop_front();
        }
        // The time must be stored before the flag. The other way round, the watchdog could see
        // busy together with the start of an earlier action, and after a long idle spell take a
        // new action for a hang.
        busySince = std::chrono::steady_clock::now();
        busy = true;
    }
    // recent stays as it is: it is the history printed if a later action hangs.
    void end() { busy = false; }

    void watch() {
        while (!stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            // The time is polled every 100 ms, so a hang is noticed shortly after the limit rather
            // than exactly at it.
            if (busy && std::chrono::steady_clock::now() - busySince.load() > kHang) {
                const std::lock_guard lock(mutex);
                std::fprintf(stderr,
                             "monkey: hang: the program did not come back from its "
                             "last action in 10 s; the last actions:\n");
                for (const std::string& line : recent) {
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
                std::fflush(stderr);
                // The GUI thread is stuck, so a normal exit that runs destructors and exit
                // handlers could hang as well. _Exit skips them and need not flush streams, hence
                // the fflush before it. Status 3 marks a hang; 2 marks a data file that does not
                // load.
                std::_Exit(3);
            }
        }
    }

    // The atomics are shared by the two threads without a lock; recent is touched only with the
    // mutex held.
    std::atomic<bool> stop{false};
    std::atomic<bool> busy{false};
    std::atomic<std::chrono::steady_clock::time_point> busySince{};
    std::mutex mutex;
    std::deque<std::string> recent;
    // Must stay the last member: members are constructed in the order of declaration, and the
    // thread starts reading the others at once.
    std::thread thread;
};

MonkeyRun::MonkeyRun(std::filesystem::path dataFile, Log log)
    : dataFile_(std::move(dataFile)),
      log_(std::move(log)),
      screens_(std::make_unique<testing::OffscreenScreens>()),
      watchdog_(std::make_unique<Watchdog>()) {
    // A timer keeps firing inside the nested event loop of a dialog or menu, where deliver()
    // itself is stuck. That is what lets the run get out again.
    unblocker_.setInterval(20);
    connect(&unblocker_, &QTimer::timeout, this, [this] { closeBlockingPopups(); });
    unblocker_.start();
    start();
}

// The window has to go before the screens it shows on. Left to the member order, screens_ would be
// destroyed first, being declared after window_. The last settle() runs what the teardown queued
// while this object is still whole.
MonkeyRun::~MonkeyRun() {
    stop();
    screens_.reset();
    settle();
}

void MonkeyRun::start() {
    program_ = std::make_unique<OmbrelProgram>(dataFile_);
    program_->fOmbrel.beepSink = [] {};
    // Without a loaded program there is nothing to run on, so the process ends here instead of
    // reporting a failure of some action.
    if (!program_->formLoad()) {
        std::fprintf(stderr, "monkey: the data file does not load\n");
        std::_Exit(2);
    }
    window_ = std::make_unique<OmbrelWindow>(*program_);
    // Taken after the window is built, so that whatever sink is in place by then is still called.
    // The wrapper sets ended_ first, which lets deliver() stop sending the rest of an action to a
    // program that has ended.
    auto close = program_->fOmbrel.endProgramSink;
    program_->fOmbrel.endProgramSink = [this, close] {
        ended_ = true;
        close();
    };
    ended_ = false;
    // The count seen last belonged to the former program; the new one has a counter of its own.
    checkedCalculation_ = 0;
    window_->show();
    window_->activateWindow();
    // Not fatal: the run goes on, and keyboardWindow() falls back to the main window when none is
    // active.
    if (!QTest::qWaitForWindowActive(window_.get(), 2000)) {
        std::fprintf(stderr, "monkey: the window did not become active\n");
    }
    ++report_.starts;
}

void MonkeyRun::stop() {
    // The window was built on a reference to the program, so it goes first.
    window_.reset();
    program_.reset();
}

// Null means that the window is not showing, whether it was never built or is hidden. Callers take
// that as nothing to act on.
QWidget* MonkeyRun::windowOf(Target target) const {
    switch (target) {
        case Target::Main:
            return window_.get();
        case Target::Plan: {
            auto* plan = window_->findChild<PlanWindow*>(QStringLiteral("plan"));
            return plan != nullptr && plan->isVisible() ? plan : nullptr;
        }
        case Target::Help: {
            auto* help = const_cast<HelpWindow*>(window_->helpWindow());
            return help != nullptr && help->isVisible() ? help : nullptr;
        }
        case Target::Note:
            return const_cast<QLabel*>(window_->note().shown());
    }
    return nullptr;
}

// Keys go where the user's keyboard goes: to an open popup, else to the active window.
QWindow* MonkeyRun::keyboardWindow() const {
    if (QWidget* popup = QApplication::activePopupWidget()) {
        return popup->windowHandle();
    }
    if (QWidget* active = QApplication::activeWindow()) {
        return active->windowHandle();
    }
    // No window is active, for instance while activation is still under way; the main window then
    // gets the keys.
    return window_->windowHandle();
}

void MonkeyRun::closeBlockingPopups() {
    // Outside a delivery nothing waits on a popup, so what is open is left alone and the count
    // starts afresh.
    if (!delivering_) {
        blockedTicks_ = 0;
        return;
    }
    // A dialog or a context menu runs a loop of its own inside the action: the user presses Esc.
    QWidget* modal = QApplication::activeModalWidget();
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (modal == nullptr && menu == nullptr) {
        blockedTicks_ = 0;
        return;
    }
    // Only the third tick in a row that finds a blocker closes it, some 60 ms after it came up, so
    // that it is really shown for a while first.
    if (++blockedTicks_ < 3) {
        return;
    }
    blockedTicks_ = 0;
    // The menu goes first, as it can lie over a dialog. The dialog then gets three ticks of its
    // own, the count having been reset. A combo box's list is no QMenu, so it stays open for later
    // actions to use.
    if (menu != nullptr) {
        menu->close();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

// Works in two stages. Keys, text, paste, opening and scaling need no target window and return
// from the first switch; the other kinds aim at a window that must be showing. Keys follow the
// keyboard, whatever the action's target says.
void MonkeyRun::deliver(const Action& a) {
    QWidget* target = windowOf(a.target);
    const std::function<QWindow*()> keyboard = [this] { return keyboardWindow(); };
    switch (a.kind) {
        case ActionKind::Key:
            keyClick(keyboard, static_cast<Qt::Key>(a.key), a.modifiers,
                     textOf(static_cast<Qt::Key>(a.key), a.modifiers));
            return;
        case ActionKind::Type:
            for (const char c : a.text) {
                // A character can end the program, and the rest of the text must not go to it.
                if (ended_) {
                    return;
                }
                // The key code comes from the character and the text keeps its case: "Q" is sent
                // as Key_Q with the text "Q" and no Shift.
                const QString character(QChar::fromLatin1(c));
                keyClick(keyboard, static_cast<Qt::Key>(QKeySequence(character)[0].key()), {},
                         character);
            }
            return;
        case ActionKind::Paste:
            QGuiApplication::clipboard()->setText(toQString(a.text));
            if (a.modifiers & Qt::ShiftModifier) {
                keyClick(keyboard, Qt::Key_Insert, Qt::ShiftModifier, {});
            } else {
                // As X sends it: the control character for the text.
                keyClick(keyboard, Qt::Key_V, Qt::ControlModifier, QString(QChar(22)));
            }
            return;
        case ActionKind::Open:
            if (a.target == Target::Plan) {
                window_->showPlan();
            } else {
                window_->showHelp();
            }
            return;
        case ActionKind::Scale:
            // Where the screens cannot be scaled, the action does nothing but still counts as
            // performed.
            if (screens_->available()) {
                screens_->setScale(a.scale);
            }
            return;
        default:
            break;
    }
    if (target == nullptr) {
        return;  // that window does not show: nothing to aim at
    }
    // The note takes no pointer: what lies under it, the main window, gets it.
    QWidget* receiver = target;
    QPoint at = pointIn(*target, a.x, a.y);
    if (a.target == Target::Note) {
        receiver = window_.get();
        // The point was worked out within the note. Going through global coordinates gives the
        // same spot as the main window sees it.
        at = receiver->mapFromGlobal(target->mapToGlobal(at));
        if (!receiver->rect().contains(at)) {
            return;  // on the desktop beside the window
        }
    }
    // Input events are sent to a QWindow, which a widget without a native window of its own does
    // not have.
    QWindow* handle = receiver->windowHandle();
    if (handle == nullptr) {
        return;
    }
    // A click activates the window it lands in, as the window manager does it.
    if ((a.kind == ActionKind::Click || a.kind == ActionKind::DoubleClick ||
         a.kind == ActionKind::Drag) &&
        QApplication::activeWindow() != receiver && QApplication::activePopupWidget() == nullptr) {
        // Left out while a popup is open, since the click is then the popup's to handle. The queue
        // is run so that the activation takes effect before the button goes down.
        receiver->activateWindow();
        QCoreApplication::processEvents();
    }
    switch (a.kind) {
        case ActionKind::Click:
            mouseClick(handle, a.button, at, false);
            return;
        case ActionKind::DoubleClick:
            mouseClick(handle, Qt::LeftButton, at, true);
            return;
        case ActionKind::Wheel:
            QWindowSystemInterface::handleWheelEvent(handle, QPointF(at),
                                                     QPointF(receiver->mapToGlobal(at)), QPoint(),
                                                     QPoint(0, a.delta));
            // The wheel event may only be queued by the call above; the flush delivers it within
            // this action.
            QWindowSystemInterface::flushWindowSystemEvents();
            return;
        case ActionKind::Drag: {
            const QPoint to = pointIn(*receiver, a.x2, a.y2);
            const QPointer<QWindow> dragged(handle);
            QTest::mousePress(dragged, Qt::LeftButton, {}, at);
            // Four even steps, the last exactly on the end point: from (10, 10) to (90, 50) the
            // pointer passes (30, 20), (50, 30) and (70, 40). The press or a move may close the
            // window or end the program, so both are tested before each event.
            for (int step = 1; step <= 4 && dragged && !ended_; ++step) {
                QTest::mouseMove(dragged, at + (to - at) * step / 4);
            }
            if (dragged && !ended_) {
                QTest::mouseRelease(dragged, Qt::LeftButton, {}, to);
            }
            return;
        }
        case ActionKind::Resize: {
            // For a resize, x and y are thousandths of the way from the least size to the screen's
            // free area. With a least width of 400 and a most of 1400, x = 250 gives 650.
            const QSize least = receiver->minimumSizeHint().expandedTo(receiver->minimumSize());
            const QSize most = receiver->screen()->availableGeometry().size();
            receiver->resize(least.width() + (most.width() - least.width()) * a.x / 1000,
                             least.height() + (most.height() - least.height()) * a.y / 1000);
            return;
        }
        case ActionKind::Close:
            // The main window is not closed this way; the program ends through its own controls,
            // which set ended_.
            if (receiver != window_.get()) {
                receiver->close();
            }
            return;
        case ActionKind::Activate:
            receiver->raise();
            receiver->activateWindow();
            return;
        default:
            return;
    }
}

std::optional<std::string> MonkeyRun::perform(const Action& action) {
    // Logged before anything is sent, so that an action that crashes the process is already in the
    // log.
    if (log_) {
        log_(action);
    }
    watchdog_->begin(action);
    QElapsedTimer took;
    took.start();
    // Set for the delivery and the settling alone, which is when closeBlockingPopups() may act.
    delivering_ = true;
    deliver(action);
    settle();
    delivering_ = false;
    const qint64 ms = took.elapsed();
    // The watchdog covers the time up to here; the checks and a restart below run without it.
    watchdog_->end();
    ++report_.actions;
    std::optional<std::string> failure;
    // Under valgrind every action is slow: OMBREL_MONKEY_SLOW_MS raises the bound.
    static const qint64 slowMs = qEnvironmentVariableIsSet("OMBREL_MONKEY_SLOW_MS")
                                     ? qEnvironmentVariableIntValue("OMBREL_MONKEY_SLOW_MS")
                                     : kSlowMs;
    // OMBREL_MONKEY_TIMES shows where the time goes: each action's milliseconds on stderr.
    static const bool printTimes = qEnvironmentVariableIsSet("OMBREL_MONKEY_TIMES");
    // Both settings are read once per process, at the first action. A slow bound that is not a
    // number reads as 0.
    if (printTimes) {
        std::fprintf(stderr, "monkey: %lld ms: %s\n", static_cast<long long>(ms),
                     toText(action).c_str());
    }
    // Exactly the bound still passes. A slow action is reported without further checks, and after
    // an end there is no running program to compare, so check() is skipped then too.
    if (ms > slowMs) {
        failure = "slow: the action took " + std::to_string(ms) + " ms: " + toText(action);
    } else if (!ended_) {
        failure = check();
    }
    // Restarted even when the action was slow, so that the next perform() finds a running program.
    if (ended_) {
        stop();
        start();
    }
    // A caller may go on after a failure, but the report keeps the first. The counter has already
    // been raised, hence the minus one: a failure after the third action gets index 2.
    if (failure && !report_.failure) {
        report_.failure = Failure{report_.actions - 1, *failure};
    }
    return failure;
}

// Stops at the first failure found. The counts that checkPlan() keeps are therefore not updated
// after an action that fails an earlier check.
std::optional<std::string> MonkeyRun::check() {
    if (window_->note().shown() != nullptr) {
        ++report_.notesShown;
    }
    if (auto failure = checkMirror()) {
        return failure;
    }
    if (auto failure = checkNote()) {
        return failure;
    }
    if (auto failure = checkNothingCut()) {
        return failure;
    }
    return checkPlan();
}

// Every control's widget shows what the model holds for it.
std::optional<std::string> MonkeyRun::checkMirror() const {
    WindowModel& model = program_->fOmbrel;
    for (const ControlSpec& design : windowLayout()) {
        const std::optional<ControlRef> control = model.control(design.name);
        QWidget* shown = window_->widget(design.name);
        // A control that only one side has is passed over: this compares contents, not which
        // controls exist.
        if (!control || shown == nullptr) {
            continue;
        }
        const std::string name(design.name);
        std::optional<std::string> differs;
        // The model's type picks the comparison at compile time, and the widget must be of the
        // matching Qt class. Other kinds of control, or a widget of another class, are not
        // compared.
        std::visit(
            [&](auto* held) {
                using Held = std::remove_pointer_t<decltype(held)>;
                if constexpr (std::is_same_v<Held, Label>) {
                    if (const auto* label = qobject_cast<QLabel*>(shown);
                        label != nullptr && label->text() != toQString(held->caption())) {
                        differs = "shows \"" + label->text().toStdString() + "\", the model \"" +
                                  held->caption() + "\"";
                    }
                } else if constexpr (std::is_same_v<Held, TextBox>) {
                    if (const auto* box = qobject_cast<QLineEdit*>(shown);
                        box != nullptr && box->text() != toQString(held->text())) {
                        differs = "shows \"" + box->text().toStdString() + "\", the model \"" +
                                  held->text() + "\"";
                    }
                } else if constexpr (std::is_same_v<Held, DropDownList>) {
                    if (const auto* list = qobject_cast<QComboBox*>(shown)) {
                        // The counts come first, since the same index means little in lists of
                        // different length.
                        if (list->count() != held->itemCount()) {
                            differs = "has " + std::to_string(list->count()) +
                                      " items, the model " + std::to_string(held->itemCount());
                        } else if (list->currentIndex() != held->selectedIndex()) {
                            differs = "shows item " + std::to_string(list->currentIndex()) +
                                      ", the model " + std::to_string(held->selectedIndex());
                        }
                    }
                } else if constexpr (std::is_same_v<Held, OptionButton>) {
                    if (const auto* option = qobject_cast<QRadioButton*>(shown);
                        option != nullptr && option->isChecked() != held->value()) {
                        differs = std::string("is ") + (option->isChecked() ? "" : "not ") +
                                  "chosen, unlike the model";
                    }
                }
            },
            *control);
        if (differs) {
            return "mirror: " + name + " " + *differs;
        }
    }
    // A note that shows says what the model's says.
    if (const QLabel* note = window_->note().shown()) {
        const std::optional<WindowModel::Note>& held = model.note();
        if (!held || note->text() != toQString(held->text)) {
            return "mirror: the note shows \"" + note->text().toStdString() + "\", the model has " +
                   (held ? "\"" + held->text + "\"" : "none");
        }
    }
    return std::nullopt;
}

// A note never has the keyboard, nor becomes the active window.
std::optional<std::string> MonkeyRun::checkNote() const {
    const QLabel* note = window_->note().shown();
    if (note == nullptr) {
        return std::nullopt;
    }
    if (QApplication::activeWindow() == note) {
        return "note: the note became the active window";
    }
    // Asked separately from the active window, as the focus could lie in the note or in a widget
    // inside it.
    if (const QWidget* focus = QApplication::focusWidget();
        focus != nullptr && focus->window() == note) {
        return "note: the note took the keyboard";
    }
    return std::nullopt;
}

// Every value and date is whole in its box, or shows as the overflow mark with the whole value
// in its tooltip. A box being typed into may scroll, and says so with its cut signs.
std::optional<std::string> MonkeyRun::checkNothingCut() const {
    const TextFitting& fitting = window_->textFitting();
    for (const ControlSpec& design : windowLayout()) {
        QWidget* shown = window_->widget(design.name);
        // An editable combo box shows its text in a line edit, so that is the widget to measure.
        if (auto* list = qobject_cast<QComboBox*>(shown); list != nullptr && list->lineEdit()) {
            shown = list->lineEdit();
        }
        QString text;
        // Only labels with a border are checked; plain captions are passed over, as is a box that
        // has the focus.
        if (const auto* label = qobject_cast<QLabel*>(shown);
            label != nullptr && design.style.border) {
            text = label->text();
        } else if (const auto* box = qobject_cast<QLineEdit*>(shown);
                   box != nullptr && !box->hasFocus()) {
            text = box->text();
        } else {
            continue;
        }
        if (text.isEmpty()) {
            continue;
        }
        if (fitting.overflows(shown)) {
            // The tooltip may say more after the value, so only its beginning has to match.
            if (!shown->toolTip().startsWith(text)) {
                return "cut: " + std::string(design.name) +
                       " shows the overflow mark but its "
                       "tooltip does not begin with \"" +
                       text.toStdString() + "\"";
            }
        } else if (!fitsWhole(*shown, text, shown->font())) {
            return "cut: " + std::string(design.name) + " shows \"" + text.toStdString() + "\" cut";
        }
    }
    if (QWidget* plan = windowOf(Target::Plan)) {
        // The cast holds because windowOf() found this widget as a PlanWindow.
        const PlanChart& chart = static_cast<PlanWindow*>(plan)->chart();
        // A chart squeezed below its minimum size cannot be expected to fit its texts, so it is
        // not judged.
        if (chart.isVisible() && chart.width() >= chart.minimumSizeHint().width() &&
            chart.height() >= chart.minimumSizeHint().height()) {
            const std::vector<PlanChart::DrawnText> texts = chart.drawnTexts();
            const QRectF inside(chart.rect());
            for (std::size_t i = 0; i < texts.size(); ++i) {
                if (!inside.contains(texts[i].place)) {
                    return "cut: the plan chart draws \"" + texts[i].text.toStdString() +
                           "\" outside itself";
                }
                // Comparing with the earlier texts alone covers each pair once: four texts make
                // six comparisons. Rectangles that merely touch at an edge do not intersect.
                for (std::size_t j = 0; j < i; ++j) {
                    if (texts[i].place.intersects(texts[j].place)) {
                        return "cut: the plan chart draws \"" + texts[i].text.toStdString() +
                               "\" over \"" + texts[j].text.toStdString() + "\"";
                    }
                }
            }
        }
    }
    return std::nullopt;
}

// A built plan window holds the model's plan, as up to date as the model says.
std::optional<std::string> MonkeyRun::checkPlan() {
    // Several calculations within one action count once, since only a change of the counter is
    // noticed.
    if (program_->calculationCount() != checkedCalculation_) {
        checkedCalculation_ = program_->calculationCount();
        ++report_.calculations;
    }
    // Looked up directly rather than through windowOf(), because a built plan window must hold the
    // right plan even while hidden.
    auto* plan = window_->findChild<PlanWindow*>(QStringLiteral("plan"));
    if (plan == nullptr) {
        return std::nullopt;
    }
    if (plan->isVisible()) {
        ++report_.plansShown;
    }
    const FinishPlan* held = program_->finishPlan();
    const std::optional<FinishPlan>& table = plan->table().plan();
    const std::optional<FinishPlan>& chart = plan->chart().shown().plan;
    if (held == nullptr) {
        // Before the first calculation the table and the chart must both be empty; afterwards both
        // must be filled.
        return table || chart ? std::optional<std::string>(
                                    "plan: a plan shows before any "
                                    "calculation")
                              : std::nullopt;
    }
    if (!table || !chart) {
        return "plan: the plan window shows no plan after a calculation";
    }
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        // The estimates are compared for both views, the best turn for the table alone.
        if (table->conditions[row].estimates != held->conditions[row].estimates ||
            chart->conditions[row].estimates != held->conditions[row].estimates ||
            table->conditions[row].bestTurn != held->conditions[row].bestTurn) {
            return "plan: the plan window's " + writtenConditionName(row) +
                   " differs from the model's plan";
        }
    }
    if (plan->chart().shown().outOfDate != program_->resultsOutOfDate()) {
        return "plan: the chart is out of date where the model says otherwise";
    }
    // What the table's cells show is the plan's words, at the first, the best and the last turn.
    for (std::size_t row = 0; row < kVictoryConditions; ++row) {
        // A condition without a best turn uses the first turn again, which merely checks that cell
        // twice.
        for (const int turn :
             {int(held->firstTurn), int(held->conditions[row].bestTurn.value_or(held->firstTurn)),
              kLastTurn}) {
            // Here the condition is the table's column, despite the name row; the table's row
            // comes from the turn.
            const QModelIndex cell =
                plan->table().index(plan->table().rowOf(turn), static_cast<int>(row));
            if (plan->table().data(cell, Qt::DisplayRole).toString() !=
                toQString(planCellText(*held, row, turn).shown)) {
                return "plan: the table's cell of " + writtenConditionName(row) + " at turn " +
                       std::to_string(turn) + " differs from the plan";
            }
        }
    }
    return std::nullopt;
}

// Ends at the first failure and leaves the remaining actions undone. The report is returned by
// value, as the run it belongs to is destroyed on return.
RunReport runActions(const std::filesystem::path& dataFile, std::span<const Action> actions,
                     const MonkeyRun::Log& log) {
    MonkeyRun run(dataFile, log);
    for (const Action& action : actions) {
        if (run.perform(action)) {
            break;
        }
    }
    return run.report();
}

}  // namespace ombrel::monkey
