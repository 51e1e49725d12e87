/*
 * Builds what a controls painter shows when it starts on a new class, an inherited class or a
 * library entry. QXWS_CreatePaintSurface drives the work: one of three functions yields a class
 * and its group, BuildPaintedObject fills the control list from the class, then the group is
 * locked and the commands, layout and views are set up; a failure posts a close to the frame. The
 * painter carries the state between the steps, above all SurfaceMode and PaintedTypeCode, which
 * have to be set before the steps that read them. Lock checks follow the ancestor chain, because a
 * class depends on its ancestors' groups.
 */
#include "surface/paint_surface.h"

#include "framework/module/module_strings.h"
#include "framework/controls/captions_status.h"
#include "framework/controls/code_assist_host.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/toolbar_sets.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/default_layouts.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/type_codes.h"
#include "resources/string_ids.h"
#include "surface/object_building.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/objects/window_object.h"
#include "surface/opening_services.h"
#include "surface/painted_object_services.h"
#include "surface/surface_objects.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What each kind of controls painter opens, and how it names that kind to the user.
struct PainterKindRow {
    // The key KindRow searches by, so each kind may have one row only; a second would not be
    // reached.
    UINT kind;
    WORD typeCode;       // of the painted classes of that kind
    UINT openingStatus;  // the status text while an entry is opened
    UINT openElsewhere;  // the refusal of an entry another painter holds
    UINT kindWord;       // "UserObject", "Window" ...
    UINT entryType;      // the entry type the library reports name
};
// The window row has to stay at index 1: KindRow falls back to it and InheritRow picks it, both by
// position. The form row shares its type code and entry type and differs only in its texts.
constexpr PainterKindRow kPainterKinds[] = {
    {QXWS_PAINTER_USER_OBJECT, QXVM_CLASS_USEROBJECT, QXWS_IDS_OPENING_USER_OBJECT, QXWS_IDS_USER_OBJECT_OPEN_ELSEWHERE,
     QXWS_IDS_KIND_USER_OBJECT, 0xF},
    {QXWS_PAINTER_WINDOW, QXVM_CLASS_WINDOW, QXWS_IDS_OPENING_WINDOW, QXWS_IDS_WINDOW_OPEN_ELSEWHERE,
     QXWS_IDS_KIND_WINDOW, 0x10},
    {QXWS_PAINTER_FORM, QXVM_CLASS_WINDOW, QXWS_IDS_OPENING_FORM, QXWS_IDS_FORM_OPEN_ELSEWHERE, QXWS_IDS_KIND_FORM, 0x10},
    {QXWS_PAINTER_APPLICATION, QXVM_CLASS_APPLICATION, QXWS_IDS_OPENING_APPLICATION,
     QXWS_IDS_APPLICATION_OPEN_ELSEWHERE, QXWS_IDS_KIND_APPLICATION, 0},
};

// Always answers a row, so callers need no check for an unknown kind.
const PainterKindRow& KindRow(const CQXWS_ControlPainter* painter) {
    for (const PainterKindRow& row : kPainterKinds)
        if (row.kind == painter->PainterKind) return row;
    return kPainterKinds[1];  // the window painter's
}

// Inheriting names every kind but the user object and the application as a window.
const PainterKindRow& InheritRow(const CQXWS_ControlPainter* painter) {
    return QXWS_PainterKindTraitsOf(painter).inheritsAsWindow ? kPainterKinds[1] : KindRow(painter);
}

// Bounds the search in QXWS_UtilTempName, which gives up with an empty name after this many
// candidates.
constexpr UINT kTempNameTries = 100;

// The kinds whose style-bar items are disabled.
constexpr DWORD kNoStyleKinds = QXWS_FRAME_NON_VISUAL | QXWS_FRAME_CUSTOM_CLASS | QXWS_FRAME_EXTERNAL_VISUAL;
constexpr UINT kFrameCommands[] = {QXWS_CMD_FORM_TOOLS_DROPDOWN, QXWS_CMD_TOOLS_DROPDOWN, QXWS_CMD_ARRANGE_DROPDOWN};
constexpr UINT kStyleBarItems[] = {QXWS_CMD_STYLE_BAR_BACK_COLOR, QXWS_CMD_STYLE_BAR_TEXT_COLOR,
                                   QXWS_CMD_STYLE_BAR_BORDER, QXWS_CMD_STYLE_BAR_BORDER_2, QXWS_CMD_STYLE_BAR_TEXT_2,
                                   QXWS_CMD_STYLE_BAR_TEXT_3, QXWS_CMD_STYLE_BOLD, QXWS_CMD_STYLE_ITALIC,
                                   QXWS_CMD_STYLE_UNDERLINE, kToolbarSeparator, QXWS_CMD_ALIGN_TEXT_LEFT,
                                   QXWS_CMD_ALIGN_TEXT_CENTER, QXWS_CMD_ALIGN_TEXT_RIGHT};

