// The name rules of a declaration: whether a text is a valid routine, argument or type name
// (letters, digits and "_-#%$" after a leading letter or "_", an argument's array bounds in
// brackets), and the words a declaration name must not be. Both read the text as it stands.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

// The longest routine name the language takes; the routine-name check cuts a longer one.
inline constexpr size_t kRoutineNameLimit = 40;

// 1 when the text is a valid name (bounds included), 0 when not; the text is not changed.
BOOL QXWS_ScanDeclarationToken(const char* text);
// 1 for one of the words a declared name must not be, compared without regard to case.
BOOL QXWS_IsDeclarationReservedWord(const char* text);

// The names of a throws text as they stand between its commas; runs of commas give no empty
// names.
std::vector<std::string> QXWS_SplitThrows(const std::string& text);
// The text without the blanks around it.
std::string QXWS_TrimBlanks(const std::string& text);
// Texts equal without regard to case.
bool QXWS_SameIgnoringCase(const std::string& a, const std::string& b);
// No return value: empty, "void" or the run-time's "\x01void" (the whole text, ignoring case).
// A type whose name only contains the letters keeps its name.
bool QXWS_IsVoidType(const char* type);
