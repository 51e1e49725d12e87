#include "platform/qxcmp/source_parser.h"

#include "platform/qxvm/folded_name.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <iterator>
#include <span>

namespace qxcmp {

namespace {

// ---- Lines ---------------------------------------------------------------------------------

// The lines of a text, side by side in it: a line with its line end goes up to the next one.
// Each is kept as where it begins and its size in the text (of fewer than 2^32 bytes), half the
// room of a view, as a large text has many.
struct Lines {
    struct Span {
        uint32_t at;
        uint32_t size;  // without the line end
    };
    std::string_view text;
    std::vector<Span> spans;
    int first = 0;  // the number of the first line
    size_t size() const { return spans.size(); }
    bool empty() const { return spans.empty(); }
    std::string_view operator[](size_t line) const { return {text.data() + spans[line].at, spans[line].size}; }
    int Number(size_t line) const { return first + int(line); }
};

// A text is read only while its offsets and sizes fit in a TextRef.
bool TooLong(std::string_view text, int firstLine, SourceFault& fault) {
    if (text.size() < TextRef::kKept) return false;
    fault = {firstLine, "The text is too long."};
    return true;
}

// The bit of each line feed among the 64 bytes at `at`, the first byte's lowest.
uint64_t FeedBits(const char* at) {
    uint64_t bits = 0;
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi8('\n');
    for (int part = 0; part < 4; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16 * part));
        bits |= uint64_t(uint32_t(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, feed)))) << (16 * part);
    }
#else  // a processor without SSE2 compares byte by byte
    for (int i = 0; i < 64; ++i) bits |= uint64_t(at[i] == '\n') << i;
#endif
    return bits;
}

// The line feeds are found 64 bytes at a time (a search from each line's start would cost a call
// a line).
Lines SplitLines(std::string_view text, int firstLine) {
    Lines split{text, {}, firstLine};
    std::vector<Lines::Span>& lines = split.spans;
    lines.reserve(text.size() / 20 + 1);  // lines are some twenty-four bytes long
    const char* const first = text.data();
    const size_t size = text.size();
    uint32_t start = 0;  // of the line being read
    auto endLine = [&](size_t end) __attribute__((always_inline)) {  // at a line feed, or the text's end
        const uint32_t contentEnd = uint32_t(end) > start && first[end - 1] == '\r' ? uint32_t(end - 1) : uint32_t(end);
        lines.push_back({start, contentEnd - start});
        start = uint32_t(end + 1);
    };
    auto endLines = [&](size_t chunk, uint64_t feeds) __attribute__((always_inline)) {
        for (; feeds != 0; feeds &= feeds - 1) endLine(chunk + size_t(std::countr_zero(feeds)));
    };
    size_t chunk = 0;
    for (; chunk + 64 <= size; chunk += 64) endLines(chunk, FeedBits(first + chunk));
    if (chunk < size) {  // the last bytes, looked at in a copy that NULs fill up
        char last[64] = {};
        std::memcpy(last, first + chunk, size - chunk);
        endLines(chunk, FeedBits(last));
    }
    if (start < size) endLine(size);  // a last line without a line end
    return split;
}

// The character classes of the "C" locale, which the process never leaves: the parser runs
// over every byte of a saved text, so they are answered from one table, not through the C
// library.
// A word starts with a letter, '_', '$', '#', '%' or a byte of 0x80 and above, and goes on
// with those, digits and '-'.
// A mark is a token of one byte whatever follows it: the bytes of no other class but '/', '.'
// and the quotes, which may begin something longer.
// The quotes and ';' are also marked as what a statement read without its tokens may not hold.
enum : uint8_t { kSpace = 1, kAlpha = 2, kDigit = 4, kWordStart = 8, kInWord = 16, kMark = 32, kNotPlain = 64 };

constexpr auto kCharClasses = [] {
    std::array<uint8_t, 256> classes{};
    for (char c : {' ', '\t', '\n', '\v', '\f', '\r'}) classes[uint8_t(c)] = kSpace;
    for (int c = 'a'; c <= 'z'; ++c) classes[c] = classes[c - 'a' + 'A'] = kAlpha | kWordStart | kInWord;
    for (int c = 0x80; c <= 0xFF; ++c) classes[c] = kWordStart | kInWord;
    for (char c : {'_', '$', '#', '%'}) classes[uint8_t(c)] = kWordStart | kInWord;
    for (int c = '0'; c <= '9'; ++c) classes[c] = kDigit | kInWord;
    classes[uint8_t('-')] = kInWord;
    for (int c = 0; c < 0x80; ++c)
        if ((classes[c] & ~kInWord) == 0 && c != '/' && c != '.' && c != '"' && c != '\'') classes[c] |= kMark;
    for (char c : {'"', '\'', ';'}) classes[uint8_t(c)] |= kNotPlain;
    return classes;
}();

bool IsSpace(uint8_t c) { return (kCharClasses[c] & kSpace) != 0; }
bool IsDigit(uint8_t c) { return (kCharClasses[c] & kDigit) != 0; }
bool IsAlnum(uint8_t c) { return (kCharClasses[c] & (kAlpha | kDigit)) != 0; }

bool IsBlank(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return IsSpace(uint8_t(c)); });
}

bool Same(std::string_view a, std::string_view b) { return qxvm::SameFoldedName(a, b); }

// ---- Tokens --------------------------------------------------------------------------------

// A token's text is a view of the line it was read from: the caller keeps the line while it
// reads the tokens.
struct Token {
    char kind;  // 'w' word, 's' string, 'n' number, 'p' punctuation
    std::string_view text;  // a string's text still escaped, without its quotes
};

[[gnu::always_inline]] inline bool InWord(uint8_t c) { return (kCharClasses[c] & kInWord) != 0; }

// Where the lexer's tokens end. Each is given a view of a std::string (the source's text, a kept
// or joined line) that goes on after the line with a line end, a ';' or the string's closing
// NUL: a word or a number stops at that byte without a bound check.

// A word whose first byte is before walk: four bytes a step, each read only after the one
// before it was a word byte (so never past the byte that ends the word).
[[gnu::always_inline]] inline const char* WordEnd(const char* walk) {
    for (;; walk += 4) {
        if (!InWord(uint8_t(walk[0]))) return walk;
        if (!InWord(uint8_t(walk[1]))) return walk + 1;
        if (!InWord(uint8_t(walk[2]))) return walk + 2;
        if (!InWord(uint8_t(walk[3]))) return walk + 3;
    }
}

// A number from its first byte, a digit or a '.'.
[[gnu::always_inline]] inline const char* NumberEnd(const char* walk) {
    for (;; ++walk) {
        const auto d = uint8_t(*walk);
        if (IsAlnum(d) || d == '.') continue;
        if ((d == '+' || d == '-') && (walk[-1] == 'e' || walk[-1] == 'E')) continue;  // an exponent's sign
        return walk;
    }
}

// The quote that closes the string opened at open, or end when none does before it.
[[gnu::always_inline]] inline const char* StringEnd(const char* open, const char* end) {
    const char* walk = open + 1;
    for (; walk < end && *walk != *open; ++walk)
        if (*walk == '~' && walk + 1 < end) ++walk;  // the escaped character stays
    return walk < end ? walk : end;
}

