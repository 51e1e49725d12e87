// The rowsheet engine's Describe operation: the values of expressions about the object a
// rowsheet window shows.
#pragma once

#include <string>

#include "platform/win32/windows.h"

extern "C" {
// One value per expression (expressions separated by tabs, values by new-line characters):
// `rowsheet.syntax` (the written syntax), `rowsheet.syntax.modified` ("yes"/"no"),
// `rowsheet.column.count`, `rowsheet.KEY` settings, `rowsheet.table.KEY`, `rowsheet.BAND.KEY`
// and `OBJECT.ATTRIBUTE` (a column object also answers its table column's attributes: coltype,
// values, key ...); "?" for what the rowsheet lacks. A text the caller frees with
// QXRSE_FreeText; null for a window the engine does not know.
char* QXRSE_Describe(HWND rowsheet, const char* expressions);
// Frees a text Describe or Modify answered (null is taken).
void QXRSE_FreeText(HWND rowsheet, char* text);
}

namespace qxrse {
// A heap copy of the text, as Describe and Modify answer them (null when memory is out).
char* NewAnswerText(const std::string& text);
}  // namespace qxrse
