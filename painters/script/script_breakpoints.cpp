// The script view's breakpoints: the list of those its breakpoint service reports, a marker on
// each editor line that has a breakpoint of the shown script (a filled circle in the margin for
// an enabled one, a ring for a disabled one), and the commands that insert, clear, enable and
// disable the breakpoint of the caret's line. Breakpoints belong to the service's store; the
// markers are the view's, on the context heap, attached to editor lines.
#include <new>

#include "painters/script/script_view.h"

#include "framework/module/com_helpers.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/memory.h"

// Record lines count from 1 and editor lines from 0, so the editor is always asked for line - 1. A
// change notice is narrowed to the current class and routine and then touches one line's marker,
// while a full refresh drops every marker and builds them again from the list. Marker blocks are
// shared between the editor lines, which point to them, and lineMarkers, through which they are
// freed. Walks that leave the list intact save and restore its position.
static_assert(sizeof(CQXWS_ScriptView::LineMarker) == 8);

namespace {

constexpr UINT kRelayToViews = 0x439;

// These values travel in BreakpointChange::action; OnBreakpointChange ignores a value outside
// them.
enum BreakpointAction : DWORD { kAdded = 0, kRemoved = 1, kEnabled = 2, kDisabled = 3 };

// Joins the record's two id words into a TypeId that can be compared; RekeyBreakpoints writes the
// same two words.
TypeId ClassOf(const QXSCR_BreakpointRecord* breakpoint) {
    return QXVM_MakeTypeId(breakpoint->groupWord, breakpoint->classWord);
}

}  // namespace

void CQXWS_ScriptView::QXWS_OnBreakpointNotice(const BreakpointChange* change) {
    // Both pointers are tested here because OnBreakpointChange dereferences them straight away.
    if (change != nullptr && change->breakpoint != nullptr) OnBreakpointChange(change);
}

void CQXWS_ScriptView::OnBreakpointChange(const BreakpointChange* change) {
    // A change carrying this view's own window is skipped: ToggleBreakpointEnabled has already
    // redrawn the marker before it relays the change.
    if (change->window == window || !IsShownBreakpoint(change->breakpoint)) return;
    switch (change->action) {
    case kAdded: OnBreakpointAdded(change->breakpoint); break;
    case kRemoved: OnBreakpointRemoved(change->breakpoint); break;
    // Both actions share one path because MarkBreakpoint takes the state from the record, not from
    // the action, so the record must hold its new flag before the notice goes out.
    case kEnabled:
    case kDisabled: MarkBreakpoint(change->breakpoint); break;
    default: break;
    }
}

// Passes the line through if the editor holds text and gives -1 if it is empty or absent. The line
// is not compared with the line count.
LONG CQXWS_ScriptView::BreakpointLineAt(LONG line, DWORD) const {
    DWORD length = 0;
    if (editor != nullptr) editor->GetTextLength(&length);
    return length > 0 ? line : -1;
}

BOOL CQXWS_ScriptView::IsShownBreakpoint(const QXSCR_BreakpointRecord* breakpoint) const {
    return QXVM_SameTypeId(ClassOf(breakpoint), currentClassId) && breakpoint->routine == currentRoutine ? TRUE : FALSE;
}

// Collects the pointers first, so callers can work on the records without walking the list
// themselves. The records are not copied.
std::vector<QXSCR_BreakpointRecord*> CQXWS_ScriptView::ShownBreakpoints() const {
    std::vector<QXSCR_BreakpointRecord*> shown;
    if (breakpointList == nullptr) return shown;
    // First and Next move a position kept inside the list, so it is put back afterwards for a walk
    // that may be under way in a caller.
    const QXVM_LISTPOS kept = QXVM_ListSavePos(breakpointList);
    for (void* item = QXVM_ListFirst(breakpointList); item != nullptr; item = QXVM_ListNext(breakpointList)) {
        auto* breakpoint = static_cast<QXSCR_BreakpointRecord*>(item);
        if (breakpoint->line > 0 && IsShownBreakpoint(breakpoint)) shown.push_back(breakpoint);
    }
    QXVM_ListRestorePos(breakpointList, kept);
    return shown;
}

QXSCR_BreakpointRecord* CQXWS_ScriptView::ShownBreakpointAt(DWORD line) const {
    for (QXSCR_BreakpointRecord* breakpoint : ShownBreakpoints())
        if (breakpoint->line == line) return breakpoint;
    return nullptr;
}

// Takes a line counted from 1 and returns its marker, or a new zeroed one. A new marker is not yet
// on the line: MarkBreakpoint attaches it with SetLineData. Null means no editor, a failed read or
// no memory.
CQXWS_ScriptView::LineMarker* CQXWS_ScriptView::GetLineMarker(LONG line) {
    void* data = nullptr;
    if (editor == nullptr || FAILED(editor->GetLineData(line - 1, &data))) return nullptr;
    if (data != nullptr) return static_cast<LineMarker*>(data);
    void* block = QXVM_HeapAlloc(context->Heap, sizeof(LineMarker), 0);
    if (block == nullptr) return nullptr;
    // ClearLineMarkers frees the block without running a destructor, so LineMarker must not gain
    // members that need one.
    lineMarkers.push_back(new (block) LineMarker{});
    return lineMarkers.back();
}