// The word is the keyword, an ASCII word, in any case: a byte matches a letter of it when it
// equals the letter with the case bit set (no other byte does). Asked for many keywords on every
// line: inlined, most answers are the length check.
[[gnu::always_inline]] inline bool IsKeyword(std::string_view word, std::string_view keyword) {
    if (word.size() != keyword.size()) return false;
    if (keyword.size() - 1 < 8) {  // the bytes at once, with their case bits set
        uint64_t bytes = 0, key = 0;
        std::memcpy(&bytes, word.data(), keyword.size());
        std::memcpy(&key, keyword.data(), keyword.size());
        const uint64_t caseBits = 0x2020202020202020ull >> (8 * (8 - keyword.size()));
        return (bytes | caseBits) == (key | caseBits);
    }
    for (size_t i = 0; i < keyword.size(); ++i)
        if ((uint8_t(word[i]) | 0x20) != (uint8_t(keyword[i]) | 0x20)) return false;
    return true;
}

struct Lexed {
    std::span<const Token> tokens;  // of the line read last, in buffer; as far as it got on a fault
    std::string fault;  // empty when the line was read
    bool semicolons = false;  // a ';' is among the tokens: the line may hold several statements
    std::vector<Token> buffer;
};

// Reads the line into out, whose buffers are used again from one line to the next. Words come
// first: most of a text is words, and no other token starts with a byte a word starts with. The
// byte after the line is never ' ': the one blank looked for after a token is read without a
// bound check.
void Lex(std::string_view line, Lexed& out) {
    out.fault.clear();
    // The tokens are written through a local cursor (a store through the vector would have its
    // end read again after each byte written).
    std::vector<Token>& buffer = out.buffer;
    if (buffer.empty()) buffer.resize(16);
    Token* next = buffer.data();
    Token* limit = next + buffer.size();
    auto push = [&](Token token) {
        if (next == limit) {
            const size_t used = buffer.size();
            buffer.resize(used * 2);
            next = buffer.data() + used;
            limit = buffer.data() + buffer.size();
        }
        *next++ = token;
    };
    const char* at = line.data();
    const char* const end = at + line.size();
    auto from = [](const char* first, const char* last) { return std::string_view(first, size_t(last - first)); };
    bool semicolons = false;
    auto mark = [&](uint8_t c) {
        semicolons = semicolons || c == ';';
        push({'p', from(at, at + 1)});
        at += 1 + (at[1] == ' ');
    };
    while (at < end) {
        const auto c = uint8_t(*at);
        const uint8_t classes = kCharClasses[c];
        if (classes & kWordStart) {
            const char* const walk = WordEnd(at + 1);
            push({'w', from(at, walk)});
            at = walk + (*walk == ' ');  // the blank that mostly follows, without a turn of the loop
        } else if (classes & kMark) {
            mark(c);
        } else if (classes & kSpace) {
            ++at;
        } else if (c == '/' && at + 1 < end && at[1] == '/') {
            break;
        } else if (c == '"' || c == '\'') {
            const char* const walk = StringEnd(at, end);
            if (walk == end) {
                out.fault = "The string is not closed.";
                break;
            }
            push({'s', from(at + 1, walk)});
            at = walk + 1;
        } else if ((classes & kDigit) || (c == '.' && at + 1 < end && IsDigit(uint8_t(at[1])))) {
            const char* const walk = NumberEnd(at);
            push({'n', from(at, walk)});
            at = walk;
        } else {
            mark(c);
        }
    }
    out.semicolons = semicolons;
    out.tokens = std::span<const Token>(buffer.data(), next);
}

Lexed Lex(std::string_view line) {
    Lexed out;
    Lex(line, out);
    return out;
}

// A cursor over one line's tokens with the parser's small questions; the tokens stay the
// caller's, and the texts they view live in the source's store, where texts put together from
// them are kept too.
class Tokens {
public:
    Tokens(std::span<const Token> tokens, ObjectSource& source) : tokens_(tokens), source_(source) {}
    bool AtEnd() const { return at_ >= tokens_.size(); }
    const Token* Peek(size_t ahead = 0) const {
        return at_ + ahead < tokens_.size() ? &tokens_[at_ + ahead] : nullptr;
    }
    [[gnu::always_inline]] bool IsWord(std::string_view keyword, size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t != nullptr && t->kind == 'w' && IsKeyword(t->text, keyword);
    }
    bool IsPunct(char p, size_t ahead = 0) const {
        const Token* t = Peek(ahead);
        return t != nullptr && t->kind == 'p' && t->text[0] == p;
    }
    [[gnu::always_inline]] bool TakeWord(std::string_view keyword) { return IsWord(keyword) ? (++at_, true) : false; }
    bool TakePunct(char p) { return IsPunct(p) ? (++at_, true) : false; }
    bool TakeName(std::string_view& name) {
        const Token* t = Peek();
        if (t == nullptr || t->kind != 'w') return false;
        name = t->text;
        ++at_;
        return true;
    }
    bool TakeName(std::string& name) {
        std::string_view taken;
        if (!TakeName(taken)) return false;
        name = taken;
        return true;
    }
    const Token* Take() { return AtEnd() ? nullptr : &tokens_[at_++]; }
    size_t Position() const { return at_; }
    void Reset(size_t position) { at_ = position; }
    std::string_view Keep(std::string text) { return source_.store.Keep(std::move(text)); }
    SourceStore& Store() const { return source_.store; }
    ObjectSource& Source() const { return source_; }
    // Two views of one stored text side by side as one view; else the two put together, kept.
    std::string_view Join(std::string_view first, std::string_view second) {
        if (first.data() + first.size() == second.data()) return {first.data(), first.size() + second.size()};
        return Keep(std::string(first).append(second));
    }

private:
    std::span<const Token> tokens_;
    ObjectSource& source_;
    size_t at_ = 0;
};

// ---- Values and declarations ---------------------------------------------------------------

// A property line as read, its texts views: kept in the source as a PropertyLine.
struct PropertyRead {
    int line = 0;
    bool array = false;
    bool hasValue = false;
    char kind = 0;
    std::string_view typeName;
    std::string_view name;
    std::string_view value;
    std::string_view bounds;
};

// Adds to a block's entries in one of the source's flat lists; a block's entries follow each other,
// as the blocks are read one after the other.
template <class T>
[[gnu::always_inline]] inline void Append(std::vector<T>& list, ListRange& range, T entry) {
    if (range.count++ == 0) range.first = uint32_t(list.size());
    list.push_back(std::move(entry));
}

[[gnu::always_inline]] inline PropertyLine Stored(ObjectSource& source, const PropertyRead& read) {
    return {read.line,
            read.array,
            read.hasValue,
            read.kind,
            source.Ref(read.typeName),
            source.Ref(read.name),
            source.Ref(read.value),
            source.Ref(read.bounds)};
}

bool ParseValue(Tokens& tokens, PropertyRead& out, std::string& fault);

// A string token's text unescaped: the token's own view when it holds no escape.
std::string_view Unescaped(SourceStore& store, std::string_view raw) {
    return raw.find('~') == std::string_view::npos ? raw : store.Keep(UnescapeTilde(raw));
}

