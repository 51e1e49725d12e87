// The words of the Quillang language: reserved words, modifier words, pronouns and the names
// of access levels and argument passing modes. Every comparison is case-blind over the whole
// word, by the multi-byte or single-byte routine that the process multi-byte flag selects.
#pragma once

#include "platform/win32/windows.h"

BOOL QXWS_IsKeyword(const char* word);       // a reserved word or a modifier word
BOOL QXWS_IsReservedWord(const char* word);  // a reserved word only

// Pronouns: 1 "this", 2 "parent", 3 "super"; 0 for any other word.
int QXWS_PronounIndex(const char* word);
const char* QXWS_PronounName(int index);  // "" outside 1 to 3

// Access names "public", "private", "protected" (0 to 2) and passing names "value",
// "reference", "readonly" (0 to 2, the mode of an argument display entry); "" outside.
const char* QXWS_AccessName(int index);
int QXWS_AccessNameCount();
const char* QXWS_PassingName(int index);
int QXWS_PassingNameCount();
