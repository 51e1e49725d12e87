/*
 * Copies painter controls into an in-memory clip and pastes that clip back as new controls. The
 * Windows clipboard carries nothing but the id of the copying process; the records themselves hang
 * from g_qxwsProcess.controlClip and live on the heap of the painter that made them. Copying
 * empties the clipboard, frees the old clip, then adds one record per control, parents ahead of
 * the children copied through them. Pasting checks the marker, maps parent names to the target,
 * and walks the records in list order, so a renamed parent can redirect the records after it.
 * Rowsheet sub-objects take a separate path, driven by their create text.
 */
#include "framework/controls/control_clipboard.h"
#include "framework/controls/form_object_texts.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_add_delete_undo_unit.h"
#include "framework/controls/controls_painter.h"
#include "framework/controls/selection.h"
#include "framework/controls/sub_objects.h"
#include "framework/language/object_name_check.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter.h"
#include "framework/types/property_walk.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "resources/dialog_templates.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"
#include "surface/control_adding.h"
#include "surface/control_records.h"
#include "surface/objects/form_object.h"
#include "surface/objects/object_root.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"

namespace {

// Limit on the characters a user can type into the name field of the conflict dialog.
constexpr int kNameEditLimit = 40;
// Topic passed to the help call by the dialog's help button.
constexpr UINT kHelpContext = 213;

// Allocates a record with every byte zero, or returns null when the heap refuses. No constructor
// runs, so it suits only types for which zero bytes mean empty. The free functions count on this:
// a record abandoned half filled has null pointers and zero counts in the fields it never reached.
template <typename Record>
Record* NewZeroed(QXVM_HEAP heap) {
    void* block = QXVM_HeapAlloc(heap, sizeof(Record), 0);
    if (block != nullptr) std::memset(block, 0, sizeof(Record));
    return static_cast<Record*>(block);
}

// Accepts null, so the free functions can pass each field of a partly filled record without
// testing it first.
void FreeText(QXVM_HEAP heap, char* text) {
    if (text != nullptr) QXVM_HeapFree(heap, text);
}

// Visits the items in list order; a null list counts as empty. The next pointer is read after the
// visit, so a visitor may free the item but must not free or unlink its node. There is no early
// exit: visitors that look for something keep a flag and ignore the remaining items.
template <typename Item, typename Visit>
void ForEachItem(QXVM_LIST list, Visit visit) {
    for (QXVM_ListNode* node = list != nullptr ? list->first : nullptr; node != nullptr; node = node->next)
        visit(static_cast<Item*>(node->item));
}

bool SameNameIgnoringCase(const char* a, const char* b) { return QX_StrICmp(a, b) == 0; }

// Only the high word of a class id decides whether it names a class; the low word is not looked
// at.
bool HasClass(DWORD classId) { return HIWORD(classId) != QXVM_CLASS_NONE; }

// True for a tab page of either kind, inside a group or not.
bool IsTabPageBinding(const CQXWS_Object* object) {
    return (object->BindingFlags & (QXWS_BIND_TAB_PAGE_NO_GROUP | QXWS_BIND_TAB_PAGE_IN_GROUP)) != 0;
}

// ---- Copy ----------------------------------------------------------------------------------

ClipRecord* FindRecordExactly(const ClipHeader* clip, const char* name) {
    // The match is case-sensitive, unlike the name comparisons made while pasting.
    ClipRecord* found = nullptr;
    ForEachItem<ClipRecord>(clip->Records, [&](ClipRecord* record) {
        if (found == nullptr && std::strcmp(record->Name, name) == 0) found = record;
    });
    return found;
}

// The argument records with their names and type names copied onto the heap; the run-time's
// block is freed. Bounds texts are not kept: the declaration takes only the suffix flag.
ArgumentRecord* CopyArguments(QXVM_HEAP heap, ClassTableRecord* table, ArgumentRecord* arguments, DWORD count) {
    ArgumentRecord* copies = nullptr;
    // With no arguments the result stays null, and the caller then records a count of zero.
    if (arguments != nullptr && count > 0) {
        copies = static_cast<ArgumentRecord*>(QXVM_HeapAlloc(heap, sizeof(ArgumentRecord) * count, 0));
        // The null test sits in the loop condition so that a failed allocation skips the copying
        // but still reaches the release of the run-time's block below.
        for (DWORD i = 0; copies != nullptr && i < count; ++i)
            copies[i] = {QXVM_HeapStrDup(heap, arguments[i].Name, 0), QXVM_HeapStrDup(heap, arguments[i].TypeName, 0),
                         arguments[i].PassKind, arguments[i].SuffixFlag, nullptr};
    }
    // The block came from the class table's context, not from the painter's heap, so it goes back
    // through the matching call. This happens even when the count is zero.
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    return copies;
}

// Every event of the class from the third on (create and destroy are not copied), with its
// script in the class and its declaration.
void CopyEvents(CQXWS_ControlPainter* painter, CQXWS_Object* object, ClipRecord* record) {
    ClassTableRecord* table = painter->Context->ClassTable;
    QXVM_HEAP heap = painter->Heap;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, object->ClassId, &count);
    if (events == nullptr) return;
    record->Events = QXVM_ListCreate(heap, 0);
    for (DWORD i = 2; record->Events != nullptr && i < count; ++i) {
        const EventTableEntry& event = events[i];
        auto* entry = NewZeroed<ClipEventEntry>(heap);
        if (entry == nullptr) break;
        // The entry joins the list before its texts are filled in, so freeing the record also
        // frees an entry that was left incomplete.
        QXVM_ListAppend(record->Events, entry);
        // Records whether the event was inherited. Pasting declares only the events marked 0 here,
        // since the others come to the new class from its ancestor.
        entry->DeclaredElsewhere = QXWS_SameClass(event.DeclaringClass, object->ClassId) ? 0 : 1;
        entry->Name = QXVM_HeapStrDup(heap, event.Name, 0);
        entry->EventIdText = QXVM_HeapStrDup(heap, event.EventIdText, 0);
        entry->Script = QXVM_HeapStrDup(heap, QXVM_GetEventScript(table, object->ClassId, event.RoutineNumber), 0);
        const char* returnType = nullptr;
        DWORD access = 0;
        DWORD argumentCount = 0;
        ArgumentRecord* arguments = QXVM_GetRoutineArguments(table, object->ClassId, event.RoutineNumber,
                                                             &argumentCount, &returnType, &access);
        entry->Arguments = CopyArguments(heap, table, arguments, argumentCount);
        // The count follows the copied array and not the run-time's figure: if the copy failed, a
        // count of 3 becomes 0, and later loops do not index a null array.
        entry->ArgumentCount = entry->Arguments != nullptr ? argumentCount : 0;
        entry->ReturnType = QXVM_HeapStrDup(heap, returnType, 0);
    }
    QXVM_ContextFree(table, events);
}