bool ParseQuotedCall(Tokens& tokens, const char* function, std::string_view& text) {
    if (!tokens.TakeWord(function) || !tokens.TakePunct('(')) return false;
    const Token* value = tokens.Take();
    if (value == nullptr || value->kind != 's' || !tokens.TakePunct(')')) return false;
    text = Unescaped(tokens.Store(), value->text);
    return true;
}

bool ParseScalar(Tokens& tokens, std::string_view& text, char& kind) {
    const Token* t = tokens.Peek();
    if (t == nullptr) return false;
    if (t->kind == 's') {
        text = Unescaped(tokens.Store(), tokens.Take()->text);
        kind = 's';
        return true;
    }
    if (t->kind == 'n' || (tokens.IsPunct('-') && tokens.Peek(1) != nullptr && tokens.Peek(1)->kind == 'n')) {
        const Token* minus = tokens.IsPunct('-') ? tokens.Take() : nullptr;
        text = tokens.Take()->text;
        if (minus != nullptr) text = tokens.Join(minus->text, text);
        kind = 'n';
        return true;
    }
    if (t->kind != 'w') return false;
    if (tokens.IsWord("true") || tokens.IsWord("false")) {
        const std::string_view written = tokens.Take()->text;
        const std::string_view value = IsKeyword(written, "true") ? "true" : "false";
        text = written == value ? written : value;  // the line's own bytes when written so
        kind = 'b';
        return true;
    }
    if (tokens.IsPunct('!', 1)) {
        std::string_view name = tokens.Take()->text;
        text = tokens.Join(name, tokens.Take()->text);
        kind = 'e';
        return true;
    }
    size_t start = tokens.Position();
    if (tokens.IsWord("DateTime") && tokens.IsPunct('(', 1)) {
        std::string_view date, time;
        tokens.Take();
        tokens.Take();
        if (ParseQuotedCall(tokens, "Date", date) && tokens.TakePunct(',') && ParseQuotedCall(tokens, "Time", time) &&
            tokens.TakePunct(')')) {
            text = tokens.Keep(std::string(date).append(" ").append(time));
            kind = 'T';
            return true;
        }
    } else if (ParseQuotedCall(tokens, "Date", text)) {
        kind = 'd';
        return true;
    } else if (tokens.Reset(start), ParseQuotedCall(tokens, "Time", text)) {
        kind = 't';
        return true;
    }
    tokens.Reset(start);
    return false;
}

bool ParseValue(Tokens& tokens, PropertyRead& out, std::string& fault) {
    out.hasValue = true;
    if (tokens.TakePunct('{')) {
        out.kind = 'a';
        std::string value = "{";
        for (bool first = true; !tokens.TakePunct('}'); first = false) {
            if (!first && !tokens.TakePunct(',')) {
                fault = "A ',' or '}' is expected in the array value.";
                return false;
            }
            std::string_view element;
            char kind = 0;
            if (!ParseScalar(tokens, element, kind)) {
                fault = "The array value has an element that is not a value.";
                return false;
            }
            if (!first) value.push_back(',');
            // A string element is kept escaped: the array's text is read as a literal.
            if (kind == 's') value.append("\"").append(qxvm::EscapeTilde(element)).append("\"");
            else value.append(element);
        }
        value.push_back('}');
        out.value = tokens.Keep(std::move(value));
    } else if (!ParseScalar(tokens, out.value, out.kind)) {
        fault = "A value is expected after '='.";
        return false;
    }
    if (!tokens.AtEnd()) {
        fault = "Unexpected text after the value.";
        return false;
    }
    return true;
}

// A type name with an optional "{n}" or "{n,m}" precision ("decimal{2}").
bool ParseTypeName(Tokens& tokens, std::string_view& name) {
    if (!tokens.TakeName(name)) return false;
    if (tokens.IsPunct('{') && tokens.Peek(1) != nullptr && tokens.Peek(1)->kind == 'n') {
        std::string precise(name);
        tokens.Take();
        precise.append("{").append(tokens.Take()->text);
        while (tokens.TakePunct(',')) {
            const Token* more = tokens.Take();
            if (more == nullptr || more->kind != 'n') return false;
            precise.append(",").append(more->text);
        }
        if (!tokens.TakePunct('}')) return false;
        precise.push_back('}');
        name = tokens.Keep(std::move(precise));
    }
    return true;
}

bool ParseTypeName(Tokens& tokens, std::string& name) {
    std::string_view read;
    if (!ParseTypeName(tokens, read)) return false;
    name = read;
    return true;
}

// "[]" or "[1 to 5, 2]" as written, without blanks around the brackets.
bool ParseBounds(Tokens& tokens, std::string& bounds) {
    if (!tokens.TakePunct('[')) return true;
    bounds = "[";
    for (const Token* t; (t = tokens.Take()) != nullptr;) {
        if (t->kind == 'p' && t->text == "]") {
            bounds += "]";
            return true;
        }
        if (bounds.size() > 1 && t->kind == 'w' && bounds.back() != ' ') bounds += ' ';
        bounds += t->text;
        if (t->kind == 'w') bounds += ' ';
    }
    return false;
}

bool ParseArguments(Tokens& tokens, std::vector<ArgumentDeclaration>& arguments, std::string& fault) {
    if (!tokens.TakePunct('(')) {
        fault = "A '(' is expected.";
        return false;
    }
    if (tokens.TakePunct(')')) return true;
    do {
        ArgumentDeclaration argument;
        if (tokens.TakeWord("ref")) argument.passKind = 1;
        else if (tokens.TakeWord("readonly")) argument.passKind = 3;
        if (!ParseTypeName(tokens, argument.typeName) || !tokens.TakeName(argument.name) ||
            !ParseBounds(tokens, argument.bounds)) {
            fault = "An argument is expected: a type and a name.";
            return false;
        }
        arguments.push_back(argument);
    } while (tokens.TakePunct(','));
    if (!tokens.TakePunct(')')) {
        fault = "A ',' or ')' is expected in the argument list.";
        return false;
    }
    return true;
}

bool ParseThrows(Tokens& tokens, std::vector<std::string>& throws, std::string& fault) {
    if (!tokens.TakeWord("throws")) return true;
    do {
        std::string name;
        if (!tokens.TakeName(name)) {
            fault = "A class name is expected after 'throws'.";
            return false;
        }
        throws.push_back(name);
    } while (tokens.TakePunct(','));
    return true;
}

// "event NAME ID", "event NAME ( … ) [throws …] [External]", "event type T NAME ( … ) …".
bool ParseEventDeclaration(Tokens& tokens, EventDeclaration& event, std::string& fault) {
    tokens.TakeWord("event");
    if (tokens.IsWord("type") && tokens.Peek(2) != nullptr && !tokens.IsPunct('(', 1)) {
        tokens.TakeWord("type");
        if (!ParseTypeName(tokens, event.returnType)) {
            fault = "A return type is expected after 'event type'.";
            return false;
        }
    }
    if (!tokens.TakeName(event.name)) {
        fault = "An event name is expected.";
        return false;
    }
    if (event.returnType.empty() && tokens.Peek() != nullptr && tokens.Peek()->kind == 'w') {
        event.eventId = tokens.Take()->text;
    } else {
        if (!ParseArguments(tokens, event.arguments, fault) || !ParseThrows(tokens, event.throws, fault)) return false;
        event.external = tokens.TakeWord("external");
    }
    if (!tokens.AtEnd()) {
        fault = "Unexpected text after the event declaration.";
        return false;
    }
    return true;
}

