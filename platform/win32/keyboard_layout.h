// The keyboard layout (a US layout): the character a key types with the shift state, 0 for
// none; the key and shift state that type a character; and the WM_CHAR message a key press
// gives with the current Shift and Ctrl state.
#pragma once

#include "platform/win32/window_messages.h"

namespace qxwin {

char CharacterOfKey(UINT key, bool shift);
bool KeyOfCharacter(char character, UINT* key, bool* shift);
bool TranslateKey(const MSG& keyDown, MSG* character);

}  // namespace qxwin