// Stores the name of the class a pasted control is to be built from. That is the group class for a
// control in a group and the ancestor class otherwise, not the control's own class; what the own
// class adds in events and scripts travels separately in the event list.
void CopyClassName(CQXWS_ControlPainter* painter, CQXWS_Object* object, ClipRecord* record) {
    ClassTableRecord* table = painter->Context->ClassTable;
    const char* name = nullptr;
    if ((object->BindingFlags & QXWS_BIND_IN_GROUP) != 0) {
        record->GroupClassFlag = 1;
        name = QXVM_GetClassName(table, QXVM_GetClassGroup(table, object->ClassId));
    } else {
        name = QXVM_GetClassName(table, QXVM_GetAncestorClass(table, object->ClassId));
    }
    // A class without a name leaves an empty string in the record.
    QX_StrCpyBounded(record->ClassName, sizeof record->ClassName, name != nullptr ? name : "");
}

// A form rowsheet sub-object keeps its line of the rowsheet syntax and its edit style. The
// rowsheet engine's Describe answers null while no engine is built: the record then has no
// create text.
void CopyRowsheetObject(CQXWS_ControlPainter* painter, CQXWS_Object* object, ClipRecord* record) {
    // The syntax is read from the window of the parent rowsheet control, so an object without a
    // parent, or whose parent has no definition, gets no create text.
    if (object->ParentObject == nullptr || object->ParentObject->Definition == nullptr) return;
    HWND rowsheet = object->ParentObject->Definition->Window;
    char* syntax = QXRSE_Describe(rowsheet, "rowsheet.syntax");
    if (syntax == nullptr) return;
    // The line is copied into a string of its own before the engine's text is released just below.
    std::string line = QXWS_FormObjectSyntaxLine(syntax, object->Name());
    QXRSE_FreeText(rowsheet, syntax);
    if (line.empty()) return;
    // A create text that is not null is what later sends this record to PasteFormRecord instead of
    // the ordinary control path.
    record->CreateText = QXVM_HeapStrDup(painter->Heap, ("create " + line).c_str(), 0);
    LONG kind = QXWS_FormObjectKindOf(object);
    // A negative kind means none was recognised and is stored as 0, because the field is unsigned
    // and PasteFormRecord checks only its upper bound.
    record->FormObjectKind = kind >= 0 ? static_cast<DWORD>(kind) : 0;
    char* style = QXRSE_Describe(rowsheet, (std::string(object->Name()) + ".Edit." + "Style").c_str());
    if (style != nullptr) QX_StrCpyBounded(record->EditStyle, sizeof record->EditStyle, style);
    QXRSE_FreeText(rowsheet, style);
}

// Children are copied along for a tab outside a group and for a tab page outside a group. Together
// these carry a whole tab: the tab brings its pages, and each page brings its controls. Other
// objects are recorded without their children.
bool CopiesChildren(const CQXWS_Object* object) {
    bool ungroupedTab = QXWS_TypeCodeOf(object) == QXVM_CLASS_TAB && (object->BindingFlags & QXWS_BIND_IN_GROUP) == 0;
    return ungroupedTab || (object->BindingFlags & QXWS_BIND_TAB_PAGE_NO_GROUP) != 0;
}

// ---- Paste ---------------------------------------------------------------------------------

// The compiler reads a pasted script one character at a time through a callback that takes no
// argument; the reader of the compile in progress is the one it reads from, each with its own
// position.
class ScriptReader {
public:
    // Construction makes this reader the active one and remembers the one before it; destruction
    // puts that one back. Readers must therefore end in the reverse order of their creation, as
    // local variables do. The text is not copied and has to outlive the reader.
    explicit ScriptReader(const char* text) : text_(text), previous_(active_) { active_ = this; }
    ~ScriptReader() { active_ = previous_; }
    ScriptReader(const ScriptReader&) = delete;
    ScriptReader& operator=(const ScriptReader&) = delete;

    // Returns the next character and moves on. At the end of the text it returns the null
    // character without moving, so repeated calls there stay within the text. Without an active
    // reader it also returns null.
    static char Next() {
        if (active_ == nullptr || active_->text_[active_->at_] == '\0') return '\0';
        return active_->text_[active_->at_++];
    }

private:
    const char* text_;
    size_t at_ = 0;
    ScriptReader* previous_;
    static inline ScriptReader* active_ = nullptr;
};

