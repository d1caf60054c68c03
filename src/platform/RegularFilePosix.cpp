#include "platform/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <system_error>
#include <utility>

namespace ombrel {

namespace {

// What a file that is not a regular one is, in words; nothing for a regular file.
std::optional<std::string> notARegularFile(mode_t mode) {
    if (S_ISREG(mode)) {
        return std::nullopt;
    }
    if (S_ISDIR(mode)) {
        return "it is a folder";
    }
    if (S_ISFIFO(mode)) {
        return "it is a FIFO (named pipe), not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a regular file";
    }
    return "it is not a regular file";
}

int descriptorOf(std::intptr_t handle) {
    return static_cast<int>(handle);
}

}  // namespace

std::expected<RegularFile, std::string> RegularFile::open(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO or a device returns at once and fstat can refuse it.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) {
        const int reason = errno;
        // A socket cannot be opened at all; say what it is rather than "No such device".
        struct stat status {};
        if (::stat(path.c_str(), &status) == 0) {
            if (auto what = notARegularFile(status.st_mode); what && S_ISSOCK(status.st_mode)) {
                return std::unexpected(std::move(*what));
            }
        }
        return std::unexpected(std::generic_category().message(reason));
    }
    RegularFile file(descriptor, 0);
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return std::unexpected(std::generic_category().message(errno));
    }
    if (auto what = notARegularFile(status.st_mode)) {
        return std::unexpected(std::move(*what));
    }
    file.size_ = static_cast<std::uintmax_t>(status.st_size);
    return file;
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kNoHandle)), size_(other.size_) {}

RegularFile::~RegularFile() {
    if (handle_ != kNoHandle) {
        ::close(descriptorOf(handle_));
    }
}

std::expected<std::size_t, std::string> RegularFile::read(std::span<char> buffer) {
    for (;;) {
        const ssize_t count = ::read(descriptorOf(handle_), buffer.data(), buffer.size());
        if (count >= 0) {
            return static_cast<std::size_t>(count);
        }
        if (errno != EINTR) {
            return std::unexpected(std::generic_category().message(errno));
        }
    }
}

}  // namespace ombrel
