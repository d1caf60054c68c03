#include "gamedata/LineReader.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace ombrel {

LineReader::LineReader(ByteSource source, std::size_t maxLineLength)
    : source_(std::move(source)),
      maxRawLength_(maxLineLength + 1),
      // The line returned last with its LF, and as much of the next line as may be held.
      capacity_(2 * (maxRawLength_ + 1)),
      buffer_(new char[capacity_]) {}

std::expected<std::optional<Line>, LineFault> LineReader::nextAfterRefills() {
    for (;;) {
        const char* begin = buffer_.get() + begin_;
        const std::size_t available = end_ - begin_;
        const std::size_t searched = std::min(available, maxRawLength_ + 1);
        const auto* lineEnd = static_cast<const char*>(std::memchr(begin, '\n', searched));
        std::size_t rawLength = 0;
        if (lineEnd != nullptr) {
            rawLength = static_cast<std::size_t>(lineEnd - begin);
        } else if (available > maxRawLength_) {
            return std::unexpected(LineFault{LineFault::TooLong, lineNumber_ + 1,
                                             std::string_view(begin, maxRawLength_)});
        } else if (atEnd_) {
            if (available == 0) {
                return std::nullopt;
            }
            rawLength = available;  // a last line without its line end
        } else {
            if (!refill()) {
                return std::unexpected(LineFault{LineFault::ReadFailed, lineNumber_ + 1, {}});
            }
            continue;
        }
        std::size_t length = rawLength;
        if (length > 0 && begin[length - 1] == '\r') {
            --length;
        }
        if (length > maxRawLength_ - 1) {
            return std::unexpected(
                LineFault{LineFault::TooLong, lineNumber_ + 1, std::string_view(begin, length)});
        }
        const Line line{bufferOffset_ + begin_, length, ++lineNumber_};
        keepFrom_ = begin_;
        begin_ += std::min(rawLength + 1, available);
        return line;
    }
}

bool LineReader::refill() {
    // Drop what lies before the line returned last.
    if (keepFrom_ > 0) {
        std::memmove(buffer_.get(), buffer_.get() + keepFrom_, end_ - keepFrom_);
        begin_ -= keepFrom_;
        end_ -= keepFrom_;
        bufferOffset_ += keepFrom_;
        keepFrom_ = 0;
    }
    // Never more of the current line than may be held, so that a line too long is refused
    // after reading just past its limit.
    const std::size_t wanted = maxRawLength_ + 1 - (end_ - begin_);
    const std::size_t room = std::min(wanted, capacity_ - end_);
    const auto read = source_(std::span<char>(buffer_.get() + end_, room));
    if (!read) {
        return false;
    }
    if (*read == 0) {
        atEnd_ = true;
    }
    end_ += std::min(*read, room);
    return true;
}

}  // namespace ombrel