// The pixel position a record's values give (a line's begin point); false without values.
bool RecordPosition(const ClipRecord* record, POINT* position) {
    if (record->PropertyValues == nullptr) return false;
    bool line = record->TypeCode == QXVM_CLASS_LINE;
    // Lines have no X and Y among the keys used here, so their begin point stands for their
    // position.
    const char* keys[] = {line ? "BeginX" : "X", line ? "BeginY" : "Y"};
    LONG units[2] = {};
    for (int axis = 0; axis < 2; ++axis) {
        IUnknown* item = nullptr;
        // Both coordinates are needed; if either is missing the caller's point is left untouched.
        if (record->PropertyValues->FindByText(keys[axis], &item) != S_OK || item == nullptr) return false;
        CQX_StringPtr text = QueryAs<IQXVM_String>(QX_Adopt(item).Get());
        // A value that does not start with a number counts as 0, which is what atol gives for it.
        units[axis] = std::atol(QX_TextOf(text.Get()).c_str());
    }
    // Each axis is converted with its own mode, since the horizontal and vertical scales are
    // requested separately.
    position->x = QXVM_PixelsToUnits(units[0], QXVM_UNITS_TO_PIXELS_X);
    position->y = QXVM_PixelsToUnits(units[1], QXVM_UNITS_TO_PIXELS_Y);
    return true;
}

// Object names are compared without regard to case, so "CB_1" clashes with an existing "cb_1".
bool ControlNameTaken(const CQXWS_ControlPainter* painter, const char* name) {
    bool taken = false;
    ForEachItem<CQXWS_Object>(painter->ControlList, [&](CQXWS_Object* control) {
        if (!taken && SameNameIgnoringCase(control->Name(), name)) taken = true;
    });
    return taken;
}

// What one paste carries from record to record.
struct PasteRun {
    CQXWS_ControlPainter* painter;
    CQXWS_Object* target;
    bool atPoint;
    POINT offset;
    bool invisiblePasted = false;
};

void MapParents(ClipHeader* clip, const CQXWS_Object* target) {
    // The first record's parent is taken as the top level of the copy. Records with that same
    // parent are sent to the target; others keep their parent's name. If tab_1 came from w_a and
    // its page tabpage_1 from tab_1, pasting into w_b gives them the new parents w_b and tab_1.
    const ClipRecord* first = clip->Records->first != nullptr ? static_cast<ClipRecord*>(clip->Records->first->item) : nullptr;
    if (first == nullptr) return;
    const std::string topParent = first->ParentName;
    ForEachItem<ClipRecord>(clip->Records, [&](ClipRecord* record) {
        // ParentName itself is left as copied. ResolveNameClash compares against it, and the clip
        // can be pasted again into another target.
        const char* parent = SameNameIgnoringCase(record->ParentName, topParent.c_str()) ? target->Name() : record->ParentName;
        QX_StrCpyBounded(record->NewParentName, sizeof record->NewParentName, parent);
    });
}

// The point's distance from the first record's position, in the client coordinates of the
// first record's new parent.
POINT PasteOffset(CQXWS_ControlPainter* painter, CQXWS_Object* target, const ClipHeader* clip, int x, int y) {
    POINT offset{0, 0};
    const ClipRecord* first = clip->Records->first != nullptr ? static_cast<ClipRecord*>(clip->Records->first->item) : nullptr;
    POINT position{};
    // A negative coordinate means that no point was given. Then, or when the first record has no
    // usable position, the offset is zero.
    if (x < 0 || y < 0 || first == nullptr || !RecordPosition(first, &position)) return offset;
    CQXWS_Object* parent = QXWS_FindControlByName(painter, first->NewParentName);
    if (parent == nullptr) parent = target;
    POINT point{x, y};
    // The point arrives in screen coordinates, while record positions are relative to the parent,
    // so it must be converted before the subtraction.
    if (parent != nullptr && parent->Definition != nullptr) ScreenToClient(parent->Definition->Window, &point);
    // With the first record at (100, 40) and the converted point at (150, 60), the offset is (50,
    // 20). A second record at (120, 80) then lands at (170, 100), so the controls keep their
    // arrangement.
    offset = {point.x - position.x, point.y - position.y};
    return offset;
}

// A clashing name gives way to a default one; the later records under the old name follow.
void ResolveNameClash(CQXWS_ControlPainter* painter, ClipRecord* record, QXVM_ListNode* node, char* name) {
    // Without a clash the caller's buffer already holds the record's own name and is left alone.
    if (!ControlNameTaken(painter, record->Name)) return;
    QXWS_MakeDefaultControlName(painter,
                                {.tabPage = record->TabPageFlag != 0, .testPlacingClass = record->GroupClassFlag != 0},
                                name,
                                nullptr, record->TypeCode);
    UpdateWindow(painter->PainterWindow);
    // Only records after this one are searched, which works because copying appends a parent
    // before the children it brings along. Renaming a copied tab_1 to tab_2 gives each later
    // record with ParentName tab_1 the new parent tab_2; otherwise those children would be added
    // to the old tab_1 in the painter.
    for (QXVM_ListNode* later = node->next; later != nullptr; later = later->next) {
        auto* child = static_cast<ClipRecord*>(later->item);
        if (!SameNameIgnoringCase(child->ParentName, record->Name)) continue;
        QX_StrCpyBounded(child->NewParentName, sizeof child->NewParentName, name);
        // RecordPlace reads this flag and does not shift the child by the paste offset.
        child->ParentNameChanged = 1;
    }
}

TypeId RecordClass(CQXWS_ControlPainter* painter, const ClipRecord* record) {
    ClassTableRecord* table = painter->Context->ClassTable;
    // The group of the painted object is searched first, so a class there wins over one of the
    // same name found by the general lookup.
    TypeId found = QXVM_FindClassInGroup(table, painter->PaintedObject->GroupId, record->ClassName);
    if (HasClass(found)) return found;
    WORD group = 0;
    return QXVM_LookupClass(table, record->ClassName, &group);
}

