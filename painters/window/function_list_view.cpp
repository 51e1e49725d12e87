/*
 * Lists the object functions of one class and answers the painter's broadcasts about that class. A
 * broadcast that brings a class id goes to TakeClass, while a change inside the listed class or a
 * refresh request just refills, and ListedRoutines supplies the rows. Removing and dragging look a
 * function up again by its whole prototype through RoutineOfItem; opening trusts the routine
 * number kept in the row. The painter kind code, set by the constructor and replaced by an open
 * request, goes into the locations built here.
 */
#include "painters/window/function_list_view.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/view_creators.h"
#include "painters/script/routine_text.h"
#include "platform/qxvm/qxvm.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr RoutineListKind kFunctions{"WSFL", "WSEL", kFunctionListClipFormat, QXWS_IDS_FUNCTION_LIST_TITLE,
                                     QXWS_MENU_FUNCTION_LIST, QXWS_ENTRY_OBJECT_FUNCTION, 2, 2, 1, false};

struct PainterKindCode {
    UINT painterKind;
    DWORD code;
};
constexpr PainterKindCode kPainterKindCodes[] = {
    {QXWS_PAINTER_USER_OBJECT, 1024}, {QXWS_PAINTER_WINDOW, 1013}, {QXWS_PAINTER_FORM, 1027},
    {QXWS_PAINTER_APPLICATION, 1012}, {QXWS_PAINTER_MENU, 1014},
};
constexpr DWORD kPrivateAccess = 1;

// A null code matches nothing, so a record's code can be passed unchecked.
bool IsCode(const char* code, const char* expected) { return code != nullptr && QX_StrICmp(code, expected) == 0; }

}  // namespace

CQXWS_FunctionListView::CQXWS_FunctionListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_RoutineListRecorder(container, viewPane, kFunctions) {
    declarationKind = QXWS_DECL_OBJECT_FUNCTION;
    // A painter kind that the table lacks leaves painterKindCode as it was.
    for (const PainterKindCode& entry : kPainterKindCodes)
        if (entry.painterKind == controlsPainterKind) painterKindCode = entry.code;
}

// A stored declaration may exist without a body, so the text alone proves nothing; missing text
// and an empty extracted body both give false.
bool CQXWS_FunctionListView::HasBody(WORD routine) const {
    const char* stored = QXVM_GetRoutineDeclText(context->ClassTable, listedClass, routine);
    return stored != nullptr && !qxws::ExtractRoutineBody(stored).empty();
}

// The name must be longer than its prefix: "__" alone is refused at once, "__x" goes on to the
// walk. The walk ends at the first class that lacks the routine, so a class above such a gap is
// not looked at.
bool CQXWS_FunctionListView::IsSystemFunction(WORD routine, const char* name) const {
    if (name == nullptr || std::string_view(name).size() <= 2 || !std::string_view(name).starts_with("__")) return false;
    ClassTableRecord* table = context->ClassTable;
    for (TypeId at = listedClass; !QXVM_IsNoneClass(at) && HasRoutine(at, routine);
         at = QXVM_GetAncestorClass(table, at)) {
        const char* className = QXVM_GetClassName(table, at);
        if (className != nullptr && QXVM_ClassOp2289(table, className)) return true;
    }
    return false;
}

std::vector<RoutineListItem> CQXWS_FunctionListView::ListedRoutines() {
    ClassTableRecord* table = context->ClassTable;
    const TypeId ancestor = QXVM_GetAncestorClass(table, listedClass);
    std::vector<RoutineListItem> items;
    for (WORD routine : FunctionRoutines()) {
        RoutineListItem item;
        item.RoutineNumber = routine;
        // This first value holds only until the two steps below, which may overrule it.
        item.Inherited = HasRoutine(ancestor, routine) ? 1 : 0;
        DWORD inherited = 0, access = 0, hidden = 0;
        std::string prototype = WithReturns(FormatPrototype(routine, &inherited, &access, &hidden));
        // The inherited value tested here is the one FormatPrototype reports, not item.Inherited;
        // a private function is dropped only when it comes from an ancestor.
        if (hidden != 0 || IsSystemFunction(routine, QXVM_FindEvent(table, listedClass, routine)) ||
            (inherited != 0 && access == kPrivateAccess))
            continue;
        if (QXVM_ClassOp2271(table, listedClass, routine) && HasBody(routine)) {
            item.Inherited = 0;
            item.Image = 0;
            item.NoScript = 0;
        }
        if (HasRoutine(ancestor, routine)) {
            // Coming after the step above, the ancestor's mark has the last word: image 2 makes
            // the row inherited, image 1 makes it the class's own, and another image leaves
            // Inherited as it stood.
            MarkAncestorScript(routine, false, &item);
            if (item.Image == 2) item.Inherited = 1;
            if (item.Image == 1) item.Inherited = 0;
        }
        // The shown text has to be made before the next line moves the prototype away.
        item.Text = ShownText(prototype);
        item.Prototype = std::move(prototype);
        items.push_back(std::move(item));
    }
    return items;
}

