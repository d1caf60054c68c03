// ombrel-monkey: random use of the real Qt window on the offscreen platform, for as long as
// asked, checked after every action (see MonkeyRun.h).
//
//   ombrel-monkey [--seconds N] [--seed S] [--log FILE] [--data VRAL.dat]
//       runs random actions from seed S (one is drawn and printed when none is given) for N
//       seconds, in fresh programs of 3000 actions each; FILE gets each action before it runs,
//       so that it survives a crash
//   ombrel-monkey --replay FILE [--data VRAL.dat]
//       runs the actions of FILE; status 1 when a check fails
//   ombrel-monkey --shrink FILE [--data VRAL.dat]
//       shortens the failing actions of FILE by dropping actions while a replay of what is left,
//       each in a process of its own (a crash ends one), still fails the same way, and prints
//       what is left
//
// Status 0 when every check held, 1 when one failed (its actions are printed), 2 for wrong
// arguments.

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryFile>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>

#include "monkey/MonkeyAction.h"
#include "monkey/MonkeyRun.h"
#include "platform/StandardStreams.h"
#include "ui/qt/main/OmbrelWindow.h"

namespace {

using ombrel::monkey::Action;

constexpr int kActionsAProgram = 3000;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The kind of a failure: the word before its colon ("mirror", "cut", ...), or how the process
// ended.
std::string kindOf(const std::string& what) {
    return what.substr(0, what.find(':'));
}

// Replays `actions` in a process of its own: the kind of failure it ends with, "" for none.
std::string replayElsewhere(const QString& self, const std::vector<Action>& actions,
                            const QString& data) {
    QTemporaryFile file;
    if (!file.open()) {
        return "cannot write a temporary file";
    }
    const std::string text = ombrel::monkey::toText(actions);
    file.write(text.data(), qint64(text.size()));
    file.flush();
    QProcess replay;
    replay.setProcessChannelMode(QProcess::MergedChannels);
    replay.start(self,
                 {QStringLiteral("--replay"), file.fileName(), QStringLiteral("--data"), data});
    replay.waitForFinished(-1);
    const std::string output = replay.readAll().toStdString();
    if (replay.exitStatus() == QProcess::CrashExit) {
        return "crash";
    }
    if (replay.exitCode() == 0) {
        return {};
    }
    if (replay.exitCode() == 3) {
        return "hang";
    }
    const std::size_t at = output.find("monkey: failure: ");
    if (at == std::string::npos) {
        return "exit " + std::to_string(replay.exitCode());
    }
    return kindOf(output.substr(at + 17));
}

// Drops chunks of actions, from halves down to single ones, while the rest still fails alike.
std::vector<Action> shrink(const QString& self, std::vector<Action> actions, const QString& data) {
    const std::string kind = replayElsewhere(self, actions, data);
    if (kind.empty()) {
        std::cerr << "monkey: the actions do not fail when replayed\n";
        return actions;
    }
    std::cerr << "monkey: shrinking " << actions.size() << " actions that fail with " << kind
              << "\n";
    for (std::size_t chunk = std::max<std::size_t>(1, actions.size() / 2); chunk >= 1;) {
        bool dropped = false;
        for (std::size_t from = 0; from < actions.size();) {
            std::vector<Action> fewer(actions.begin(), actions.begin() + std::ptrdiff_t(from));
            fewer.insert(fewer.end(),
                         actions.begin() + std::ptrdiff_t(std::min(actions.size(), from + chunk)),
                         actions.end());
            if (!fewer.empty() && replayElsewhere(self, fewer, data) == kind) {
                actions = std::move(fewer);
                dropped = true;
            } else {
                from += chunk;
            }
        }
        std::cerr << "monkey: " << actions.size() << " actions left\n";
        if (chunk == 1 && !dropped) {
            break;
        }
        chunk = dropped ? chunk : std::max<std::size_t>(1, chunk / 2);
        if (!dropped && chunk == 1 && actions.size() == 1) {
            break;
        }
    }
    return actions;
}

int usage() {
    std::cerr << "usage: ombrel-monkey [--seconds N] [--seed S] [--log FILE] [--data FILE]\n"
                 "       ombrel-monkey --replay FILE [--data FILE]\n"
                 "       ombrel-monkey --shrink FILE [--data FILE]\n";
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Offscreen unless told otherwise: under Wine, the windows platform on a display.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    ombrel::useBinaryStandardStreams();
    QApplication app(argc, argv);
    ombrel::useWindowStyle();
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    QString data = QStringLiteral(OMBREL_SAMPLE_DATA);
    QString replay;
    QString toShrink;
    QString logPath;
    long long seconds = 60;
    std::optional<std::uint32_t> seed;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size()) {
            return usage();
        }
        const QString value = arguments[++i];
        if (option == QLatin1String("--seconds")) {
            seconds = value.toLongLong();
        } else if (option == QLatin1String("--seed")) {
            seed = value.toUInt();
        } else if (option == QLatin1String("--log")) {
            logPath = value;
        } else if (option == QLatin1String("--data")) {
            data = value;
        } else if (option == QLatin1String("--replay")) {
            replay = value;
        } else if (option == QLatin1String("--shrink")) {
            toShrink = value;
        } else {
            return usage();
        }
    }
    const std::filesystem::path dataFile = data.toStdString();

    if (!toShrink.isEmpty()) {
        const std::vector<Action> shortest =
            shrink(QCoreApplication::applicationFilePath(),
                   ombrel::monkey::fromLines(readFile(toShrink.toStdString())), data);
        std::cout << ombrel::monkey::toText(shortest);
        return 0;
    }
    if (!replay.isEmpty()) {
        const std::vector<Action> actions =
            ombrel::monkey::fromLines(readFile(replay.toStdString()));
        const ombrel::monkey::RunReport report = ombrel::monkey::runActions(dataFile, actions);
        if (report.failure) {
            std::cout << "monkey: failure: " << report.failure->what << "\n";
            return 1;
        }
        return 0;
    }

    if (!seed) {
        seed = std::random_device()();
    }
    std::cout << "monkey: seed " << *seed << ", " << seconds << " s" << std::endl;
    std::ofstream log;
    if (!logPath.isEmpty()) {
        log.open(logPath.toStdString(), std::ios::binary | std::ios::trunc);
    }
    ombrel::monkey::ActionGenerator generator(*seed);
    QElapsedTimer clock;
    clock.start();
    long long actionsRun = 0;
    int starts = 0;
    long long calculations = 0;
    long long plansShown = 0;
    long long notesShown = 0;
    int programs = 0;
    while (clock.elapsed() < seconds * 1000) {
        std::vector<Action> actions;
        ombrel::monkey::MonkeyRun run(dataFile, [&](const Action& action) {
            actions.push_back(action);
            if (log.is_open()) {
                log << ombrel::monkey::toText(action) << '\n' << std::flush;
            }
        });
        ++programs;
        if (log.is_open()) {
            log << "# a fresh run\n" << std::flush;
        }
        for (int i = 0; i < kActionsAProgram && clock.elapsed() < seconds * 1000; ++i) {
            if (const auto failure = run.perform(generator.next())) {
                std::cout << "monkey: failure: " << *failure << "\n"
                          << "monkey: after " << actionsRun + i + 1 << " actions; this run's:\n"
                          << ombrel::monkey::toText(actions) << std::flush;
                return 1;
            }
        }
        actionsRun += static_cast<long long>(run.report().actions);
        starts += run.report().starts;
        calculations += run.report().calculations;
        plansShown += run.report().plansShown;
        notesShown += run.report().notesShown;
    }
    std::cout << "monkey: " << actionsRun << " actions in " << programs << " runs, " << starts
              << " program starts, " << calculations << " calculations; the plan showed after "
              << plansShown << " actions, a note after " << notesShown << "; every check held"
              << std::endl;
    return 0;
}
