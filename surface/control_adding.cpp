/*
 * Adds controls to the painted object: it names them, builds them from their class, puts them into
 * the painter's list, creates their windows and tells the bus. Both tab page functions go through
 * QXWS_AddControl and then fit or lay out the page themselves. The work runs in two phases, first
 * building with undo suspended, then inserting inside one undo group, so a failed build never
 * reaches the control list. The painter holds the shared state, such as the name index, the class
 * chosen for placing and the modified mark.
 */
#include "surface/control_adding.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/controls/captions_status.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/controls_painter_pending.h"
#include "framework/controls/geometry.h"
#include "framework/controls/hit_test.h"
#include "framework/controls/painter_kind_traits.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_pages.h"
#include "framework/controls/tab_order.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "framework/types/property_walk.h"
#include "framework/types/undo_suspension.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/catalog/name_prefixes.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/control_placing.h"
#include "surface/object_building.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_root.h"
#include "surface/opening_services.h"
#include "surface/painted_object_services.h"
#include "surface/surface_objects.h"
#include "surface/surface_pending.h"
#include "surface/surface_window.h"
#include "surface/undo_group_scope.h"

namespace {

// The types that get a tab order when they are added (a tab page does not).
constexpr WORD kTabOrderTypes[] = {
    QXVM_CLASS_USEROBJECT,     QXVM_CLASS_ROWSHEET,       QXVM_CLASS_COMMANDBUTTON,  QXVM_CLASS_DROPDOWNLISTBOX,
    QXVM_CLASS_DROPDOWNPICTURELISTBOX, QXVM_CLASS_GROUPBOX, QXVM_CLASS_LISTBOX,      QXVM_CLASS_PICTURELISTBOX,
    QXVM_CLASS_LISTVIEW,       QXVM_CLASS_MULTILINEEDIT,  QXVM_CLASS_OLECONTROL,     QXVM_CLASS_OLECUSTOMCONTROL,
    QXVM_CLASS_RICHTEXTEDIT,   QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_TAB,            QXVM_CLASS_TREEVIEW,
    QXVM_CLASS_EDITMASK,       QXVM_CLASS_PICTUREBUTTON,
};

// The key is what a tab page's prefix setting is looked up under; the prefix below is used when
// that setting is empty.
constexpr const char kTabPageKey[] = "tabpage";
constexpr const char kTabPagePrefix[] = "tabpage_";
constexpr const char kPrefixSection[] = "Window";
constexpr DWORD kSettingSize = 260;

// The painted object's kinds whose new controls test the name of the class chosen for placing.
constexpr DWORD kPlacingNameKinds = 0x100 | 0x200;

// A user object is in the list, yet it counts only when it is not a tab page; other listed types
// pass on the code alone.
bool GetsTabOrder(const CQXWS_Object* control, WORD code) {
    for (WORD listed : kTabOrderTypes)
        if (listed == code) return code != QXVM_CLASS_USEROBJECT || !QXWS_IsTabPage(control);
    return false;
}

// Tab pages are left out because their callers select them once they are sized or laid out, and
// pasted controls, recognised by their kept values, are not selected here either.
bool SelectsNewControl(const CQXWS_ControlPainter* painter, BOOL tabPage, const IQXVM_NameIndex* values) {
    const CQXWS_Object* main = painter->PaintedObject;
    if (tabPage || values != nullptr || main == nullptr) return false;
    // The painted object has an entry of its own in the list, so a count of 1 still means that no
    // other control is there.
    bool onlyMain = painter->ControlList == nullptr || painter->ControlList->count <= 1;
    if ((main->FrameFlags & QXWS_FRAME_TAB) != 0 && onlyMain) return false;
    bool standardVisual = (main->FrameFlags & QXWS_FRAME_STANDARD_VISUAL) != 0;
    return !(QXWS_PainterKindTraitsOf(painter).classKindOfObject && standardVisual);
}

// Converts pixels to the units that properties are stored in; axis 1 is used for horizontal values
// and 2 for vertical ones.
SHORT Units(LONG pixels, int axis) { return static_cast<SHORT>(QXVM_PixelsToUnits(pixels, axis)); }

// A line keeps its extent: its begin point goes to x, y.
void Position(CQXWS_Object* control, LONG x, LONG y) {
    if (QXWS_TypeCodeOf(control) == QXVM_CLASS_LINE) {
        const ControlDefinition* line = control->Definition;
        // For a line, Width and Height hold the end point, not an extent. A line from x 10 to 50
        // that is moved to 30 ends at 30 + 50 - 10 = 70. Both ends are worked out before a
        // property is set, while the old begin point can still be read.
        LONG endX = x + line->Width - line->X;
        LONG endY = y + line->Height - line->Y;
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::BeginX), Units(x, 1));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::BeginY), Units(y, 2));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::EndX), Units(endX, 1));
        control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::EndY), Units(endY, 2));
        return;
    }
    control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(x, 1));
    control->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), Units(y, 2));
}

