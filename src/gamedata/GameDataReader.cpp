#include "gamedata/GameDataReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include "estimate/NumberText.h"
#include "gamedata/TextEncoding.h"

namespace ombrel {

namespace {

constexpr std::size_t kExcerptLength = 60;

// One line of the file and its 1-based number, with the field-taking rules of the format.
// Positions are counted from 1; 0 stands for "not found".
class RecordLine {
  public:
    RecordLine(std::string_view text, int number) : text_(text), number_(number) {}

    int number() const { return number_; }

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

    std::string describe() const {
        if (text_.empty()) {
            return "the line is blank";
        }
        std::string excerpt(text_.substr(0, kExcerptLength));
        if (text_.size() > kExcerptLength) {
            excerpt += "...";
        }
        return "the line reads: " + displayText(excerpt);
    }

  private:
    std::string_view text_;
    int number_;
};

class Parser {
  public:
    Parser(std::istream& in, std::string_view fileName) : in_(in), fileName_(fileName) {}

    std::expected<GameTable, GameDataError> parse() {
        GameTable table;
        table.reset();
        int records = 0;
        std::string gameText;
        std::string dateText;
        while (readLine(gameText)) {
            const RecordLine gameLine(gameText, lineNumber_);
            if (!readLine(dateText)) {
                if (error_) {
                    return std::unexpected(*error_);
                }
                return fail(gameLine.number(),
                            "the file ends after this game line; its date line is missing");
            }
            const RecordLine dateLine(dateText, lineNumber_);
            if (!table.canStoreRecord(records)) {
                return fail(gameLine.number(),
                            "the file holds more records than the game table can count (at "
                            "most " +
                                std::to_string(records) + ")");
            }
            GameRow row;
            if (!takeGameFields(gameLine, row) || !takeDateFields(dateLine, row)) {
                return std::unexpected(*error_);
            }
            table.storeRecord(records, std::move(row));
            ++records;
        }
        if (error_) {
            return std::unexpected(*error_);
        }
        if (records == 0) {
            return std::unexpected(
                GameDataError{std::string(fileName_) + ": the file holds no game record"});
        }
        return table;
    }

  private:
    // Reads the next line without its line end (LF, or CR LF). False at the end of the file,
    // or on an error, which is then recorded.
    bool readLine(std::string& line) {
        if (!std::getline(in_, line)) {
            if (in_.bad()) {
                error_ = GameDataError{std::string(fileName_) + ": the file could not be read"};
            }
            return false;
        }
        ++lineNumber_;
        if (line.ends_with('\r')) {
            line.pop_back();
        }
        if (line.size() > static_cast<std::size_t>(kMaxLineLength)) {
            error_ = makeError(lineNumber_, "the line is " + std::to_string(line.size()) +
                                                " characters long; a line may have at most " +
                                                std::to_string(kMaxLineLength));
            return false;
        }
        return true;
    }

    bool takeGameFields(const RecordLine& line, GameRow& row) {
        std::size_t next = 1;
        const auto name = take(line, '"', '"', next, "the name", "double quote");
        if (!name) {
            return false;
        }
        row.GameName = gameNameOf(*name);
        const auto maxScore = take(line, ':', ',', next, "the maximum score", "comma");
        if (!maxScore || !toWholeNumber(line, "the maximum score", *maxScore, row.GameMaxScore)) {
            return false;
        }
        const auto yearPoints = take(line, ':', ',', next, "the year-points figure", "comma");
        if (!yearPoints ||
            !toWholeNumber(line, "the year-points figure", *yearPoints, row.GameYearPoints)) {
            return false;
        }
        std::string* texts[] = {&row.GameText4, &row.GameText5, &row.GameText6, &row.GameText7};
        const char* names[] = {"the first text", "the second text", "the third text",
                               "the fourth text"};
        for (int i = 0; i < 4; ++i) {
            const auto text = take(line, '"', '"', next, names[i], "double quote");
            if (!text) {
                return false;
            }
            *texts[i] = std::string(*text);
        }
        return true;
    }