// The hourglass while the scope lives; the previous cursor back afterwards unless kept.
class WaitCursor {
public:
    // SetCursor answers the cursor it replaces, which is what the destructor puts back. Nested
    // scopes therefore unwind in order: an inner one restores the outer one's hourglass.
    WaitCursor() : previous_(SetCursor(LoadCursorA(nullptr, IDC_WAIT))) {}
    ~WaitCursor() {
        if (!keep_) SetCursor(previous_);
    }
    // For work that goes on after the scope, such as a posted run command; the destructor then
    // leaves the hourglass up.
    void KeepWaiting() { keep_ = true; }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HCURSOR previous_;
    bool keep_ = false;
};

ClassTableRecord* TableOf(CQXWS_ControlPainter* painter) { return painter->Context->ClassTable; }

void ShowStatus(CQXWS_ControlPainter* painter, UINT id) {
    QXSYS_StatusMessage(painter->Context, g_qxwsProcess.workspaceInstance, id, 0);
}

void ResetStatus(CQXWS_ControlPainter* painter) { QXSYS_StatusMessage(painter->Context, nullptr, kStatusIdleText, 0); }

// The lock answer for the first group up the class's chain (system classes end it) that is
// locked; FALSE when none is. With a list of the groups asked already, those are passed over and
// each group asked is added to it.
BOOL ChainLocked(ClassTableRecord* table, TypeId classId, UINT letter, std::vector<WORD>* asked) {
    // Walks from the class to its ancestors and stops at a class without a group, in the system
    // group or of the none class.
    for (TypeId current = classId;
         QXVM_GroupWord(current) != QXVM_NO_GROUP && QXVM_GroupWord(current) != QXVM_SYSTEM_GROUP &&
         !QXVM_IsNoneClass(current);
         current = QXVM_GetAncestorClass(table, current)) {
        const WORD group = QXVM_GroupWord(current);
        if (asked != nullptr) {
            // The continue still moves on to the ancestor. Skipping is right because an earlier
            // locked answer would have ended the search. The list holds groups without the letter,
            // so one list must serve one letter only.
            if (std::ranges::find(*asked, group) != asked->end()) continue;
            asked->push_back(group);
        }
        // The letter 'R' asks for a read lock; any other letter asks the general group lock.
        BOOL locked = letter == 'R' ? QXVM_IsGroupReadLocked(table, group) : QXVM_IsGroupLocked(table, group);
        if (locked) return locked;
    }
    return FALSE;
}

// Nonzero when a user object placed on a class of the group is write-locked by another painter.
// The controls' chains mostly run through the same few groups: each group is asked once.
bool SurfaceUserObjectLocked(ClassTableRecord* table, WORD group) {
    DWORD count = 0;
    GroupClassEntry* entries = QXVM_GetGroupClassesOfType(table, group, QXVM_CLASS_DRAGCONTROL, &count);
    // Shared by all the chains of this call. If two controls' classes both descend from group 7,
    // the second walk passes over group 7 without asking again.
    std::vector<WORD> asked;
    bool locked = false;
    for (DWORD i = 0; i < count && !locked && entries != nullptr; ++i)
        locked = ChainLocked(table, entries[i].ClassId, 'W', &asked) != 0;
    // Freed only after the loop, which reads the class ids out of this array and ends at the first
    // lock.
    QXVM_ContextFree(table, entries);
    return locked;
}

bool HoldsGraphControls(CQXWS_ControlPainter* painter, const CQXWS_Object& main) {
    if (!QXWS_PaintsVisualClass(painter)) return false;
    DWORD count = 0;
    GroupClassEntry* entries = QXVM_GetGroupClassesOfType(TableOf(painter), main.GroupId, QXVM_CLASS_GRAPH, &count);
    // Only the count matters here, so the array is released at once.
    QXVM_ContextFree(TableOf(painter), entries);
    return count > 0;
}

