/*
 * Lists the events of one class, opens or drags them as entry locations, and deletes them. The
 * listed class comes from the view that answers a broadcast at construction, and later from open,
 * refresh and save notices, which hand a new class to TakeClass. The declaration and painter kinds
 * kept beside it go into each location the list opens, so they have to change together with the
 * class. Messages not handled here go on to the recorder base.
 */
#include "painters/window/event_list_view.h"

#include "framework/controls/controls_painter.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/view_creators.h"
#include "platform/qxvm/qxvm.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

// The first code is the one OnNotify compares with the view code of open and refresh requests, so
// the two have to stay equal.
constexpr RoutineListKind kEvents{"WSEL", "WSFL", kEventListClipFormat, QXWS_IDS_EVENT_LIST_TITLE, QXWS_MENU_EVENT_LIST,
                                  QXWS_ENTRY_EVENT, 1, 0, 0, true};

struct PainterDeclarationKind {
    UINT painterKind;
    DWORD declarationKind;
};
constexpr PainterDeclarationKind kDeclarationKinds[] = {
    {QXWS_PAINTER_USER_OBJECT, QXWS_DECL_USER_OBJECT_EVENT}, {QXWS_PAINTER_WINDOW, QXWS_DECL_WINDOW_EVENT},
    {QXWS_PAINTER_FORM, QXWS_DECL_FORM_EVENT},               {QXWS_PAINTER_APPLICATION, QXWS_DECL_APPLICATION_EVENT},
    {QXWS_PAINTER_MENU, QXWS_DECL_MENU_EVENT},
};

// A null code matches nothing, so requests without a view code are ignored.
bool IsCode(const char* code, const char* expected) { return code != nullptr && QX_StrICmp(code, expected) == 0; }

}  // namespace

CQXWS_EventListView::CQXWS_EventListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* viewPane)
    : CQXWS_RoutineListRecorder(container, viewPane, kEvents) {
    // A painter kind that is not in the table leaves declarationKind as it was.
    for (const PainterDeclarationKind& entry : kDeclarationKinds)
        if (entry.painterKind == controlsPainterKind) declarationKind = entry.declarationKind;
    // The script view names the object whose script it shows.
    TypeId scriptClass = QXVM_NONE_ID;
    DWORD answered = 0;
    Broadcast(QXWSN_QUERYSCRIPTCLASS, &scriptClass, reinterpret_cast<LPARAM>(&answered));
    // The class is taken only when a receiver set the flag and the class is a real one; otherwise
    // listedClass keeps its value.
    if (answered != 0 && !QXVM_IsNoneClass(scriptClass)) listedClass = scriptClass;
}

std::vector<RoutineListItem> CQXWS_EventListView::ListedRoutines() {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* entries = QXVM_ClassOp2161(table, listedClass, &count);
    std::vector<RoutineListItem> items;
    // Entries 0 and 1 are left out, so a count of 2 or less gives an empty list and a count of 5
    // gives entries 2, 3 and 4.
    for (DWORD at = 2; at < count; ++at) {
        const EventTableEntry& entry = entries[at];
        RoutineListItem item;
        item.Inherited = QXVM_SameTypeId(entry.DeclaringClass, listedClass) ? 0 : 1;
        item.RoutineNumber = entry.RoutineNumber;
        DWORD inherited = 0;
        std::string text = WithReturns(FormatPrototype(entry.RoutineNumber, &inherited));
        if (QXVM_ClassOp2271(table, listedClass, entry.RoutineNumber)) {
            item.Image = 0;
            item.NoScript = 0;
        }
        // The flag tested is the one FormatPrototype filled, not item.Inherited, which only
        // compares the declaring class.
        if (inherited != 0 && HasRoutine(QXVM_GetAncestorClass(table, listedClass), entry.RoutineNumber))
            MarkAncestorScript(entry.RoutineNumber, true, &item);
        // An event id text of abc adds " [abc]" to the prototype; a null or empty one adds
        // nothing.
        if (entry.EventIdText != nullptr && entry.EventIdText[0] != '\0') text += std::string(" [") + entry.EventIdText + "]";
        item.Text = ShownText(text);
        // The move empties text, so it has to come after ShownText has read it.
        item.Prototype = std::move(text);
        items.push_back(std::move(item));
    }
    QXVM_ContextFree(table, entries);
    return items;
}