// Records under the paste target move by the offset when a point is given; nested records and
// those whose parent was renamed keep their place in their container.
POINT RecordPlace(const PasteRun& run, const ClipRecord* record, const CQXWS_Object* target) {
    POINT position{};
    // The comparison with the run's target is what singles out nested records: their positions are
    // relative to another container, so the offset measured for the target has no meaning there.
    if (!run.atPoint || record->ParentNameChanged != 0 || target != run.target || !RecordPosition(record, &position))
        return {-1, -1};
    return {position.x + run.offset.x, position.y + run.offset.y};
}

// The event's routine in the new class: its own event of that name, else the one it inherits;
// 0xFFFF when it has neither.
WORD EventRoutine(CQXWS_ControlPainter* painter, TypeId classId, const char* name) {
    // The search through the class's own event list comes first, so an event declared there takes
    // precedence over one found in the wider table below.
    WORD routine = QXWS_ClipFindEvent(painter, name, classId);
    if (routine != 0xFFFF) return routine;
    ClassTableRecord* table = painter->Context->ClassTable;
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
    // The loop stops at the first match, which the condition on routine ensures.
    for (DWORD i = 0; events != nullptr && i < count && routine == 0xFFFF; ++i)
        if (SameNameIgnoringCase(events[i].Name, name)) routine = events[i].RoutineNumber;
    if (events != nullptr) QXVM_ContextFree(table, events);
    return routine;
}

// Declares the events the copied control's own class declared, and gives the new class the
// copied scripts; true when some event got a script.
bool PasteEvents(CQXWS_ControlPainter* painter, const ClipRecord* record, TypeId classId) {
    ClassTableRecord* table = painter->Context->ClassTable;
    bool scripted = false;
    ForEachItem<ClipEventEntry>(record->Events, [&](ClipEventEntry* entry) {
        const DWORD count = entry->ArgumentCount;
        // The run-time takes arguments as parallel arrays, one per field, so the records are split
        // into columns. Index i refers to the same argument in all four.
        std::vector<const char*> names(count), typeNames(count);
        std::vector<DWORD> passKinds(count), suffixFlags(count);
        for (DWORD i = 0; i < count; ++i) {
            names[i] = entry->Arguments[i].Name;
            typeNames[i] = entry->Arguments[i].TypeName;
            passKinds[i] = entry->Arguments[i].PassKind;
            suffixFlags[i] = entry->Arguments[i].SuffixFlag;
        }
        // The declaration has to come before the routine lookup further down, so that a newly
        // declared event can be found there and receive its script.
        if (entry->DeclaredElsewhere == 0)
            QXVM_ClassOp2146(table, classId, entry->Name, entry->EventIdText, entry->ReturnType, count, passKinds.data(),
                             typeNames.data(), names.data(), suffixFlags.data(), 0);
        // Leaves only this entry's visit: the event has been declared if necessary, and the walk
        // continues with the next one.
        if (entry->Script == nullptr) return;
        const std::string script = entry->Script;
        // The size includes the terminating null, so a script of 10 characters is passed as 11.
        const DWORD size = static_cast<DWORD>(script.size() + 1);
        WORD routine = EventRoutine(painter, classId, entry->Name);
        if (routine != 0xFFFF) {
            // The reader must exist before the compile starts, because Next takes its characters
            // from the active reader. It is declared after the script string and so is destroyed
            // before the text it points to.
            ScriptReader reader(script.c_str());
            QXCMP_CompileText(painter->Context->Compiler, classId, &ScriptReader::Next);
            QXVM_SetEventScript(table, classId, routine, script.c_str(), size);
        } else {
            // The class has no event of this name, neither its own nor inherited, so name,
            // signature and script are handed over together in one call.
            QXVM_ClassOp2306(table, classId, entry->Name, entry->ReturnType, count, passKinds.data(), typeNames.data(),
                             names.data(), suffixFlags.data(), script.c_str(), size);
        }
        scripted = true;
    });
    return scripted;
}

// The create text with the first "name=OLD" naming the new name instead.
std::string RenamedCreateText(const char* text, const char* oldName, const char* newName) {
    std::string created = text;
    const std::string old = std::string("name=") + oldName;
    // The prefix "name=" belongs to the search so that the same word elsewhere in the text is not
    // taken for the name. With old name t_1 and new name t_2, "name=t_1" becomes "name=t_2"; a
    // text without the pattern is returned unchanged.
    const size_t at = created.find(old);
    if (at != std::string::npos) created.replace(at, old.size(), std::string("name=") + newName);
    return created;
}