// The stored layout of the kind, else its built-in one; a window holding graph controls gets the
// floating layout view when its layout has none. The text grows as needed.
std::string LayoutText(CQXWS_ControlPainter* painter, const CQXWS_Object& main) {
    // May be null for a kind without a layout; the text then starts empty and can still get the
    // floating view below.
    const QXWS_DefaultLayout* layout =
        QXWS_DefaultLayoutOfPainterKind(static_cast<int>(painter->PainterKind), static_cast<int>(painter->UserObjectKind));
    std::string text;
    if (layout != nullptr) {
        char stored[2048] = {};
        // A stored value wins only when it has text; a missing or empty one falls back to the
        // built-in layout.
        if (QXSYS_GetKeyValue(painter->Context, kLayoutKeyPath, layout->valueName, "", stored, sizeof stored) > 0) {
            text = stored;
        } else {
            text = layout->text;
        }
    }
    if (HoldsGraphControls(painter, main) && text.find("WSL") == std::string::npos) text += kFloatingLayoutText;
    return text;
}

void ApplyLayout(CQXWS_ControlPainter* painter, const std::string& text) {
    if (!painter->layoutManager) return;
    CQX_IfacePtr<IQXVM_String> string;
    // When the string cannot be made, the views simply keep their present layout.
    if (SUCCEEDED(QXVM_NewString(text.c_str(), string.Receive()))) painter->layoutManager->ApplyLayout(string.Get());
}

// Reads SurfaceMode, which QXWS_CreatePaintSurface sets before anything is built.
bool OpenedEntry(const CQXWS_ControlPainter* painter) {
    return painter->SurfaceMode == QXWS_OPEN_ENTRY || painter->SurfaceMode == QXWS_OPEN_ENTRY_AND_BUILD;
}

// Whether the selection state is refreshed by selecting nothing, which posts the publishing of
// the selection.
bool SelectsNothingOnOpen(const CQXWS_ControlPainter* painter) {
    // SetUpViews asks this before the layout and RefreshSelectionState after it. Both need the
    // same answer, or publishing would be posted without the selection call that goes with it.
    return (QXWS_PainterKindTraitsOf(painter).selectsOnlyOpenedEntries && OpenedEntry(painter)) ||
           QXWS_PainterKindTraitsOf(painter).selectsNothingOnOpen;
}

void RefreshSelectionState(CQXWS_ControlPainter* painter) {
    // Runs before the selection is touched, and only for opened entries; new and inherited objects
    // skip it.
    if (OpenedEntry(painter)) QXWS_SubObjectsOf(painter).Opened(painter);
    if (SelectsNothingOnOpen(painter)) {
        QXWS_UtilSelectObject(painter, nullptr, {.select = false, .updateStatus = true});
    } else if (QXWS_PainterKindTraitsOf(painter).showsPropertiesOnOpen) {
        QXWS_UtilShowSelectionProperties(painter);
    }
}

// Step 12: the views of the object kind, the selection state, the script view, the news that
// the controls and the selection changed, and last the code assistants the class lists. Where
// the selection state posts the publishing of the selection, it is posted before the views are
// made: their ask for the selection then waits for it, and the property list is filled once.
void SetUpViews(CQXWS_ControlPainter* painter, CQXWS_Object* main, bool isNew) {
    if (SelectsNothingOnOpen(painter)) QXWS_UtilPostPublishing(painter);
    // Comes before the broadcasts below, since they can only reach views that exist.
    ApplyLayout(painter, LayoutText(painter, *main));
    RefreshSelectionState(painter);
    if (painter->bus) {
        BOOL found = FALSE;
        // The view answers by writing through the pointer to found. That is a local variable read
        // on the next line, so the answer has to arrive during the broadcast. The script is opened
        // only when such a view replied.
        painter->bus->Broadcast(painter, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>("WSS"), reinterpret_cast<LPARAM>(&found));
        if (found) QXWS_ScriptInvoke(painter, &main->ClassId);
        // Passed by address as well, so receivers must read it during the broadcast and not keep
        // the pointer.
        LONG controlsChanged = 1;
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, reinterpret_cast<WPARAM>(&controlsChanged), 0);
        painter->bus->Broadcast(nullptr, QXWSN_SELECTIONCHANGED, 0, 0);
    }
    if (isNew && main->TypeCode == QXVM_CLASS_GRAPH) QXWS_UtilReadGraphSettings(painter, main->Definition);
    if (painter->CodeAssistHost != nullptr) painter->CodeAssistHost->BuildMenu();
}