// A line written plainly, words one blank apart: read word by word without lexing. The byte
// after the line is read, never one past it.
class PlainLine {
public:
    explicit PlainLine(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}
    [[gnu::always_inline]] bool Word(std::string_view& taken) {
        if (at_ == end_ || (kCharClasses[uint8_t(*at_)] & kWordStart) == 0) return false;
        const char* const last = WordEnd(at_ + 1);
        taken = std::string_view(at_, size_t(last - at_));
        at_ = last;
        return true;
    }
    // The next bytes are those of the text (of up to eight bytes), its letters in either case:
    // "type " reads as the keyword and the blank after it would, at one compare.
    template <size_t N>
    [[gnu::always_inline]] bool Literal(const char (&text)[N]) {
        constexpr size_t size = N - 1;
        static_assert(size >= 1 && size <= 8);
        if (size_t(end_ - at_) < size) return false;
        uint64_t bytes = 0, key = 0, caseBits = 0;
        std::memcpy(&bytes, at_, size);
        std::memcpy(&key, text, size);
        for (size_t i = 0; i < size; ++i)  // a case bit on the letters only
            if ((kCharClasses[uint8_t(text[i])] & kAlpha) != 0) caseBits |= uint64_t(0x20) << (8 * i);
        if ((bytes | caseBits) != (key | caseBits)) return false;
        at_ += size;
        return true;
    }
    bool Blank() { return *at_ == ' ' ? (++at_, true) : false; }
    bool Mark(char mark) { return at_ != end_ && *at_ == mark ? (++at_, true) : false; }
    bool AtEnd() const { return at_ == end_; }
    const char*& At() { return at_; }
    const char* End() const { return end_; }

private:
    const char* at_;
    const char* const end_;
};

// The most common lines of a block, "TYPE NAME = VALUE" with a number or a string and "TYPE
// NAME" (a member, or a declaration without a value), written as a saved text writes them (one
// blank between the parts, none around them), read without lexing into what the lexed line
// gives; false, with nothing read, for any other line (those whose first word may end a block or
// begin an event among them).
[[gnu::always_inline]] inline bool ReadPlainBlockLine(std::string_view line, int number, ObjectSource& source, TypeBlock& block) {
    PlainLine read(line);
    std::string_view type, name, value;
    if (!read.Word(type) || !read.Blank() || !read.Word(name)) return false;
    // The line's parts are in the source's text when the line is (it is not a joined one).
    const uintptr_t text = reinterpret_cast<uintptr_t>(source.text.data());
    const bool inText = reinterpret_cast<uintptr_t>(line.data()) - text <= source.text.size();
    auto ref = [&](std::string_view part) __attribute__((always_inline)) {
        return inText ? TextRef{uint32_t(reinterpret_cast<uintptr_t>(part.data()) - text), uint32_t(part.size())} : source.Ref(part);
    };
    auto closing = [&] {
        // Those words begin with 'e', 't', 'o' or 'g' in either case; most types begin otherwise.
        const char first = char(type[0] | 0x20);
        if (first != 'e' && first != 't' && first != 'o' && first != 'g') return false;
        return IsKeyword(type, "end") || IsKeyword(type, "type") || IsKeyword(type, "on") || IsKeyword(type, "event") ||
               (IsKeyword(type, "global") && IsKeyword(name, "type"));
    };
    if (read.AtEnd()) {
        if (closing()) return false;
        if (Same(type, name)) Append(source.members, block.members, ref(name));
        else Append(source.properties, block.properties, {number, false, false, 0, ref(type), ref(name), {}, {}});
        return true;
    }
    const char*& at = read.At();
    const char* const end = read.End();
    if (end - at < 4 || std::memcmp(at, " = ", 3) != 0) return false;
    at += 3;
    const char kind = IsDigit(uint8_t(*at)) ? 'n' : *at == '"' || *at == '\'' ? 's' : 0;
    if (kind == 'n') {
        const char* const last = NumberEnd(at);
        value = std::string_view(at, size_t(last - at));
        at = last;
    } else if (kind == 's') {
        const char* const close = StringEnd(at, end);
        if (close == end) return false;
        value = std::string_view(at + 1, size_t(close - at - 1));
        at = close + 1;
    } else {
        return false;
    }
    if (at != end || closing()) return false;
    const std::string_view plain = kind == 's' ? Unescaped(source.store, value) : value;  // kept when unescaped
    Append(source.properties, block.properties,
           {number, false, true, kind, ref(type), ref(name), plain.data() == value.data() ? ref(plain) : source.Ref(plain), {}});
    return true;
}

// A block's header written plainly: "[global ]type NAME from ANCESTOR[ within PARENT]", words one
// blank apart and nothing around them; what ParseTypeHeader reads from it.
struct PlainHeader {
    bool global = false;
    std::string_view name, ancestor, within;
};

// False, with the header in any state, for any other line (a declaration section's among them).
bool ReadPlainHeader(std::string_view line, PlainHeader& header) {
    PlainLine read(line);
    header.global = read.Literal("global ");
    if (!read.Literal("type ") || !read.Word(header.name) || !read.Literal(" from ") || !read.Word(header.ancestor)) return false;
    if (!header.global && (IsKeyword(header.name, "variables") || IsKeyword(header.name, "prototypes"))) return false;
    header.within = {};
    if (read.AtEnd()) return true;
    return read.Literal(" within ") && read.Word(header.within) && read.AtEnd();
}

// A line of a type block other than an event declaration and "end type": its property or member
// is added to the source's lists of every block's.
bool ParseBlockLine(Tokens& tokens, int line, TypeBlock& block, std::string& fault) {
    ObjectSource& source = tokens.Source();
    PropertyRead property;
    property.line = line;
    auto value = [&] {
        if (!ParseValue(tokens, property, fault)) return false;
        Append(source.properties, block.properties, Stored(source, property));
        return true;
    };
    if (tokens.IsWord("this") && tokens.IsPunct('.', 1)) {
        tokens.Take();
        tokens.Take();
        if (!tokens.TakeName(property.name) || !tokens.TakePunct('=')) {
            fault = "'this.NAME = value' is expected.";
            return false;
        }
        return value();
    }
    std::string_view first;
    if (!ParseTypeName(tokens, first)) {
        fault = "A declaration, a property line or 'end type' is expected.";
        return false;
    }
    while (tokens.IsPunct('.')) {  // a typed line's prefix ("Category.DispAttr.")
        std::string_view dot = tokens.Take()->text;
        std::string_view part;
        if (!tokens.TakeName(part)) {
            fault = "A name is expected after '.'.";
            return false;
        }
        first = tokens.Join(tokens.Join(first, dot), part);
    }
    if (tokens.TakePunct('=')) {
        property.name = first;
        return value();
    }
    property.typeName = first;
    if (!tokens.TakeName(property.name)) {
        fault = std::string("A name is expected after the type ").append(property.typeName).append(".");
        return false;
    }
    if (tokens.IsPunct('[')) {
        std::string bounds;
        if (!ParseBounds(tokens, bounds)) {
            fault = "A ']' is expected.";
            return false;
        }
        property.array = true;
        if (bounds != "[]") property.bounds = tokens.Keep(std::move(bounds));
    }
    if (tokens.AtEnd()) {
        if (!property.array && Same(property.typeName, property.name)) Append(source.members, block.members, source.Ref(property.name));
        else Append(source.properties, block.properties, Stored(source, property));
        return true;
    }
    if (!tokens.TakePunct('=')) {
        fault = std::string("An '=' is expected after ").append(property.name).append(".");
        return false;
    }
    return value();
}

