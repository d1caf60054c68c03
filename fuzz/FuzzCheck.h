#pragma once
// How a fuzz target reports a broken invariant: it says which one, with the input's detail, and
// aborts, which libFuzzer and the corpus replay both count as a finding.

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace ombrel::fuzz {

[[noreturn]] inline void fail(std::string_view what, std::string_view detail = {}) {
    std::fprintf(stderr, "broken invariant: %.*s\n", static_cast<int>(what.size()), what.data());
    if (!detail.empty()) {
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

inline void require(bool holds, std::string_view what, std::string_view detail = {}) {
    if (!holds) {
        fail(what, detail);
    }
}

}  // namespace ombrel::fuzz