// A pasted control takes the value texts kept under its properties' names; a property without
// a kept value, or whose value does not convert, is left as the class gives it.
void CopyValues(IQXVM_NameIndex* values, CQXWS_Object* control) {
    void* found = nullptr;
    if (FAILED(control->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found)) || found == nullptr) return;
    auto properties = QX_Adopt(static_cast<IQXWS_PropertyCollection*>(found));
    QXWS_ForEachProperty(properties.Get(), [&](IQXWS_Property*, IQXVM_String* name) {
        IUnknown* kept = nullptr;
        // Only S_OK counts as found; a plain FAILED test would also let S_FALSE through.
        if (values->Find(name, &kept) != S_OK || kept == nullptr) return;
        CQX_StringPtr value = QueryAs<IQXVM_String>(QX_Adopt(kept).Get());
        void* member = nullptr;
        if (!value || FAILED(properties->FindMember(name, IID_IQXWS_PropertyValue, &member)) || member == nullptr) return;
        QX_Adopt(static_cast<IQXWS_PropertyValue*>(member))->SetValue(value.Get());
    });
}

// A pasted graph takes the graph type it was copied with.
void ApplyGraphValue(CQXWS_ControlPainter* painter, CQXWS_Object* control, QXRSE_GRAPH graphValue) {
    ControlDefinition* definition = control->Definition;
    // Without a copied graph the control is a new one and takes its settings from the painter's
    // graph settings.
    if (graphValue == nullptr) {
        QXWS_UtilReadGraphSettings(painter, definition);
        return;
    }
    if (definition->Extension2 == nullptr) return;
    // The style is changed on temporary copies of the definition and its graph record, and the
    // control takes it over through ApplyStyle, so the live definition is not written to directly.
    auto* copy = static_cast<ControlDefinition*>(QXVM_HeapAlloc(painter->Heap, sizeof(ControlDefinition), 0));
    auto* record = static_cast<GraphDefinitionExtension2*>(QXVM_HeapAlloc(painter->Heap, sizeof(GraphDefinitionExtension2), 0));
    if (copy != nullptr && record != nullptr) {
        *copy = *definition;
        // The copy is shallow, so pointers in it still refer to the control's own data; Extension1
        // is cleared and Extension2 is redirected to the temporary record.
        copy->Extension1 = nullptr;
        *record = *static_cast<GraphDefinitionExtension2*>(definition->Extension2);
        record->Graph = graphValue;
        copy->Extension2 = record;
        control->ApplyStyle(copy);
    }
    // Reached on success and when either allocation failed, so each block is tested on its own.
    if (record != nullptr) QXVM_HeapFree(painter->Heap, record);
    if (copy != nullptr) QXVM_HeapFree(painter->Heap, copy);
}

// A drop-down list takes its dropped size on its window.
void SizeDropDown(CQXWS_ControlPainter* painter, const CQXWS_Object* control) {
    WORD code = QXWS_TypeCodeOf(control);
    const ControlDefinition* definition = control->Definition;
    if ((code != QXVM_CLASS_DROPDOWNLISTBOX && code != QXVM_CLASS_DROPDOWNPICTURELISTBOX) || (definition->Style & 0x2) == 0)
        return;
    // The WM_SIZE below carries no size of its own, so the flag and the dropped size must be set
    // first. SendMessageA returns only after the message is handled, which is why the flag can be
    // cleared straight afterwards.
    painter->SendingToControl = 1;
    painter->ComboDropSize = MAKELONG(definition->Width, definition->Height);
    SendMessageA(definition->Window, WM_SIZE, 0, 0);
    painter->SendingToControl = 0;
}

// A null change is passed on as a zero lParam, so receivers must allow for a message that names no
// control.
void Broadcast(CQXWS_ControlPainter* painter, UINT message, const QXWS_ControlsChange* change = nullptr) {
    if (painter->bus != nullptr) painter->bus->Broadcast(nullptr, message, 0, reinterpret_cast<LPARAM>(change));
}