void CQXWS_ScriptView::MarkBreakpoint(const QXSCR_BreakpointRecord* breakpoint) {
    if (breakpoint->line == 0 || !IsShownBreakpoint(breakpoint)) return;
    const LONG line = static_cast<LONG>(breakpoint->line);
    LineMarker* marker = GetLineMarker(line);
    if (marker == nullptr) return;
    marker->hasBreakpoint = 1;
    marker->enabled = breakpoint->enabled;
    editor->SetLineData(line - 1, marker);
}

// Zeroes the marker but leaves it attached to the line, so GetLineMarker can use the same block
// again.
void CQXWS_ScriptView::UnmarkBreakpoint(const QXSCR_BreakpointRecord* breakpoint) {
    if (breakpoint->line == 0 || !IsShownBreakpoint(breakpoint)) return;
    const LONG line = static_cast<LONG>(breakpoint->line);
    void* data = nullptr;
    if (editor != nullptr && SUCCEEDED(editor->GetLineData(line - 1, &data)) && data != nullptr) {
        auto* marker = static_cast<LineMarker*>(data);
        if (marker->hasBreakpoint != 0) {
            *marker = {};
            editor->SetLineData(line - 1, marker);
        }
    }
    // The service is told even if the line carried no marker; RemarkBreakpoints relies on this.
    if (breakpointService != nullptr) breakpointService->MarkerCleared(currentClassId, currentRoutine, breakpoint->line);
}

void CQXWS_ScriptView::RemarkBreakpoints() {
    if (scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS) return;
    // Once the markers are gone, the unmark pass below finds none to zero, and what remains of it
    // is the MarkerCleared call for each shown breakpoint. Marking comes last so that the new
    // markers stay.
    ClearLineMarkers();
    const std::vector<QXSCR_BreakpointRecord*> shown = ShownBreakpoints();
    for (QXSCR_BreakpointRecord* breakpoint : shown) UnmarkBreakpoint(breakpoint);
    for (QXSCR_BreakpointRecord* breakpoint : shown) MarkBreakpoint(breakpoint);
}

// Rebuilds the markers as RemarkBreakpoints does, but without any MarkerCleared calls to the
// service.
void CQXWS_ScriptView::QXWS_RefreshBreakpointMarkers() {
    if (scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS) return;
    ClearLineMarkers();
    for (QXSCR_BreakpointRecord* breakpoint : ShownBreakpoints()) MarkBreakpoint(breakpoint);
}

// Markers of every script go, whatever script their breakpoints are of; a record without a line
// has no marker to clear.
void CQXWS_ScriptView::ClearBreakpoints() {
    if (breakpointList == nullptr) return;
    while (void* item = QXVM_ListFirst(breakpointList)) {
        // Removes the entry that ListFirst has just made current. The record is still read below,
        // so only the list entry may go here.
        QXVM_ListRemove(breakpointList);
        const auto* breakpoint = static_cast<QXSCR_BreakpointRecord*>(item);
        void* data = nullptr;
        if (breakpoint->line == 0 || editor == nullptr ||
            FAILED(editor->GetLineData(static_cast<LONG>(breakpoint->line) - 1, &data)) || data == nullptr)
            continue;
        auto* marker = static_cast<LineMarker*>(data);
        if (marker->hasBreakpoint == 0) continue;
        *marker = {};
        editor->SetLineData(static_cast<LONG>(breakpoint->line) - 1, marker);
    }
    if (breakpointService != nullptr) breakpointService->Detach(1);
}

// Moves the breakpoints of classId over to currentClassId, which must therefore already hold the
// new id when this is called. Routine and line stay as they are.
void CQXWS_ScriptView::RekeyBreakpoints(TypeId classId) {
    if (breakpointList == nullptr) return;
    const QXVM_LISTPOS kept = QXVM_ListSavePos(breakpointList);
    for (void* item = QXVM_ListFirst(breakpointList); item != nullptr; item = QXVM_ListNext(breakpointList)) {
        auto* breakpoint = static_cast<QXSCR_BreakpointRecord*>(item);
        if (!QXVM_SameTypeId(ClassOf(breakpoint), classId)) continue;
        breakpoint->groupWord = QXVM_GroupWord(currentClassId);
        breakpoint->classWord = QXVM_ClassWord(currentClassId);
    }
    QXVM_ListRestorePos(breakpointList, kept);
}

