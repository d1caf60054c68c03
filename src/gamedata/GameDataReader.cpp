#include "gamedata/GameDataReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "estimate/NumberText.h"
#include "gamedata/DelimiterSearch.h"
#include "gamedata/LineReader.h"
#include "gamedata/TextEncoding.h"
#include "platform/RegularFile.h"
#include "platform/SystemText.h"

namespace ombrel {

namespace {

constexpr std::size_t kExcerptLength = 60;

// At most what a row keeps beyond the bytes of its two lines: a name of up to 12 bytes and " AD"
// after each year.
constexpr std::size_t kTextBytesAddedPerRecord = 12 + 6 * 3;

// One line of the file and its 1-based number.
class RecordLine {
  public:
    RecordLine(std::string_view text, int number) : text_(text), number_(number) {}

    int number() const { return number_; }
    std::string_view text() const { return text_; }

    bool isBlank() const { return text_.find_first_not_of(" \t") == std::string_view::npos; }

    std::string describe() const {
        if (text_.empty()) {
            return "the line is blank";
        }
        return "the line reads: " + messageText(text_, kExcerptLength);
    }

  private:
    std::string_view text_;
    int number_;
};

// The text without the leading and trailing characters for which `isSpace` holds.
template <typename IsSpace>
std::string_view trimmed(std::string_view text, IsSpace isSpace) {
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isSpace(char c) {
    return c == ' ';
}

constexpr std::size_t kNotFound = std::string_view::npos;

// The helpers of the reader's inner loop are inlined: a call costs as much as the work of a short
// field.

// The index of the first `c` in `text` at `from` or later, or kNotFound.
[[gnu::always_inline]] inline std::size_t indexOf(std::string_view text, char c, std::size_t from) {
    if (from >= text.size()) {
        return kNotFound;
    }
    const void* found = std::memchr(text.data() + from, c, text.size() - from);
    return found == nullptr
               ? kNotFound
               : static_cast<std::size_t>(static_cast<const char*>(found) - text.data());
}

// The rule that takes a field: it opens after the first `open` at `from` or later (at the start
// of the line when there is none) and closes before the first `close` after that. Both are
// found by searching, so words or spaces around a field are skipped.
struct Field {
    bool opened;            // an `open` was found
    std::size_t start;      // of the field's text
    std::size_t closeAt;    // the index of `close`, or kNotFound when the line has none
    std::string_view text;  // the field, when closed
};

[[gnu::always_inline]] inline Field takeField(std::string_view line, char open, char close,
                                              std::size_t from) {
    const std::size_t openAt = indexOf(line, open, from);
    const bool opened = openAt != kNotFound;
    const std::size_t start = opened ? openAt + 1 : 0;
    const std::size_t closeAt = indexOf(line, close, start);
    return {opened, start, closeAt,
            closeAt == kNotFound ? std::string_view() : line.substr(start, closeAt - start)};
}

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// "07" gives "VRAL07"; any other length gives "VRAX" and the last two characters. Characters
// are counted as the name is shown: "é7" in UTF-8 is two characters, as it is in Windows-1252.
// They are kept in UTF-8, decoded by the whole field's encoding.
class NameRule {
  public:
    [[gnu::always_inline]] explicit NameRule(std::string_view field) {
        if (field.size() == 2 && static_cast<unsigned char>(field[0]) < 0x80 &&
            static_cast<unsigned char>(field[1]) < 0x80) {
            // The usual name, two ASCII characters, is its own display form.
            std::string_view("VRAL").copy(text_.data(), 4);
            field.copy(text_.data() + 4, 2);
            length_ = 6;
            return;
        }
        const bool twoCharacters = shownCharacterCount(field) == 2;
        const std::string_view tag = twoCharacters ? "VRAL" : "VRAX";
        const std::string kept = twoCharacters ? displayText(field) : lastShownCharacters(field, 2);
        tag.copy(text_.data(), tag.size());
        kept.copy(text_.data() + tag.size(), kept.size());
        length_ = tag.size() + kept.size();
    }
    std::string_view view() const { return {text_.data(), length_}; }

  private:
    std::array<char, GameRow::kMaxNameLength> text_{};
    std::size_t length_;
};

// The usual form of a number field, an optional minus and up to five digits, read without the
// general decimal reader when its value is in range: such a value is exact as a double, so this
// gives what parseInt16 gives. Nothing for any other text, which parseInt16 then reads.
[[gnu::always_inline]] inline std::optional<int16_t> plainInt16(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (negative) {
        text.remove_prefix(1);
    }
    if (text.empty() || text.size() > 5) {
        return std::nullopt;
    }
    int value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    if (negative) {
        value = -value;
    }
    if (value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<int16_t>(value);
}

// A record's fields as taken from its two lines: views into them, valid until the next line is
// read.
struct Record {
    NameRule name;
    int16_t maxScore;
    int16_t yearPoints;
    std::string_view textsLine;  // the stretch of the game line that holds the four texts
    std::array<std::string_view, 4> texts;
    std::array<std::string_view, 6> years;

    std::size_t textBytes() const {
        std::size_t total = name.view().size() + textsLine.size();
        for (const std::string_view year : years) {
            total += year.size() + 3;
        }
        return total;
    }
};

using Failure = std::unexpected<GameDataError>;

class Parser {
  public:
    // `inputSize`, when known, lets the table be sized once from the first record's length.
    Parser(ByteSource source, std::string_view fileName,
           std::optional<std::uintmax_t> inputSize = std::nullopt)
        : lines_(std::move(source), kMaxLineLength),
          fileName_(messageText(fileName)),
          inputSize_(inputSize) {}

    std::expected<GameTable, GameDataError> parse() {
        GameTable table;
        table.reset();
        for (;;) {
            const auto game = lines_.next();
            if (!game) {
                return lineFault(game.error());
            }
            if (!*game) {
                break;
            }
            const auto date = lines_.next();
            if (!date) {
                return lineFault(date.error());
            }
            const RecordLine gameLine(lines_.text(**game), (*game)->number);
            if (!*date) {
                // Editors often leave a blank line at the end: it is no game line that lost its
                // date line.
                return fail(gameLine, gameLine.isBlank()
                                          ? "the line is blank; the file must end after the "
                                            "last record's date line"
                                          : "the file ends after this game line; its date line "
                                            "is missing");
            }
            if (!table.canAppendRecord()) {
                return fail(gameLine,
                            "the file holds more records than the game table can count (at most " +
                                std::to_string(table.gameCount()) + ")");
            }
            const auto record =
                takeRecord(gameLine, RecordLine(lines_.text(**date), (*date)->number));
            if (!record) {
                return Failure(record.error());
            }
            if (table.gameCount() == 0 && inputSize_) {
                // The first record's size sets the room for all: the rows in one allocation and
                // their texts in one block, unless the other records are much larger.
                const std::uint64_t recordBytes = (*date)->offset + (*date)->length + 1;
                const auto records = static_cast<std::size_t>(std::min<std::uintmax_t>(
                    *inputSize_ / recordBytes + 1, GameTable::kMaxRecords));
                const std::size_t textBytes =
                    std::min<std::uintmax_t>(records * record->textBytes(),
                                             *inputSize_ + records * kTextBytesAddedPerRecord);
                table.reserveRecords(static_cast<int>(records), textBytes);
            }
            table.appendRecord(record->name.view(), record->maxScore, record->yearPoints,
                               record->textsLine, record->texts, record->years);
        }
        if (table.gameCount() == 0) {
            return Failure(GameDataError{fileName_ + ": the file holds no game record"});
        }
        return table;
    }

  private:
    [[gnu::always_inline]] std::expected<Record, GameDataError> takeRecord(
        const RecordLine& game, const RecordLine& date) const {
        // When every delimiter of a record is there, these are the places the field rules find,
        // one field after the other, so such a record (the usual one) is taken in one pass over
        // each of its lines; any other record is taken field by field by the rules.
        // The name, the two numbers, the four texts; "[", the five commas and "]".
        static constexpr char kGameCharacters[] = {'"', '"', ':', ',', ':', ',', '"',
                                                   '"', '"', '"', '"', '"', '"', '"'};
        static constexpr char kDateCharacters[] = {'[', ',', ',', ',', ',', ',', ']'};
        static constexpr DelimiterSequence kGameDelimiters(kGameCharacters);
        static constexpr DelimiterSequence kDateDelimiters(kDateCharacters);
        const std::string_view line = game.text();
        const std::string_view years = date.text();
        std::array<std::size_t, kGameDelimiters.size()> g;
        std::array<std::size_t, kDateDelimiters.size()> d;
        if (!findInTurn<kGameDelimiters>(line, g) || !findInTurn<kDateDelimiters>(years, d)) {
            return takeRecordByTheRules(game, date);
        }
        // The text between two delimiters found in `text`, so in range.
        const auto between = [](std::string_view text, std::size_t open, std::size_t close) {
            return std::string_view(text.data() + open + 1, close - open - 1);
        };
        const auto maxScore = takeFoundNumber(game, "the maximum score", between(line, g[2], g[3]));
        if (!maxScore) {
            return Failure(maxScore.error());
        }
        const auto yearPoints =
            takeFoundNumber(game, "the year-points figure", between(line, g[4], g[5]));
        if (!yearPoints) {
            return Failure(yearPoints.error());
        }
        Record record{NameRule(between(line, g[0], g[1])),
                      *maxScore,
                      *yearPoints,
                      between(line, g[6], g[13]),
                      {between(line, g[6], g[7]), between(line, g[8], g[9]),
                       between(line, g[10], g[11]), between(line, g[12], g[13])},
                      {}};
#pragma GCC unroll 6
        for (std::size_t i = 0; i < record.years.size(); ++i) {
            // The year without the spaces around it; the closing delimiter, no space, ends the
            // first loop.
            const char* begin = years.data() + d[i] + 1;
            const char* end = years.data() + d[i + 1];
            while (*begin == ' ') {
                ++begin;
            }
            while (end != begin && end[-1] == ' ') {
                --end;
            }
            record.years[i] = std::string_view(begin, static_cast<std::size_t>(end - begin));
        }
        return record;
    }

    // The record field by field, each by its rule: what takeRecord does when a delimiter is
    // missing, which gives the error to report or a field that starts at the line's start.
    std::expected<Record, GameDataError> takeRecordByTheRules(const RecordLine& game,
                                                              const RecordLine& date) const {
        const std::string_view line = game.text();
        const Field name = takeField(line, '"', '"', 0);
        if (name.closeAt == kNotFound) {
            return lacksClosing(game, "the name", "double quote");
        }
        std::size_t next = name.closeAt + 1;
        const auto maxScore = takeNumber(game, "the maximum score", next);
        if (!maxScore) {
            return Failure(maxScore.error());
        }
        const auto yearPoints = takeNumber(game, "the year-points figure", next);
        if (!yearPoints) {
            return Failure(yearPoints.error());
        }

        Record record{NameRule(name.text), *maxScore, *yearPoints, {}, {}, {}};
        static constexpr std::array<const char*, 4> kTextNames{"the first text", "the second text",
                                                               "the third text", "the fourth text"};
        // A text without its opening quote runs from the start of the line, which usually
        // makes a later text fail: the one to name then is the first that had no quote.
        std::optional<std::size_t> firstUnopened;
        for (std::size_t i = 0; i < kTextNames.size(); ++i) {
            const Field text = takeField(line, '"', '"', next);
            if (!firstUnopened && !text.opened) {
                firstUnopened = i;
            }
            if (text.closeAt == kNotFound) {
                if (firstUnopened) {
                    return fail(game, std::string(kTextNames[*firstUnopened]) + " is missing; " +
                                          game.describe());
                }
                return lacksClosing(game, kTextNames[i], "double quote");
            }
            record.texts[i] = text.text;
            next = text.closeAt + 1;
        }
        // The texts may overlap (one without its opening quote runs from the line's start):
        // the stretch runs from the first one's start to the last one's end.
        std::size_t textsBegin = line.size();
        std::size_t textsEnd = 0;
        for (const std::string_view text : record.texts) {
            const auto at = static_cast<std::size_t>(text.data() - line.data());
            textsBegin = std::min(textsBegin, at);
            textsEnd = std::max(textsEnd, at + text.size());
        }
        record.textsLine = line.substr(textsBegin, textsEnd - textsBegin);

        static constexpr std::array<const char*, 6> kYearNames{
            "the conquest year",   "the cultural 20K year", "the cultural 100K year",
            "the diplomatic year", "the domination year",   "the space-race year"};
        // The first year opens at "["; each later one opens at the comma that closed the one
        // before it, and the last one closes at "]". The file gives years of the era only:
        // " 1450 " becomes "1450 AD".
        const std::string_view years = date.text();
        const std::size_t bracketAt = indexOf(years, '[', 0);
        std::size_t start = bracketAt == kNotFound ? 0 : bracketAt + 1;
        for (std::size_t i = 0; i < kYearNames.size(); ++i) {
            const bool last = i + 1 == kYearNames.size();
            const std::size_t closeAt = indexOf(years, last ? ']' : ',', start);
            if (closeAt == kNotFound) {
                return lacksClosing(date, kYearNames[i], last ? "\"]\"" : "comma");
            }
            record.years[i] = trimmed(years.substr(start, closeAt - start), isSpace);
            start = closeAt + 1;
        }
        return record;
    }

    // The number field opened by ":" and closed by ",", searched from `next`, which it moves
    // past the field.
    std::expected<int16_t, GameDataError> takeNumber(const RecordLine& line, std::string_view field,
                                                     std::size_t& next) const {
        const Field text = takeField(line.text(), ':', ',', next);
        if (text.closeAt == kNotFound) {
            return lacksClosing(line, field, "comma");
        }
        next = text.closeAt + 1;
        return readNumber(line, field, text.text);
    }

    // A number field found in a usual record: most are plain, which is read here without the
    // call and the error's room that readNumber takes.
    [[gnu::always_inline]] std::expected<int16_t, GameDataError> takeFoundNumber(
        const RecordLine& line, std::string_view field, std::string_view text) const {
        if (const auto plain = plainInt16(text)) {
            return *plain;
        }
        return readNumber(line, field, text);
    }

    // The number field's text as a 16-bit whole number.
    std::expected<int16_t, GameDataError> readNumber(const RecordLine& line, std::string_view field,
                                                     std::string_view text) const {
        const std::string_view number = trimmed(text, isSpaceOrTab);
        if (const auto plain = plainInt16(number)) {
            return *plain;
        }
        const auto value = parseInt16(number);
        if (!value) {
            return fail(line, std::string(field) + " \"" + messageText(text, kExcerptLength) +
                                  "\" is not a number from -32768 to 32767");
        }
        return *value;
    }

    Failure lacksClosing(const RecordLine& line, std::string_view field,
                         std::string_view closing) const {
        return fail(line, std::string(field) + " lacks its closing " + std::string(closing) + "; " +
                              line.describe());
    }

    Failure lineFault(const LineFault& fault) const {
        if (fault.problem == LineFault::ReadFailed) {
            return Failure(GameDataError{fileName_ + ": the file could not be read"});
        }
        return fail(fault.number, fault.held,
                    "the line is longer than " + std::to_string(kMaxLineLength) +
                        " characters, the most a line may have");
    }

    Failure fail(const RecordLine& line, const std::string& what) const {
        return fail(line.number(), line.text(), what);
    }

    // A line at fault that holds a carriage return not followed by a line feed is most likely
    // several lines of a file whose lines end in CR only: that is then the problem to name.
    Failure fail(int lineNumber, std::string_view text, const std::string& what) const {
        const bool crOnly = text.find('\r') != std::string_view::npos;
        return Failure(GameDataError{
            fileName_ + ", line " + std::to_string(lineNumber) + ": " +
            (crOnly ? "the lines end in CR only; lines must end in LF or CR LF" : what)});
    }

    LineReader lines_;
    std::string fileName_;
    std::optional<std::uintmax_t> inputSize_;
};

}  // namespace

std::expected<GameTable, GameDataError> parseGameData(std::istream& in, std::string_view fileName) {
    return Parser(
               [&in](std::span<char> buffer) -> std::optional<std::size_t> {
                   in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
                   if (in.bad()) {
                       return std::nullopt;
                   }
                   return static_cast<std::size_t>(in.gcount());
               },
               fileName)
        .parse();
}

std::expected<GameTable, GameDataError> readGameDataFile(const std::filesystem::path& path) {
    const std::string name = pathText(path);
    // The system's words are quoted text like any other: escaped.
    auto file = RegularFile::open(path);
    if (!file) {
        return Failure(GameDataError{messageText(name) +
                                     ": cannot open the file: " + messageText(file.error())});
    }
    // Why the file could not be read to its end, when it could not.
    std::string readError;
    const auto readBytes = [&file, &readError](std::span<char> buffer) {
        auto count = file->read(buffer);
        if (!count) {
            readError = std::move(count.error());
            return std::optional<std::size_t>();
        }
        return std::optional<std::size_t>(*count);
    };
    auto table = Parser(readBytes, name, file->size()).parse();
    if (!table && !readError.empty()) {
        return Failure(
            GameDataError{messageText(name) + ": cannot read the file: " + messageText(readError)});
    }
    return table;
}

GameDataError tooLargeToLoad(std::string_view fileName) {
    return GameDataError{messageText(fileName) + ": the file is too large to load (out of memory)"};
}

}  // namespace ombrel
