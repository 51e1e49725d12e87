/*
 * Sends Modify text to a rowsheet, escapes quotes, maps a control's name to its style code, strips
 * the frame from a generated script and looks up an event's routine number. The helpers do not
 * call one another. Their only changing state is the compile cursor, which PF_UtilSetCompileSource
 * must set before PF_UtilCompileNextChar can deliver text.
 */
#include "painters/form/form_utilities.h"

#include <cctype>
#include <cstdlib>
#include <string_view>

#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxvm/display_units.h"
#include "platform/qxvm/routines.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

// Borrowed, not copied: the text must stay alive while it is being read, and only one source can
// be read at a time.
const char* g_compileCursor = nullptr;

struct StyleName {
    UINT stringId;
    DWORD code;
};
// The codes are the QXWS_FORM_CODE values written as numbers, for example 10 = 2 | 8 and 33 = 1 |
// 32; keep them in step with form_style_code.h.
constexpr StyleName kStyleNames[] = {
    {QXWS_IDS_FORM_STYLE_FREEFORM, 1},      {QXWS_IDS_FORM_STYLE_GRID, 2},
    {QXWS_IDS_FORM_STYLE_MASTER_12MANY, 5}, {QXWS_IDS_FORM_STYLE_MASTER_MANY21, 10},
    {QXWS_IDS_FORM_STYLE_DETAIL_12MANY, 18}, {QXWS_IDS_FORM_STYLE_DETAIL_MANY21, 33},
};

}  // namespace

// A null result means success. The error text is freed only after the box has shown it, and the
// caller learns nothing of a failure.
void PF_UtilModify(HWND rowsheet, const char* text) {
    char* error = QXRSE_Modify(rowsheet, text);
    if (error == nullptr) return;
    MessageBoxA(GetActiveWindow(), error, "rsModify Error", MB_OK);
    MessageBoxA(GetActiveWindow(), text != nullptr ? text : "", "rsModify Syntax", MB_OK);
    QXRSE_FreeText(rowsheet, error);
}

// Puts a tilde before each quote and tilde, so say "hi" becomes say ~"hi~". Second bytes of
// double-byte characters are copied as they are, since one may have a tilde's value. Quoting twice
// escapes the tildes again.
void PF_UtilQuoteString(CQXWS_ControlPainter*, std::string& text) {
    const std::string copy = text;
    std::string quoted;
    quoted.reserve(copy.size() * 2);
    for (size_t i = 0; i < copy.size(); ++i) {
        const char c = copy[i];
        const bool secondByte = QX_MbsByteType(copy.c_str(), int(i)) == 2;
        if (!secondByte && (c == '\'' || c == '"' || c == '~')) quoted += '~';
        quoted += c;
    }
    text = std::move(quoted);
}

// Parsing stops at the first non-digit after the number: "12abc" counts as 12, and text without a
// number as 0.
LONG PF_UtilTextUnitsToPixels(const char* text, int axisCode) {
    if (text == nullptr) return 0;
    const LONG value = LONG(std::strtol(text, nullptr, 10));
    return QXVM_PixelsToUnits(value, axisCode);
}

// Case is ignored; 0 means the name is none of the six styles.
DWORD PF_UtilStyleCode(const CQXWS_Object* control) {
    const char* name = control != nullptr ? control->Name() : nullptr;
    if (name == nullptr) return 0;
    for (const StyleName& style : kStyleNames)
        if (lstrcmpiA(QXWS_LoadModuleString(style.stringId, 64).c_str(), name) == 0) return style.code;
    return 0;
}

std::string PF_UtilGeneratedBody(const std::string& script) {
    static constexpr std::string_view kHead = "on ", kLineEnd = "\r\n", kEnd = "\r\nend on";
    const size_t header = script.find(';');
    // The length test comes before the subtractions, which would otherwise wrap around. Any script
    // without the full frame is returned unchanged.
    if (script.compare(0, kHead.size(), kHead) != 0 || header == std::string::npos || script.size() < kEnd.size() ||
        script.compare(script.size() - kEnd.size(), kEnd.size(), kEnd) != 0 || header + 1 > script.size() - kEnd.size())
        return script;
    size_t start = header + 1;
    while (start < script.size() - kEnd.size() && script[start] == ' ') ++start;
    // "on clicked;\r\nfoo\r\nend on" gives "foo". In "on x;\r\nend on" the only line break belongs
    // to the tail, so the bound keeps it from being skipped and the body is empty.
    if (script.compare(start, kLineEnd.size(), kLineEnd) == 0 && start + kLineEnd.size() <= script.size() - kEnd.size())
        start += kLineEnd.size();
    return script.substr(start, script.size() - kEnd.size() - start);
}

// Returns 0xFFFF when no event has the name; if several match, the last wins. The table of events
// is freed here.
WORD PF_UtilEventRoutine(ClassTableRecord* table, TypeId id, const char* eventName) {
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, id, &count);
    WORD routine = 0xFFFF;
    for (DWORD i = 0; i < count; ++i)
        if (lstrcmpiA(events[i].Name, eventName) == 0) routine = events[i].RoutineNumber;
    if (events != nullptr) QXVM_ContextFree(table, events);
    return routine;
}

void PF_UtilSetCompileSource(const char* text) { g_compileCursor = text; }

int PF_UtilCompileNextChar(void) {
    if (g_compileCursor == nullptr) return 0;
    // The cast keeps bytes from 0x80 up positive: 0xE9 comes back as 233, not as a negative
    // number.
    return static_cast<unsigned char>(*g_compileCursor++);
}
