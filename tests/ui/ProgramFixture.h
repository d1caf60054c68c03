#pragma once
// A fresh program on a data file written for the test, with its beeps counted.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "ui/OmbrelProgram.h"

namespace ombrel::testing {

// A game record with the given name field, maximum score, year points and six years.
inline std::string record(const std::string& name, const std::string& maxScore, int yearPoints,
                          const std::string& years) {
    return "\"" + name + "\" :" + maxScore + ", :" + std::to_string(yearPoints) +
           ", \"First\" \"Second\" \"Third\" \"Fourth\"\r\n[" + years + "]\r\n";
}

class ProgramFixture : public ::testing::Test {
  protected:
    ~ProgramFixture() override {
        if (!dataFile.empty()) {
            std::filesystem::remove(dataFile);
        }
    }

    // Writes `content` as the data file and runs the start-up; fails the test when it fails.
    void start(const std::string& content) {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dataFile = std::filesystem::temp_directory_path() /
                   (std::string("ombrel-") + info->test_suite_name() + "-" + info->name() + ".dat");
        std::ofstream(dataFile, std::ios::binary) << content;
        program = std::make_unique<OmbrelProgram>(dataFile);
        beeps = 0;
        ended = false;
        window().beepSink = [this] { ++beeps; };
        window().endProgramSink = [this] { ended = true; };
        const auto loaded = program->formLoad();
        ASSERT_TRUE(loaded.has_value()) << loaded.error().message;
    }

    WindowModel& window() { return program->fOmbrel; }
    Code& code() { return program->code; }

    std::filesystem::path dataFile;
    std::unique_ptr<OmbrelProgram> program;
    int beeps = 0;
    bool ended = false;
};

}  // namespace ombrel::testing