void SetCommandStates(CQXWS_ControlPainter* painter, const CQXWS_Object& main) {
    if (!QXWS_PainterKindTraitsOf(painter).frameCommands) return;
    // One flag governs the frame commands and another set the style bar, so an object can lose one
    // group and keep the other.
    const DWORD frame = (main.FrameFlags & QXWS_KIND_ONE_CLASS) != 0 ? kCommandDisabled : kCommandEnabled;
    for (UINT command : kFrameCommands) QXSYS_SetCommandState(painter->Context, painter->Window(), command, frame);
    const DWORD style = (main.FrameFlags & kNoStyleKinds) != 0 ? kCommandDisabled : kCommandEnabled;
    for (UINT item : kStyleBarItems) QXSYS_SetCommandState(painter->Context, painter->Window(), item, style);
}

// The painted object holds its own group for writing. A group it already held for reading (the
// ancestor entry's) passes to its ancestor counterpart, which releases it with the object.
void LockPaintedGroup(CQXWS_ControlPainter* painter, CQXWS_Object* main) {
    const WORD own = QXVM_GroupWord(main->ClassId);
    // Example: the object holds group 7 from its ancestor and its own group is 12. Group 7 moves
    // to the linked control if that holds none, else it is unlocked here; then 12 is recorded and
    // locked. Without this, overwriting LockedGroup would lose the only note that 7 is still held.
    if (main->LockedGroup != QXVM_NO_GROUP && main->LockedGroup != own) {
        if (main->LinkedControl != nullptr && main->LinkedControl->LockedGroup == QXVM_NO_GROUP) {
            main->LinkedControl->LockedGroup = main->LockedGroup;
        } else {
            QXVM_UnlockGroup(TableOf(painter), main->LockedGroup);
        }
    }
    main->LockedGroup = own;
    QXVM_LockGroup(TableOf(painter), own, 1);
}

// The non-visual objects of the class go into the painter's container when it has one; a
// painter without a container has none to load.
HRESULT LoadNonVisualObjects(CQXWS_ControlPainter* painter, TypeId classId, CQXWS_Object* main,
                             RuntimeInstance* mainInstance, RuntimeInstance* ancestorInstance) {
    auto container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    // S_OK, not a failure, because the caller drops the whole build on a failed result.
    if (!container) return S_OK;
    return container->Load(classId, main->PropertyCollection(), mainInstance, ancestorInstance);
}

// Step 5: the painted object into the control list, its ancestor's objects paired with its
// controls; the main object is answered when it was built, also when a later step failed.
bool BuildPaintedObject(CQXWS_ControlPainter* painter, TypeId classId, bool inherit, bool open, bool isNew,
                        CQXWS_Object** main, RuntimeInstance** mainInstance) {
    ClassTableRecord* table = TableOf(painter);
    // A temporary list: the ancestor's objects are built here so that they stay out of the
    // painter's control list until they are linked.
    QXVM_LIST ancestors = QXVM_ListCreate(painter->Heap, 0);
    if (ancestors == nullptr) return false;
    bool success = false;
    if (SUCCEEDED(QXWS_BuildObjectFromClass(painter, painter->ControlList, classId, inherit, open, isNew, 1, main,
                                            mainInstance))) {
        CQXWS_Object* ancestorObject = nullptr;
        RuntimeInstance* ancestorInstance = nullptr;
        if (SUCCEEDED(QXWS_BuildObjectFromClass(painter, ancestors, QXVM_GetAncestorClass(table, classId), FALSE, FALSE,
                                                FALSE, 1, &ancestorObject, &ancestorInstance))) {
            // Needs both instances alive, which is why the ancestor instance is destroyed only on
            // the next line. The main instance is left to the caller, also when this fails.
            HRESULT loaded = LoadNonVisualObjects(painter, classId, *main, *mainInstance, ancestorInstance);
            QXVM_DestroyInstance(table, ancestorInstance);
            // The ancestor objects outlive the instance just destroyed, so their pointers to it
            // are cleared before anything else uses them.
            QXWS_ClearInstancePointers(ancestors, nullptr);
            if (SUCCEEDED(loaded)) {
                QXWS_LinkAncestorControls(painter, ancestors, painter->ControlList);
                // Set only once everything is loaded and linked, and before the name check, which
                // gets nothing but the painter to work from.
                painter->PaintedObject = *main;
                QXWS_UtilCheckControlNames(painter, TRUE);
                success = true;
            }
        }
    }
    // Ancestor objects left without a partner go with their group locks.
    while (auto* unpaired = static_cast<CQXWS_Object*>(QXVM_ListLast(ancestors))) {
        // Taken off the list before it is deleted, so the list does not keep a pointer to a
        // deleted object. After a failed load no linking has happened, and all the ancestor
        // objects leave this way.
        QXVM_ListRemove(ancestors);
        QXWS_ObjectControlDelete(painter, unpaired, TRUE);
    }
    QXVM_ListDestroy(ancestors);
    return success;
}

