#include "gamedata/GameDataReader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

#include "estimate/NumberText.h"
#include "gamedata/LineReader.h"
#include "gamedata/TextEncoding.h"
#include "platform/RegularFile.h"
#include "platform/SystemText.h"

namespace ombrel {

namespace {

constexpr std::size_t kExcerptLength = 60;

// One line of the file and its 1-based number, with the field-taking rules of the format.
// Positions are counted from 1; 0 stands for "not found".
class RecordLine {
  public:
    RecordLine(std::string_view text, int number) : text_(text), number_(number) {}

    int number() const { return number_; }
    std::string_view text() const { return text_; }

    // Position of the first `c` at `from` or later, or 0.
    std::size_t find(char c, std::size_t from) const {
        if (from == 0 || from > text_.size()) {
            return 0;
        }
        const std::size_t index = text_.find(c, from - 1);
        return index == std::string_view::npos ? 0 : index + 1;
    }

    // The text after position `open` up to the closing `close`, searched from open + 1.
    // Nothing when the closing delimiter is missing. `next` is where the next search starts.
    std::optional<std::string_view> fieldAfter(std::size_t open, char close,
                                               std::size_t& next) const {
        const std::size_t end = find(close, open + 1);
        if (end == 0) {
            return std::nullopt;
        }
        next = end + 1;
        return text_.substr(open, end - open - 1);
    }

    // Takes a field opened by `open` (searched from `next`) and closed by `close`.
    // A missing opening delimiter lets the field start at the beginning of the line.
    std::optional<std::string_view> takeField(char open, char close, std::size_t& next) const {
        return fieldAfter(find(open, next), close, next);
    }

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

bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}

// "07" gives "VRAL07"; any other length gives "VRAX" and the last two characters. Characters
// are counted as the name is shown: "é7" in UTF-8 is two characters, as it is in Windows-1252.
// They are kept in UTF-8, decoded by the whole field's encoding.
class NameRule {
  public:
    explicit NameRule(std::string_view field) {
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
            auto row = takeRecord(gameLine, RecordLine(lines_.text(**date), (*date)->number));
            if (!row) {
                return Failure(std::move(row.error()));
            }
            table.appendRecord(std::move(*row));
            if (table.gameCount() == 1 && inputSize_) {
                const std::uint64_t recordBytes = (*date)->offset + (*date)->length + 1;
                table.reserveRecords(static_cast<int>(std::min<std::uintmax_t>(
                    *inputSize_ / recordBytes + 1, GameTable::kMaxRecords)));
            }
        }
        if (table.gameCount() == 0) {
            return Failure(GameDataError{fileName_ + ": the file holds no game record"});
        }
        return table;
    }

  private:
    std::expected<GameRow, GameDataError> takeRecord(const RecordLine& game,
                                                     const RecordLine& date) const {
        std::size_t next = 1;
        const auto name = game.takeField('"', '"', next);
        if (!name) {
            return lacksClosing(game, "the name", "double quote");
        }
        const auto maxScore = takeNumber(game, "the maximum score", next);
        if (!maxScore) {
            return Failure(maxScore.error());
        }
        const auto yearPoints = takeNumber(game, "the year-points figure", next);
        if (!yearPoints) {
            return Failure(yearPoints.error());
        }

        std::array<GameRow::TextPieces, GameRow::kTexts> texts;
        static constexpr std::array<const char*, 4> kTextNames{"the first text", "the second text",
                                                               "the third text", "the fourth text"};
        // A text without its opening quote runs from the start of the line, which usually
        // makes a later text fail: the one to name then is the first that had no quote.
        std::optional<std::size_t> firstUnopened;
        for (std::size_t i = 0; i < kTextNames.size(); ++i) {
            const std::size_t open = game.find('"', next);
            if (!firstUnopened && open == 0) {
                firstUnopened = i;
            }
            const auto text = game.fieldAfter(open, '"', next);
            if (!text) {
                if (firstUnopened) {
                    return fail(game, std::string(kTextNames[*firstUnopened]) + " is missing; " +
                                          game.describe());
                }
                return lacksClosing(game, kTextNames[i], "double quote");
            }
            texts[i] = {*text, {}};
        }

        static constexpr std::array<const char*, 6> kYearNames{
            "the conquest year",   "the cultural 20K year", "the cultural 100K year",
            "the diplomatic year", "the domination year",   "the space-race year"};
        // The first year opens at "["; each later one opens at the comma that closed the one
        // before it, and the last one closes at "]". The file gives years of the era only:
        // " 1450 " becomes "1450 AD".
        next = 1;
        std::size_t open = date.find('[', next);
        for (std::size_t i = 0; i < kYearNames.size(); ++i) {
            const bool last = i + 1 == kYearNames.size();
            const auto year = date.fieldAfter(open, last ? ']' : ',', next);
            if (!year) {
                return lacksClosing(date, kYearNames[i], last ? "\"]\"" : "comma");
            }
            texts[4 + i] = {trimmed(*year, isSpace), " AD"};
            open = next - 1;
        }
        return GameRow(NameRule(*name).view(), *maxScore, *yearPoints, texts);
    }

    // The number field opened by ":" and closed by ",".
    std::expected<int16_t, GameDataError> takeNumber(const RecordLine& line, std::string_view field,
                                                     std::size_t& next) const {
        const auto text = line.takeField(':', ',', next);
        if (!text) {
            return lacksClosing(line, field, "comma");
        }
        const auto value = parseInt16(trimmed(*text, isSpaceOrTab));
        if (!value) {
            return fail(line, std::string(field) + " \"" + messageText(*text, kExcerptLength) +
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
