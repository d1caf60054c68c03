#pragma once
// Splits an input into lines in bounded memory, however long its lines are and whatever it is
// (a huge file without a line end, an endless device).
//
// The input is read in pieces into one fixed buffer of 64 KiB, and at most the limit + 2 bytes
// of the line being read are ever held (its longest allowed text, a CR and the LF): a longer
// line is refused as soon as that much of it is seen, without reading the rest. Lines end in
// LF or CR LF; the last line may lack its line end. The last two lines read can be looked at
// together (a record's game line and date line).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>

namespace ombrel {

// Fills `buffer` with the next bytes of the input and says how many (0 at its end), or nothing
// when the input cannot be read.
using ByteSource = std::function<std::optional<std::size_t>(std::span<char> buffer)>;

// Where a line lies in the input; LineReader::text() gives its text.
struct Line {
    std::uint64_t offset;  // of its first byte in the input
    std::size_t length;    // without its line end
    int number;            // counted from 1
};

struct LineFault {
    enum Problem { TooLong, ReadFailed } problem;
    int number;             // the line at fault
    std::string_view held;  // the start of the line read so far (for a too-long line)
};

class LineReader {
  public:
    LineReader(ByteSource source, std::size_t maxLineLength);

    // The next line, nothing at the end of the input, or why there is no next line. The usual
    // line, whose end is in the buffer already, is taken here, inlined into the reader's loop.
    std::expected<std::optional<Line>, LineFault> next() {
        const char* begin = buffer_.get() + begin_;
        // A line end within the longest text and a CR ends a line that is never too long.
        const std::size_t searched = std::min(end_ - begin_, maxRawLength_);
        const auto* lineEnd = static_cast<const char*>(std::memchr(begin, '\n', searched));
        if (lineEnd == nullptr) {
            return nextAfterRefills();
        }
        const auto rawLength = static_cast<std::size_t>(lineEnd - begin);
        const std::size_t length = rawLength - (rawLength > 0 && begin[rawLength - 1] == '\r');
        const Line line{bufferOffset_ + begin_, length, ++lineNumber_};
        keepFrom_ = begin_;
        begin_ += rawLength + 1;
        return line;
    }

    // The text of one of the last two lines that next() returned, without its line end. Valid
    // until next() is called again.
    std::string_view text(const Line& line) const {
        return {buffer_.get() + (line.offset - bufferOffset_), line.length};
    }

  private:
    // next() for any line: one whose end is not read yet, the last line, a line too long.
    std::expected<std::optional<Line>, LineFault> nextAfterRefills();

    // Moves what must stay valid to the front of the buffer and reads more after it. False
    // when the input cannot be read.
    bool refill();

    ByteSource source_;
    std::size_t maxRawLength_;  // a line's longest text and a CR
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::uint64_t bufferOffset_ = 0;  // where in the input the buffer starts
    std::size_t keepFrom_ = 0;        // start of the line returned last, which stays valid
    std::size_t begin_ = 0;           // start of the bytes not yet returned
    std::size_t end_ = 0;             // end of the bytes read
    bool atEnd_ = false;
    int lineNumber_ = 0;
};

}  // namespace ombrel
