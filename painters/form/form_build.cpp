// The form build: a form rowsheet control's syntax generated from a SELECT in the presentation
// its name asks for, compiled, and shown in a new rowsheet window in place of the old one.
#include <string>

#include "framework/controls/selection.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_record.h"
#include "painters/form/form_rowsheets.h"
#include "painters/form/update_setup.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxrsp/qxrsp.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/select_text.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"
#include "surface/painted_object_services.h"

namespace {

constexpr DWORD kDefaultSyntaxSize = 1024;

void ShowSyntaxError(CQXWS_FormPainter* painter, const char* reason) {
    const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, 260);
    QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONHAND, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_FORM_SYNTAX_ERROR, reason);
}

int ClientHeight(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return client.bottom - client.top;
}

// The free form's top margin and vertical size, in pixels, by its style: a free form alone
// lays its columns out down the painter window, one of a master/detail pair within the room it
// takes on the form (its partner is the other rowsheet of the pair; a custom style without one
// sizes as a free form alone).
std::pair<int, int> FreeFormExtent(CQXWS_FormPainter* painter, CQXWS_Object* control) {
    // One horizontal scroll bar's height is taken off in both cases below. In a client area 400
    // pixels high with a 17 pixel scroll bar, a free form alone gets {20, 383}.
    const int scroll = GetSystemMetrics(SM_CYHSCROLL);
    const DWORD style = control->FormRecord()->styleCode;
    // A style code of the pair is not enough: the partner must be found on the form too. The
    // master looks for the detail of its own pair and the detail for its master, so a half-built
    // pair falls through to the size of a free form alone.
    const bool paired = (style == QXWS_FORM_CODE_MASTER_12MANY && PF_FormPartnerRect(painter, QXWS_FORM_STYLE_DETAIL_12MANY)) ||
                        (style == QXWS_FORM_CODE_DETAIL_MANY21 && PF_FormPartnerRect(painter, QXWS_FORM_STYLE_MASTER_MANY21));
    if (!paired) return {20, ClientHeight(painter->Window()) - scroll};
    const RECT room = PF_FormFreeFormRoom(painter, control);
    return {20, int(room.bottom - room.top) - scroll};
}

// The style text of the presentation; a free form's is the control's.
std::string StyleText(CQXWS_FormPainter* painter, CQXWS_Object* control, int presentation) {
    char defaults[kDefaultSyntaxSize] = {};
    QXRSP_GetDefaultSyntax(painter->Context, presentation, defaults, sizeof defaults);
    std::string text = defaults;
    const size_t close = text.find(')');
    // Without a ')' there is no first group to rewrite, so the text goes back unchanged. That
    // includes the empty text the zeroed buffer holds when the library writes nothing.
    if (close == std::string::npos) return text;
    if (presentation == QXWS_FORM_PRESENTATION_FREE && control != nullptr) {
        const auto [margin, size] = FreeFormExtent(painter, control);
        const std::string format = QXWS_LoadModuleString(QXWS_IDS_FORM_FREE_STYLE_TEXT, 1024);
        // The 32 spare characters leave room for the two numbers to grow past their placeholders.
        // wsprintfA returns the length it wrote, and the resize cuts the string to that, or to
        // nothing for a negative result.
        std::string head(format.size() + 32, '\0');
        head.resize(size_t(std::max(0, wsprintfA(head.data(), format.c_str(), int(QXVM_PixelsToUnits(margin, QXVM_PIXELS_TO_UNITS_Y)),
                                                 int(QXVM_PixelsToUnits(size, QXVM_PIXELS_TO_UNITS_Y))))));
        // The formatted head replaces everything up to and including the first ')'; the rest of
        // the default syntax is kept.
        return head + text.substr(close + 1);
    }
    // Any other presentation, and a free one without a control, comes here. The loaded string
    // takes the place of the first ')': "a(b) c" becomes "a(b", then the string, then " c".
    std::string grid = text.substr(0, close);
    grid += QXWS_LoadModuleString(QXWS_IDS_FORM_QUALIFY_NAMES, 64);
    grid += text.substr(close + 1);
    return grid;
}

