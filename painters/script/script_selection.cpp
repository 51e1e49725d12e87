// Which script the view shows: the first event of a class, the class flags, and loading an
// event's stored script into the editor with the selector showing it as chosen.
#include <cstring>
#include <iterator>
#include <string>

#include "framework/module/module_startup.h"
#include "painters/script/routine_text.h"
#include "painters/script/script_view.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/declaration_sections.h"
#include "resources/string_ids.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/type_codes.h"

namespace {

// The event a class of that type opens on when it has no scripts.
struct DefaultEvent {
    // Compared with the code QXVM_GetClassTypeCode gives for the class.
    WORD typeCode;
    const char* eventName;
};
// Searched from the top by DefaultEventOf, so the first row for a type code wins. A type with no
// row gives null, and ChooseInitialEvent then falls back to the first candidate event.
constexpr DefaultEvent kDefaultEvents[] = {
    {QXVM_CLASS_APPLICATION, "open"},
    {QXVM_CLASS_WINDOW, "open"},
    {QXVM_CLASS_USEROBJECT, "dragdrop"},
    {QXVM_CLASS_CHECKBOX, "clicked"},
    {QXVM_CLASS_COMMANDBUTTON, "clicked"},
    {QXVM_CLASS_GRAPH, "clicked"},
    {QXVM_CLASS_HPROGRESSBAR, "clicked"},
    {QXVM_CLASS_MENU, "clicked"},
    {QXVM_CLASS_PICTURE, "clicked"},
    {QXVM_CLASS_PICTUREHYPERLINK, "clicked"},
    {QXVM_CLASS_PICTUREBUTTON, "clicked"},
    {QXVM_CLASS_RADIOBUTTON, "clicked"},
    {QXVM_CLASS_STATICTEXT, "clicked"},
    {QXVM_CLASS_STATICHYPERLINK, "clicked"},
    {QXVM_CLASS_VPROGRESSBAR, "clicked"},
    {QXVM_CLASS_ROWSHEET, "itemchanged"},
    {QXVM_CLASS_DATASTORE, "itemchanged"},
    {QXVM_CLASS_LISTVIEW, "itemchanged"},
    {QXVM_CLASS_DROPDOWNLISTBOX, "selectionchanged"},
    {QXVM_CLASS_DROPDOWNPICTURELISTBOX, "selectionchanged"},
    {QXVM_CLASS_LISTBOX, "selectionchanged"},
    {QXVM_CLASS_PICTURELISTBOX, "selectionchanged"},
    {QXVM_CLASS_TAB, "selectionchanged"},
    {QXVM_CLASS_TREEVIEW, "selectionchanged"},
    {QXVM_CLASS_EDITMASK, "modified"},
    {QXVM_CLASS_MULTILINEEDIT, "modified"},
    {QXVM_CLASS_RICHTEXTEDIT, "modified"},
    {QXVM_CLASS_SINGLELINEEDIT, "modified"},
    {QXVM_CLASS_GROUPBOX, "constructor"},
    {QXVM_CLASS_LINE, "constructor"},
    {QXVM_CLASS_OVAL, "constructor"},
    {QXVM_CLASS_RECTANGLE, "constructor"},
    {QXVM_CLASS_ROUNDRECTANGLE, "constructor"},
    {QXVM_CLASS_HSCROLLBAR, "moved"},
    {QXVM_CLASS_HTRACKBAR, "moved"},
    {QXVM_CLASS_VSCROLLBAR, "moved"},
    {QXVM_CLASS_VTRACKBAR, "moved"},
    {QXVM_CLASS_OLECONTROL, "doubleclicked"},
    {QXVM_CLASS_OLECUSTOMCONTROL, "doubleclicked"},
};
// Adding or dropping a row stops the build until this number is changed with it.
static_assert(std::size(kDefaultEvents) == 39);

// What the selector's objects list calls each section kind from 1 on; events have no entry.
constexpr const char* kSectionEntries[] = {
    nullptr, "(Functions)", "(Functions)", "Global Variables", "Shared Variables", "Instance Variables",
    "Local External Functions", "Global External Functions",
};

// Ties a declare section's kind to the string resource that ShowSection loads for both captions.
struct SectionLoad {
    DWORD kind;
    UINT titleId;
};
constexpr SectionLoad kSectionTitles[] = {
    {QXWS_ENTRY_GLOBAL_VARIABLES, QXWS_IDS_DECLARE_GLOBAL_VARIABLES},
    {QXWS_ENTRY_SHARED_VARIABLES, QXWS_IDS_DECLARE_SHARED_VARIABLES},
    {QXWS_ENTRY_INSTANCE_VARIABLES, QXWS_IDS_DECLARE_INSTANCE_VARIABLES},
    {QXWS_ENTRY_LOCAL_EXTERNALS, QXWS_IDS_DECLARE_LOCAL_EXTERNALS},
    {QXWS_ENTRY_GLOBAL_EXTERNALS, QXWS_IDS_DECLARE_GLOBAL_EXTERNALS},
};
constexpr char kNoReturnType[] = "(None)";
// In characters: a return type of 45 characters keeps its first 40.
constexpr size_t kReturnTypeLimit = 40;
// The escape ends at the v, which is no hex digit, so the text is one byte of value 1 followed by
// the four letters. LoadDeclaration treats this spelling like a missing return type.
constexpr char kVoidReturn[] = "\x01void";

// Events and functions have no row in the table and get 0.
UINT SectionTitleId(DWORD kind) {
    for (const SectionLoad& load : kSectionTitles)
        if (load.kind == kind) return load.titleId;
    return 0;
}

// A routine counts as variable if any of its arguments is passed as a variable list or is named
// "...", wherever it stands in the list. With no records the count stays 0 and the answer is
// false.
bool HasVariableArgumentList(ClassTableRecord* table, TypeId classId, WORD routine) {
    DWORD count = 0, access = 0;
    const char* returned = nullptr;
    ArgumentRecord* records = QXVM_GetRoutineArguments(table, classId, routine, &count, &returned, &access);
    bool variable = false;
    for (DWORD i = 0; i < count; ++i)
        variable = variable || records[i].PassKind == QXVM_PASS_VARIABLE_LIST ||
                   (records[i].Name != nullptr && std::strcmp(records[i].Name, "...") == 0);
    // The names are read from the records, so they are released only after the loop is done.
    if (records != nullptr) QXVM_ContextFree(table, records);
    return variable;
}

constexpr DWORD kLeadingEvents = 2;  // create and destroy, never chosen

// Lets an event without a name go through _stricmp, which must not be given a null pointer.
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
    // Works through the candidates in falling order of preference: the class's last routine if it
    // has a script, the first event with a script, the event usual for the class's type, then the
    // first candidate of all. With two events or fewer there is no candidate and the result is
    // QXWS_NO_ROUTINE.
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    WORD chosen = QXWS_NO_ROUTINE;
    // Does nothing once an event is chosen, so the order of the calls below is the order of
    // preference. Moving a call changes which event a class opens on.
    auto take = [&](auto accepts) {
        // With a count of 5 the entries at index 2, 3 and 4 are tried. With a count of 2 or less
        // the loop does not run, and a null events pointer with a count of 0 is not touched.
        for (DWORD i = kLeadingEvents; i < count && chosen == QXWS_NO_ROUTINE; ++i)
            if (accepts(events[i])) chosen = events[i].RoutineNumber;
    };
    auto scripted = [&](const EventTableEntry& event) { return QXVM_ClassOp2271(table, classId, event.RoutineNumber) != FALSE; };
    // When this answers false, both passes over scripted events are skipped and the choice starts
    // with the type's usual event.
    if (QXVM_ClassOp2014(table, classId)) {
        const WORD last = QXVM_ClassOp2037(table, classId);
        // The last routine is taken only if it is among the candidates and still has a script;
        // otherwise the next pass looks for any scripted event.
        take([&](const EventTableEntry& event) { return event.RoutineNumber == last && scripted(event); });
        take(scripted);
    }
    // Matched by name and without regard to case, because the table holds names and not routine
    // numbers.
    if (const char* name = DefaultEventOf(QXVM_GetClassTypeCode(table, classId)))
        take([&](const EventTableEntry& event) { return _stricmp(TextOrEmpty(event.Name), name) == 0; });
    take([](const EventTableEntry&) { return true; });
    // The chosen number has been copied out by now, so the list can go.
    if (events != nullptr) QXVM_ContextFree(table, events);
    return chosen;
}