// Whether a non-visual object of the painter's container has the name, ignoring case.
bool NonVisualNameTaken(CQXWS_ControlPainter* painter, const char* name) {
    if (!painter->serviceContainer) return false;
    CQX_IfacePtr<CQXWS_NonVisualContainer> container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    if (!container) return false;
    IEnumUnknown* walk = nullptr;
    CQXWS_NonVisualContainer::InstanceNames names;
    bool taken = false;
    // The enumerator is carried in walk from call to call, so the loop runs on until NextInstance
    // stops returning S_OK instead of leaving at the first match.
    while (container->NextInstance(&walk, nullptr, &names) == S_OK) {
        if (!taken && QX_StrICmp(names.name, name) == 0) taken = true;
    }
    return taken;
}

// The names a new name must not take, ignoring case, besides those of the listed controls.
bool NameTakenElsewhere(CQXWS_ControlPainter* painter, const char* name, BOOL testPlacingClass) {
    // While a class is being placed its own name is also refused, so that the new control cannot
    // end up with the name of its class.
    if (testPlacingClass && !QXVM_IsNoneClass(painter->PlacingClass)) {
        const char* placing = QXVM_GetClassName(painter->Context->ClassTable, painter->PlacingClass);
        if (placing != nullptr && QX_StrICmp(placing, name) == 0) return true;
    }
    return QXWS_SubObjectsOf(painter).NameTaken(painter, name) || NonVisualNameTaken(painter, name);
}

}  // namespace

const char* QXWS_DefaultNamePrefix(WORD typeCode) { return qxvm::catalog::DefaultNamePrefix(typeCode); }

// Takes the prefix from the first source that has one: the profile setting, the built-in prefix of
// the type, then the class name with an underscore. A tab page without a setting looks up
// "tabpage" and gets "tabpage_". The buffer behind name must hold QXWS_CONTROL_NAME_LENGTH + 1
// characters.
void QXWS_MakeDefaultControlName(CQXWS_ControlPainter* painter, ControlNaming naming, char* name, const char* className,
                                 WORD typeCode) {
    ClassTableRecord* table = painter->Context->ClassTable;
    const char* key = className;
    if (key == nullptr) key = typeCode == QXVM_CLASS_USEROBJECT && naming.tabPage ? kTabPageKey : nullptr;
    // With no class name given and no tab page, the key is the name of the system class of that
    // type code.
    if (key == nullptr) key = QXVM_GetClassName(table, MAKELONG(table->SystemGroup, typeCode));
    char setting[kSettingSize] = {};
    QXSYS_GetProfileString(painter->Context, kPrefixSection, key != nullptr ? key : "", "", setting, sizeof setting);
    std::string prefix = setting;
    if (prefix.empty()) {
        const char* builtIn =
            typeCode == QXVM_CLASS_USEROBJECT && naming.tabPage ? kTabPagePrefix : QXWS_DefaultNamePrefix(typeCode);
        if (builtIn != nullptr)
            prefix = builtIn;
        else if (className != nullptr)
            prefix = std::string(className) + "_";
    }
    CQXWS_ControlNameIndex& names = painter->ControlNames;
    // The index has to follow the current control list before a number is sought; names held
    // elsewhere are tested by the callback.
    names.Follow(painter->ControlList, table);
    const unsigned number = names.FirstFree(prefix, [&](const char* candidate) {
        return NameTakenElsewhere(painter, candidate, naming.testPlacingClass);
    });
    QX_StrCpyBounded(name, QXWS_CONTROL_NAME_LENGTH + 1, CQXWS_ControlNameIndex::NameOf(prefix, number).c_str());
}