// "[global] type NAME from ANCESTOR[`CLASS] [within PARENT] [autoinstantiate] [descriptor "n" = "v"]…"
bool ParseTypeHeader(Tokens& tokens, TypeBlock& block, std::string& fault) {
    ObjectSource& source = tokens.Source();
    block.global = tokens.TakeWord("global");
    tokens.TakeWord("type");
    std::string_view name, ancestor, ancestorClass, within;
    if (!tokens.TakeName(name) || !tokens.TakeWord("from") || !tokens.TakeName(ancestor)) {
        fault = "'type NAME from ANCESTOR' is expected.";
        return false;
    }
    if (tokens.TakePunct('`') && !tokens.TakeName(ancestorClass)) {
        fault = "A class name is expected after '`'.";
        return false;
    }
    if (tokens.TakeWord("within") && !tokens.TakeName(within)) {
        fault = "A parent name is expected after 'within'.";
        return false;
    }
    block.name = source.Ref(name);
    block.ancestor = source.Ref(ancestor);
    block.ancestorClass = source.Ref(ancestorClass);
    block.within = source.Ref(within);
    block.autoinstantiate = tokens.TakeWord("autoinstantiate");
    while (tokens.TakeWord("descriptor")) {
        const Token* name = tokens.Take();
        bool equals = tokens.TakePunct('=');
        const Token* value = tokens.Take();
        if (name == nullptr || name->kind != 's' || !equals || value == nullptr || value->kind != 's') {
            fault = "'descriptor \"name\" = \"value\"' is expected.";
            return false;
        }
        Append(source.descriptors, block.descriptors, {UnescapeTilde(name->text), UnescapeTilde(value->text)});
    }
    if (!tokens.AtEnd()) {
        fault = "Unexpected text after the type header.";
        return false;
    }
    return true;
}

// ---- Block keyword balance -----------------------------------------------------------------

// What a statement's first words do to the open blocks.
struct BlockKeyword {
    std::string_view first;
    std::string_view second;  // empty: any
    char action;              // 'o' opens, 'c' closes, 'm' belongs inside
    const char* block;
};

constexpr BlockKeyword kBlockKeywords[] = {
    {"end", "if", 'c', "if"},       {"elseif", {}, 'm', "if"}, {"else", {}, 'm', "if"},
    {"for", {}, 'o', "for"},   {"next", {}, 'c', "for"},  {"do", {}, 'o', "do"},
    {"loop", {}, 'c', "do"},   {"choose", "case", 'o', "choose"}, {"end", "choose", 'c', "choose"},
    {"case", {}, 'm', "choose"}, {"try", {}, 'o', "try"}, {"catch", {}, 'm', "try"},
    {"finally", {}, 'm', "try"}, {"end", "try", 'c', "try"},
};

// The closing words of each block, for messages.
const char* Closer(const std::string& block) {
    static const std::pair<const char*, const char*> closers[] = {
        {"if", "end if"}, {"for", "next"}, {"do", "loop"}, {"choose", "end choose"}, {"try", "end try"}};
    for (const auto& [name, closer] : closers)
        if (block == name) return closer;
    return "";
}

// An "if" opens a block unless a statement follows its "then" on the same line.
bool OpensIf(std::span<const Token> tokens) {
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].kind == 'w' && Same(tokens[i].text, "then")) return i + 1 == tokens.size();
    return true;
}

struct OpenBlock {
    std::string name;
    int line;
};

// For each first letter, a bit for each length of the block keywords that begin with it: most
// statements begin with a word that cannot be one.
constexpr auto kBlockKeywordLengths = [] {
    std::array<uint32_t, 256> lengths{};
    for (const BlockKeyword& keyword : kBlockKeywords) lengths[uint8_t(keyword.first[0])] |= 1u << keyword.first.size();
    lengths[uint8_t('i')] |= 1u << 2;  // "if"
    return lengths;
}();

bool MayOpenOrCloseABlock(std::string_view first) {
    return first.size() < 32 && (kBlockKeywordLengths[uint8_t(qxvm::FoldedChar(first[0]))] & (1u << first.size())) != 0;
}

// A statement line whose first word opens, closes and belongs in no block and is not "this"
// (a script's "this.…" statements are read), holding no string (whose end the lexer checks) and
// no ';' (another statement after it): neither the balance nor a script needs its tokens.
bool NeedsNoTokens(std::string_view line) {
    size_t at = 0;
    while (at < line.size() && IsSpace(uint8_t(line[at]))) ++at;
    PlainLine read(line.substr(at));
    std::string_view first;
    if (!read.Word(first) || MayOpenOrCloseABlock(first) || IsKeyword(first, "this")) return false;
    for (const char* rest = read.At(); rest != read.End(); ++rest)
        if (kCharClasses[uint8_t(*rest)] & kNotPlain) return false;
    return true;
}

std::optional<SourceFault> CheckStatement(std::span<const Token> tokens, int line, std::vector<OpenBlock>& open) {
    if (tokens.empty() || tokens[0].kind != 'w') return std::nullopt;
    std::string_view first = tokens[0].text;
    if (!MayOpenOrCloseABlock(first)) return std::nullopt;
    std::string_view second = tokens.size() > 1 && tokens[1].kind == 'w' ? tokens[1].text : "";
    if (Same(first, "if")) {
        if (OpensIf(tokens)) open.push_back({"if", line});
        return std::nullopt;
    }
    for (const BlockKeyword& keyword : kBlockKeywords) {
        if (!Same(first, keyword.first) || (!keyword.second.empty() && !Same(second, keyword.second))) continue;
        if (keyword.action == 'o') {
            open.push_back({keyword.block, line});
            return std::nullopt;
        }
        std::string written(keyword.first);
        if (!keyword.second.empty()) written.append(" ").append(keyword.second);
        if (open.empty() || open.back().name != keyword.block) {
            std::string expected = open.empty() ? "" : std::string(" ('") + Closer(open.back().name) + "' is expected)";
            return SourceFault{line, "'" + written + "' without '" + keyword.block + "'" + expected + "."};
        }
        if (keyword.action == 'c') open.pop_back();
        return std::nullopt;
    }
    return std::nullopt;
}

