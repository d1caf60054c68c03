#pragma once
// The one place where the game data file meets the file system: it is opened without waiting
// on anything (a FIFO without a writer, a device) and read only when it is a regular file.
// Everything after opening works on bytes, see GameDataReader.h.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace ombrel {

class GameDataFile {
  public:
    // The open file, or why it cannot be read in words ("No such file or directory", "it is a
    // FIFO (named pipe), not a regular file"). Symbolic links are followed.
    static std::expected<GameDataFile, std::string> open(const std::filesystem::path& path);

    GameDataFile(GameDataFile&& other) noexcept;
    GameDataFile& operator=(GameDataFile&&) = delete;
    GameDataFile(const GameDataFile&) = delete;
    GameDataFile& operator=(const GameDataFile&) = delete;
    ~GameDataFile();

    // The size of the file when it was opened.
    std::uintmax_t size() const { return size_; }

    // Reads the next bytes into `buffer`: how many (0 at the end), or nothing on an error.
    std::optional<std::size_t> read(std::span<char> buffer);

  private:
    GameDataFile(int descriptor, std::uintmax_t size) : descriptor_(descriptor), size_(size) {}

    int descriptor_;
    std::uintmax_t size_;
};

}  // namespace ombrel
