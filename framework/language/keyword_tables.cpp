#include "framework/language/keyword_tables.h"

#include "framework/module/multibyte_strings.h"
#include "platform/qxlib/object_names.h"

#include <array>

namespace {

static_assert(std::size(kLanguageReservedWords) == 93);

constexpr std::array kModifierWords = {
    "value", "reference", "readonly", "public", "private", "protected", "dynamic",
    "event", "function", "post", "static", "trigger", "null",
};
static_assert(kModifierWords.size() == 13);

constexpr const char* kPronouns[] = {"this", "parent", "super"};

// Texts of ten zero-padded bytes, as the tables are kept.
using NameText = char[10];
constexpr NameText kAccessNames[] = {"public", "private", "protected"};
constexpr NameText kPassingNames[] = {"value", "reference", "readonly"};

char AsciiFolded(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Index of the word in the table, or -1. The words of the tables are ASCII, so only an entry
// whose first letter is the word's (either case) can compare equal; the others are passed over
// without the whole comparison.
template <class Table>
int FindWord(const Table& table, const char* word) {
    if (word == nullptr) return -1;
    const char first = AsciiFolded(word[0]);
    int index = 0;
    for (const char* entry : table) {
        if (AsciiFolded(entry[0]) == first && QX_StrICmp(entry, word) == 0) return index;
        ++index;
    }
    return -1;
}

template <size_t N>
const char* NameAt(const NameText (&table)[N], int index) {
    return index >= 0 && index < int(N) ? table[index] : "";
}

}  // namespace

BOOL QXWS_IsReservedWord(const char* word) { return FindWord(kLanguageReservedWords, word) >= 0; }

BOOL QXWS_IsKeyword(const char* word) { return QXWS_IsReservedWord(word) || FindWord(kModifierWords, word) >= 0; }

int QXWS_PronounIndex(const char* word) { return FindWord(kPronouns, word) + 1; }

const char* QXWS_PronounName(int index) { return index >= 1 && index <= 3 ? kPronouns[index - 1] : ""; }

const char* QXWS_AccessName(int index) { return NameAt(kAccessNames, index); }
int QXWS_AccessNameCount() { return int(std::size(kAccessNames)); }
const char* QXWS_PassingName(int index) { return NameAt(kPassingNames, index); }
int QXWS_PassingNameCount() { return int(std::size(kPassingNames)); }