// The statements of a script or body as logical lines: a line ending in '&' goes on on the next.
// The tokens view the lines, or a joined line kept in the store while one is given. A line that
// takenPlainly(line) takes is not lexed nor visited.
template <class TakenPlainly, class Visit>
std::optional<SourceFault> ForEachStatement(const Lines& lines, size_t from, size_t to, std::string_view firstText,
                                            SourceStore* store, TakenPlainly takenPlainly, Visit visit) {
    std::string joined;  // only for a line continued with '&'
    Lexed lexed;
    int startLine = 0;
    for (size_t i = from; i < to; ++i) {
        std::string_view text = i == from ? firstText : lines[i];
        if (joined.empty()) startLine = lines.Number(i);
        std::string_view trimmed = text;
        while (!trimmed.empty() && IsSpace(uint8_t(trimmed.back()))) trimmed.remove_suffix(1);
        if (!trimmed.empty() && trimmed.back() == '&' && i + 1 < to) {
            joined += trimmed.substr(0, trimmed.size() - 1);
            continue;
        }
        std::string_view whole = text;
        if (!joined.empty()) {
            joined += text;
            whole = store == nullptr ? std::string_view(joined) : store->Keep(joined);
        }
        if (!takenPlainly(whole)) {
            Lex(whole, lexed);
            if (!lexed.fault.empty()) return SourceFault{startLine, lexed.fault};
            if (auto fault = visit(lexed, startLine)) return fault;
        }
        joined.clear();
    }
    return std::nullopt;
}

// The balance of the block keywords over the statements; each logical line, once checked, is
// also given to read(tokens, line), so that a script's statements are read in the same pass, or
// to readPlainly(line), which may read it without its tokens (true when it did).
template <class Read, class ReadPlainly>
std::optional<SourceFault> CheckBalance(const Lines& lines, size_t from, size_t to, std::string_view firstText,
                                        SourceStore* store, Read read, ReadPlainly readPlainly) {
    std::vector<OpenBlock> open;
    auto takenPlainly = [&](std::string_view line) { return NeedsNoTokens(line) || readPlainly(line); };
    // A line may hold several statements separated by ';'.
    auto fault = ForEachStatement(lines, from, to, firstText, store, takenPlainly, [&](const Lexed& lexed, int line) -> std::optional<SourceFault> {
        const std::span<const Token> tokens = lexed.tokens;
        size_t start = 0;
        for (size_t i = lexed.semicolons ? 0 : tokens.size(); i <= tokens.size(); ++i) {  // without one: the line is one statement
            if (i < tokens.size() && !(tokens[i].kind == 'p' && tokens[i].text == ";")) continue;
            if (auto fault = CheckStatement(tokens.subspan(start, i - start), line, open)) return fault;
            start = i + 1;
        }
        read(tokens, line);
        return std::nullopt;
    });
    if (fault) return fault;
    if (!open.empty())
        return SourceFault{open.back().line, "'" + open.back().name + "' without '" + Closer(open.back().name) + "'."};
    return std::nullopt;
}

std::optional<SourceFault> CheckBalance(const Lines& lines, size_t from, size_t to, std::string_view firstText) {
    return CheckBalance(lines, from, to, firstText, nullptr, [](std::span<const Token>, int) {}, [](std::string_view) { return false; });
}

// ---- Units ---------------------------------------------------------------------------------

class Parser {
public:
    // Reads the source's own copy of the text.
    Parser(std::string text, int firstLine)
        : text_(source_.store.Keep(std::move(text))), lines_(SplitLines(text_, firstLine)) {
        source_.text = text_;
        source_.properties.reserve(lines_.size() / 2);  // some two lines in five of a saved text
        // A type block ends on its own "end type" line: its lists are sized once, not grown
        // while the block records of a large window (and a copy of them) are all live.
        size_t blocks = 0;
        for (size_t i = 0; i < lines_.size(); ++i) blocks += lines_[i].starts_with("end type");
        source_.blocks.reserve(blocks);
    }

    std::optional<ObjectSource> Run(SourceFault& fault) {
        size_t unitStart = 0;
        size_t i = 0;
        while (i < lines_.size()) {
            if (IsBlank(lines_[i])) {
                ++i;
                continue;
            }
            size_t next = i;
            if (!ParseUnit(i, next)) {
                fault = fault_;
                return std::nullopt;
            }
            const size_t end = next < lines_.size() ? Begin(next) : text_.size();
            source_.units.back().text = {uint32_t(Begin(unitStart)), uint32_t(end - Begin(unitStart))};
            unitStart = next;
            i = next;
        }
        if (!source_.units.empty() && unitStart < lines_.size()) {  // the blank lines after the last unit
            TextRef& last = source_.units.back().text;
            last.size = uint32_t(text_.size() - last.at);
        }
        return std::move(source_);
    }

private:
    bool Fail(int line, std::string text) {
        fault_ = {line, std::move(text)};
        return false;
    }

    void AddUnit(ObjectSource::Kind kind, size_t index) { source_.units.push_back({kind, uint32_t(index), {}}); }

    // Index of the first line from `from` whose words are the closing words; npos when none.
    size_t FindEnd(size_t from, const char* first, const char* second) {
        for (size_t i = from; i < lines_.size(); ++i) {
            // The first token starts at the first byte that is not blank: a line whose first
            // byte cannot begin the closing words is not read further.
            std::string_view text = lines_[i];
            auto start = std::find_if(text.begin(), text.end(), [](char c) { return !IsSpace(uint8_t(c)); });
            if (start == text.end() || qxvm::FoldedChar(*start) != qxvm::FoldedChar(first[0])) continue;
            Lex(text, lineLex_);
            const Lexed& lexed = lineLex_;
            if (lexed.tokens.size() == 2 && Same(lexed.tokens[0].text, first) && Same(lexed.tokens[1].text, second))
                return i;
        }
        return std::string::npos;
    }

    size_t Begin(size_t line) const { return lines_.spans[line].at; }

    // The reference of a part of the source's text.
    TextRef InText(std::string_view part) const { return {uint32_t(part.data() - text_.data()), uint32_t(part.size())}; }

    // "end type" with one blank between the words and none around them, in any case, as the
    // lexer would read it: most blocks end so, and the line is then not lexed.
    static bool IsPlainEndType(std::string_view line) {
        if (line.size() != 8) return false;
        uint64_t bytes = 0, caseBits = 0, closer = 0;
        std::memcpy(&bytes, line.data(), 8);
        std::memcpy(&caseBits, "\x20\x20\x20\x00\x20\x20\x20\x20", 8);  // none on the blank
        std::memcpy(&closer, "end type", 8);
        return (bytes | caseBits) == closer;
    }

    std::string_view TextOf(size_t from, size_t last) const {
        const size_t end = last + 1 < lines_.size() ? Begin(last + 1) : text_.size();
        return text_.substr(Begin(from), end - Begin(from));
    }