// A form rowsheet sub-object goes into the form painter's current rowsheet control: made there
// by its create text (under a new name the user gives in dialog 6103 when its name is taken;
// Cancel skips it), then read back as a form object of its kind and selected; its Control Add
// step lets Undo take it away again, as it does a pasted control.
void PasteFormRecord(CQXWS_ControlPainter* painter, ClipRecord* record) {
    const CQXWS_SubObjects& subObjects = QXWS_SubObjectsOf(painter);
    CQXWS_Object* control = subObjects.CurrentHolder(painter);
    // Nothing is pasted unless the current holder is a rowsheet control with a record and a
    // definition, and the stored kind lies within the known range.
    if (control == nullptr || !subObjects.HasRecord(control) || control->Definition == nullptr ||
        record->FormObjectKind > QXWS_FORM_OBJECT_TEXT)
        return;
    // The block starts with the record's name. If there is no conflict it is used as it stands;
    // otherwise the dialog writes the accepted name into it.
    ClipNameBlock block{painter, {}, {}};
    QX_StrCpyBounded(block.Name, sizeof block.Name, record->Name);
    QX_StrCpyBounded(block.ClassName, sizeof block.ClassName, record->ClassName);
    if (subObjects.NameTaken(painter, record->Name)) {
        INT_PTR answer = QXVM_DialogBoxParam(g_qxwsProcess.workspaceInstance, QXWS_DIALOG_PASTE_NAME_CONFLICT,
                                             painter->PainterWindow, QXWS_ClipNameDlgProc, reinterpret_cast<LPARAM>(&block));
        UpdateWindow(painter->PainterWindow);
        if (answer == IDCANCEL) return;
    }
    HWND rowsheet = control->Definition->Window;
    char* refused = QXRSE_Modify(rowsheet, RenamedCreateText(record->CreateText, record->Name, block.Name).c_str());
    QXRSE_FreeText(rowsheet, refused);
    // A text returned by the engine means that it refused the change. Stopping here keeps the
    // control and the painter from being marked as modified when nothing was added.
    if (refused != nullptr) return;
    // The engine now has the object, but the painter does not yet: it is read back under the name
    // that was used to create it, which may differ from the record's.
    CQXWS_Object* object = subObjects.LoadNamed(painter, control, block.Name);
    if (object == nullptr) return;
    subObjects.MarkModified(control);
    painter->Modified = 1;
    CQX_IfacePtr<IQXWS_UndoUnit> unit;
    // An undo step is recorded only when the painter has an undo manager and the unit could be
    // created. The paste stands either way.
    if (painter->undoManager && SUCCEEDED(QXWS_CreateControlAddDeleteUndo(painter->serviceContainer.Get(), object, TRUE, &unit)))
        painter->undoManager->Add(unit.Get());
    QXWS_SelectObject(painter, object, TRUE);
}

void PasteRecord(PasteRun& run, ClipRecord* record, QXVM_ListNode* node) {
    CQXWS_ControlPainter* painter = run.painter;
    // This test comes first because a rowsheet sub-object is made by the engine from text and
    // needs no class, parent window or event scripts.
    if (record->CreateText != nullptr) return PasteFormRecord(painter, record);
    // The lookup also finds controls added earlier in this same paste, which is how a copied tab
    // page reaches its freshly pasted tab.
    CQXWS_Object* target = QXWS_FindControlByName(painter, record->NewParentName);
    // A record whose parent is not in this painter (copied without it) goes into the paste target.
    if (target == nullptr || target->Definition == nullptr) target = run.target;
    if (target->Definition == nullptr) return;
    char name[QXWS_CLIP_NAME_FIELD] = {};
    QX_StrCpyBounded(name, sizeof name, record->Name);
    // Must run before the control is added: it may change the name, and it redirects the records
    // that follow to that name.
    ResolveNameClash(painter, record, node, name);
    TypeId classId = RecordClass(painter, record);
    // When the class cannot be found in this painter, the record is skipped and the paste goes on
    // with the next one.
    if (!HasClass(classId)) return;
    POINT place = RecordPlace(run, record, target);
    CQXWS_Object* control =
        QXWS_AddControl(painter, place.x, place.y, classId, target->ClassId, target->Definition->Window,
                        {.tabPage = record->TabPageFlag != 0}, record->PropertyValues, record->GraphData, name);
    if (control == nullptr) return;
    if ((control->AttributeFlags & QXWS_ATTR_VISIBLE) == 0) run.invisiblePasted = true;
    // Only controls placed directly in the paste target become selected. Controls inside a pasted
    // tab stay unselected.
    if (control->ParentObject == run.target) QXWS_SelectObject(painter, control, TRUE);
    HWND window = control->Definition != nullptr ? control->Definition->Window : nullptr;
    // The window is shown even when the control's visible attribute is off. The attribute is not
    // changed here; it has been noted in the run above.
    if (window != nullptr && !IsWindowVisible(window)) ShowWindow(window, SW_SHOW);
    if (PasteEvents(painter, record, control->ClassId)) QXWS_UtilSetScriptCommandId(painter, TRUE);
}

// Reads the marker on the clipboard and closes it again at once, so that nothing the paste
// shows runs with the clipboard open.
QXWS_ClipMarker ReadClipboardMarker(HWND owner) {
    // A clipboard that cannot be opened counts as holding no marker, so the paste then does
    // nothing.
    if (!OpenClipboard(owner)) return QXWS_ClipMarker::None;
    QXWS_ClipMarker marker = QXWS_ClipMarker::None;
    HANDLE block = GetClipboardData(CQXWS_Painter::ClipFormats().controls);
    if (block != nullptr) {
        const void* bytes = GlobalLock(block);
        // The size of the block is passed along so that a block too short for a process id is
        // rejected before it is read.
        if (bytes != nullptr) marker = QXWS_ClipReadMarker(bytes, GlobalSize(block));
        GlobalUnlock(block);
    }
    CloseClipboard();
    return marker;
}

// Shows a message from the string resources under the painter's title. The insert is the text to
// be placed into it, such as the rejected name; null is passed for a message without one.
void ShowPainterMessage(CQXWS_ControlPainter* painter, HWND owner, UINT stringId, const char* insert) {
    char title[260] = {};
    QXWS_UtilPainterTitle(painter, title, sizeof title);
    QXSYS_MessageBoxFmt(painter->Context, owner, title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance, stringId,
                        insert);
}

// Frees the entry with all its texts. The heap must be the one they were allocated from, that of
// the clip's source painter.
void FreeEventEntry(QXVM_HEAP heap, ClipEventEntry* entry) {
    FreeText(heap, entry->Name);
    FreeText(heap, entry->Script);
    FreeText(heap, entry->EventIdText);
    FreeText(heap, entry->ReturnType);
    if (entry->Arguments != nullptr) {
        for (DWORD i = 0; i < entry->ArgumentCount; ++i) {
            // The field is declared const because it also describes the run-time's own records,
            // but here it points to a heap copy made by CopyArguments, which the entry owns.
            FreeText(heap, const_cast<char*>(entry->Arguments[i].Name));
            FreeText(heap, const_cast<char*>(entry->Arguments[i].TypeName));
        }
        QXVM_HeapFree(heap, entry->Arguments);
    }
    QXVM_HeapFree(heap, entry);
}

