/*
 * Turns the words of a session file into window system and painter values by linear search of
 * small constant tables. The public lookups lower the word's case first, because the tables hold
 * lower-case words. An unknown word gives a value outside the table's range, such as null, 0, -1
 * or an empty optional, which the caller must check before use.
 */
#include "tools/qxhost/session_vocabulary.h"

#include <cctype>
#include <cstdlib>

namespace qxhost {
namespace {

constexpr SessionKind kKinds[] = {
    {"window", 1013, 1002, "window painter"},
    {"userobject", 1024, 1022, "user object painter"},
    {"application", 1012, 1000, "application painter"},
    {"menu", 1014, 0, "menu painter"},
    {"function", 1015, 0, "function painter"},
    {"structure", 1022, 0, "structure painter"},
    {"form", 1027, 1030, "form painter"},
};

struct ButtonWord {
    const char* word;
    int button;
};
constexpr ButtonWord kButtons[] = {
    {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
    {"ignore", IDIGNORE}, {"yes", IDYES}, {"no", IDNO},
};

struct KeyWord {
    const char* word;
    UINT key;
};
constexpr KeyWord kKeys[] = {
    {"backspace", VK_BACK}, {"tab", VK_TAB},     {"enter", VK_RETURN}, {"escape", VK_ESCAPE}, {"space", VK_SPACE},
    {"pageup", VK_PRIOR},   {"pagedown", VK_NEXT}, {"end", VK_END},    {"home", VK_HOME},     {"left", VK_LEFT},
    {"up", VK_UP},          {"right", VK_RIGHT}, {"down", VK_DOWN},    {"insert", VK_INSERT}, {"delete", VK_DELETE},
};

struct HandleWord {
    const char* word;
    HandlePlace place;
};
constexpr HandleWord kHandles[] = {
    {"left", {0, 1}},    {"right", {2, 1}},    {"top", {1, 0}},        {"bottom", {1, 2}},
    {"topleft", {0, 0}}, {"topright", {2, 0}}, {"bottomleft", {0, 2}}, {"bottomright", {2, 2}},
};

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool IsWholeNumber(const std::string& text) {
    // Nine digits at most keep the value within int for the atoi calls that follow: 999999999
    // fits, while ten digits might not.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Expects a word already in lower case. Letters and digits need no table, since their virtual key
// codes equal their upper-case ASCII codes: "z" gives 'Z', 0x5A. A lone "f" is therefore the
// letter, and only "f1" to "f12" reach the function key branch, where "f12" gives VK_F1 + 11.
std::optional<UINT> KeyOfWord(const std::string& word) {
    if (word.size() == 1 && std::isalnum(static_cast<unsigned char>(word[0])))
        return static_cast<UINT>(std::toupper(static_cast<unsigned char>(word[0])));
    for (const KeyWord& key : kKeys)
        if (word == key.word) return key.key;
    if (word.size() >= 2 && word[0] == 'f' && IsWholeNumber(word.substr(1))) {
        int number = std::atoi(word.c_str() + 1);
        if (number >= 1 && number <= 12) return static_cast<UINT>(VK_F1 + number - 1);
    }
    return std::nullopt;
}

}  // namespace

const SessionKind* FindSessionKind(const std::string& word) {
    const std::string lower = Lower(word);
    // A word that is no number becomes -1, which equals no kind code. Numbers are compared with
    // painterKind only, so "1022" finds the structure painter although the user object row has
    // 1022 as its entryKind.
    const int code = IsWholeNumber(word) ? std::atoi(word.c_str()) : -1;
    for (const SessionKind& kind : kKinds)
        if (lower == kind.word || code == kind.painterKind) return &kind;
    return nullptr;
}

int ButtonOfWord(const std::string& word) {
    const std::string lower = Lower(word);
    for (const ButtonWord& button : kButtons)
        if (lower == button.word) return button.button;
    return 0;
}

int ScrollCodeOfWord(const std::string& word) {
    static constexpr struct {
        const char* word;
        int code;
    } kWays[] = {{"up", SB_LINEUP}, {"down", SB_LINEDOWN}, {"pageup", SB_PAGEUP},
                 {"pagedown", SB_PAGEDOWN}, {"top", SB_TOP}, {"bottom", SB_BOTTOM}};
    const std::string lower = Lower(word);
    for (const auto& way : kWays)
        if (lower == way.word) return way.code;
    // 0 cannot mean an unknown word here, because SB_LINEUP is 0.
    return -1;
}

std::string WordOfButton(int button) {
    for (const ButtonWord& known : kButtons)
        if (known.button == button) return known.word;
    return std::to_string(button);
}

std::optional<KeyChord> ParseKeyChord(const std::string& text) {
    KeyChord chord;
    std::string rest = Lower(text);
    struct Modifier {
        const char* prefix;
        bool KeyChord::*flag;
    };
    static constexpr Modifier kModifiers[] = {
        {"ctrl+", &KeyChord::ctrl}, {"shift+", &KeyChord::shift}, {"alt+", &KeyChord::alt}};
    // Passes repeat until none strips a modifier, so their order in the text is free.
    // "Shift+Ctrl+Z" loses "shift+" in the first pass and "ctrl+" in the second; the third finds
    // nothing and leaves "z" for KeyOfWord.
    for (bool found = true; found;) {
        found = false;
        for (const Modifier& modifier : kModifiers) {
            const std::string prefix = modifier.prefix;
            // Each modifier is taken once: the second prefix of "ctrl+ctrl+z" stays in the rest,
            // which then names no key, so the chord is refused. The size test leaves a bare
            // "ctrl+" to fail the same way.
            if (rest.size() > prefix.size() && rest.compare(0, prefix.size(), prefix) == 0 && !(chord.*modifier.flag)) {
                chord.*modifier.flag = true;
                rest.erase(0, prefix.size());
                found = true;
            }
        }
    }
    std::optional<UINT> key = KeyOfWord(rest);
    if (!key) return std::nullopt;
    chord.key = *key;
    return chord;
}

std::optional<HandlePlace> FindHandle(const std::string& word) {
    const std::string lower = Lower(word);
    for (const HandleWord& handle : kHandles)
        if (lower == handle.word) return handle.place;
    return std::nullopt;
}

}  // namespace qxhost
