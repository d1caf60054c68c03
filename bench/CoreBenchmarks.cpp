// Benchmarks of the core: loading the data file at growing sizes, one Calculate click, the finish
// plan and the growth trend. Run them with scripts/bench.sh; the README's Performance section lists
// the figures.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "BenchData.h"
#include "HeapCounter.h"
#include "calendar/TurnCalendar.h"
#include "estimate/FinishPlan.h"
#include "estimate/GrowthTrend.h"
#include "gamedata/GameDataReader.h"
#include "ui/OmbrelProgram.h"
#include "ui/VictoryRows.h"

namespace ombrel::bench {

namespace {

constexpr std::array<int, 4> kRecordCounts{10, 1000, 8000, 32000};

// Reading the data file into the game table.
void readDataFile(benchmark::State& state, const std::filesystem::path& file) {
    const auto records = static_cast<int>(state.range(0));
    {
        // What the table keeps, counted once outside the timed loop.
        const std::size_t before = liveHeapBytes();
        const auto table = readGameDataFile(file);
        if (!table || table->gameCount() != records) {
            state.SkipWithError("the generated file did not load");
            return;
        }
        state.counters["bytes_per_record"] =
            static_cast<double>(liveHeapBytes() - before) / records;
    }
    for (auto _ : state) {
        auto table = readGameDataFile(file);
        benchmark::DoNotOptimize(table);
    }
    state.SetComplexityN(records);
    state.SetItemsProcessed(state.iterations() * records);
}

// The program's start without a window: the data file, the date lists, the game list and the
// targets of the last game, as the load handler builds them.
void startProgram(benchmark::State& state, const std::filesystem::path& file) {
    const auto records = static_cast<int>(state.range(0));
    {
        const std::size_t before = liveHeapBytes();
        OmbrelProgram program(file);
        if (!program.formLoad() || program.fOmbrel.ddGame.itemCount() != records) {
            state.SkipWithError("the generated file did not load");
            return;
        }
        state.counters["bytes_per_record"] =
            static_cast<double>(liveHeapBytes() - before) / records;
    }
    for (auto _ : state) {
        OmbrelProgram program(file);
        benchmark::DoNotOptimize(program.formLoad());
    }
    state.SetComplexityN(records);
    state.SetItemsProcessed(state.iterations() * records);
}

enum class CalculateCase {
    TypicalBase,   // turn 250, finish turns 290 to 370: 40 to 120 passes each
    TypicalFinal,  // the same in Final mode: no projection
    WorstCase,     // turn 0, every finish list on turn 540: 6 x 540 passes
};

// The same inputs whatever game the data file chose last, so that files of different sizes
// cost the same arithmetic.
void setUpCalculate(OmbrelProgram& program, CalculateCase kind) {
    WindowModel& w = program.fOmbrel;
    const bool worst = kind == CalculateCase::WorstCase;
    w.ddTurn.userPick(worst ? 0 : 250);
    const std::array<int, kVictoryRows.size()> finishTurns{290, 314, 370, 330, 300, 340};
    for (std::size_t i = 0; i < kVictoryRows.size(); ++i) {
        (w.*kVictoryRows[i].overrideList).userPick(finishTurns[i]);
        (w.*kVictoryRows[i].finishList).userPick(worst ? 540 : finishTurns[i]);
    }
    if (kind == CalculateCase::TypicalFinal) {
        w.optFinal.choose();
    } else {
        w.optBase.choose();
    }
    w.txtMaxScore.setText("9500");
    w.txtScore.setText("2500");
    const std::array<const char*, 5> history{"1800", "1950", "2100", "2260", "2400"};
    for (std::size_t i = 0; i < history.size(); ++i) {
        w.txtTurnScore[i].setText(history[i]);
    }
}

// One click on "Calculate", from the handler to the last caption written.
void clickCalculate(benchmark::State& state, const std::filesystem::path& file,
                    CalculateCase kind) {
    OmbrelProgram program(file);
    if (!program.formLoad()) {
        state.SkipWithError("the data file did not load");
        return;
    }
    setUpCalculate(program, kind);
    int beeps = 0;
    program.fOmbrel.beepSink = [&beeps] { ++beeps; };
    for (auto _ : state) {
        program.fOmbrel.cmdCalc.click();
    }
    if (beeps != 0 || program.fOmbrel.lblSpaceScore.caption().empty()) {
        state.SkipWithError("the calculation was refused");
    }
}

// The finish plan of a calculation: every finish turn from the current one for all six
// conditions, as the plan window and the tooltips ask for it after a Calculate. From turn 0 it
// is 541 turns of six estimates. `naive` works each turn out as a Calculate of its own instead,
// which costs a projection from the current turn for every turn: the price of not going on from
// one turn to the next.
void finishPlan(benchmark::State& state, const std::filesystem::path& file, CalculateCase kind,
                bool naive) {
    OmbrelProgram program(file);
    if (!program.formLoad()) {
        state.SkipWithError("the data file did not load");
        return;
    }
    setUpCalculate(program, kind);
    program.fOmbrel.cmdCalc.click();
    const std::optional<CalculationInputs> inputs = program.shownInputs();
    const CalculationResults* results = program.shownResults();
    if (!inputs || results == nullptr) {
        state.SkipWithError("the calculation was refused");
        return;
    }
    for (auto _ : state) {
        if (!naive) {
            benchmark::DoNotOptimize(planFinishes(*inputs, *results));
            continue;
        }
        CalculationInputs each = *inputs;
        for (int turn = std::max<int>(each.currentTurn, 0); turn <= kLastTurn; ++turn) {
            each.finishTurns.fill(static_cast<int16_t>(turn));
            benchmark::DoNotOptimize(calculate(each));
        }
    }
}

// The growth trend of a full history of twenty scores.
void growthTrend(benchmark::State& state) {
    std::array<std::string, kHistoryBoxes> boxes;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        boxes[i] = std::to_string(1000 + 75 * static_cast<int>(i));
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(growthTrendCaption(boxes));
    }
}

}  // namespace

}  // namespace ombrel::bench

