// Which script the view shows: the first event of a class, the class flags, and loading an
// event's stored script into the editor with the selector showing it as chosen.
#include <string>

#include "painters/script/script_view.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/type_codes.h"

namespace {

// The event a class of that type opens on when it has no scripts.
struct DefaultEvent {
    WORD typeCode;
    const char* eventName;
};
constexpr DefaultEvent kDefaultEvents[] = {
    {QXVM_CLASS_APPLICATION, "open"},        {QXVM_CLASS_WINDOW, "open"},         {QXVM_CLASS_MENU, "clicked"},
    {QXVM_CLASS_MENUCASCADE, "clicked"},     {QXVM_CLASS_COMMANDBUTTON, "clicked"}, {QXVM_CLASS_CHECKBOX, "clicked"},
    {QXVM_CLASS_RADIOBUTTON, "clicked"},     {QXVM_CLASS_PICTURE, "clicked"},     {QXVM_CLASS_STATICTEXT, "clicked"},
    {QXVM_CLASS_SINGLELINEEDIT, "modified"}, {QXVM_CLASS_MULTILINEEDIT, "modified"}, {QXVM_CLASS_LISTBOX, "selectionchanged"},
    {QXVM_CLASS_DROPDOWNLISTBOX, "selectionchanged"}, {QXVM_CLASS_USEROBJECT, "dragdrop"},
};
constexpr DWORD kLeadingEvents = 2;  // create and destroy, never chosen

const char* TextOrEmpty(const char* text) { return text == nullptr ? "" : text; }

const char* DefaultEventOf(UINT typeCode) {
    for (const DefaultEvent& known : kDefaultEvents)
        if (known.typeCode == typeCode) return known.eventName;
    return nullptr;
}

}  // namespace

// The candidates are the class's events as the selector lists them (its own, then each
// ancestor's), from the third on.
WORD CQXWS_ScriptView::ChooseInitialEvent(TypeId classId) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    WORD chosen = QXWS_NO_ROUTINE;
    auto take = [&](auto accepts) {
        for (DWORD i = kLeadingEvents; i < count && chosen == QXWS_NO_ROUTINE; ++i)
            if (accepts(events[i])) chosen = events[i].RoutineNumber;
    };
    auto scripted = [&](const EventTableEntry& event) { return QXVM_ClassOp2271(table, classId, event.RoutineNumber) != FALSE; };
    if (QXVM_ClassOp2014(table, classId)) {
        const WORD last = QXVM_ClassOp2037(table, classId);
        take([&](const EventTableEntry& event) { return event.RoutineNumber == last && scripted(event); });
        take(scripted);
    }
    if (const char* name = DefaultEventOf(QXVM_GetClassTypeCode(table, classId)))
        take([&](const EventTableEntry& event) { return _stricmp(TextOrEmpty(event.Name), name) == 0; });
    take([](const EventTableEntry&) { return true; });
    if (events != nullptr) QXVM_ContextFree(table, events);
    return chosen;
}

WORD CQXWS_ScriptView::ResolveEventRoutine(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    classFlags = 0;
    if (QXVM_IsNoneClass(classId)) return routine;
    if (QXVM_IsInheritedClass(table, classId)) {
        classFlags = QXWS_CLASS_INHERITED | QXWS_CLASS_EXTENDS_ANCESTOR;
        if (!QXVM_IsNoneClass(QXVM_GetOuterClass(table, classId))) classFlags |= QXWS_CLASS_NESTED;
    } else if (QXVM_ClassOp2338(table, classId)) {
        classFlags = QXWS_CLASS_INHERITED | QXWS_CLASS_EXTENDS_ANCESTOR;
    }
    UpdatePasteAvailability();
    const bool known = routine != QXWS_NO_ROUTINE && QXVM_FindEvent(table, classId, routine) != nullptr &&
                       QXVM_GetEventName(table, classId, routine) != nullptr;
    return known ? routine : ChooseInitialEvent(classId);
}

void CQXWS_ScriptView::SelectScript(const EntryLocation* locator) {
    if (locator == nullptr || QXVM_IsNoneClass(locator->ClassId)) return;
    if (locator->RoutineKind == QXWS_ENTRY_EVENT) ShowEventScript(locator->ClassId, locator->RoutineNumber);
}

void CQXWS_ScriptView::ShowEventScript(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    if (classId != currentClassId || currentRoutine == QXWS_NO_ROUTINE) routine = ResolveEventRoutine(classId, routine);
    currentClassId = classId;
    currentRoutine = routine;
    scriptMode = QXWS_MODE_EVENT;
    sectionKind = 0;
    const char* stored = routine == QXWS_NO_ROUTINE ? nullptr : QXVM_GetEventScript(table, classId, routine);
    if (editor != nullptr) {
        editor->SetText(stored == nullptr ? "" : stored);
        editor->SetModified(FALSE);
        editor->Enable(routine != QXWS_NO_ROUTINE);
    }
    if (selector != nullptr) {
        if (routine == QXWS_NO_ROUTINE) selector->ShowNoScript();
        else selector->ShowItem(classId, routine, nullptr, nullptr);
    }
    scriptShown = routine != QXWS_NO_ROUTINE;
    noScript = routine == QXWS_NO_ROUTINE;
    RefreshEventCaption();
    if (routine != QXWS_NO_ROUTINE) {
        const EntryLocation shown = CurrentRoutineRecord();
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.ShowRoutine(&shown); });
    }
}
