#pragma once
// Random use, performed on the real Qt window through Qt's own event system, and what must hold
// after every action: the program neither crashes nor hangs, no action takes a second, the window
// shows what its headless model holds, no number or date shows cut, the plan window's table and
// chart hold the model's plan, and a note never takes the keyboard from the window. The program
// is started afresh on its data file whenever it ends (Esc, Cancel).
//
// A hang cannot be caught from inside: a watchdog thread ends the process after ten seconds
// without progress, printing the action it hung at and those before it.

#include <QObject>
#include <QTimer>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "monkey/MonkeyAction.h"

class QWidget;
class QWindow;

namespace ombrel {
class OmbrelProgram;
class OmbrelWindow;
}  // namespace ombrel

namespace ombrel::testing {
class OffscreenScreens;
}

namespace ombrel::monkey {

struct Failure {
    std::size_t action = 0;  // the index of the action after which it was found
    std::string what;        // "kind: details", the kind one of mirror, cut, plan, note, slow
};

struct RunReport {
    std::size_t actions = 0;
    int starts = 0;        // programs started: one, and one more each time the program ended
    int plansShown = 0;    // actions after which the plan window showed
    int notesShown = 0;    // actions after which a note showed
    int calculations = 0;  // accepted Calculates
    std::optional<Failure> failure;
};

class MonkeyRun : public QObject {
  public:
    // Called with each action just before it is performed, for a log that outlives a crash.
    using Log = std::function<void(const Action&)>;

    MonkeyRun(std::filesystem::path dataFile, Log log = {});
    ~MonkeyRun() override;
    MonkeyRun(const MonkeyRun&) = delete;
    MonkeyRun& operator=(const MonkeyRun&) = delete;

    // Performs `action` and checks what must hold; the failure found, if any.
    std::optional<std::string> perform(const Action& action);
    const RunReport& report() const { return report_; }

  private:
    void start();
    void stop();
    QWidget* windowOf(Target target) const;
    QWindow* keyboardWindow() const;
    void deliver(const Action& action);
    // Closes what would block the action's delivery: a modal dialog, a context menu.
    void closeBlockingPopups();
    std::optional<std::string> check();
    std::optional<std::string> checkMirror() const;
    std::optional<std::string> checkNothingCut() const;
    std::optional<std::string> checkPlan();
    std::optional<std::string> checkNote() const;

    std::filesystem::path dataFile_;
    Log log_;
    std::unique_ptr<OmbrelProgram> program_;
    std::unique_ptr<OmbrelWindow> window_;
    std::unique_ptr<testing::OffscreenScreens> screens_;
    bool ended_ = false;
    bool delivering_ = false;
    int blockedTicks_ = 0;
    QTimer unblocker_;
    std::uint64_t checkedCalculation_ = 0;
    RunReport report_;

    struct Watchdog;
    std::unique_ptr<Watchdog> watchdog_;
};

// Runs `actions` in a fresh run; the report, with the first failure if one was found.
RunReport runActions(const std::filesystem::path& dataFile, std::span<const Action> actions,
                     const MonkeyRun::Log& log = {});

}  // namespace ombrel::monkey
