#pragma once
// The scenario driver through the real Qt window on the offscreen platform: every action is
// performed as the user's reaches Qt (mouse clicks, key presses, the list's popup, a paste from
// the clipboard), and every value is read back from the widgets; only what no widget shows
// (CurGame, CurYear, the beeps) comes from the program.
//
// It needs a QApplication, on the offscreen platform or any other, and a window style set with
// useWindowStyle(); runScenarioInWindow() makes both for a whole run.

#include <QString>
#include <filesystem>
#include <istream>
#include <memory>
#include <ostream>

#include "ScenarioDriver.h"
#include "ui/OmbrelProgram.h"

class QWidget;

namespace ombrel {

class OmbrelWindow;

class WindowDriver : public ScenarioDriver {
  public:
    explicit WindowDriver(const std::filesystem::path& dataFile);
    ~WindowDriver() override;
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    std::optional<std::string> start() override;
    void pick(std::string_view list, int index) override;
    void edit(std::string_view list, std::string_view text) override;
    void type(std::string_view box, const std::vector<char32_t>& characters) override;
    void paste(std::string_view box, std::string_view text) override;
    void clear(std::string_view box) override;
    void choose(std::string_view option) override;
    void click(std::string_view button) override;
    int itemCount(std::string_view list) override;
    std::string value(std::string_view name) override;
    Explanation explain(std::string_view name) override;
    std::optional<ShownPlan> plan(std::string_view resultLabel) override;
    bool ended() const override { return ended_; }

  private:
    template <typename Widget>
    Widget& widget(std::string_view name) const;

    std::filesystem::path dataFile_;
    OmbrelProgram program_;
    std::unique_ptr<OmbrelWindow> window_;
    int beeps_ = 0;
    bool ended_ = false;
};

// Runs a scenario through the window in an application of its own on the offscreen platform,
// with Qt's own messages kept off the error stream.
int runScenarioInWindow(const std::filesystem::path& dataFile, std::istream& script,
                        std::ostream& out, std::ostream& err);

}  // namespace ombrel
