#pragma once
// The scenario driver without a screen: each action is the window model operation that the Qt
// window performs for it, and each value is read from the model.

#include <filesystem>

#include "ScenarioDriver.h"
#include "ui/OmbrelProgram.h"

namespace ombrel {

class HeadlessDriver : public ScenarioDriver {
  public:
    explicit HeadlessDriver(const std::filesystem::path& dataFile);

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
    void actionBegins();

    template <typename Control>
    Control& control(std::string_view name) {
        return *std::get<Control*>(*program_.fOmbrel.control(name));
    }

    std::filesystem::path dataFile_;
    OmbrelProgram program_;
    int beeps_ = 0;
    bool ended_ = false;
};

}  // namespace ombrel