// The resolving step for SetupEditor, with the paste state brought up to date after it.
// ShowEventScript calls ResolveClassAndEvent directly, since it updates the paste state itself
// once currentClassId is set.
WORD CQXWS_ScriptView::ResolveEventRoutine(TypeId classId, WORD routine) {
    const WORD resolved = ResolveClassAndEvent(classId, routine);
    if (!QXVM_IsNoneClass(classId)) UpdatePasteAvailability();
    return resolved;
}

// Besides returning a routine this rewrites classFlags, which LoadEventBody and the ancestor test
// in ShowEventScript read later. A routine that the class does not know is replaced by
// ChooseInitialEvent's pick.
WORD CQXWS_ScriptView::ResolveClassAndEvent(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    classFlags = 0;
    // Without a class the routine goes back unchecked and the flags stay 0.
    if (QXVM_IsNoneClass(classId)) return routine;
    if (QXVM_IsInheritedClass(table, classId)) {
        // The extends flag is a starting value. LoadEventBody corrects it from the stored text; an
        // event with no stored text leaves it as set here.
        classFlags = QXWS_CLASS_INHERITED | QXWS_CLASS_EXTENDS_ANCESTOR;
        if (!QXVM_IsNoneClass(QXVM_GetOuterClass(table, classId))) classFlags |= QXWS_CLASS_NESTED;
    } else if (QXVM_ClassOp2338(table, classId)) {
        classFlags = QXWS_CLASS_INHERITED | QXWS_CLASS_EXTENDS_ANCESTOR;
    }
    // Both lookups must find the routine, so a number left over from another class or a removed
    // event is not shown.
    const bool known = routine != QXWS_NO_ROUTINE && QXVM_FindEvent(table, classId, routine) != nullptr &&
                       QXVM_GetEventName(table, classId, routine) != nullptr;
    return known ? routine : ChooseInitialEvent(classId);
}