WORD NewClassTypeCode(const CQXWS_ControlPainter* painter, UINT mode, LPARAM argument) {
    switch (mode) {
    // These two modes fix the type code themselves and ignore the argument; the other new modes
    // take it from the argument's low word.
    case QXWS_OPEN_NEW_EXTERNAL_VISUAL: return QXVM_CLASS_USEROBJECT;
    case QXWS_OPEN_NEW_CUSTOM_CLASS: return QXVM_CLASS_NONVISUALOBJECT;
    default: break;
    }
    const WORD code = static_cast<WORD>(argument);
    // The window painter's New passes no type code: a new window.
    if (code == 0) return QXWS_PainterKindTraitsOf(painter).newObjectClass;
    return code;
}

}  // namespace

BOOL QXWS_IsClassChainLocked(ClassTableRecord* table, TypeId classId, UINT letter) {
    // No list of asked groups: a single chain is walked, so there is nothing to share between
    // calls.
    return ChainLocked(table, classId, letter, nullptr);
}

BOOL QXWS_IsClassLocked(ClassTableRecord* table, TypeId classId, UINT letter) {
    BOOL locked = QXVM_ClassOp2869(table, classId, letter);
    // A read question also counts a write lock, so 'R' answers true for either kind, while 'W'
    // asks for the write lock alone.
    if (!locked && letter == 'R') locked = QXVM_ClassOp2869(table, classId, 'W');
    return locked;
}

// Needs room in name for 12 characters: the prefix, up to ten digits and the terminator. On
// failure name is left empty, except when an argument is null.
BOOL QXWS_UtilTempName(CQXWS_ControlPainter* painter, const char* libraryPath, char* name) {
    if (painter == nullptr || name == nullptr) return FALSE;
    ClassTableRecord* table = TableOf(painter);
    const char prefix = QXWS_PainterKindTraitsOf(painter).temporaryNamePrefix;
    // Stays null without a path or when the library cannot be opened; then only the loaded classes
    // and groups decide whether a name is taken.
    QXVM_LIBRARY library =
        libraryPath != nullptr && libraryPath[0] != '\0' ? QXVM_LibOpen(nullptr, libraryPath, QXVM_LIB_READ, 0) : nullptr;
    // With a tick count of 5000 and the prefix w, the candidates are w5000, w5001 and so on up to
    // w5099.
    const DWORD start = GetTickCount();
    BOOL found = FALSE;
    for (UINT attempt = 0; attempt < kTempNameTries && !found; ++attempt) {
        wsprintfA(name, "%c%lu", prefix, static_cast<unsigned long>(start + attempt));
        WORD group = QXVM_NO_GROUP;
        // A name counts as taken when either a class or a group has it, since the caller uses it
        // for both.
        const bool classTaken = !QXVM_IsNoneClass(QXVM_LookupClass(table, name, &group)) ||
                                QXVM_FindGroupByName(table, name) != QXVM_NO_GROUP;
        // The anchor and the escaped dot make the match exact up to the extension: for w5000 the
        // entry w5000.win matches, but w50001.win does not.
        const std::string pattern = std::string("^") + name + "\\.";
        const bool entryTaken = library != nullptr &&
                                QXVM_LibEnumEntries(library, pattern.c_str(), [](const LibEntryRecord*, void*) { return FALSE; },
                                                    nullptr) > 0;
        found = !classTaken && !entryTaken;
    }
    if (library != nullptr) QXVM_LibClose(library);
    if (!found) name[0] = '\0';
    return found;
}

BOOL QXWS_CreatePaintedClass(CQXWS_ControlPainter* painter, const char* libraryPath, TypeId* classId, WORD* group,
                             char* name) {
    // Fails early with an empty name, leaving classId and group untouched.
    if (!QXWS_UtilTempName(painter, libraryPath, name)) return FALSE;
    // The group is made first, because the class is made inside it. The group takes the kind's
    // type code but the class takes PaintedTypeCode, so the caller must have set that already.
    ClassTableRecord* table = TableOf(painter);
    *group = QXVM_ClassOp2067(table, libraryPath, name, KindRow(painter).typeCode);
    *classId = QXVM_ClassOp2024(table, *group, name, painter->PaintedTypeCode, QXVM_CLASS_NONE);
    return !QXVM_IsNoneClass(*classId);
}

