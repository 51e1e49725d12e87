// The small operations the form painter's parts share: sending a Modify text to a rowsheet and
// reporting a refusal, escaping a text for a quoted Modify value, reading a coordinate the
// engine gives, the form style a rowsheet control's name gives, and the get-character callback
// through which the compiler reads a source text the form painter built.
#pragma once

#include <cstdio>
#include <string>

#include "framework/module/exports.h"
#include "framework/module/module_strings.h"
#include "platform/qxvm/class_table.h"
#include "platform/win32/windows.h"

class CQXWS_ControlPainter;
class CQXWS_Object;

// Sends the text; a refusal shows the engine's message ("rsModify Error") and then the text
// ("rsModify Syntax"), each in a box owned by the active window. The caller goes on either way.
void PF_UtilModify(HWND rowsheet, const char* text);
// A tilde before every quote of either kind and every tilde doubled (a tilde that is the second
// byte of a double-byte character is copied as it is); the text grows as it needs.
void PF_UtilQuoteString(CQXWS_ControlPainter* painter, std::string& text);
// The module's template of the id filled with the values, as long as they need: a text typed
// into a form object is never cut. The templates take %i, %lu and %s only.
template <typename... Values>
std::string PF_UtilFillTemplate(UINT templateId, Values... values) {
    constexpr int kTemplateCapacity = 260;
    const std::string format = QXWS_LoadModuleString(templateId, kTemplateCapacity);
    const int length = std::snprintf(nullptr, 0, format.c_str(), values...);
    if (length <= 0) return {};
    std::string text(size_t(length) + 1, '\0');
    std::snprintf(text.data(), text.size(), format.c_str(), values...);
    text.resize(size_t(length));
    return text;
}
// The integer the text starts with (blanks, a sign, digits; none gives 0) converted with the
// axis code (3 horizontal, 4 vertical: units to pixels); 0 for no text.
LONG PF_UtilTextUnitsToPixels(const char* text, int axisCode);
// The form style the control's name gives (rs_freeform 1, rs_grid 2 ...), 0 for another name.
DWORD PF_UtilStyleCode(const CQXWS_Object* control);

// The body of a generated event script "on EVENT;BODY\r\nend on" (blanks and a line end right
// after the header's ";" left out), as the run-time keeps an event's script and the script view shows it;
// a text without that wrapper is its own body. The wrapped text is what is compiled.
std::string PF_UtilGeneratedBody(const std::string& script);

// The routine number of the class's event of that name; 0xFFFF when it has none.
WORD PF_UtilEventRoutine(ClassTableRecord* table, TypeId id, const char* eventName);

// The compiler's get-character callback over the text the cursor was set to: each call gives
// the next byte, the terminating zero last. One cursor for the module: one compilation at a time.
void PF_UtilSetCompileSource(const char* text);
QXWS_EXPORT int PF_UtilCompileNextChar(void);