    bool ParseUnit(size_t i, size_t& next) {
        if (PlainHeader plain; ReadPlainHeader(lines_[i], plain)) return ParseBlock(i, next, nullptr, &plain);
        const int number = lines_.Number(i);
        Lex(lines_[i], unitLex_);
        const Lexed& lexed = unitLex_;
        if (!lexed.fault.empty()) return Fail(number, lexed.fault);
        Tokens tokens(lexed.tokens, source_);
        // By the first word, then the second.
        if (tokens.IsWord("type")) {
            if (tokens.IsWord("variables", 1)) return ParseSection(i, next, "type", "variables");
            if (tokens.IsWord("prototypes", 1)) return ParseSection(i, next, "prototypes", "prototypes");
            return ParseBlock(i, next, &tokens);
        }
        const bool global = tokens.IsWord("global");
        if (global && tokens.IsWord("variables", 1)) return ParseSection(i, next, "global", "variables");
        if (global && tokens.IsWord("type", 1)) return ParseBlock(i, next, &tokens);
        if (tokens.IsWord("shared") && tokens.IsWord("variables", 1)) return ParseSection(i, next, "shared", "variables");
        if (global && lexed.tokens.size() == 3 && lexed.tokens[1].kind == 'w' && lexed.tokens[2].kind == 'w') {
            // "global NAME NAME" declares a class's global instance, "global CLASS NAME" one of
            // the application's global variables.
            if (Same(lexed.tokens[1].text, lexed.tokens[2].text)) {
                source_.globals.emplace_back(lexed.tokens[1].text);
                AddUnit(ObjectSource::Kind::Global, source_.globals.size() - 1);
            } else {
                source_.globalVariables.emplace_back(lexed.tokens[1].text, lexed.tokens[2].text);
                AddUnit(ObjectSource::Kind::Global, source_.globalVariables.size() - 1);
            }
            next = i + 1;
            return true;
        }
        if (tokens.IsWord("on")) return ParseScript(i, next, tokens);
        if (tokens.IsWord("event") || tokens.IsWord("function", 0) || IsFunctionHeader(tokens))
            return ParseRoutine(i, next);
        return Fail(number, "A type, a script, an event, a function or a declaration section is expected.");
    }

    static bool IsFunctionHeader(const Tokens& tokens) {
        for (size_t ahead = 0; ahead < 3; ++ahead)
            if (tokens.IsWord("function", ahead) || tokens.IsWord("subroutine", ahead)) return true;
        return false;
    }

    bool ParseSection(size_t i, size_t& next, const char* keyword, const char* closer) {
        size_t end = FindEnd(i + 1, "end", closer);
        if (end == std::string::npos) return Fail(lines_.Number(i), std::string("'end ") + closer + "' is missing.");
        source_.sections.push_back({lines_.Number(i), keyword, TextOf(i, end)});
        AddUnit(ObjectSource::Kind::Section, source_.sections.size() - 1);
        next = end + 1;
        return true;
    }

    // The block is read in its place in the source: a fault ends the whole reading. Its header
    // is read from its tokens, or was read plainly (header null).
    bool ParseBlock(size_t i, size_t& next, Tokens* header, const PlainHeader* plain = nullptr) {
        TypeBlock& block = source_.blocks.emplace_back();
        block.line = lines_.Number(i);
        std::string fault;
        if (header == nullptr) {
            block.global = plain->global;
            block.name = InText(plain->name);  // (the header is a line of the text)
            block.ancestor = InText(plain->ancestor);
            block.within = source_.Ref(plain->within);  // (may be none)
        } else if (!ParseTypeHeader(*header, block, fault)) {
            return Fail(block.line, fault);
        }
        size_t at = i + 1;
        for (; at < lines_.size(); ++at) {
            std::string_view whole = lines_[at];
            if (IsPlainEndType(whole)) break;
            size_t last = at;
            if (!whole.empty() && whole.back() == '&' && last + 1 < lines_.size()) {
                std::string joined(whole);  // kept: the line's values may view it
                while (!joined.empty() && joined.back() == '&' && last + 1 < lines_.size()) {
                    joined.pop_back();
                    joined += lines_[++last];
                }
                whole = source_.store.Keep(std::move(joined));
            }
            const int number = lines_.Number(at);
            at = last;
            if (ReadPlainBlockLine(whole, number, source_, block)) continue;
            bool ends = false;
            if (!ReadLexedBlockLine(whole, number, block, ends)) return false;
            if (ends) break;
        }
        if (at >= lines_.size()) return Fail(block.line, "'end type' is missing.");
        block.text = InText(TextOf(i, at));
        AddUnit(ObjectSource::Kind::Block, source_.blocks.size() - 1);
        next = at + 1;
        return true;
    }

    // A line of the block that is not written plainly, read from its tokens: false on a fault;
    // ends is set when it is the block's "end type". (Out of the block's loop, which reads the
    // plainly written lines of a saved text.)
    [[gnu::noinline]] bool ReadLexedBlockLine(std::string_view whole, int number, TypeBlock& block, bool& ends) {
        Lex(whole, lineLex_);
        const Lexed& lexed = lineLex_;
        if (!lexed.fault.empty()) return Fail(number, lexed.fault);
        const size_t count = lexed.tokens.size();
        Tokens tokens(lexed.tokens, source_);
        if (tokens.AtEnd()) return true;
        std::string fault;
        // The words that end a block, or begin what is not a block line, are of two to six letters.
        if (lexed.tokens[0].text.size() - 2 <= 6 - 2) {
            if (tokens.IsWord("end") && tokens.IsWord("type", 1) && count == 2) {
                ends = true;
                return true;
            }
            if (tokens.IsWord("type") || tokens.IsWord("on") || (tokens.IsWord("global") && tokens.IsWord("type", 1)))
                return Fail(block.line, "'end type' is missing.");
            if (tokens.IsWord("end")) return Fail(number, "'end type' is expected.");
            if (tokens.IsWord("event")) {
                EventDeclaration event;
                event.line = number;
                if (!ParseEventDeclaration(tokens, event, fault)) return Fail(number, fault);
                Append(source_.events, block.events, std::move(event));
                return true;
            }
        }
        return ParseBlockLine(tokens, number, block, fault) || Fail(number, fault);
    }

    bool ParseScript(size_t i, size_t& next, Tokens& header) {
        Script script;
        script.line = lines_.Number(i);
        header.TakeWord("on");
        if (!header.TakeName(script.className) || !header.TakePunct('.') || !header.TakeName(script.event) ||
            !header.AtEnd())
            return Fail(script.line, "'on NAME.create' or 'on NAME.destroy' is expected.");
        size_t end = FindEnd(i + 1, "end", "on");
        if (end == std::string::npos) return Fail(script.line, "'end on' is missing.");
        auto read = [&](std::span<const Token> tokens, int line) {
            ReadStatement(Tokens(tokens, source_), line, script);
        };
        auto readPlainly = [&](std::string_view line) { return ReadPlainStatement(line, script); };
        if (auto fault = CheckBalance(lines_, i + 1, end, i + 1 < end ? lines_[i + 1] : "", &source_.store, read, readPlainly)) {
            fault_ = *fault;
            return false;
        }
        script.text = TextOf(i, end);
        source_.scripts.push_back(std::move(script));
        AddUnit(ObjectSource::Kind::Script, source_.scripts.size() - 1);
        next = end + 1;
        return true;
    }

    // "this.NAME=create NAME" and "this.Control[]={this.NAME,…}" as a saved text writes them,
    // read as ReadStatement reads them: true when the line is one, else nothing is read.
    static bool ReadPlainStatement(std::string_view line, Script& script) {
        PlainLine read(line);
        std::string_view name, created;
        if (!read.Literal("this.") || !read.Word(name)) return false;
        if (IsKeyword(name, "Control")) {
            const size_t listed = script.controlOrder.size();
            bool listEnds = read.Literal("[]={");
            while (listEnds && read.Literal("this.") && read.Word(name)) {
                script.controlOrder.emplace_back(name);
                if (read.Mark(',')) continue;
                listEnds = read.Mark('}') && read.AtEnd();
                if (listEnds) return true;
            }
            script.controlOrder.resize(listed);
            return false;
        }
        if (!read.Literal("=create ") || !read.Word(created) || !read.AtEnd() || IsKeyword(name, "Item")) return false;
        script.creates.emplace_back(created);
        return true;
    }

