/*
 * Generates benchmark input on demand: the constructor makes a per-process temporary folder,
 * fileOf fills it with one file per record count, and the destructor deletes it, so returned paths
 * last only as long as the object.
 */
#include "BenchData.h"

#include <unistd.h>

#include <array>
#include <fstream>
#include <string>

namespace ombrel::bench {

namespace {

// Records after the sample file: the name, then the rest of the game line, then the date line.
struct RecordShape {
    const char* gameLineRest;
    const char* dateLine;
};

// Each first string starts just after the quoted name, which fileOf writes itself.
constexpr std::array<RecordShape, 5> kShapes{{
    {" :8200, :-5, \"Pangaea\" \"Small map\" \"Warlord\" \"6 rivals\"",
     "[1450, 1600, 1800, 1700, 1500, 1760]"},
    {" :9500, :-2, \"Continents\" \"Standard map\" \"Prince\" \"7 rivals\"",
     "[1500, 1620, 1810, 1700, 1550, 1750]"},
    {" :12000, :0, \"Archipelago\" \"Large map\" \"Monarch\" \"8 rivals, raging barbarians\"",
     "[1600, 1650, 1850, 1780, 1640, 1820]"},
    {" :7000, :1, \"Inland sea\" \"Tiny map\" \"Chieftain\" \"4 rivals\"",
     "[1200, 1400, 1700, 1600, 1300, 1690]"},
    {" :10500, :3, \"Highlands\" \"Standard map\" \"Emperor\" \"7 rivals\"",
     "[1520, 1640, 1830, 1720, 1560, 1770]"},
}};

}  // namespace

// The process id keeps parallel runs apart; two objects in one process would share the folder.
BenchData::BenchData()
    : folder_(std::filesystem::temp_directory_path() /
              ("ombrel-bench-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
}

BenchData::~BenchData() {
    // With an error code, a failed removal cannot throw out of the destructor and terminate the
    // program.
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
}

std::filesystem::path BenchData::fileOf(int records) {
    const auto path = folder_ / ("records-" + std::to_string(records) + ".dat");
    if (std::filesystem::exists(path)) {
        return path;
    }
    std::string content;
    for (int i = 0; i < records; ++i) {
        const RecordShape& shape = kShapes[static_cast<std::size_t>(i) % kShapes.size()];
        // Names repeat every 100 records: record 107 is named "07" and takes shape 107 % 5 = 2.
        const int number = i % 100;
        content += '"';
        content += static_cast<char>('0' + number / 10);
        content += static_cast<char>('0' + number % 10);
        content += '"';
        content += shape.gameLineRest;
        content += "\r\n";
        content += shape.dateLine;
        content += "\r\n";
    }
    // The temporary stream closes at the end of this statement, flushing the content before the
    // path is returned.
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

}  // namespace ombrel::bench