// Formats every listed function afresh and returns the first whose prototype matches without
// regard to case, so the number stored in the row plays no part.
WORD CQXWS_FunctionListView::RoutineOfItem(const RoutineListItem& item) {
    for (WORD routine : FunctionRoutines())
        if (QX_StrICmp(WithReturns(FormatPrototype(routine)).c_str(), item.Prototype.c_str()) == 0) return routine;
    return QXWS_NO_ROUTINE;
}

bool CQXWS_FunctionListView::RemoveRoutine(const RoutineListItem& item, RoutineRemoval how) {
    const WORD routine = RoutineOfItem(item);
    if (routine == QXWS_NO_ROUTINE) return false;
    // The undo record is taken first, while the class still has the function to record.
    if (how.recordUndo) RecordRoutine(routine, how.toClipboard, 1);
    if (!QXVM_ClassOp2221(context->ClassTable, listedClass, routine)) return false;
    // The row's own prototype describes the function here, because the class no longer holds it.
    EntryLocation location = QXWS_FunctionListLocation(listedClass, routine, item.Prototype.c_str(), "WSS", painterKindCode);
    DWORD flag = 0;
    if (bus) bus->Broadcast(nullptr, QXWSN_OBJECTDELETED, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&flag));
    return true;
}

EntryLocation CQXWS_FunctionListView::OpenLocation(const RoutineListItem& item, std::string* text) {
    *text = WithReturns(FormatPrototype(item.RoutineNumber));
    EntryLocation location = QXWS_FunctionListLocation(listedClass, item.RoutineNumber, text->c_str(), "WSS", painterKindCode);
    // Locations for opening carry code 0, unlike those for removal and dragging.
    location.PainterKindCode = 0;
    return location;
}

// The text is the shown text up to its first space: "abc (long x)" gives "abc", and a text without
// a space is kept whole.
bool CQXWS_FunctionListView::DragLocation(const RoutineListItem& item, std::string* text, EntryLocation* location) {
    const WORD routine = RoutineOfItem(item);
    if (routine == QXWS_NO_ROUTINE) return false;
    *text = item.Text.substr(0, item.Text.find(' '));
    *location = QXWS_FunctionListDragLocation(listedClass, routine, text->c_str(), "WSS", painterKindCode);
    return true;
}

void CQXWS_FunctionListView::AfterPaste() {
    NewEntryRequest entry{"WSP", QXWS_ENTRY_OBJECT_FUNCTION};
    DWORD answer = 0;
    Broadcast(QXWSN_NEWENTRY, &entry, reinterpret_cast<LPARAM>(&answer));
}

HRESULT CQXWS_FunctionListView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_OPENOBJECT: {
        const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
        // A request for another view, or for another view group, is left unanswered: the caller's
        // answer word stays untouched.
        if (location == nullptr || !IsCode(location->ViewCode, "WSFL") || !OwnsViewGroup()) return 0;
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        painterKindCode = location->PainterKindCode;
        TakeClass(location->ClassId);
        return 0;
    }
    case QXWSN_ROUTINESCHANGED:
        // The id is compared by value, so a change to another class costs no refill.
        if (wParam != 0 && QXVM_SameTypeId(*reinterpret_cast<const TypeId*>(wParam), listedClass)) Fill();
        return 0;
    case QXWSN_REFRESHLIST: {
        const auto* request = reinterpret_cast<const RefreshListRequest*>(wParam);
        if (request != nullptr && IsCode(request->ViewCode, "WSFL")) Fill();
        return 0;
    }
    case QXWSN_AFTERSAVE: {
        const auto* record = reinterpret_cast<const SaveNotice*>(wParam);
        if (record != nullptr) TakeClass(record->ClassId);
        return 0;
    }
    }
    // The messages handled above return before this point and do not reach the base class.
    return CQXWS_RoutineListRecorder::OnNotify(message, wParam, lParam);
}

HRESULT QXWS_CreateFunctionListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_FunctionListView>(container, pane, parent, view);
}