bool CQXWS_EventListView::RemoveRoutine(const RoutineListItem& item, RoutineRemoval how) {
    ClassTableRecord* table = context->ClassTable;
    const char* found = QXVM_FindEvent(table, listedClass, item.RoutineNumber);
    if (found == nullptr) return false;
    // The name is copied because it is still needed for the notices after the event has been
    // deleted.
    const std::string name = found;
    // Recording comes before the deletion, while the class still has the event to record.
    if (how.recordUndo) RecordRoutine(item.RoutineNumber, how.toClipboard, 1);
    if (!QXVM_ClassOp2158(table, listedClass, name.c_str())) return false;
    // Sent only after a successful deletion, once for each of the two view codes, since a location
    // carries a single code.
    for (const char* viewCode : {"WSP", "WSS"}) {
        EntryLocation location = QXWS_EventListDeletionLocation(listedClass, item.RoutineNumber, name.c_str(), viewCode);
        DWORD flag = 0;
        if (bus) bus->Broadcast(nullptr, QXWSN_OBJECTDELETED, reinterpret_cast<WPARAM>(&location), reinterpret_cast<LPARAM>(&flag));
    }
    return true;
}

EntryLocation CQXWS_EventListView::OpenLocation(const RoutineListItem& item, std::string*) {
    return QXWS_EventListOpenLocation(listedClass, item.RoutineNumber, painterKindCode, declarationKind);
}

// The text is left untouched, because OpenLocation ignores its string argument.
bool CQXWS_EventListView::DragLocation(const RoutineListItem& item, std::string* text, EntryLocation* location) {
    *location = OpenLocation(item, text);
    return true;
}

HRESULT CQXWS_EventListView::OnNotify(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case QXWSN_OPENOBJECT: {
        const auto* location = reinterpret_cast<const EntryLocation*>(wParam);
        if (location == nullptr || !IsCode(location->ViewCode, "WSEL") || !OwnsViewGroup()) return 0;
        // The sender's flag is set before the class comparison, so it learns that the request was
        // taken even when the class is already listed.
        if (lParam != 0) *reinterpret_cast<DWORD*>(lParam) = 1;
        if (QXVM_SameTypeId(location->ClassId, listedClass)) return 0;
        declarationKind = location->DeclarationKind;
        painterKindCode = location->PainterKindCode;
        TakeClass(location->ClassId);
        return 0;
    }
    case QXWSN_REFRESHLIST: {
        const auto* request = reinterpret_cast<const RefreshListRequest*>(wParam);
        if (request == nullptr || !IsCode(request->ViewCode, "WSEL")) return 0;
        // A request for the listed class with a nonzero KeepFlag does nothing; with 0 the same
        // class is taken again.
        if (!QXVM_SameTypeId(request->ClassId, listedClass) || request->KeepFlag == 0) TakeClass(request->ClassId);
        return 0;
    }
    case QXWSN_BEFORESAVE: {
        const auto* record = reinterpret_cast<const SaveNotice*>(wParam);
        if (record == nullptr || context == nullptr) return 0;
        // Noted for QXWSN_AFTERSAVE, which relies on this notice having come first: the saved
        // class is then taken from the record, another class is found again by its name in the
        // record's class group.
        savedClassFlag = QXVM_SameTypeId(record->ClassId, listedClass);
        const char* name = savedClassFlag ? nullptr : QXVM_GetClassName(context->ClassTable, listedClass);
        savedClassName = name != nullptr ? name : "";
        return 0;
    }
    case QXWSN_AFTERSAVE: {
        const auto* record = reinterpret_cast<const SaveNotice*>(wParam);
        if (record == nullptr || context == nullptr) return 0;
        TakeClass(savedClassFlag ? record->ClassId
                                 : QXVM_FindClassInGroup(context->ClassTable, record->ClassGroup, savedClassName.c_str()));
        return 0;
    }
    }
    return CQXWS_RoutineListRecorder::OnNotify(message, wParam, lParam);
}

HRESULT QXWS_CreateEventListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane, HWND parent, IQXWS_View** view) {
    return QXWS_MakeView<CQXWS_EventListView>(container, pane, parent, view);
}
