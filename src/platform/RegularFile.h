#pragma once
// The one place where a file to be read meets the system: it is opened without waiting on
// anything (a FIFO without a writer, a device, a pipe) and kept only when it is a regular file.
// One interface, a POSIX and a Windows implementation; what comes after opening works on bytes.

#include <cstddef>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <span>
#include <string>

namespace ombrel {

class RegularFile {
  public:
    // The open file, or why it cannot be read, in words: "No such file or directory",
    // "it is a folder", "it is a FIFO (named pipe), not a regular file", "it is a device, not a
    // regular file" (a disk or a volume too). Links are followed. The words are the system's
    // where the program has none of its own, so a message must escape them as any quoted text.
    static std::expected<RegularFile, std::string> open(const std::filesystem::path& path);

    RegularFile(RegularFile&& other) noexcept;
    RegularFile& operator=(RegularFile&&) = delete;
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;
    ~RegularFile();

    // The size of the file when it was opened.
    std::uintmax_t size() const { return size_; }

    // Reads the next bytes into `buffer`: how many (0 at the end), or why they cannot be read,
    // in words: "the file is in use by another program" for a part that another program locked.
    std::expected<std::size_t, std::string> read(std::span<char> buffer);

  private:
    // A POSIX file descriptor or a Windows handle; kNoHandle when there is none.
    using Handle = std::intptr_t;
    static constexpr Handle kNoHandle = -1;

    RegularFile(Handle handle, std::uintmax_t size) : handle_(handle), size_(size) {}

    Handle handle_;
    std::uintmax_t size_;
};

}  // namespace ombrel