// The one road by which the shown script changes: the script being left is applied first (a
// fault keeps it shown), then the locator's kind names the loader.
void CQXWS_ScriptView::SelectScript(const EntryLocation* locator) {
    // A kind past the last known one is dropped before the commit, so a bad request leaves the
    // shown script untouched. It also keeps such kinds out of the default case below.
    if (locator == nullptr || locator->RoutineKind > QXWS_ENTRY_GLOBAL_EXTERNALS) return;
    if (editor != nullptr) editor->SetReadOnly(FALSE);
    if (!CommitScript()) return;
    switch (locator->RoutineKind) {
        case QXWS_ENTRY_EVENT:
            // A locator without a class ends here: the old script has been committed and stays on
            // show.
            if (!QXVM_IsNoneClass(locator->ClassId)) ShowEventScript(locator->ClassId, locator->RoutineNumber);
            break;
        case QXWS_ENTRY_GLOBAL_FUNCTION:
        case QXWS_ENTRY_OBJECT_FUNCTION: ShowFunctionScript(locator->ClassId, locator->RoutineNumber, locator->RoutineKind); break;
        case QXWS_ENTRY_GLOBAL_VARIABLES:
        case QXWS_ENTRY_SHARED_VARIABLES:
        case QXWS_ENTRY_INSTANCE_VARIABLES: ShowVariablesSection(locator); break;
        default: ShowExternalFunctions(locator); break;
    }
}