// Releases what the record owns, each part through its matching call: the property index by
// reference, the graph by the rowsheet engine, the rest by the heap. The event entries go before
// their list, because the walk needs its nodes.
void FreeRecord(QXVM_HEAP heap, ClipRecord* record) {
    QX_Clear(&record->PropertyValues);
    FreeText(heap, record->CreateText);
    if (record->GraphData != nullptr) QXRSE_GraphFree(record->GraphData);
    ForEachItem<ClipEventEntry>(record->Events, [&](ClipEventEntry* entry) { FreeEventEntry(heap, entry); });
    if (record->Events != nullptr) QXVM_ListDestroy(record->Events);
    QXVM_HeapFree(heap, record);
}

// ---- The name-conflict dialog --------------------------------------------------------------

// The trailing number of a name ("cb_12": from the character after the last underscore), or -1
// when the name has no underscore or something other than digits follows the last one.
int TrailingNumberStart(const char* name) {
    const char* underscore = std::strrchr(name, '_');
    if (underscore == nullptr) return -1;
    // A name ending in an underscore passes this loop at once and yields its own length, an empty
    // number at the end of the name.
    for (const char* at = underscore + 1; *at != '\0'; ++at)
        if (!std::isdigit(static_cast<unsigned char>(*at))) return -1;
    // For "cb_12" the last underscore is at index 2, so the result is 3, the index of the "1".
    return static_cast<int>(underscore + 1 - name);
}

void InitNameDialog(HWND dialog, ClipNameBlock* block) {
    // The block must be attached before the edit field is filled, because changing the text can
    // send a command that looks for it.
    QXVM_DialogSetData(dialog, block);
    QXSYS_InitDialog(block->Painter->Context, dialog);
    HWND edit = GetDlgItem(dialog, QXWS_ITEM_PASTE_NAME);
    SetWindowLongA(edit, GWL_STYLE, GetWindowLongA(edit, GWL_STYLE) & ~ES_LOWERCASE);
    // The edit field gets a window procedure of its own, and the built-in lower-case style is
    // removed just before.
    SetWindowLongPtrA(edit, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&QXWS_LowerCaseEditProc));
    SetWindowTextA(edit, block->Name);
    SendMessageA(edit, EM_LIMITTEXT, kNameEditLimit, 0);
    int start = TrailingNumberStart(block->Name);
    if (start < 0) return;
    // Selects the trailing number up to the end of the text, so that typing replaces just that
    // part: with "cb_12", entering 7 gives "cb_7". The end position is simply larger than any name
    // can reach.
    QXVM_EditSetSel(edit, start, 32767);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    SetFocus(edit);
}

// The string of the first check the name fails, 0 when it is free.
UINT NameFault(const ClipNameBlock* block) {
    CQXWS_ControlPainter* painter = block->Painter;
    const char* name = block->Name;
    // A malformed name is rejected before any search through the painter. A name equal to the
    // object's own class name is reported as invalid, not as a duplicate.
    if (!QXLIB_CheckName(painter->Context, name, 0) || SameNameIgnoringCase(name, block->ClassName))
        return QXWS_IDS_INVALID_OBJECT_NAME;
    ClassTableRecord* table = painter->Context->ClassTable;
    UINT fault = 0;
    ForEachItem<CQXWS_Object>(painter->ControlList, [&](CQXWS_Object* control) {
        // Once a fault is found, the remaining controls are passed over, so the first one decides
        // the message.
        if (fault != 0) return;
        if (SameNameIgnoringCase(control->Name(), name)) {
            fault = QXWS_IDS_DUPLICATE_OBJECT_NAME;
        } else if ((control->BindingFlags & QXWS_BIND_IN_GROUP) != 0) {
            // For a control in a group, the name of its group class is ruled out too, though it is
            // not the name of any control.
            const char* groupClass = QXVM_GetClassName(table, QXVM_GetClassGroup(table, control->ClassId));
            if (groupClass != nullptr && SameNameIgnoringCase(groupClass, name)) fault = QXWS_IDS_INVALID_OBJECT_NAME;
        }
    });
    // Rowsheet sub-objects are not covered by the walk over the control list, so they are checked
    // separately.
    if (fault == 0 && QXWS_SubObjectsOf(painter).NameTaken(painter, name))
        fault = QXWS_IDS_DUPLICATE_OBJECT_NAME;
    return fault;
}

void AcceptName(HWND dialog, ClipNameBlock* block) {
    // The typed text replaces the name in the shared block, where PasteFormRecord reads it after
    // the dialog closes with OK.
    GetDlgItemTextA(dialog, QXWS_ITEM_PASTE_NAME, block->Name, sizeof block->Name);
    UINT fault = NameFault(block);
    if (fault == 0) {
        EndDialog(dialog, IDOK);
        return;
    }
    // The dialog stays open after the message, so the user can correct the name or cancel.
    ShowPainterMessage(block->Painter, GetActiveWindow(), fault, block->Name);
}

