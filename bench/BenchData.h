#pragma once
// Data files for the benchmarks, written into a folder of their own that is removed again.

#include <filesystem>

namespace ombrel::bench {

class BenchData {
  public:
    BenchData();
    ~BenchData();
    BenchData(const BenchData&) = delete;
    BenchData& operator=(const BenchData&) = delete;

    // A data file of `records` records shaped like the sample file's (about 108 bytes each),
    // written on first use.
    std::filesystem::path fileOf(int records);

  private:
    std::filesystem::path folder_;
};

}  // namespace ombrel::bench