// Loads one event into all parts of the view. The fields naming the class, routine and mode are
// set first, because the loaders, the ancestor walk and the prototype pane work from them.
void CQXWS_ScriptView::ShowEventScript(TypeId classId, WORD routine) {
    // Worked out before the fields are overwritten. Coming back from a function or a declare
    // section counts as another class even if the class is the same, because ShowFunctionScript
    // replaces classFlags and they must be resolved afresh.
    const bool otherClass = classId != currentClassId || scriptMode != QXWS_MODE_EVENT;
    // While an event of the same class is on show, the routine asked for is taken as given and
    // classFlags are kept. Otherwise it is checked and may be replaced.
    if (otherClass || currentRoutine == QXWS_NO_ROUTINE) routine = ResolveClassAndEvent(classId, routine);
    currentClassId = classId;
    currentRoutine = routine;
    scriptMode = QXWS_MODE_EVENT;
    // ShowFunctionScript overwrites objectKind; this brings back the kind that SetupEditor
    // remembered for events.
    objectKind = eventObjectKind;
    sectionKind = QXWS_ENTRY_EVENT;
    UpdatePasteAvailability();  // of the class now shown
    LoadDeclaration(classId, routine);
    // Has to come after the resolving above, since it reads classFlags to tell a descendant's text
    // from others and may change them.
    const std::string body = LoadEventBody(classId, routine);
    if (editor != nullptr) {
        editor->SetText(body.c_str());
        // Cleared after SetText, so that the text just loaded does not count as an edit.
        editor->SetModified(FALSE);
        editor->Enable(routine != QXWS_NO_ROUTINE);
    }
    if (selector != nullptr) {
        if (routine == QXWS_NO_ROUTINE) selector->ShowNoScript();
        else selector->ShowItem(classId, routine, nullptr, nullptr);
    }
    scriptShown = routine != QXWS_NO_ROUTINE;
    noScript = routine == QXWS_NO_ROUTINE;
    // The walk up the ancestors uses currentClassId and currentRoutine, so both must be set by
    // now. It is skipped for a class without flags and when no event is shown.
    ancestorScriptShown = ancestorScriptLoaded = classFlags != 0 && scriptShown && AncestorScriptsRoutine();
    // The script was stored against the ancestor's former arguments: it is to be stored again.
    if (AncestorPrototypeChanged()) {
        // Must stay after the SetModified(FALSE) above, which would otherwise wipe the mark.
        if (editor != nullptr) editor->SetModified(TRUE);
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_ANCESTOR_PROTOTYPE_CHANGED, 0,
                            QXVM_FindEvent(context->ClassTable, classId, routine));
    }
    RefreshEventCaption();
    if (routine != QXWS_NO_ROUTINE) {
        const EntryLocation shown = CurrentRoutineRecord();
        WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.ShowRoutine(&shown); });
    }
    PointQuickfillAtScript();
    QXWS_RefreshBreakpointMarkers();
    // Comes last, when the fields and controls already describe the new class. A change of event
    // within the same class is not announced.
    if (otherClass) AnnounceShownClass();
}

// The editable body of the event's stored text. For a descendant the text's leading call of the
// ancestor's script is no part of the body: it says whether the script extends the ancestor's.
std::string CQXWS_ScriptView::LoadEventBody(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    const char* stored = routine == QXWS_NO_ROUTINE ? nullptr : QXVM_GetEventScript(table, classId, routine);
    // No routine, no stored text and an empty text all give an empty body, and classFlags stay as
    // they were.
    if (stored == nullptr || *stored == '\0') return {};
    const char* name = QXVM_FindEvent(table, classId, routine);
    const qxws::EventBody extracted = qxws::ExtractEventBody(stored, name != nullptr ? name : "", classFlags != 0);
    if (classFlags != 0) {
        const int extends = extracted.extendsAncestor ? QXWS_CLASS_EXTENDS_ANCESTOR : 0;
        // Clears the extends flag and puts it back only if the text calls the ancestor's script;
        // the inherited and nested flags pass through unchanged.
        classFlags = static_cast<BYTE>((classFlags & ~QXWS_CLASS_EXTENDS_ANCESTOR) | extends);
        if (selector != nullptr) selector->SetScriptFlags(classFlags);
    }
    return extracted.body;
}

void CQXWS_ScriptView::LoadDeclaration(TypeId classId, WORD routine) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0, access = 0;
    const char* returned = nullptr;
    ArgumentRecord* records = routine == QXWS_NO_ROUTINE ? nullptr
                                                          : QXVM_GetRoutineArguments(table, classId, routine, &count, &returned, &access);
    // The view owns one argument block at a time, taken from the context's heap, so the old one is
    // released before its pointer is overwritten.
    if (argumentBlock != nullptr) QXVM_HeapFree(context->Heap, argumentBlock);
    argumentBlock = QXWS_BuildArgumentBlock(context, records, count);
    accessLevel = access;
    // A missing return type and the void spelling both read "(None)"; any other is cut to the
    // limit.
    returnType = returned == nullptr || _stricmp(returned, kVoidReturn) == 0 ? std::string(kNoReturnType)
                                                                            : std::string(returned).substr(0, kReturnTypeLimit);
}

