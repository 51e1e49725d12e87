/*
 * Works out a computed field's type by scanning its expression from left to right without building
 * a syntax tree. Literals, known columns and known function calls each add an operand, while some
 * operators only mark the expression as arithmetic. Run must come before Result, which decides
 * from the collected operands and that mark. Precedence and grouping parentheses play no part in
 * the answer.
 */
#include "platform/qxrse/compute_type.h"

#include <cctype>
#include <cstdlib>
#include <optional>
#include <vector>

#include "platform/qxrse/rowsheet_syntax.h"

namespace qxrse {

namespace {

constexpr std::string_view kText = "char";
constexpr std::string_view kNumber = "number";
// Stands in as the length of an operand whose type states none, so that a joined text still gets a
// length.
constexpr size_t kUnknownLength = 255;

struct FunctionType {
    std::string_view name;
    std::string_view type;
};
// A call is typed by its function's name alone; its arguments are never looked at.
constexpr FunctionType kFunctionTypes[] = {
    {"string", kText},    {"upper", kText},      {"lower", kText},     {"trim", kText},      {"lefttrim", kText},
    {"righttrim", kText}, {"left", kText},       {"right", kText},     {"mid", kText},       {"fill", kText},
    {"space", kText},     {"replace", kText},    {"today", "date"},    {"date", "date"},     {"now", "time"},
    {"time", "time"},     {"datetime", "datetime"}, {"len", "long"},   {"pos", "long"},      {"long", "long"},
    {"integer", "long"},  {"year", "long"},      {"month", "long"},    {"day", "long"},      {"hour", "long"},
    {"minute", "long"},   {"second", "long"},    {"count", "long"},    {"abs", kNumber},     {"round", kNumber},
    {"truncate", kNumber}, {"number", kNumber},  {"sum", kNumber},     {"avg", kNumber},     {"max", kNumber},
    {"min", kNumber},     {"mod", kNumber},      {"sqrt", kNumber},    {"dec", "decimal"},   {"real", "real"},
};

// A typed operand: its type word and, for text, its length.
struct Operand {
    std::string type;
    size_t length = 0;
};

class Scanner {
public:
    Scanner(const RowsheetObject& object, std::string_view text) : object_(object), text_(text) {}

    void Run() {
        while (SkipBlanks()) {
            const char c = text_[at_];
            // A dot starts a number only when a digit follows, as in ".5"; any other dot goes to
            // Operator, where it has no effect.
            if (c == '\'' || c == '"') Literal();
            else if (std::isdigit(static_cast<unsigned char>(c)) || (c == '.' && IsDigitAt(at_ + 1))) Number();
            else if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') Name();
            else Operator(c);
        }
    }

    std::string Result() const {
        // Tested before the arithmetic mark, so an expression of unknown names stays "?" even with
        // a "*" between them.
        if (operands_.empty()) return "?";
        // The mark outranks the operands: one "-" outside a call's arguments makes the result a
        // number, even next to a text.
        if (arithmetic_) return std::string(kNumber);
        // A lone operand keeps its own type word, so a date column gives "date".
        if (operands_.size() == 1) return operands_.front().type;
        size_t length = 0;
        bool text = false;
        for (const Operand& operand : operands_) {
            text = text || operand.type.starts_with(kText);
            // Lengths add up: 'ab' joined with a char(10) column gives "char(12)", and joined with
            // a long column "char(257)", since that one counts as 255.
            length += operand.length;
        }
        return text ? std::string(kText) + "(" + std::to_string(length) + ")" : std::string(kNumber);
    }

private:
    bool SkipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
        return at_ < text_.size();
    }
    bool IsDigitAt(size_t place) const {
        return place < text_.size() && std::isdigit(static_cast<unsigned char>(text_[place]));
    }

    void Literal() {
        const size_t length = SkipQuoted();
        operands_.push_back({std::string(kText) + "(" + std::to_string(length) + ")", length});
    }

    // Past a quoted text from its opening quote, a tilde taking the next character as it is;
    // the text's length.
    size_t SkipQuoted() {
        const char quote = text_[at_++];
        size_t length = 0;
        while (at_ < text_.size() && text_[at_] != quote) {
            // The tilde itself is not counted, and the character after it cannot close the text:
            // 'it~'s' has length 4.
            if (text_[at_] == '~' && at_ + 1 < text_.size()) ++at_;
            ++at_;
            ++length;
        }
        // Without a closing quote this leaves at_ one past the text's size, so tests of at_ must
        // use < and not !=.
        ++at_;
        return length;
    }

    void Number() {
        while (at_ < text_.size() && (IsDigitAt(at_) || text_[at_] == '.')) ++at_;
        operands_.push_back({std::string(kNumber), kUnknownLength});
    }

    void Name() {
        const size_t start = at_;
        while (at_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[at_])) || text_[at_] == '_')) ++at_;
        const std::string_view name = text_.substr(start, at_ - start);
        // Blanks may stand between the name and its parenthesis, so "sum (x)" is a call too.
        if (SkipBlanks() && text_[at_] == '(') {
            // Skipping the arguments keeps their operators out of the mark: len(a - b) stays
            // "long".
            SkipArguments();
            if (std::optional<std::string_view> type = FunctionResult(name)) operands_.push_back(TypedOperand(std::string(*type)));
            return;
        }
        if (std::optional<std::string> type = ColumnType(name)) operands_.push_back(TypedOperand(*type));
    }

    void Operator(char c) {
        ++at_;
        // "+" does not set the mark because it also joins texts; Result tells the two uses apart
        // by the operands.
        arithmetic_ = arithmetic_ || c == '-' || c == '*' || c == '/' || c == '^';
    }

    // From the opening parenthesis past its closing one, quoted texts skipped whole.
    void SkipArguments() {
        int depth = 0;
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '\'' || c == '"') {
                SkipQuoted();
                continue;
            }
            ++at_;
            // For left(trim(a), 3) the depth runs 1, 2, 1, 0, and the scan goes on after the last
            // parenthesis.
            if (c == '(') ++depth;
            else if (c == ')' && --depth == 0) return;
        }
    }

    static std::optional<std::string_view> FunctionResult(std::string_view name) {
        for (const FunctionType& function : kFunctionTypes)
            if (SameName(function.name, name)) return function.type;
        return std::nullopt;
    }

    std::optional<std::string> ColumnType(std::string_view name) const {
        for (const Attributes& column : object_.columns) {
            if (column.Has("name") && column.Has("type") && SameName(column.TextOf("name"), name))
                return std::string(column.TextOf("type"));
        }
        return std::nullopt;
    }

    // The length of a "char(N)" type is N; other types have none of their own.
    static Operand TypedOperand(std::string type) {
        // "char(20)" gives 20; a plain "char" keeps 255, and so does "decimal(2)", whose number is
        // no text length.
        size_t length = kUnknownLength;
        if (const size_t open = type.find('('); open != std::string::npos && type.starts_with(kText))
            length = std::strtoul(type.c_str() + open + 1, nullptr, 10);
        return {std::move(type), length};
    }

    // The object and the text are referred to, not copied, so both must outlive the scanner.
    const RowsheetObject& object_;
    std::string_view text_;
    size_t at_ = 0;
    std::vector<Operand> operands_;
    bool arithmetic_ = false;
};

}  // namespace

std::string ComputedType(const RowsheetObject& object, std::string_view expression) {
    Scanner scanner(object, expression);
    scanner.Run();
    return scanner.Result();
}

}  // namespace qxrse
