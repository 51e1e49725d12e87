/*
 * Keeps the function painter's message and button texts in one constant table, each under its
 * string id, and hands that table out as a read-only span.
 */
#include "resources/function_painter_strings.h"

namespace {

// Each %s stands for one string filled in later; the SAVE_FUNCTION_CHANGES_IN text needs two, in
// the order written.
constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_HELP_UNDO, "Undo last command\nUndo"},
    {QXWS_IDS_HELP_OPTIONS, "Design options\nOptions"},
    {QXWS_IDS_HELP_RETURN_UPDATING, "Close painter (update changes)\nReturn"},
    {QXWS_IDS_EDITOR_OPTIONS, "Editor"},
    {QXWS_IDS_SAVE_FUNCTION_CHANGES, "Save changes to %s?"},
    {QXWS_IDS_SAVE_FUNCTION_CHANGES_IN, "Save changes to\r\n%s(%s)?"},
    {QXWS_IDS_FUNCTION_LOCKED, "Function %s is already open in another Function Painter and cannot be modified."},
    {QXWS_IDS_LIBRARY_NOT_SEARCHED, "Library %s\r\nnot in search path, OK to Save As?"},
    {QXWS_IDS_FUNCTION_SAVE_FAILED, "Save of function failed."},
    {QXWS_IDS_FUNCTION_TITLE, "Function"},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_FunctionPainterStrings() { return kTexts; }