void NameDialogCommand(HWND dialog, UINT id, UINT code) {
    auto* block = static_cast<ClipNameBlock*>(QXVM_DialogGetData(dialog));
    // Commands that arrive before InitNameDialog has attached the block are ignored.
    if (block == nullptr) return;
    switch (id) {
    case QXWS_ITEM_PASTE_NAME:
        // OK is available only while the field holds some text.
        if (code == EN_CHANGE)
            EnableWindow(GetDlgItem(dialog, IDOK), GetWindowTextLengthA(GetDlgItem(dialog, QXWS_ITEM_PASTE_NAME)) > 0);
        break;
    case IDOK:
        AcceptName(dialog, block);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case QXWS_ITEM_PASTE_NAME_HELP:
        QXSYS_ShowHelp(block->Painter->Context, kHelpContext);
        break;
    }
}

}  // namespace

IQXVM_NameIndex* QXWS_CopyPropertyValues(CQXWS_Object* object) {
    void* made = nullptr;
    // Null is returned only when the index cannot be created. An object without a property
    // collection gives an empty index, so a caller can't take a non-null result as proof of
    // values. The caller owns the index; in a clip, FreeRecord releases it.
    if (FAILED(QXVM_NewObject(QXVM_OBJECT_NAME_INDEX, QXVM_NAME_INDEX_EXACT, &made)) || made == nullptr) return nullptr;
    auto* values = static_cast<IQXVM_NameIndex*>(made);
    void* found = nullptr;
    if (FAILED(object->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr)
        return values;
    auto properties = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    QXWS_ForEachProperty(properties.Get(), [&](IQXWS_Property* property, IQXVM_String* name) {
        IQXVM_String* value = nullptr;
        // A property whose value cannot be read is left out and does not stop the copy. Resetting
        // the pointer keeps a failed call's output from being adopted.
        if (FAILED(property->GetValue(&value))) value = nullptr;
        if (auto heldValue = QX_Adopt(value)) values->Add(name, value);
    });
    return values;
}

// Compares the id at the start of the block with this process. The clip can be reached only in the
// process that made it, so a foreign id lets the paste explain itself instead of failing silently.
// A block shorter than a DWORD counts as no marker.
QXWS_ClipMarker QXWS_ClipReadMarker(const void* bytes, SIZE_T size) {
    DWORD processId = 0;
    if (bytes == nullptr || size < sizeof processId) return QXWS_ClipMarker::None;
    // Copied bytewise because the source is untyped memory without a promised alignment.
    std::memcpy(&processId, bytes, sizeof processId);
    return processId == GetCurrentProcessId() ? QXWS_ClipMarker::ThisProcess : QXWS_ClipMarker::OtherProcess;
}

int QXWS_ClipCopyControls(CQXWS_ControlPainter* painter, int selectedOnly) {
    // The block is allocated and locked before the clipboard is opened, so a shortage of memory
    // leaves the clipboard's present content intact.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof(DWORD));
    auto* processId = static_cast<DWORD*>(block != nullptr ? GlobalLock(block) : nullptr);
    if (processId == nullptr || !OpenClipboard(painter->PainterWindow)) {
        if (block != nullptr) GlobalFree(block);
        return FALSE;
    }
    *processId = GetCurrentProcessId();
    // Makes this window's side the new owner, and sends WM_DESTROYCLIPBOARD to the previous one.
    // It has to precede the building of the new clip, which a late release would otherwise
    // destroy.
    EmptyClipboard();
    // The previous clip's owner released it on WM_DESTROYCLIPBOARD; one left by an owner that
    // did not (its window gone) is released here, so no clip is ever lost track of.
    QXWS_ClipFree(painter, 0);
    auto* clip = NewZeroed<ClipHeader>(painter->Heap);
    if (clip != nullptr) {
        clip->SourcePainter = painter;
        clip->Records = QXVM_ListCreate(painter->Heap, 0);
        // The clip is published before any control is copied, because QXWS_ClipCopyControl finds
        // it through this global.
        g_qxwsProcess.controlClip = clip;
        CQXWS_SelectionIterator selection(painter);
        // A single object is the sole selected one, or the current control when the selection is
        // not used. With two selected controls there is none, and both flags below stay 0.
        CQXWS_Object* single = selectedOnly != 0 ? (selection.Count() == 1 ? selection.First() : nullptr)
                                                 : painter->CurrentControl;
        clip->SingleObject = single != nullptr ? 1 : 0;
        clip->SingleTabPage = single != nullptr && IsTabPageBinding(single) ? 1 : 0;
        if (selectedOnly == 0) {
            if (painter->CurrentControl != nullptr) QXWS_ClipCopyControl(painter, painter->CurrentControl);
        } else {
            for (CQXWS_Object* control = selection.First(); control != nullptr; control = selection.Next())
                QXWS_ClipCopyControl(painter, control);
        }
    }
    SetClipboardData(CQXWS_Painter::ClipFormats().controls, block);
    GlobalUnlock(block);
    return CloseClipboard();
}

void QXWS_ClipCopyControl(CQXWS_ControlPainter* painter, CQXWS_Object* object) {
    ClipHeader* clip = g_qxwsProcess.controlClip;
    // The clip must already be published; without it or its record list the call does nothing.
    if (clip == nullptr || clip->Records == nullptr || object == nullptr) return;
    // Each name is recorded once. A control that is selected and is also reached through its
    // selected tab page is not copied twice, and the recursion below stops at it.
    if (FindRecordExactly(clip, object->Name()) != nullptr) return;
    auto* record = NewZeroed<ClipRecord>(painter->Heap);
    if (record == nullptr) return;
    // Appending ahead of the recursion puts this record before those of its children, the order in
    // which pasting needs them.
    QXVM_ListAppend(clip->Records, record);
    record->PropertyValues = QXWS_CopyPropertyValues(object);
    QX_StrCpyBounded(record->Name, sizeof record->Name, object->Name());
    if (object->ParentObject != nullptr)
        QX_StrCpyBounded(record->ParentName, sizeof record->ParentName, object->ParentObject->Name());
    record->TypeCode = object->TypeCode;
    record->TabPageFlag = IsTabPageBinding(object) ? 1 : 0;
    if (HasClass(object->ClassId)) {
        CopyClassName(painter, object, record);
        CopyEvents(painter, object, record);
    }
    if (QXWS_IsSubObject(object)) CopyRowsheetObject(painter, object, record);
    if (CopiesChildren(object)) {
        CQXWS_ChildIterator children(painter, object);
        // Children go through this same function, so a tab brings its pages and the pages their
        // controls, to any depth that CopiesChildren allows.
        for (CQXWS_Object* child = children.First(); child != nullptr; child = children.Next())
            QXWS_ClipCopyControl(painter, child);
    }
    ControlDefinition* definition = object->Definition;
    if (QXWS_TypeCodeOf(object) == QXVM_CLASS_GRAPH && definition->Extension2 != nullptr) {
        // The record gets a copy of the graph of its own, which FreeRecord gives back to the
        // engine.
        record->GraphData = QXRSE_GraphCopy(static_cast<GraphDefinitionExtension2*>(definition->Extension2)->Graph);
    }
}

void QXWS_ClipPasteControls(CQXWS_ControlPainter* painter, CQXWS_Object* target, int x, int y) {
    // The old selection is cleared first, so that afterwards the selection consists of what this
    // paste selected.
    QXWS_UtilDeselectAll(painter, FALSE);
    // Without a given target the painted object itself receives the controls.
    if (target == nullptr) target = painter->PaintedObject;
    QXWS_ClipMarker marker = ReadClipboardMarker(painter->PainterWindow);
    if (marker == QXWS_ClipMarker::OtherProcess) {
        ShowPainterMessage(painter, painter->PainterWindow, QXWS_IDS_PASTE_FROM_OTHER_PROCESS, nullptr);
        return;
    }
    ClipHeader* clip = g_qxwsProcess.controlClip;
    // The marker alone is not enough: the clip may have been freed since, for instance by
    // QXWS_ClipFree, while the marker is still on the clipboard.
    if (marker == QXWS_ClipMarker::None || clip == nullptr || clip->Records == nullptr || target == nullptr) return;
    // Must precede the offset calculation, which looks up the first record's new parent.
    MapParents(clip, target);
    // The offset is worked out once, before anything is added, and applies to all records placed
    // directly in the target.
    PasteRun run{painter, target, x >= 0 && y >= 0, PasteOffset(painter, target, clip, x, y)};
    for (QXVM_ListNode* node = clip->Records->first; node != nullptr; node = node->next)
        PasteRecord(run, static_cast<ClipRecord*>(node->item), node);
    // The option's menu item shows it switched on, as the message says.
    if (run.invisiblePasted && painter->ShowInvisibles == 0) {
        painter->ShowInvisibles = 1;
        if (HMENU menu = QXSYS_GetPainterMenu(painter->Context, painter->Window()))
            CheckMenuItem(menu, QXWS_CMD_SHOW_INVISIBLES, MF_BYCOMMAND | MF_CHECKED);
        QXWS_UtilShowInvisibleControls(painter);
        QXWS_UtilMessageBox(painter, painter->PainterWindow, QXWS_IDS_INVISIBLES_SHOWN, MB_ICONINFORMATION);
    }
}

// Returns the routine number of the event with this name in the class's event list, ignoring case,
// or 0xFFFF when there is none. EventRoutine treats that value as the signal to search further.
WORD QXWS_ClipFindEvent(CQXWS_ControlPainter* painter, const char* name, DWORD classId) {
    ClassTableRecord* table = painter->Context->ClassTable;
    DWORD count = 0;
    WORD* events = QXVM_GetEventList(table, classId, 0, &count);
    WORD found = 0xFFFF;
    for (DWORD i = 0; events != nullptr && i < count && found == 0xFFFF; ++i) {
        const char* eventName = QXVM_GetEventName(table, classId, events[i]);
        if (eventName != nullptr && SameNameIgnoringCase(eventName, name)) found = events[i];
    }
    // The list belongs to the class table's context and is released there, whether or not a match
    // was found.
    if (events != nullptr) QXVM_ContextFree(table, events);
    return found;
}

void QXWS_ClipFree(CQXWS_ControlPainter* painter, int onlyIfSource) {
    ClipHeader* clip = g_qxwsProcess.controlClip;
    // With onlyIfSource set, a clip made by another painter is left alone, so one painter can drop
    // its own clip without destroying somebody else's.
    if (clip == nullptr || (onlyIfSource != 0 && clip->SourcePainter != painter)) return;
    // The memory belongs to the heap of the painter that copied, which may not be the one passed
    // in. The clip therefore has to be freed while its source painter still exists.
    QXVM_HEAP heap = clip->SourcePainter->Heap;
    ForEachItem<ClipRecord>(clip->Records, [&](ClipRecord* record) { FreeRecord(heap, record); });
    if (clip->Records != nullptr) QXVM_ListDestroy(clip->Records);
    QXVM_HeapFree(heap, clip);
    // Clearing the global makes a second call harmless and tells a later paste that there is
    // nothing to insert.
    g_qxwsProcess.controlClip = nullptr;
}

INT_PTR CALLBACK QXWS_ClipNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    // The message is packed into an MSG because the hook expects that form. It sees each message
    // before the dialog handles it.
    MSG hooked{dialog, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(dialog, &hooked);
    switch (message) {
    case WM_INITDIALOG:
        InitNameDialog(dialog, reinterpret_cast<ClipNameBlock*>(lParam));
        // FALSE tells Windows not to set the default focus, so the focus that InitNameDialog may
        // have placed in the edit field is kept.
        return FALSE;
    case WM_COMMAND:
        NameDialogCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    }
    return FALSE;
}