// A function whose arguments end in a variable list cannot be overridden: it is refused before
// the shown class, routine or declaration change, so that the next commit stores the shown text
// where it belongs.
BOOL CQXWS_ScriptView::ShowFunctionScript(TypeId classId, WORD routine, DWORD kind) {
    ClassTableRecord* table = context->ClassTable;
    if (HasVariableArgumentList(table, classId, routine)) {
        // Nothing in the view has changed yet, so this puts the selector back on the script still
        // shown.
        PointSelectorAtShown();
        QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, QXWS_IDS_VARIABLE_LIST_REFUSED, 0);
        return FALSE;
    }
    if (editor != nullptr) editor->SetReadOnly(FALSE);
    ancestorScriptShown = ancestorScriptLoaded = FALSE;
    currentClassId = classId;
    currentRoutine = routine;
    // Any kind other than a global function is treated as an object function.
    objectKind = kind == QXWS_ENTRY_GLOBAL_FUNCTION ? QXWS_SCRIPT_GLOBAL_FUNCTION : QXWS_SCRIPT_OBJECT_FUNCTIONS;
    UpdatePasteAvailability();
    // Set afresh, so the extends and nested flags of an event shown before do not carry over.
    classFlags = QXVM_IsInheritedClass(table, classId) ? QXWS_CLASS_INHERITED : 0;
    if (classFlags != 0 && selector != nullptr) selector->SetScriptFlags(classFlags);
    savedClassFlags = classFlags;
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_FUNCTION_FILE_FILTER, fileFilter, sizeof fileFilter);
    defaultExtension = "fun";
    // Null here means there is no routine or no script, which noStoredScript records. An existing
    // but empty text is not null and counts as stored.
    const char* stored = routine != QXWS_NO_ROUTINE && QXVM_ClassOp2271(table, classId, routine)
                             ? QXVM_GetRoutineDeclText(table, classId, routine)
                             : nullptr;
    noStoredScript = stored == nullptr;
    LoadDeclaration(classId, routine);
    scriptMode = QXWS_MODE_FUNCTION;
    sectionKind = kind;
    if (editor != nullptr) {
        editor->SetText(qxws::ExtractRoutineBody(stored == nullptr ? "" : stored).c_str());
        editor->Enable(TRUE);
    }
    fileName.clear();
    // An object function is named by a single asterisk; for a global function the name is left as
    // it was.
    if (objectKind == QXWS_SCRIPT_OBJECT_FUNCTIONS) functionName.assign(1, '*');
    RefreshFunctionCaption();
    firstScript = TRUE;
    scriptShown = TRUE;
    noScript = FALSE;
    if (selector != nullptr) selector->ShowFunction(classId, routine);
    const EntryLocation shown = CurrentRoutineRecord();
    WithPrototype([&](CQXWS_PrototypeView& prototype) { prototype.ShowRoutine(&shown); });
    // Cleared after the prototype pane has been told, so a mark left by any step above goes too.
    if (editor != nullptr) editor->SetModified(FALSE);
    PointQuickfillAtScript();
    QXWS_RefreshBreakpointMarkers();
    return TRUE;
}

// The declare sections are kept by the class (instance variables), its group (shared
// variables) or the application (global variables).
void CQXWS_ScriptView::ShowVariablesSection(const EntryLocation* locator) {
    ClassTableRecord* table = context->ClassTable;
    const TypeId classId = locator->ClassId;
    const char* stored = nullptr;
    switch (locator->RoutineKind) {
        case QXWS_ENTRY_GLOBAL_VARIABLES: stored = QXVM_ClassOp2174(table, classId); break;
        // Shared variables are looked up by the group part of the class id, so classes of one
        // group get the same text.
        case QXWS_ENTRY_SHARED_VARIABLES: stored = QXVM_ClassOp2175(table, QXVM_GroupWord(classId), nullptr); break;
        default: stored = QXVM_ClassOp2268(table, classId); break;
    }
    // Set before ShowSection, which ends in PointSelectorAtShown, and that picks its branch by the
    // mode.
    scriptMode = QXWS_MODE_VARIABLES;
    ShowSection(locator, stored);
}

void CQXWS_ScriptView::ShowExternalFunctions(const EntryLocation* locator) {
    // The application's entry that may not be changed is opened only on the person's Yes.
    if (locator->RoutineKind == QXWS_ENTRY_GLOBAL_EXTERNALS &&
        HIWORD(CheckEntryModifiable(context->FrameWindow, GetMessageTitle())) != IDYES) {
        // On any answer but Yes the mode and section are still the old ones, so the selector
        // returns to what is shown.
        PointSelectorAtShown();
        return;
    }
    scriptMode = QXWS_MODE_EXTERNAL_FUNCTIONS;
    ShowSection(locator, QXVM_ClassOp2266(context->ClassTable, locator->ClassId));
}