// The control shows the object in a new rowsheet window in place of its old one.
void ReplaceWindow(CQXWS_FormPainter* painter, CQXWS_Object* control, DWORD style, QXRSE_OBJECT object) {
    ControlDefinition* definition = control->Definition;
    HWND old = definition->Window;
    HWND made = QXRSE_CreateControl(QXRSE_CONTROL_CLASS, nullptr, style, definition->X, definition->Y, definition->Width,
                                    definition->Height, painter->SurfaceWindow, 0, g_qxwsProcess.workspaceInstance, object);
    // The definition still holds the old window at this point, so a failed creation leaves the
    // control showing what it showed.
    if (made == nullptr) return;
    definition->Window = made;
    // Must follow the assignment of the new window: the property collections are created from the
    // window in the definition, and would otherwise be bound to the one about to be destroyed.
    PF_FormAttachPropertyCollections(painter);
    QXWS_UtilSelectObject(painter, nullptr, {.select = false, .updateStatus = true});
    PF_FormRSLoad(painter, control, 1);
    PF_FormRSResize(painter, control, 1);
    // A grid goes to the top of the sibling windows, so that no other control on the surface
    // covers it; its place, size and the activation stay as they are.
    if ((control->FormRecord()->styleCode & QXWS_FORM_STYLE_GRID) != 0)
        SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ShowWindow(made, SW_SHOWNORMAL);
    // The old window goes last, once its replacement is loaded, sized and shown. It is null when
    // the control had no window before.
    if (old != nullptr) DestroyWindow(old);
    if (painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
}

bool HasUpdateTable(CQXWS_Object* control) {
    char* update = QXRSE_Describe(control->Definition->Window, "rowsheet.table.updatetable");
    // No answer, an empty one and one starting with '?' all count as having no update table.
    const bool updatable = update != nullptr && update[0] != '?' && update[0] != '\0';
    QXRSE_FreeText(control->Definition->Window, update);
    return updatable;
}

}  // namespace

// Cuts the text at the first place the marker is found and appends the replacement, if there is
// one; everything after the marker is lost, not just the marker. "a=1 text(band=x" with the marker
// "text(band=" and no replacement becomes "a=1 ". A text without the marker is unchanged.
void PF_UtilReplaceTail(std::string& text, const char* marker, const char* replacement) {
    const size_t length = std::strlen(marker);
    // An empty marker would otherwise match at the string's terminator and append the replacement
    // to the end.
    if (length == 0) return;
    for (size_t at = 0; at + length <= text.size(); ++at) {
        if (text[at] != marker[0] || _strnicmp(text.c_str() + at, marker, length) != 0) continue;
        text.resize(at);
        if (replacement != nullptr) text += replacement;
        return;
    }
}

// Generates grid syntax for the SELECT and keeps the part from "table(" up to "header(": "x
// table(b) header(c)" gives "table(b) ". The query stays the caller's. The reason is filled in
// only when the generation fails, not when the syntax has no "table(".
std::optional<std::string> PF_FormTableDefinition(CQXWS_FormPainter* painter, const char* select, const SqlQuery* query, std::string* reason) {
    const std::string style = StyleText(painter, nullptr, QXWS_FORM_PRESENTATION_GRID);
    char error[QXRSE_ERROR_BUFFER_SIZE] = {};
    char* generated = QXRSE_GenerateSyntax(painter->Heap, 0, painter->Context->Database, select, query, style.c_str(), error);
    if (generated == nullptr) {
        if (reason != nullptr) *reason = error;
        return std::nullopt;
    }
    std::string syntax = generated;
    QXRSE_FreeSyntax(painter->Heap, generated);
    const size_t table = syntax.find("table(");
    if (table == std::string::npos) return std::nullopt;
    syntax.erase(0, table);
    PF_UtilReplaceTail(syntax, "header(", nullptr);
    return syntax;
}