int main(int argc, char** argv) {
    using namespace ombrel::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    BenchData data;
    const std::filesystem::path sample = OMBREL_SAMPLE_DATA;
    const std::filesystem::path large = data.fileOf(32000);

    auto* read = benchmark::RegisterBenchmark("ReadDataFile", [&data](benchmark::State& state) {
        readDataFile(state, data.fileOf(static_cast<int>(state.range(0))));
    });
    auto* start = benchmark::RegisterBenchmark("StartProgram", [&data](benchmark::State& state) {
        startProgram(state, data.fileOf(static_cast<int>(state.range(0))));
    });
    for (int records : kRecordCounts) {
        read->Arg(records);
        start->Arg(records);
    }
    for (auto* loader : {read, start}) {
        loader->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
    }

    const struct {
        const char* name;
        CalculateCase kind;
        const std::filesystem::path* file;
    } clicks[] = {
        {"Calculate/TypicalBase", CalculateCase::TypicalBase, &sample},
        {"Calculate/TypicalFinal", CalculateCase::TypicalFinal, &sample},
        {"Calculate/WorstCase6x540", CalculateCase::WorstCase, &sample},
        {"Calculate/TypicalBase32000Records", CalculateCase::TypicalBase, &large},
    };
    for (const auto& click : clicks) {
        benchmark::RegisterBenchmark(click.name, [&click](benchmark::State& state) {
            clickCalculate(state, *click.file, click.kind);
        })->Unit(benchmark::kMicrosecond);
    }
    const struct {
        const char* name;
        CalculateCase kind;
        bool naive;
    } plans[] = {
        {"FinishPlan/FromTurn250", CalculateCase::TypicalBase, false},
        {"FinishPlan/FromTurn0", CalculateCase::WorstCase, false},
        {"FinishPlan/FromTurn0RecalculatedPerTurn", CalculateCase::WorstCase, true},
    };
    for (const auto& plan : plans) {
        benchmark::RegisterBenchmark(plan.name, [&plan, &sample](benchmark::State& state) {
            finishPlan(state, sample, plan.kind, plan.naive);
        })->Unit(benchmark::kMicrosecond);
    }
    benchmark::RegisterBenchmark("GrowthTrend/TwentyScores", growthTrend)
        ->Unit(benchmark::kMicrosecond);

    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