// Needs libraryPath as a writable buffer of MAX_PATH characters, not null: an empty one is filled
// with the library where the ancestor was found. The new class and group are written only on
// success.
BOOL QXWS_InheritPaintedClass(CQXWS_ControlPainter* painter, const char* ancestorName, char* libraryPath,
                              TypeId* classId, WORD* group, char* name) {
    ClassTableRecord* table = TableOf(painter);
    const PainterKindRow& row = InheritRow(painter);
    WaitCursor cursor;
    if (QXWS_PainterKindTraitsOf(painter).inheritingStatus) ShowStatus(painter, row.openingStatus);
    bool found = false;
    bool mismatch = false;
    TypeId ancestor = QXVM_NONE_ID;
    if (QXWS_UtilTempName(painter, libraryPath, name)) {
        if (libraryPath[0] == '\0') {
            WORD byNameGroup = QXVM_NO_GROUP;
            // Only a class already loaded can supply the missing path; otherwise it stays empty
            // and goes to the load below as it is.
            if (!QXVM_IsNoneClass(QXVM_LookupClass(table, ancestorName, &byNameGroup)))
                QX_StrCpyBounded(libraryPath, MAX_PATH, QXVM_GetGroupText(table, byNameGroup));
        }
        WORD ancestorGroup = QXVM_NO_GROUP;
        ancestor = QXVM_ClassOp2069(table, ancestorName, libraryPath, &ancestorGroup, row.typeCode);
        if (!QXVM_IsNoneClass(ancestor)) {
            WORD byNameGroup = QXVM_NO_GROUP;
            TypeId byName = QXVM_LookupClass(table, ancestorName, &byNameGroup);
            // The name may also belong to a loaded class of another type. That case gets its own
            // report, and the mismatch flag suppresses the general message further down.
            if (QXVM_GetClassTypeCode(table, ancestor) != QXVM_GetClassTypeCode(table, byName)) {
                // The report names the ancestor asked for (the temporary class means nothing to a user).
                QXLIB_ReportEntryTypeMismatch(painter->Context, row.entryType, painter->Context->FrameWindow, ancestorName);
                mismatch = true;
            } else {
                // Any lock on the ancestor's group, or on a user object placed in it, ends in the
                // general failure message.
                found = !QXVM_IsGroupLocked(table, ancestorGroup) && !QXVM_ClassOp2868(table, ancestorGroup, 'W') &&
                        !SurfaceUserObjectLocked(table, ancestorGroup);
            }
        }
    }
    ResetStatus(painter);
    if (found) {
        *group = QXVM_ClassOp2067(table, libraryPath, name, row.typeCode);
        *classId = QXVM_DeclareInstanceVariable(table, QXVM_MakeTypeId(*group, QXVM_CLASS_NONE), name, ancestor,
                                                QXVM_CLASS_NONE);
        return TRUE;
    }
    if (!mismatch) {
        const std::string kindWord = QXWS_LoadModuleString(row.kindWord, MAX_PATH);
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), QXWS_LoadModuleString(QXWS_IDS_INHERIT_FAILED_TITLE, MAX_PATH).c_str(),
                            MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance, QXWS_IDS_INHERIT_FAILED, ancestorName,
                            kindWord.c_str());
    }
    return FALSE;
}