// The shared tail of both section loaders. The caller sets scriptMode first; this fills the fields
// that PointSelectorAtShown reads and then calls it.
void CQXWS_ScriptView::ShowSection(const EntryLocation* locator, const char* stored) {
    if (editor != nullptr) editor->SetReadOnly(FALSE);
    ancestorScriptShown = ancestorScriptLoaded = FALSE;
    // The section's class is kept apart from currentClassId, which still names the class of the
    // last event or function.
    declareClassId = locator->ClassId;
    sectionKind = locator->RoutineKind;
    // A section has no routine. Clearing it also makes the next ShowEventScript resolve its event
    // instead of taking the number as given.
    currentRoutine = QXWS_NO_ROUTINE;
    if (editor != nullptr) {
        editor->SetText(qxws::ExtractSectionBody(stored == nullptr ? "" : stored).c_str());
        editor->SetModified(FALSE);
        editor->Enable(TRUE);
    }
    titleText = LoadResourceText(SectionTitleId(sectionKind));
    SetCaptions(titleText, titleText);
    scriptShown = TRUE;
    noScript = FALSE;
    PointSelectorAtShown();
    if (wsvFlag && selector != nullptr) selector->Resync();
}

// Climbs from the direct ancestor until one has a script for the current routine. If the parent
// has none but the grandparent does, the second round answers TRUE.
BOOL CQXWS_ScriptView::AncestorScriptsRoutine() {
    ClassTableRecord* table = context->ClassTable;
    for (TypeId ancestor = QXVM_GetAncestorClass(table, currentClassId); !QXVM_IsNoneClass(ancestor);
         ancestor = QXVM_GetAncestorClass(table, ancestor)) {
        const char* name = QXVM_GetClassName(table, ancestor);
        // Ends the climb before this ancestor's own scripts are looked at, so nothing from here
        // upward counts.
        if (name == nullptr || QXVM_ClassOp2289(table, name)) return FALSE;
        if (QXVM_ClassOp2271(table, ancestor, currentRoutine)) return TRUE;
    }
    return FALSE;
}

// Asks about the direct ancestor alone, with a single call, where AncestorScriptsRoutine climbs
// the whole chain.
BOOL CQXWS_ScriptView::AncestorHasRoutineScript() {
    ClassTableRecord* table = context->ClassTable;
    const TypeId ancestor = QXVM_GetAncestorClass(table, currentClassId);
    return !QXVM_IsNoneClass(ancestor) && QXVM_ClassOp2162(table, ancestor, currentRoutine) ? TRUE : FALSE;
}

// The table index is the kind, so "Shared Variables" at index 4 gives 4. A null or unknown name
// gives the event kind.
DWORD CQXWS_ScriptView::SectionKindOfEntry(const char* name) {
    if (name == nullptr) return QXWS_ENTRY_EVENT;
    // The start must lie past index 0, whose entry is null and cannot be compared. "(Functions)"
    // stands in the table twice, and the first one reached wins.
    for (DWORD kind = QXWS_ENTRY_OBJECT_FUNCTION; kind < std::size(kSectionEntries); ++kind)
        if (_stricmp(kSectionEntries[kind], name) == 0) return kind;
    return QXWS_ENTRY_EVENT;
}

// The reverse of SectionKindOfEntry: 7 gives "Global External Functions", while events and kinds
// past the table give null.
const char* CQXWS_ScriptView::SelectorEntryOfSection() const {
    return sectionKind < std::size(kSectionEntries) ? kSectionEntries[sectionKind] : nullptr;
}

// Brings the selector back in line with the view's fields without loading anything. In event mode
// with no routine, or in no mode at all, the selector is left alone.
void CQXWS_ScriptView::PointSelectorAtShown() {
    if (selector == nullptr) return;
    if (scriptMode == QXWS_MODE_FUNCTION) selector->ShowFunction(currentClassId, currentRoutine);
    else if (scriptMode == QXWS_MODE_VARIABLES || scriptMode == QXWS_MODE_EXTERNAL_FUNCTIONS)
        selector->ShowItem(declareClassId, QXWS_NO_ROUTINE, SelectorEntryOfSection(), nullptr);
    else if (scriptMode == QXWS_MODE_EVENT && currentRoutine != QXWS_NO_ROUTINE)
        selector->ShowItem(currentClassId, currentRoutine, nullptr, nullptr);
}