// Returns the new control, or null when there is no painted object or the build fails. A null name
// asks for a default one, and -1 for either x or y leaves the position as the class or the pasted
// values give it.
CQXWS_Object* QXWS_AddControl(CQXWS_ControlPainter* painter, LONG x, LONG y, TypeId classId, TypeId parentClass,
                              HWND parentWindow, ControlAdding how, IQXVM_NameIndex* values, QXRSE_GRAPH graphValue,
                              const char* name) {
    CQXWS_Object* main = painter->PaintedObject;
    ClassTableRecord* table = painter->Context->ClassTable;
    if (main == nullptr) return nullptr;
    CQXWS_Object* control = nullptr;
    QXVM_LIST added = QXVM_ListCreate(painter->Heap, 0);
    QXVM_LIST ancestors = QXVM_ListCreate(painter->Heap, 0);
    // Decided before the insertion, since the test counts the listed controls: a painted tab with
    // only its own entry has a count of 1 now, but more once the control has joined.
    bool select = SelectsNewControl(painter, how.tabPage, values);
    bool alone = false;  // the control joined the list without controls of its own
    {
        // Declaring, building and positioning happen with undo suspended; the insertion further
        // down is what goes into the undo group.
        CQXWS_UndoSuspension suspended(painter->serviceContainer.Get());
        WORD typeCode = static_cast<WORD>(QXVM_GetClassTypeCode(table, classId));
        char madeName[QXWS_CONTROL_NAME_LENGTH + 1] = {};
        if (name == nullptr) {
            const ControlNaming naming{.tabPage = how.tabPage,
                                       .testPlacingClass = (main->FrameFlags & kPlacingNameKinds) != 0};
            QXWS_MakeDefaultControlName(painter, naming, madeName, nullptr, typeCode);
            name = madeName;
        }
        // The control gets a class of its own, declared as a member of the parent class under the
        // chosen name.
        TypeId controlClass = QXVM_DeclareInstanceVariable(table, parentClass, name, classId, HIWORD(parentClass));
        if (added != nullptr && ancestors != nullptr)
            QXWS_BuildObjectFromClass(painter, added, controlClass, !how.isNew, FALSE, how.isNew, 0, &control, nullptr);
        if (control == nullptr || control->Definition == nullptr) {
            // The declaration above has already been made when the build fails, so the declared
            // class is handed on here unless it is the none class.
            if (!QXVM_IsNoneClass(controlClass)) QXVM_ClassOp2027(table, controlClass);
            control = nullptr;
        } else {
            QXWS_LinkAncestorControls(painter, ancestors, added);
            // Kept values go in before the position, so that an explicit x and y win over the
            // position a pasted control was copied with.
            if (values != nullptr) CopyValues(values, control);
            if (x != -1 && y != -1) Position(control, x, y);
        }
    }
    // This path is also taken when one of the lists could not be created, hence the separate tests
    // before destroying them.
    if (control == nullptr) {
        if (added != nullptr) QXVM_ListDestroy(added);
        if (ancestors != nullptr) QXVM_ListDestroy(ancestors);
        return nullptr;
    }
    {
        CQXWS_UndoGroupScope group(painter, QXWS_IDS_CONTROL_ADD);
        // Counted before the list is destroyed. A count of 1 means that the control brought no
        // others along, which decides what the broadcast below can report.
        alone = QXVM_ListOp5042(added) == 1;
        QXWS_UtilInsertNewControls(painter, added);
        QXVM_ListDestroy(added);
        QXVM_ListDestroy(ancestors);
        if (select) QXWS_UtilSelectObject(painter, control, {.select = true});
        WORD code = QXWS_TypeCodeOf(control);
        // Assigned only after the insertion, when the control is part of the painter's list.
        if (GetsTabOrder(control, code)) QXWS_UtilAssignTabOrder(painter, control, control->Definition);
        QXWS_CreateControlWindows(painter, control, parentWindow);
        if (code == QXVM_CLASS_GRAPH) ApplyGraphValue(painter, control, graphValue);
        // A control without a window has nothing to restack and no drop-down to size.
        if (control->Definition->Window != nullptr) {
            QXWS_UtilRestackWindow(painter, control);
            SizeDropDown(painter, control);
        }
        QXWS_InvalidateObject(painter, control, {.updateNow = true});
        if (painter->SurfaceWindow != nullptr) UpdateWindow(painter->SurfaceWindow);
    }
    painter->Modified = 1;
    // The instance made for placing is used up once its user object is added. Clearing the pointer
    // keeps it from being destroyed twice.
    if (QXWS_TypeCodeOf(control) == QXVM_CLASS_USEROBJECT && (main->FrameFlags & QXWS_FRAME_EXTERNAL_VISUAL) == 0 &&
        painter->PlacingInstance != nullptr) {
        QXVM_DestroyInstance(table, static_cast<RuntimeInstance*>(painter->PlacingInstance));
        painter->PlacingInstance = nullptr;
    }
    // The change record lives on this stack frame, so receivers may use it only during the
    // broadcast. It names a single control; when several have joined, null is sent instead.
    const QXWS_ControlsChange joined{control, true};
    Broadcast(painter, QXWSN_CONTROLSCHANGED, alone ? &joined : nullptr);
    Broadcast(painter, QXWSN_SELECTIONCHANGED);
    QXWS_UtilStatusReset(painter);
    return control;
}

