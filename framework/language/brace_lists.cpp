#include "framework/language/brace_lists.h"

#include "framework/module/heap_arrays.h"
#include "framework/module/multibyte_strings.h"
#include "framework/language/string_literals.h"

#include <string>
#include <vector>

namespace {

bool IsBlank(UINT character) { return character != 0 && QX_IsSpace(character); }

// Reads a brace list one character at a time; each Step answers false where the list ends or
// its syntax breaks. A step consumes the character's bytes unless it sets `length` to the
// bytes it takes (0 leaves the cursor on the character).
template <class Reader>
void ReadList(const char* text, Reader& reader) {
    for (const char* p = text == nullptr ? "" : text;;) {
        int length = QX_CharLength(p);
        if (!reader.Step(QX_CharAt(p), p, length)) return;
        p += length;
    }
}

class NumberListReader {
public:
    std::vector<LONG> numbers;

    bool Step(UINT c, const char*, int& length) {
        switch (state_) {
        case State::Open: return c == '{' ? Go(State::Value) : false;
        case State::Value:
            if (IsBlank(c)) return true;
            if (!QX_IsAsciiDigit(int(c))) return false;  // "}" ends an empty list, anything else stops
            value_ = 0;
            length = 0;
            return Go(State::Number);
        case State::Number:
            if (QX_IsAsciiDigit(int(c))) return value_ = value_ * 10 + (c - '0'), true;
            numbers.push_back(LONG(value_));
            length = 0;
            return Go(State::After);
        case State::After:
            if (IsBlank(c)) return true;
            return c == ',' && Go(State::Value);  // "}" ends the list, anything else stops
        }
        return false;
    }

private:
    enum class State { Open, Value, Number, After };
    bool Go(State next) { return state_ = next, true; }
    State state_ = State::Open;
    DWORD value_ = 0;  // wraps as the run-time's 32-bit numbers do
};

class StringListReader {
public:
    std::vector<std::string> items;

    bool Step(UINT c, const char* p, int& length) {
        switch (state_) {
        case State::Open: return c == '{' ? Go(State::Item) : false;
        case State::Item:
            if (IsBlank(c)) return true;
            if (c != '"') return false;  // "}" ends an empty list, anything else stops
            current_.clear();
            return Go(State::Text);
        case State::Text:
            if (c == '"') return items.push_back(current_), Go(State::After);
            if (c == '~') return Go(State::Escape);
            return Append(c, p);
        case State::Escape:  // the one byte after the tilde, a lone lead byte included
            length = *p == '\0' ? 0 : 1;
            return Go(State::Text) && Append(UINT(BYTE(QXWS_TildeEscapeValue(*p))), p);
        case State::After:
            if (IsBlank(c)) return true;
            return c == ',' && Go(State::Item);  // "}" ends the list, anything else stops
        }
        return false;
    }

private:
    enum class State { Open, Item, Text, Escape, After };
    bool Go(State next) { return state_ = next, true; }
    // An item left open at the end of the text is not kept.
    bool Append(UINT c, const char* p) {
        if (c == 0) return false;
        if (c < 0x100) current_ += char(c);
        else current_.append(p, 2);
        return true;
    }
    State state_ = State::Open;
    std::string current_;
};

}  // namespace

void QXWS_UtilParseNumberList(QXVM_HEAP heap, const char* text, LONG** array, BOOL countFirst) {
    if (array == nullptr) return;
    QXVM_HeapFree(heap, *array);
    NumberListReader reader;
    ReadList(text, reader);
    std::vector<LONG>& numbers = reader.numbers;
    if (countFirst) numbers.insert(numbers.begin(), LONG(numbers.size()));
    else numbers.push_back(QXVM_INDEX_LIST_END);
    *array = QXWS_NewNumberArray(heap, numbers);
}

void QXWS_UtilParseStringList(QXVM_HEAP heap, const char* text, char*** block) {
    if (block == nullptr) return;
    QXVM_HeapFree(heap, *block);
    StringListReader reader;
    ReadList(text, reader);
    *block = QXWS_NewStringArray(heap, reader.items);
}
