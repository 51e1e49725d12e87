/*
 * Maps virtual keys to the characters they type and back, and builds the WM_CHAR for a key press.
 * CharacterOfKey works letters out by arithmetic and looks other keys up in one table, which
 * KeyOfCharacter searches the other way round. TranslateKey reads the modifier state at the time
 * of the call, asks CharacterOfKey, and then lets Ctrl override the answer.
 */
#include "platform/win32/keyboard_layout.h"

#include <cctype>

#include "platform/win32/input_state.h"

namespace {

struct KeyCharacters {
    UINT key;
    char plain;
    char shifted;
};

// Letters and digits are their own keys; these are the rest of a US layout.
constexpr KeyCharacters kKeys[] = {
    {'0', '0', ')'},  {'1', '1', '!'},  {'2', '2', '@'},      {'3', '3', '#'},   {'4', '4', '$'},
    {'5', '5', '%'},  {'6', '6', '^'},  {'7', '7', '&'},      {'8', '8', '*'},   {'9', '9', '('},
    {0xBA, ';', ':'}, {0xBB, '=', '+'}, {0xBC, ',', '<'},     {0xBD, '-', '_'},  {0xBE, '.', '>'},
    {0xBF, '/', '?'}, {0xC0, '`', '~'}, {0xDB, '[', '{'},     {0xDC, '\\', '|'}, {0xDD, ']', '}'},
    {0xDE, '\'', '"'}, {VK_SPACE, ' ', ' '}, {VK_RETURN, '\r', '\r'}, {VK_TAB, '\t', '\t'},
    {VK_BACK, '\b', '\b'}, {VK_ESCAPE, 0x1B, 0x1B},
};

}  // namespace

namespace qxwin {

char CharacterOfKey(UINT key, bool shift) {
    // Letter keys have the codes of the capitals, so 'A' (0x41) without Shift becomes 0x61, 'a'.
    if (key >= 'A' && key <= 'Z') return static_cast<char>(shift ? key : key + ('a' - 'A'));
    for (const KeyCharacters& entry : kKeys)
        if (entry.key == key) return shift ? entry.shifted : entry.plain;
    return 0;
}

bool KeyOfCharacter(char character, UINT* key, bool* shift) {
    // No key types '\n'; it is taken as the '\r' of Enter.
    if (character == '\n') character = '\r';
    // The bound keeps letters of a wider locale out, as their codes are no letter keys.
    if (std::isalpha(static_cast<unsigned char>(character)) && static_cast<unsigned char>(character) < 0x80) {
        *key = static_cast<UINT>(std::toupper(static_cast<unsigned char>(character)));
        *shift = std::isupper(static_cast<unsigned char>(character)) != 0;
        return true;
    }
    for (const KeyCharacters& entry : kKeys) {
        // Space has the same character twice and so comes out without Shift; '!' matches as
        // shifted and gives key '1' with Shift.
        if (entry.plain != character && entry.shifted != character) continue;
        *key = entry.key;
        *shift = entry.plain != character;
        return true;
    }
    return false;
}

// Ctrl with a letter types the control character of that letter.
bool TranslateKey(const MSG& keyDown, MSG* character) {
    if (keyDown.message != WM_KEYDOWN) return false;
    bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
    char typed = CharacterOfKey(static_cast<UINT>(keyDown.wParam), shift);
    bool letter = keyDown.wParam >= 'A' && keyDown.wParam <= 'Z';
    // Ctrl+C gives 0x43 - 0x41 + 1 = 3; Ctrl with a key that is no letter types nothing.
    if (control) typed = letter ? static_cast<char>(keyDown.wParam - 'A' + 1) : 0;
    if (typed == 0) return false;
    *character = keyDown;
    character->message = WM_CHAR;
    character->wParam = static_cast<unsigned char>(typed);
    return true;
}

}  // namespace qxwin