    bool takeDateFields(const RecordLine& line, GameRow& row) {
        std::string* dates[] = {&row.GameConquestDate,   &row.Game20KDate,
                                &row.Game100KDate,       &row.GameDiplomaticDate,
                                &row.GameDominationDate, &row.GameSpaceDate};
        const char* names[] = {"the conquest year",      "the cultural 20K year",
                               "the cultural 100K year", "the diplomatic year",
                               "the domination year",    "the space-race year"};
        std::size_t next = 1;
        // The first year opens at "["; each later one opens at the comma that closed the one
        // before it, and the last one closes at "]".
        std::size_t open = line.find('[', next);
        for (int i = 0; i < 6; ++i) {
            const bool last = i == 5;
            const auto year = line.fieldAfter(open, last ? ']' : ',', next);
            if (!year) {
                fail(line.number(), std::string(names[i]) + " lacks its closing " +
                                        (last ? "\"]\"" : "comma") + "; " + line.describe());
                return false;
            }
            *dates[i] = dateTextOfYearField(*year);
            open = next - 1;
        }
        return true;
    }

    std::optional<std::string_view> take(const RecordLine& line, char open, char close,
                                         std::size_t& next, std::string_view field,
                                         std::string_view closeName) {
        auto value = line.takeField(open, close, next);
        if (!value) {
            fail(line.number(), std::string(field) + " lacks its closing " +
                                    std::string(closeName) + "; " + line.describe());
        }
        return value;
    }

    bool toWholeNumber(const RecordLine& line, std::string_view field, std::string_view text,
                       int16_t& out) {
        const auto value = parseInt16(trimmed(text));
        if (!value) {
            std::string shown = displayText(text.substr(0, kExcerptLength));
            fail(line.number(), std::string(field) + " \"" + shown +
                                    "\" is not a whole number from -32768 to 32767");
            return false;
        }
        out = *value;
        return true;
    }

    static std::string_view trimmed(std::string_view text) {
        const std::size_t first = text.find_first_not_of(" \t");
        if (first == std::string_view::npos) {
            return {};
        }
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

    // "07" gives "VRAL07"; any other length gives "VRAX" and the last two characters.
    static std::string gameNameOf(std::string_view field) {
        if (field.size() == 2) {
            return "VRAL" + std::string(field);
        }
        return "VRAX" + std::string(field.size() < 2 ? field : field.substr(field.size() - 2));
    }

    // The file gives years of the era only: " 1450 " becomes "1450 AD".
    static std::string dateTextOfYearField(std::string_view field) {
        const std::size_t first = field.find_first_not_of(' ');
        if (first == std::string_view::npos) {
            return " AD";
        }
        return std::string(field.substr(first, field.find_last_not_of(' ') - first + 1)) + " AD";
    }

    GameDataError makeError(int line, const std::string& what) const {
        return GameDataError{std::string(fileName_) + ", line " + std::to_string(line) + ": " +
                             what};
    }

    std::unexpected<GameDataError> fail(int line, const std::string& what) {
        error_ = makeError(line, what);
        return std::unexpected(*error_);
    }

    std::istream& in_;
    std::string_view fileName_;
    int lineNumber_ = 0;
    std::optional<GameDataError> error_;
};

}  // namespace

std::expected<GameTable, GameDataError> parseGameData(std::istream& in, std::string_view fileName) {
    return Parser(in, fileName).parse();
}

std::expected<GameTable, GameDataError> readGameDataFile(const std::filesystem::path& path) {
    const std::string name = path.string();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        return std::unexpected(GameDataError{name + ": cannot open the file: it is a folder"});
    }
    errno = 0;
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        const int reason = errno;
        return std::unexpected(GameDataError{name + ": cannot open the file: " +
                                             (reason != 0 ? std::generic_category().message(reason)
                                                          : std::string("unknown reason"))});
    }
    return parseGameData(in, name);
}

}  // namespace ombrel