// Takes the pointers off the lines before freeing the blocks; in the other order, lines would
// point to freed memory. Without an editor the count stays 0 and the blocks are still freed.
void CQXWS_ScriptView::ClearLineMarkers() {
    LONG count = 0;
    if (editor != nullptr) editor->GetLineCount(&count);
    for (LONG line = 0; line < count; ++line) {
        void* data = nullptr;
        if (SUCCEEDED(editor->GetLineData(line, &data)) && data != nullptr) editor->SetLineData(line, nullptr);
    }
    for (LineMarker* marker : lineMarkers) QXVM_HeapFree(context->Heap, marker);
    lineMarkers.clear();
}

void CQXWS_ScriptView::ClearLineObjects() {
    LONG count = 0;
    if (editor != nullptr) editor->GetLineCount(&count);
    for (LONG line = 0; line < count; ++line) {
        QXSCR_LineObject* holder = nullptr;
        if (FAILED(editor->GetLineObject(line, &holder)) || holder == nullptr) continue;
        // The object is reached through its holder, so it has to be cleared before the holder is
        // deleted.
        QX_Clear(&holder->object);
        QXVM_Delete(holder);
        editor->SetLineObject(line, nullptr);
    }
}

void CQXWS_ScriptView::ClearAllLineData() {
    ClearLineMarkers();
    // Holders are found through the lines, so they must be freed before the lines are reset.
    ClearLineObjects();
    LONG count = 0;
    if (editor != nullptr) editor->GetLineCount(&count);
    for (LONG line = 0; line < count; ++line) editor->ResetLine(line);
}

// Empties the list and attaches to the service again. Markers are not touched here, so they need a
// refresh of their own.
void CQXWS_ScriptView::ReloadBreakpointList() {
    if (breakpointList == nullptr || breakpointService == nullptr) return;
    while (QXVM_ListFirst(breakpointList) != nullptr) QXVM_ListRemove(breakpointList);
    DWORD reported = 0;
    breakpointService->Attach(&reported, context, 0, 0);
}

LONG CQXWS_ScriptView::CaretBreakpointLine() {
    if (editor == nullptr) return -1;
    char* lineText = nullptr;
    LONG line = 0, column = 0;
    editor->GetCaretLine(&lineText, &line, &column);
    // The editor hands out the line's text as a block on the context heap; only the position is
    // wanted here, but the block must still be freed.
    if (lineText != nullptr) QXVM_HeapFree(context->Heap, lineText);
    // The caret line counts from 0: a caret on the first line gives 1.
    return BreakpointLineAt(line + 1, 0);
}

// An empty editor (−1) or line 0 holds no breakpoint.
void CQXWS_ScriptView::ToggleBreakpoint(LONG line) {
    // Here -1 asks for the caret's line; any other value is taken as a line counted from 1.
    if (line == -1) line = CaretBreakpointLine();
    else line = BreakpointLineAt(line, 0);
    if (line <= 0 || breakpointService == nullptr) return;
    if (ShownBreakpointAt(static_cast<DWORD>(line)) != nullptr) {
        breakpointService->RemoveBreakpoint(currentClassId, currentRoutine, static_cast<DWORD>(line));
        return;
    }
    void* data = nullptr;
    // The editor cannot be null here, since a line above 0 comes only from an editor with text. A
    // line already marked gets no second breakpoint, even though the list has no record for it.
    if (editor->GetLineData(line - 1, &data) == S_OK && data != nullptr && static_cast<LineMarker*>(data)->hasBreakpoint != 0)
        return;
    breakpointService->SetBreakpoint(currentClassId, currentRoutine, static_cast<DWORD>(line), 1, 0, 0, 0, context, 1);
}

// The marker shows the new state: it is drawn again once the flag has flipped.
void CQXWS_ScriptView::ToggleBreakpointEnabled() {
    const LONG line = CaretBreakpointLine();
    if (line <= 0) return;
    QXSCR_BreakpointRecord* breakpoint = ShownBreakpointAt(static_cast<DWORD>(line));
    if (breakpoint == nullptr) return;
    // The same call is made before and after the flag flips, with a last argument of 0 and then 1,
    // so the flip must stay between the two.
    QXVM_ClassOp2156(breakpoint->windowContext, 0, currentClassId, currentRoutine, breakpoint->line,
                     breakpoint->runtimeValue1, breakpoint->runtimeValue2, 0);
    breakpoint->enabled = breakpoint->enabled != 0 ? 0 : 1;
    MarkBreakpoint(breakpoint);
    QXVM_ClassOp2156(breakpoint->windowContext, 0, currentClassId, currentRoutine, breakpoint->line,
                     breakpoint->runtimeValue1, breakpoint->runtimeValue2, 1);
    if (breakpointService != nullptr)
        breakpointService->SetBreakpoint(currentClassId, currentRoutine, breakpoint->line, breakpoint->enabled, 0, 0, 0, context, 1);
    // The message carries a pointer to this local, so a receiver must not keep it. The window lets
    // this view skip its own change.
    BreakpointChange change{window, breakpoint, breakpoint->enabled != 0 ? kEnabled : kDisabled};
    QXSYS_SendFrameMessageEx(context, kRelayToViews, 0, reinterpret_cast<LPARAM>(&change));
}