// Adds an empty page of the system user object class and fits it to the tab's display area. With
// keepSelection the current selection stays and the page is not selected.
void QXWS_InsertTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab, BOOL keepSelection) {
    if (tab == nullptr || tab->Definition == nullptr) return;
    if (!keepSelection) QXWS_UtilDeselectAll(painter, FALSE);
    HWND tabWindow = tab->Definition->Window;
    TypeId pageClass = MAKELONG(painter->Context->ClassTable->SystemGroup, QXVM_CLASS_USEROBJECT);
    CQXWS_Object* page = QXWS_AddControl(painter, 0, 0, pageClass, tab->ClassId, tabWindow,
                                         {.isNew = true, .tabPage = true}, nullptr, 0, nullptr);
    if (page == nullptr) return;
    RECT area{};
    if (tabWindow != nullptr) {
        GetClientRect(tabWindow, &area);
        // With FALSE the message turns the window rectangle into the display area below the tabs.
        // If a 400 by 300 client area becomes 4, 24, 396, 296, the page goes to 4, 24 and is 392
        // wide and 272 high, in pixels before conversion. Without a tab window the area stays all
        // zero.
        SendMessageA(tabWindow, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    }
    {
        // The add has already closed its undo group, so fitting the page is kept from becoming a
        // further undo step.
        CQXWS_UndoSuspension suspended(painter->serviceContainer.Get());
        page->BeginMoveSize();
        page->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::XPosition), Units(area.left, 1));
        page->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Y), Units(area.top, 2));
        page->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Width), Units(area.right - area.left, 1));
        page->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::Height), Units(area.bottom - area.top, 2));
        page->EndMoveSize();
    }
    if (!keepSelection) QXWS_UtilSelectObject(painter, page, {.select = true});
    if (tabWindow != nullptr) ShowWindow(tabWindow, SW_SHOW);
}

// Adds a page based on a user object picked by the user. Only a custom user object will do, which
// shows in its type code being that of a user object; a standard one has the code of its control.
void QXWS_InsertUserObjectTabPage(CQXWS_ControlPainter* painter, CQXWS_Object* tab) {
    if (tab == nullptr || tab->Definition == nullptr) return;
    QXWS_UtilSelectUserObject(painter, painter->SurfaceWindow);
    const char* chosen = painter->PlacingUserObject;
    // An empty name means that nothing was picked, and the selection is left as it was.
    if (chosen[0] == '\0' || !QXWS_PrepareUserObjectForPlacing(painter, chosen, TRUE)) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    // Copied before the placing hold is released, as the class is still needed for adding the
    // page.
    TypeId pageClass = painter->PlacingClass;
    bool custom = QXVM_GetClassTypeCode(table, pageClass) == QXVM_CLASS_USEROBJECT;
    if (!custom) {
        // chosen is the painter's own text, not a copy, so the message that quotes it comes before
        // the release.
        char title[260] = {};
        QXWS_UtilPainterTitle(painter, title, sizeof title);
        QXSYS_MessageBoxFmt(painter->Context, painter->PainterWindow, title, MB_ICONEXCLAMATION,
                            g_qxwsProcess.workspaceInstance, QXWS_IDS_TAB_PAGE_NOT_CUSTOM, chosen);
    }
    // Runs for an accepted and a refused class alike, so the hold does not outlast the check.
    QXWS_ReleasePlacingHold(painter);
    if (!custom) return;
    QXWS_UtilDeselectAll(painter, FALSE);
    HWND tabWindow = tab->Definition->Window;
    CQXWS_Object* page = QXWS_AddControl(painter, 0, 0, pageClass, tab->ClassId, tabWindow, {.tabPage = true}, nullptr, 0, nullptr);
    if (page == nullptr) return;
    WindowContextRecord* windowContext = painter->Context->WindowContext;
    QXVM_UpdateControlColors(windowContext, page->Definition);
    for (UINT code : {18u, 30u, 29u, 22u}) QXVM_ApplyControlAttribute(windowContext, page->Definition, code);
    // The tab's pages are updated before they are laid out, and the page is selected last.
    QXWS_UtilUpdateTabPages(painter, tab);
    QXWS_UtilLayoutTabPages(painter, tab, tab->Definition);
    QXWS_UtilSelectObject(painter, page, {.select = true});
}