    // The statements of a create script that say what the class holds.
    static void ReadStatement(Tokens tokens, int line, Script& script) {
        std::string_view name, created;
        if (!tokens.TakeWord("this") || !tokens.TakePunct('.')) return;
        if (tokens.TakeWord("Control") && tokens.TakePunct('[')) {
            if (tokens.TakePunct(']')) {
                if (!tokens.TakePunct('=') || !tokens.TakePunct('{')) return;
                do {
                    if (tokens.TakeWord("this") && tokens.TakePunct('.') && tokens.TakeName(name))
                        script.controlOrder.emplace_back(name);
                } while (tokens.TakePunct(','));
            } else {
                while (!tokens.AtEnd() && !tokens.TakePunct(']')) tokens.Take();
                if (tokens.TakePunct('=') && tokens.TakeWord("this") && tokens.TakePunct('.') && tokens.TakeName(name)) {
                    script.controlOrder.emplace_back(name);
                    script.appendsControls = true;
                }
            }
            return;
        }
        if (tokens.TakeWord("Item") && tokens.TakePunct('[')) {
            while (!tokens.AtEnd() && !tokens.TakePunct('=')) tokens.Take();
            if (tokens.TakeWord("this") && tokens.TakePunct('.') && tokens.TakeName(name)) script.items.emplace_back(name);
            return;
        }
        if (!tokens.TakeName(name) || !tokens.TakePunct('=')) return;
        if (tokens.TakeWord("create")) {
            if (tokens.TakeName(created) && tokens.AtEnd()) script.creates.emplace_back(created);
            return;
        }
        PropertyRead assignment;
        assignment.line = line;
        assignment.name = name;
        std::string ignored;
        if (ParseValue(tokens, assignment, ignored)) script.assignments.push_back(Stored(tokens.Source(), assignment));
    }

    // "event …;BODY" up to "end event"; "… function …;BODY" up to "end function" or "end subroutine".
    bool ParseRoutine(size_t i, size_t& next) {
        std::string_view header = lines_[i];
        size_t semicolon = header.find(';');
        RoutineBody routine;
        routine.line = lines_.Number(i);
        Lexed lexed = Lex(header.substr(0, semicolon));
        Tokens tokens(lexed.tokens, source_);
        routine.isEvent = tokens.IsWord("event");
        size_t end = routine.isEvent ? FindEnd(i, "end", "event") : FindEnd(i, "end", "function");
        if (!routine.isEvent && end == std::string::npos) end = FindEnd(i, "end", "subroutine");
        if (semicolon == std::string_view::npos) return Fail(routine.line, "A ';' is expected after the declaration.");
        if (end == std::string::npos)
            return Fail(routine.line, routine.isEvent ? "'end event' is missing." : "'end function' is missing.");
        if (!ReadRoutineHeader(tokens, routine)) return false;
        std::string_view first = header.substr(semicolon + 1);
        if (auto fault = CheckBalance(lines_, i, end, first)) {
            fault_ = *fault;
            return false;
        }
        auto bodyLine = [&](size_t at) { return at == i ? first : lines_[at]; };
        size_t bodySize = 0;
        for (size_t at = i; at < end; ++at) bodySize += bodyLine(at).size() + 2;
        routine.body.reserve(bodySize);
        for (size_t at = i; at < end; ++at) {
            routine.body += bodyLine(at);
            if (at + 1 < end) routine.body += "\r\n";
        }
        routine.text = TextOf(i, end);
        source_.routines.push_back(std::move(routine));
        AddUnit(ObjectSource::Kind::Routine, source_.routines.size() - 1);
        next = end + 1;
        return true;
    }

    bool ReadRoutineHeader(Tokens& tokens, RoutineBody& routine) {
        std::string fault;
        if (routine.isEvent) {
            tokens.TakeWord("event");
            if (tokens.IsWord("type") && !tokens.IsPunct('(', 1) && !tokens.IsPunct(':', 1) && !tokens.AtEnd()) {
                tokens.TakeWord("type");
                ParseTypeName(tokens, routine.returnType);
            }
            if (!tokens.TakeName(routine.name)) return Fail(routine.line, "An event name is expected.");
            if (tokens.TakePunct(':') && tokens.TakePunct(':')) {
                routine.className = routine.name;
                if (!tokens.TakeName(routine.name)) return Fail(routine.line, "An event name is expected after '::'.");
            }
            if (tokens.IsPunct('(') && !ParseArguments(tokens, routine.arguments, fault)) return Fail(routine.line, fault);
        } else {
            for (;;) {
                if (tokens.TakeWord("private")) routine.access = 1;
                else if (tokens.TakeWord("protected")) routine.access = 2;
                else if (tokens.TakeWord("public")) routine.access = 0;
                else if (!tokens.TakeWord("global")) break;
            }
            bool function = tokens.TakeWord("function");
            if (!function && !tokens.TakeWord("subroutine")) return Fail(routine.line, "'function' is expected.");
            if (function && !ParseTypeName(tokens, routine.returnType)) return Fail(routine.line, "A return type is expected.");
            if (!tokens.TakeName(routine.name)) return Fail(routine.line, "A function name is expected.");
            if (!ParseArguments(tokens, routine.arguments, fault)) return Fail(routine.line, fault);
        }
        if (!ParseThrows(tokens, routine.throws, fault)) return Fail(routine.line, fault);
        if (!tokens.AtEnd()) return Fail(routine.line, "Unexpected text before ';'.");
        return true;
    }

    ObjectSource source_;  // first: the text read is its copy
    std::string_view text_;
    Lines lines_;
    // The tokens of the line a unit starts on, and of the line read within a unit; kept from
    // line to line so that reading allocates only for the longest line.
    Lexed unitLex_;
    Lexed lineLex_;
    SourceFault fault_;
};

}  // namespace

std::optional<ObjectSource> ParseSource(std::string_view text, int firstLine, SourceFault& fault) {
    if (TooLong(text, firstLine, fault)) return std::nullopt;
    return Parser(std::string(text), firstLine).Run(fault);
}

std::optional<ObjectSource> ParseSource(std::string&& text, int firstLine, SourceFault& fault) {
    if (TooLong(text, firstLine, fault)) return std::nullopt;
    return Parser(std::move(text), firstLine).Run(fault);
}

std::optional<SourceFault> CheckBlockBalance(std::string_view statements, int firstLine) {
    if (SourceFault fault; TooLong(statements, firstLine, fault)) return fault;
    const std::string text(statements);  // the lexer reads up to the NUL after its last line
    Lines lines = SplitLines(text, firstLine);
    if (lines.empty()) return std::nullopt;
    return CheckBalance(lines, 0, lines.size(), lines[0]);
}

bool IsWordByte(unsigned char c) { return InWord(c); }

}  // namespace qxcmp