// Works in stages, each failure showing its message and leaving the control's object and window
// alone: parse the SELECT, generate syntax, compile it, then swap object and window. With
// secondary set, the control is being rebuilt on behalf of another one and the update table is
// left out of account.
void PF_FormBuild(CQXWS_FormPainter* painter, const char* select, CQXWS_Object* control, BOOL secondary) {
    FormRecord* record = control != nullptr ? control->FormRecord() : nullptr;
    if (record == nullptr || control->Definition == nullptr || select == nullptr) return;
    painter->CurrentRowsheet = control;
    DWORD windowStyle = QXWS_SetRSStyle(painter, control);
    int presentation = 0;
    if ((record->styleCode & QXWS_FORM_STYLE_FREE) != 0) {
        presentation = QXWS_FORM_PRESENTATION_FREE;
    } else if ((record->styleCode & QXWS_FORM_STYLE_GRID) != 0) {
        presentation = QXWS_FORM_PRESENTATION_GRID;
        windowStyle |= WS_BORDER;
    }
    const std::string style = StyleText(painter, control, presentation);
    SqlQuery* query = nullptr;
    std::string reason;
    if (!QXVM_SqlParseSelectAttr(select, painter->Heap, painter->AllocationGroup, &query, &reason)) {
        ShowSyntaxError(painter, reason.c_str());
        return;
    }
    char error[QXRSE_ERROR_BUFFER_SIZE] = {};
    char* generated = QXRSE_GenerateSyntax(painter->Heap, 0, painter->Context->Database, select, query, style.c_str(), error);
    // Freed before the result is looked at, so that the failing path releases the query too.
    QXVM_SqlFreeQuery(painter->Heap, query);
    if (generated == nullptr) {
        ShowSyntaxError(painter, error);
        return;
    }
    std::string syntax = generated;
    QXRSE_FreeSyntax(painter->Heap, generated);
    if (secondary) PF_UtilReplaceTail(syntax, "text(band=", nullptr);
    // A rowsheet that does not compile leaves the record's object as it was.
    QXRSE_OBJECT object = QXRSE_CreateFromSyntax(syntax.c_str(), error, 0, 0);
    if (object == nullptr) {
        ShowSyntaxError(painter, error);
        return;
    }
    QXRSE_FreeObject(record->rowsheetObject);
    record->rowsheetObject = object;
    // A plain grid's SELECT is shared by the form's other rowsheet controls, each rebuilt from it
    // first. They are built as secondary, which keeps this branch from running again and ends the
    // recursion after one level.
    if (!secondary && record->styleCode == QXWS_FORM_CODE_GRID)
        for (CQXWS_Object* other : PF_FormRowsheetControls(painter))
            if (other != control) PF_FormBuild(painter, select, other, TRUE);
    // The builds of the other controls each made their own control the current one.
    painter->CurrentRowsheet = control;
    ReplaceWindow(painter, control, windowStyle, object);
    record->modified = record->tempModified = 1;
    painter->Modified = 1;
    if (secondary || HasUpdateTable(control)) return;
    // The new rowsheet came without an update table, so the control's settings are collected and
    // applied in two passes, 0 and then 1. Only the second pass's result tells whether a warning
    // was given.
    FormUpdateSettings* settings = PF_FormSaveUpdateSettings(painter, painter->CurrentRowsheet, control);
    PF_FormRestoreUpdateSettings(painter, settings, 0, FALSE);
    const bool warned = PF_FormRestoreUpdateSettings(painter, settings, 1, FALSE) != 0;
    // Asked again because the passes may have set the table; the message appears only if there is
    // still none and no warning came before it.
    if (!warned && !HasUpdateTable(control)) {
        const std::string title = QXWS_LoadModuleString(QXWS_IDS_FORM_CAPTION, 260);
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                            QXWS_IDS_FORM_NO_UPDATE_TABLE);
    }
}