// Writes classId and group even when the entry is refused as locked, so callers may use them only
// after TRUE.
BOOL QXWS_OpenPaintedClass(CQXWS_ControlPainter* painter, const char* entryName, const char* libraryPath,
                           TypeId* classId, WORD* group) {
    ClassTableRecord* table = TableOf(painter);
    const PainterKindRow& row = KindRow(painter);
    UINT refusal = 0;
    bool found = false;
    {
        // This block ends before any message box, so the old cursor is back and the build mode
        // scope is over while the user reads the report.
        WaitCursor cursor;
        QXWS_BuildModeScope mode(table);
        ShowStatus(painter, row.openingStatus);
        *classId = QXVM_ClassOp2069(table, entryName, libraryPath, group, row.typeCode);
        found = !QXVM_IsNoneClass(*classId);
        if (found) {
            QXVM_ClassOp2021(table, *group);
            // The three checks cover a read or write lock on the class itself, a write lock
            // anywhere up its chain and a read lock on its group. They come before the user object
            // check, so the entry's own lock decides the message when both apply.
            if (QXWS_IsClassLocked(table, *classId, 'R') || QXWS_IsClassChainLocked(table, *classId, 'W') ||
                QXVM_IsGroupReadLocked(table, *group)) {
                refusal = row.openElsewhere;
            } else if (SurfaceUserObjectLocked(table, *group)) {
                refusal = QXWS_IDS_SURFACE_USER_OBJECT_OPEN_ELSEWHERE;
            }
        }
        ResetStatus(painter);
    }
    if (!found) {
        QXLIB_ReportLoadError(painter->Context, row.entryType, painter->Window(), entryName, libraryPath);
        return FALSE;
    }
    // Found but held elsewhere: this gets a refusal naming the entry, not the load error above.
    if (refusal != 0) {
        char title[MAX_PATH];
        QXWS_UtilPainterTitle(painter, title, sizeof title);
        QXSYS_MessageBoxFmt(painter->Context, painter->Window(), title, MB_ICONEXCLAMATION,
                            g_qxwsProcess.workspaceInstance, refusal, QXWS_LoadModuleString(row.kindWord, MAX_PATH).c_str(), entryName);
        return FALSE;
    }
    return TRUE;
}

// The meaning of classOrEntry depends on the mode: a type code for a new object, a pointer to the
// entry name for inherit and open. For inherit, a non-null libraryPath that is empty must have
// room for MAX_PATH characters, as the library found is copied back into it.
void QXWS_CreatePaintSurface(CQXWS_ControlPainter* painter, UINT mode, LPARAM classOrEntry, char* libraryPath) {
    if (painter == nullptr || painter->Context == nullptr) return;
    ClassTableRecord* table = TableOf(painter);
    HWND frame = GetParent(painter->Window());
    WaitCursor cursor;
    // Paired with QXVM_SurfOp5592 near the end. Nothing returns in between, so the pair stays
    // balanced when a step fails; an early return added here would break that.
    QXVM_SurfOp5591(table, painter->Heap);

    // Relies on the new modes having consecutive values, with QXWS_OPEN_NEW first and
    // QXWS_OPEN_NEW_STANDARD_CLASS last.
    const bool isNew = mode >= QXWS_OPEN_NEW && mode <= QXWS_OPEN_NEW_STANDARD_CLASS;
    const bool inherit = mode == QXWS_OPEN_INHERIT;
    const bool open = mode == QXWS_OPEN_ENTRY || mode == QXWS_OPEN_ENTRY_AND_BUILD;
    // Has to come before QXWS_CreatePaintedClass, which makes the class with this type code.
    if (isNew) painter->PaintedTypeCode = NewClassTypeCode(painter, mode, classOrEntry);
    if (isNew || inherit || open) painter->SurfaceMode = mode;

    // Suspended while the class and its objects are made, and resumed before success is tested, so
    // both outcomes get undo back.
    if (painter->undoManager) painter->undoManager->SetSuspended(TRUE);
    TypeId classId = QXVM_NONE_ID;
    WORD group = QXVM_NO_GROUP;
    char name[QXVM_MAX_NAME + 1] = {};
    char library[MAX_PATH] = {};
    if (libraryPath != nullptr) QX_StrCpyBounded(library, sizeof library, libraryPath);
    // Null for a new object, whose argument is no pointer. Inherit or open with a null entry
    // matches no branch below, so found stays false and the frame is closed.
    const char* entry = isNew ? nullptr : reinterpret_cast<const char*>(classOrEntry);
    bool found = false;
    if (inherit && entry != nullptr) {
        found = QXWS_InheritPaintedClass(painter, entry, library, &classId, &group, name) != 0;
        if (libraryPath != nullptr && libraryPath[0] == '\0') QX_StrCpyBounded(libraryPath, MAX_PATH, library);
    } else if (open && entry != nullptr) {
        found = QXWS_OpenPaintedClass(painter, entry, library, &classId, &group) != 0;
    } else if (isNew) {
        char current[MAX_PATH] = {};
        QXDEV_GetCurrentLibrary(painter->Context, current);
        found = QXWS_CreatePaintedClass(painter, current, &classId, &group, name) != 0;
    }

    CQXWS_Object* main = nullptr;
    RuntimeInstance* mainInstance = nullptr;
    // main and mainInstance can be set although this is false, when a later step of the build
    // failed. The cleanup below therefore tests the pointers and not success.
    const bool success = found && BuildPaintedObject(painter, classId, inherit, open, isNew, &main, &mainInstance);
    if (painter->undoManager) painter->undoManager->SetSuspended(FALSE);

    if (success) {
        LockPaintedGroup(painter, main);
        // The class was made under a temporary name, which is dropped here so that the object
        // counts as unnamed.
        if (isNew || inherit) main->SetName("");
        if (mode == QXWS_OPEN_ENTRY_AND_BUILD) SendMessageA(frame, WM_SETREDRAW, FALSE, 0);
        // An inherited object starts out modified; a new or opened one does not.
        painter->Modified = inherit ? 1 : 0;
        if (mode == QXWS_OPEN_ENTRY_AND_BUILD) SendMessageA(frame, WM_SETREDRAW, TRUE, 0);
        QXWS_UtilSetCaption(painter, open ? main->Name() : "", main->AncestorName);
        QXWS_UtilUpdateScriptCommand(painter);
        QXWS_UtilResetStyleBar(painter);
        if ((main->FrameFlags & QXWS_KIND_ONE_CLASS) != 0) QXWS_UtilSelectInRect(painter, nullptr);
        SetCommandStates(painter, *main);
    } else {
        // Posted, not sent: the close is handled only after this function has finished using the
        // painter.
        PostMessageA(frame, WM_CLOSE, 0, 0);
    }
    if (mainInstance != nullptr) {
        QXVM_DestroyInstance(table, mainInstance);
        // The controls outlive the instance, so their pointers to it are cleared before the views
        // are set up.
        QXWS_ClearInstancePointers(painter->ControlList, nullptr);
    }
    if (main != nullptr) SetUpViews(painter, main, isNew);

    QXVM_SurfOp5592(table, painter->Heap);
    QXWS_UtilStatusReset(painter);
    if (success && mode == QXWS_OPEN_ENTRY_AND_BUILD) {
        // Posted so that the run starts once this function has returned; the hourglass is kept for
        // the time until then.
        PostMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_RUN, 0);
        cursor.KeepWaiting();
    }
}

