#pragma once
// Decodes a fuzz input into a sequence of choices, taken from the front of the bytes. Once the
// bytes run out every choice is 0 and `exhausted()` says so, so that any input decodes to a
// complete story and a shorter input tells a shorter one.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace ombrel::fuzz {

class FuzzInput {
  public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : bytes_(reinterpret_cast<const char*>(data), size) {}

    bool exhausted() const { return bytes_.empty(); }

    std::uint8_t byte() {
        if (bytes_.empty()) {
            return 0;
        }
        const auto value = static_cast<std::uint8_t>(bytes_.front());
        bytes_.remove_prefix(1);
        return value;
    }

    // Two bytes, the first one low.
    std::uint16_t word() {
        const std::uint8_t low = byte();
        return static_cast<std::uint16_t>(low | (byte() << 8));
    }

    // A choice from 0 to count - 1 (count from 1 to 65536).
    int below(int count) { return count <= 256 ? byte() % count : word() % count; }

    // The next `count` bytes, or as many as are left.
    std::string_view take(std::size_t count) {
        const std::string_view taken = bytes_.substr(0, std::min(count, bytes_.size()));
        bytes_.remove_prefix(taken.size());
        return taken;
    }

  private:
    std::string_view bytes_;
};

}  // namespace ombrel::fuzz
