#pragma once
// Finds the delimiters of a line in turn: each the first of its character after the one before.
//
// The reader's usual records are taken this way, so this runs for every line of a file. Where
// SSE2 is at hand (every x86-64 target), the line is passed over once, 16 bytes at a time: each
// delimiter is the first byte of its character's mask after the one before, in this block or a
// later one, which is what searching for each in turn finds. Elsewhere, and for lines shorter
// than one block, each delimiter is searched for.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrel {

// A sequence of delimiters of at most three different characters.
template <std::size_t N>
class DelimiterSequence {
  public:
    consteval explicit DelimiterSequence(const char (&delimiters)[N]) {
        for (std::size_t k = 0; k < N; ++k) {
            delimiters_[k] = delimiters[k];
            bool known = false;
            for (std::size_t j = 0; j < characterCount_; ++j) {
                known = known || characters_[j] == delimiters[k];
            }
            if (!known) {
                if (characterCount_ == characters_.size()) {
                    throw "a delimiter sequence has at most three different characters";
                }
                characters_[characterCount_++] = delimiters[k];
            }
        }
        for (std::size_t j = characterCount_; j < characters_.size(); ++j) {
            characters_[j] = characters_[0];
        }
    }

    static constexpr std::size_t size() { return N; }
    constexpr char operator[](std::size_t k) const { return delimiters_[k]; }
    // The different characters; when fewer than three, the first fills the rest.
    constexpr const std::array<char, 3>& characters() const { return characters_; }
    // Which of characters() delimiter k is.
    constexpr std::size_t characterOf(std::size_t k) const {
        std::size_t j = 0;
        while (characters_[j] != delimiters_[k]) {
            ++j;
        }
        return j;
    }

  private:
    std::array<char, N> delimiters_{};
    std::array<char, 3> characters_{};
    std::size_t characterCount_ = 0;
};

namespace delimiter_search {

// Each delimiter searched for from just after the one before.
template <std::size_t N>
[[gnu::always_inline]] inline bool bySearching(std::string_view line,
                                               const DelimiterSequence<N>& delimiters,
                                               std::array<std::size_t, N>& at) {
    const char* const begin = line.data();
    const char* const end = begin + line.size();
    const char* from = begin;
    for (std::size_t k = 0; k < N; ++k) {
        const auto* found = static_cast<const char*>(
            std::memchr(from, delimiters[k], static_cast<std::size_t>(end - from)));
        if (found == nullptr) {
            return false;
        }
        at[k] = static_cast<std::size_t>(found - begin);
        from = found + 1;
    }
    return true;
}

#if defined(__SSE2__)
// One pass over a line of at least 16 bytes, one block of 16 bytes after the other, with a mask
// of each delimiter character's bytes in the block. The steps for the delimiters are laid out
// one after the other when compiled, each looking for its own character, so that a delimiter
// costs a few instructions. The last block is the line's last 16 bytes, which may overlap the
// block before: its bytes already visited are left out.
template <const auto& Delimiters>
[[gnu::always_inline]] inline bool byBlocks(std::string_view line,
                                            std::array<std::size_t, Delimiters.size()>& at) {
    const char* const data = line.data();
    const std::size_t size = line.size();
    const __m128i first = _mm_set1_epi8(Delimiters.characters()[0]);
    const __m128i second = _mm_set1_epi8(Delimiters.characters()[1]);
    const __m128i third = _mm_set1_epi8(Delimiters.characters()[2]);
    std::size_t block = 0;
    std::array<std::uint32_t, 3> masks{};
    std::uint32_t ahead = ~0u;  // the bytes of the block after the last delimiter found
    const auto load = [&] {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + block));
        masks[0] = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, first)));
        masks[1] = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, second)));
        masks[2] = static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, third)));
    };
    // To the next block, false at the line's end.
    const auto advance = [&] {
        const std::size_t visited = block + 16;
        if (visited == size) {
            return false;
        }
        if (size - visited >= 16) {
            block = visited;
            ahead = ~0u;
        } else {
            block = size - 16;
            ahead = ~0u << (visited - block);
        }
        load();
        return true;
    };
    const auto take = [&]<std::size_t K>() {
        constexpr std::size_t kCharacter = Delimiters.characterOf(K);
        std::uint32_t found;
        while ((found = masks[kCharacter] & ahead) == 0) {
            if (!advance()) {
                return false;
            }
        }
        const int bit = std::countr_zero(found);
        at[K] = block + static_cast<std::size_t>(bit);
        ahead = ~1u << bit;
        return true;
    };
    const auto takeAll = [&]<std::size_t... K>(std::index_sequence<K...>) {
        return (take.template operator()<K>() && ...);
    };
    load();
    return takeAll(std::make_index_sequence<Delimiters.size()>());
}
#endif

}  // namespace delimiter_search

// Where each of `Delimiters` (a DelimiterSequence) lies in `line`, each the first of its
// character after the one before (the first from the line's start), or false when one is
// missing; `at` is then unspecified.
template <const auto& Delimiters>
[[gnu::always_inline]] inline bool findInTurn(std::string_view line,
                                              std::array<std::size_t, Delimiters.size()>& at) {
#if defined(__SSE2__)
    if (line.size() >= 16) {
        return delimiter_search::byBlocks<Delimiters>(line, at);
    }
#endif
    return delimiter_search::bySearching(line, Delimiters, at);
}

}  // namespace ombrel