// Takes the non-client parts off the outer size, one style at a time. If any pointer is null, the
// outputs are left unwritten.
void QXWS_GetMainObjectSize(CQXWS_Object* mainObject, LONG* height, LONG* width) {
    if (mainObject == nullptr || height == nullptr || width == nullptr) return;
    const ControlDefinition* definition = mainObject->Definition;
    // The definition's size is preferred; the stored frame size serves an object that has no
    // definition.
    LONG h = definition != nullptr ? definition->Height : mainObject->Main().FrameHeight;
    LONG w = definition != nullptr ? definition->Width : mainObject->Main().FrameWidth;
    const DWORD style = mainObject->Main().FrameStyle;
    const DWORD exStyle = mainObject->Main().FrameExStyle;
    // A window with both styles loses only the sizing frame. With a frame of 4 pixels, a height of
    // 300 becomes 292.
    if ((style & WS_THICKFRAME) != 0) {
        h -= 2 * GetSystemMetrics(SM_CYFRAME);
        w -= 2 * GetSystemMetrics(SM_CXFRAME);
    } else if ((style & WS_BORDER) != 0) {
        h -= 2 * GetSystemMetrics(SM_CYBORDER);
        w -= 2 * GetSystemMetrics(SM_CXBORDER);
    }
    // WS_CAPTION consists of two bits, one of them WS_BORDER, so the whole mask is compared; a
    // plain test would take a merely bordered window for one with a caption.
    if ((style & WS_CAPTION) == WS_CAPTION) {
        const int caption = GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
        // With a caption of 23 and a border of 1 this takes off 22. The adjustment below is left
        // out when the system metrics cannot be read.
        h += GetSystemMetrics(SM_CYBORDER) - caption;
        NONCLIENTMETRICSA metrics{};
        metrics.cbSize = sizeof metrics;
        if (SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) h += metrics.iCaptionHeight - 16;
    }
    if ((style & WS_HSCROLL) != 0) h -= GetSystemMetrics(SM_CYHSCROLL);
    if ((style & WS_VSCROLL) != 0) w -= GetSystemMetrics(SM_CXVSCROLL);
    if (mainObject->Main().HasMenu != 0) h -= GetSystemMetrics(SM_CYMENU);
    if ((exStyle & WS_EX_CLIENTEDGE) != 0) {
        h -= 4;
        w -= 4;
    }
    *height = h;
    *width = w;
}
