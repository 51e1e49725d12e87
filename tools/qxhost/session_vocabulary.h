// The words a session file uses for things of the window system and the painters: painter
// kinds, message box buttons, keys and key chords, the handles of a selected control. Each is
// a table, so the parser checks a word and the runner turns it into its value in one place.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/windows.h"

namespace qxhost {

// A painter kind by its word: the kind code of the painter factory and the object kind code
// its requests carry (0 where the request carries none).
inline constexpr WORD kUserObjectPainterKind = 1024;

struct SessionKind {
    const char* word;
    WORD painterKind;
    WORD entryKind;
    const char* painterName;  // "window painter"
};
// By word ("window") or by kind code ("1013"): an entry of the constant table, which lives as
// long as the process; null for anything else.
const SessionKind* FindSessionKind(const std::string& word);

// IDOK … IDNO for "ok", "cancel", "yes", "no", "retry", "ignore", "abort"; 0 for anything else.
int ButtonOfWord(const std::string& word);
// The scroll code of a scroll bar's way ("up", "down", "pageup", "pagedown", "top", "bottom");
// -1 for another word.
int ScrollCodeOfWord(const std::string& word);
// The word of a button id ("ok"), or its number.
std::string WordOfButton(int button);

// A key with the modifiers held while it is pressed: "ctrl+z", "shift+right", "f2".
struct KeyChord {
    UINT key = 0;
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};
// Modifiers ctrl, shift and alt joined by '+' before one key: a letter or digit, or a named key
// (enter, escape, tab, delete, left, f1 … f12 …); letter case does not matter.
std::optional<KeyChord> ParseKeyChord(const std::string& text);

// The handle words of a selection, left … bottomright, by their position around the control:
// the x and y of the handle as fractions 0, 1/2 or 1 of the width and height, in halves.
struct HandlePlace {
    int xHalves;
    int yHalves;
};
std::optional<HandlePlace> FindHandle(const std::string& word);

}  // namespace qxhost
