/*
 * Keeps one menu as a class in a group of the class table, together with the item tree built over
 * it, from creation or loading through saving to release. New and OpenOrInherit both settle the
 * library and entry names, obtain Group and MenuClassId, lock the group under the model's lock
 * owner and end in BuildItems, which reads a temporary runtime instance into RootItem. Save and
 * SaveAs announce themselves on the bus, generate the source, compile and store the group, and
 * then AfterSave binds the tree to the stored class. ReleaseGroup acts only while Group and
 * MenuClassId are both valid, so paths that give up a group reset the two to their none values.
 */
#include "painters/menu/menu_model.h"

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/painter/bus_messages.h"
#include "framework/types/name_atoms.h"
#include "platform/host/context_services.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "resources/string_ids.h"
#include "surface/group_save.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

std::atomic<LONG> g_liveModels{0};

// Numbers tried run from untitled0 to untitled999.
constexpr int kMaxUntitled = 1000;
// Room for 17 bytes and the terminator. A prefix of that length is copied whole into ItemPrefix,
// so the field must not be smaller.
constexpr size_t kPrefixSize = 18;

// Ignores case and treats null as an empty string, so a null and an empty path compare equal.
bool SameText(const char* a, const char* b) { return lstrcmpiA(a != nullptr ? a : "", b != nullptr ? b : "") == 0; }

}  // namespace

BOOL QXWS_IsMenuNameChar(UINT character) {
    if (character > 0xFF) return TRUE;  // a double-byte character counts as a letter
    return QX_IsAlpha(character) || (character >= '0' && character <= '9') || std::strchr("-_$%#", int(character)) != nullptr;
}

// Installs the model's lock owner in the class table for the life of the scope. The previous owner
// is kept and put back by the destructor, so scopes may nest. With no class table both ends do
// nothing.
QXWS_LockOwnerScope::QXWS_LockOwnerScope(const CQXWS_MenuModel& model) : table_(model.ClassTable), previous_(0) {
    if (table_ == nullptr) return;
    previous_ = table_->LockOwner;
    table_->LockOwner = model.LockOwner();
}

QXWS_LockOwnerScope::~QXWS_LockOwnerScope() {
    if (table_ != nullptr) table_->LockOwner = previous_;
}

CQXWS_MenuModel::CQXWS_MenuModel(IQXWS_ServiceContainer* services)
    : Services(services), MenuClassId(QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE)), DumpFile(INVALID_HANDLE_VALUE) {
    ++g_liveModels;
    Bus = QueryServiceAs<IQXWS_NotifyBus>(services, IID_IQXWS_NotifyBus);
    void* found = nullptr;
    if (services != nullptr && SUCCEEDED(services->QueryService(IID_IQXWS_Context, &found)))
        Context = static_cast<ContextRecord*>(found);
    if (Context != nullptr) {
        ClassTable = Context->ClassTable;
        Heap = Context->Heap;
    }
    // Must follow the lookup of Context, because the prefix is read from the profile through it;
    // without a context the default prefix stays.
    LoadItemPrefix();
}

CQXWS_MenuModel::~CQXWS_MenuModel() {
    // The group goes first, while ClassTable, Group and MenuClassId still describe it. The undo
    // history is cleared before the tree is destroyed, and the texts are freed last through Heap.
    ReleaseGroup();
    ClearUndo();
    RootItem.reset();
    if (ClassTable != nullptr) QXVM_ClassOp2257(ClassTable);
    SetText(LibraryPath, nullptr);
    SetText(EntryName, nullptr);
    SetText(AncestorName, nullptr);
    --g_liveModels;
}

LONG CQXWS_MenuModel::LiveCount() { return g_liveModels; }

// The old text is freed before the new one is copied, so text must never point into the field
// being set. Null leaves the field null, while an empty string is stored as an empty copy.
void CQXWS_MenuModel::SetText(char*& field, const char* text) {
    if (field != nullptr) QXVM_HeapFree(Heap, field);
    field = text != nullptr ? QXVM_HeapStrDup(Heap, text, 0) : nullptr;
}

// Receivers answer by writing through lParam into the local cell. The result is 0 when there is no
// bus or nobody writes.
LRESULT CQXWS_MenuModel::Broadcast(UINT message, WPARAM wParam) {
    LRESULT answer = 0;
    if (Bus) Bus->Broadcast(nullptr, message, wParam, reinterpret_cast<LPARAM>(&answer));
    return answer;
}

void CQXWS_MenuModel::ClearUndo() {
    if (auto undo = QueryServiceAs<IQXWS_UndoManager>(Services.Get(), IID_IQXWS_UndoManager)) undo->Clear();
}

void CQXWS_MenuModel::ShowMessage(UINT textId, const char* insert, HWND owner, UINT style) {
    if (Context == nullptr) return;
    char title[256] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_MENU, title, sizeof title);
    // A null insert becomes an empty string so that the message format always gets a valid
    // argument.
    QXSYS_MessageBoxFmt(Context, owner, title, style, g_qxwsProcess.workspaceInstance, textId, insert != nullptr ? insert : "");
}

void CQXWS_MenuModel::LoadItemPrefix() {
    // The default is written first, so each early return below leaves it in force. A profile value
    // is taken whole or not at all.
    std::strcpy(ItemPrefix, "m_");
    if (Context == nullptr) return;
    char text[kPrefixSize] = {};
    if (QXSYS_GetProfileString(Context, "menu", "Prefix", "", text, sizeof text) == 0 || text[0] == '\0') return;
    // The first character is tested before lowering, so a capital there rejects the prefix
    // although later capitals are accepted. "Mnu_" leaves "m_", while "mNu_" passes and is stored
    // as "mnu_".
    bool firstOk = (text[0] >= 'a' && text[0] <= 'z') || QX_CharLength(text) == 2;
    if (!firstOk) return;
    char lowered[kPrefixSize] = {};
    std::strcpy(lowered, text);
    QX_MbsLower(lowered);
    // Steps by whole characters, so that the trail byte of a double-byte character is not tested
    // as a character of its own.
    for (const char* walk = lowered; *walk != '\0'; walk += QX_CharLength(walk)) {
        if (IsDBCSLeadByte(BYTE(*walk)) && QX_CharLength(walk) != 2) return;  // a lead byte without its trail byte
        if (!QXWS_IsMenuNameChar(QX_CharAt(walk))) return;
    }
    std::strcpy(ItemPrefix, lowered);
}

// Puts the first free untitled name into EntryName. A name is free when no menu entry of the
// library has it and the class table finds no group called name plus ".men". With untitled0 and
// untitled1 in the library and a group untitled2.men present, the result is untitled3.
BOOL CQXWS_MenuModel::MakeUntitledName() {
    char current[kLibraryPathSize] = {};
    const char* library = LibraryPath;
    // The current library serves only when LibraryPath is null; an empty LibraryPath is used as it
    // is.
    if (library == nullptr && Context != nullptr && QXDEV_GetCurrentLibrary(Context, current)) library = current;
    DWORD count = 0;
    const char** names = QXVM_ClassOp2127(ClassTable, QXVM_CLASS_MENU, &count, library);
    char candidate[32] = {};
    BOOL found = FALSE;
    for (int n = 0; n < kMaxUntitled && !found; ++n) {
        std::snprintf(candidate, sizeof candidate, "untitled%i", n);
        bool taken = false;
        for (DWORD i = 0; i < count && !taken; ++i) taken = std::strcmp(names[i], candidate) == 0;
        std::string group = std::string(candidate) + ".men";
        if (!taken && QXVM_FindGroupByName(ClassTable, group.c_str()) == QXVM_NO_GROUP) found = TRUE;
    }
    QXVM_ContextFree(ClassTable, names);
    // EntryName is replaced even when every number was taken; it then holds untitled999 and only
    // the FALSE result tells the caller.
    SetText(EntryName, candidate);
    return found;
}

HRESULT CQXWS_MenuModel::New() {
    Modified = 0;
    Untitled = 1;
    char library[kLibraryPathSize] = {};
    if (Context != nullptr) QXDEV_GetCurrentLibrary(Context, library);
    // Has to come before MakeUntitledName, which searches LibraryPath for names in use.
    SetText(LibraryPath, library);
    if (!MakeUntitledName()) {
        ShowMessage(QXWS_IDS_MENU_TOO_MANY_TEMPNAMES, nullptr, Context != nullptr ? Context->DialogOwner : nullptr,
                    MB_ICONEXCLAMATION);
        return E_FAIL;
    }
    Group = QXVM_ClassOp2067(ClassTable, LibraryPath, EntryName, QXVM_CLASS_MENU);
    MenuClassId = QXVM_ClassOp2024(ClassTable, Group, EntryName, QXVM_CLASS_MENU, QXVM_CLASS_NONE);
    if (Group == QXVM_NO_GROUP || QXVM_IsNoneClass(MenuClassId)) {
        MenuClassId = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE);
        return E_FAIL;
    }
    {
        // The inner block ends the scope right after locking, so the previous lock owner is back
        // before the items are built.
        QXWS_LockOwnerScope owner(*this);
        QXVM_LockGroup(ClassTable, Group, 1);
    }
    // TRUE builds the items from an instance of the ancestor class instead of the class just made.
    return BuildItems(TRUE);
}

// Expects Group and MenuClassId to name the loaded entry. The queries run under the model's own
// lock owner, as the locking does. For an inherited menu a lock on the ancestor's group counts
// too.
bool CQXWS_MenuModel::LockedElsewhere() const {
    QXWS_LockOwnerScope owner(*this);
    if (QXVM_IsGroupReadLocked(ClassTable, Group) || QXVM_ClassOp2869(ClassTable, MenuClassId, 0x57)) return true;
    if (!QXVM_IsInheritedClass(ClassTable, MenuClassId)) return false;
    return QXVM_IsGroupLocked(ClassTable, QXVM_GroupWord(QXVM_GetAncestorClass(ClassTable, MenuClassId))) != FALSE;
}

HRESULT CQXWS_MenuModel::OpenOrInherit(BOOL inherit, const char* entryName, const char* libraryPath) {
    Inheriting = inherit ? 1 : 0;
    std::string library = libraryPath != nullptr ? libraryPath : "";
    // An inherit may name only the entry. The class is then looked up by name and the text of its
    // group serves as the library; if the lookup fails, the library stays empty and the load below
    // decides.
    if (inherit && entryName != nullptr && *entryName != '\0' && library.empty()) {
        WORD found = QXVM_NO_GROUP;
        TypeId ancestor = QXVM_LookupClass(ClassTable, entryName, &found);
        const char* text = QXVM_IsNoneClass(ancestor) ? nullptr : QXVM_GetGroupText(ClassTable, QXVM_GroupWord(ancestor));
        if (text != nullptr) library = text;
    }
    SetText(LibraryPath, library.c_str());
    SetText(EntryName, entryName);
    // The ancestor's name is saved separately because an inherit later overwrites EntryName with
    // an untitled name.
    SetText(AncestorName, inherit ? entryName : nullptr);
    Modified = 0;
    Untitled = inherit ? 1 : 0;
    HWND frame = Context != nullptr ? Context->FrameWindow : nullptr;

    // The group is received in a local, so a failed load leaves Group and MenuClassId as they
    // were.
    WORD group = QXVM_NO_GROUP;
    TypeId loaded = QXVM_ClassOp2069(ClassTable, EntryName, LibraryPath, &group, QXVM_CLASS_MENU);
    if (QXVM_IsNoneClass(loaded)) {
        QXLIB_ReportLoadError(Context, QXWS_MENU_ENTRY_TYPE, frame, EntryName, LibraryPath);
        return E_FAIL;
    }
    Group = group;
    MenuClassId = loaded;
    // The lock test is made on the loaded entry: a menu open in another painter is refused
    // before this model takes or makes anything, and it owns no group until the test passed.
    if (LockedElsewhere()) {
        if (inherit) {
            char title[256] = {};
            LoadStringA(g_qxwsProcess.workspaceInstance, QXWS_IDS_MENU_INHERIT_FAILED_TITLE, title, sizeof title);
            QXSYS_MessageBoxFmt(Context, nullptr, title, MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                                QXWS_IDS_MENU_INHERIT_FAILED, AncestorName);
        } else {
            QXLIB_ReportLoadError(Context, QXWS_MENU_ENTRY_TYPE, frame, EntryName, LibraryPath);
        }
        Modified = 0;
        // Both ids are cleared so that ReleaseGroup, also called by the destructor, does not
        // unlock or drop a group this model never locked.
        MenuClassId = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE);
        Group = QXVM_NO_GROUP;
        return E_FAIL;
    }
    if (inherit) {
        // The loaded class becomes the ancestor; it must be kept here because MenuClassId is about
        // to name the descendant. Inheriting from m_main gives AncestorName "m_main", EntryName
        // "untitled0" if that is free, and a class untitled0 descending from m_main in a group of
        // its own.
        TypeId ancestor = MenuClassId;
        if (!MakeUntitledName()) {
            ShowMessage(QXWS_IDS_MENU_TOO_MANY_TEMPNAMES, nullptr, Context->DialogOwner, MB_ICONEXCLAMATION);
            MenuClassId = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE);
            Group = QXVM_NO_GROUP;
            return E_FAIL;
        }
        Group = QXVM_ClassOp2067(ClassTable, LibraryPath, EntryName, QXVM_CLASS_MENU);
        MenuClassId = QXVM_DeclareInstanceVariable(ClassTable, QXVM_MakeTypeId(Group, QXVM_CLASS_NONE), EntryName,
                                                   ancestor, QXVM_CLASS_NONE);
        if (QXVM_IsNoneClass(MenuClassId)) {
            // The untitled group made for the descendant goes with the failed inherit.
            QXVM_GroupOp2020(ClassTable, Group);
            MenuClassId = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE);
            Group = QXVM_NO_GROUP;
            return E_FAIL;
        }
        // A new descendant counts as modified from the start, unlike a menu that was merely
        // opened.
        Modified = 1;
    } else {
        QXVM_ClassOp2021(ClassTable, Group);
    }
    {
        QXWS_LockOwnerScope owner(*this);
        QXVM_LockGroup(ClassTable, Group, 1);
        if (QXVM_IsInheritedClass(ClassTable, MenuClassId)) {
            // The ancestor's group is remembered so that ReleaseGroup can undo this second lock.
            // It is locked with 0, the menu's own group with 1.
            AncestorGroup = QXVM_GroupWord(QXVM_GetAncestorClass(ClassTable, MenuClassId));
            QXVM_LockGroup(ClassTable, AncestorGroup, 0);
        }
    }
    HRESULT built = BuildItems(inherit);
    if (FAILED(built)) return built;
    ReleaseInheritedClasses();
    return S_OK;
}

// Rebuilds the item tree. Default values are loaded into the type objects before any item is
// created. With fromAncestor the items come from an instance of the ancestor, otherwise from one
// of the menu's own class.
HRESULT CQXWS_MenuModel::BuildItems(BOOL fromAncestor) {
    if (QXVM_IsNoneClass(MenuClassId)) return E_FAIL;
    ClassTable->ErrorWord = 0;
    TypeId ancestor = QXVM_GetAncestorClass(ClassTable, MenuClassId);
    RuntimeInstance* instance = QXVM_CreateInstance(ClassTable, fromAncestor ? ancestor : MenuClassId);
    if (instance == nullptr) {
        // Only the class part of the id is dropped; the group word is kept.
        MenuClassId = QXVM_MakeTypeId(QXVM_GroupWord(MenuClassId), QXVM_CLASS_NONE);
        return E_FAIL;
    }
    // When the items come from the ancestor, its instance already carries the defaults and is used
    // for both purposes. Otherwise a second instance of the ancestor is made just for the defaults
    // and destroyed at once.
    if (fromAncestor) {
        LoadDefaultsTree(instance);
    } else if (RuntimeInstance* defaults = QXVM_CreateInstance(ClassTable, ancestor)) {
        LoadDefaultsTree(defaults);
        QXVM_DestroyInstance(ClassTable, defaults);
    }
    for (WORD type : {QXVM_CLASS_MENU, QXVM_CLASS_MENUCASCADE}) {
        RuntimeInstance* plain = QXVM_ClassOp2501(ClassTable, type);
        LoadDefaultsTree(plain);
        QXVM_DestroyInstance(ClassTable, plain);
    }
    // The old tree is destroyed before the new root is constructed, so the two never exist
    // together.
    RootItem.reset();
    RootItem.reset(new CQXWS_MenuItem(Services.Get()));
    HRESULT result = RootItem == nullptr ? E_OUTOFMEMORY : S_OK;
    if (SUCCEEDED(result)) {
        RootItem->Loaded = 1;
        // Children are loaded only if the root itself was initialised; a failure of either makes
        // the whole build fail.
        if (FAILED(RootItem->InitFromClass(ClassTable, Group, instance, EntryName)) ||
            FAILED(RootItem->LoadChildren(ClassTable, Group, instance)))
            result = E_FAIL;
    }
    // Reached on success and failure alike, so the instance does not outlive the build.
    QXVM_DestroyInstance(ClassTable, instance);
    return result;
}

// Hands the instance's values to the type object of its class, then does the same for each
// instance in its array attribute 9, parents before children. A missing type object skips only
// that instance's values, and its children are still visited. A null instance ends the branch.
void CQXWS_MenuModel::LoadDefaultsTree(RuntimeInstance* instance) {
    if (instance == nullptr) return;
    auto typeInfo = QueryServiceAs<IQXWS_TypeInfoService>(Services.Get(), IID_IQXWS_TypeInfoService);
    IQXWS_PropertyCollection* type = nullptr;
    if (typeInfo && SUCCEEDED(typeInfo->GetTypeObject(QXVM_GetInstanceClass(ClassTable, instance), &type)) && type != nullptr) {
        auto held = QX_Adopt(type);
        if (auto values = QueryAs<IQXWS_ClassInstance>(type)) values->LoadFromInstance(instance);
    }
    DWORD count = 0;
    AttributeArray* items = QXVM_GetArrayAttr(ClassTable, instance, 9, &count);
    // Array elements are numbered from 1, so the loop includes count.
    for (DWORD element = 1; element <= count; ++element)
        LoadDefaultsTree(static_cast<RuntimeInstance*>(const_cast<void*>(QXVM_GetArrayElement(ClassTable, items, element, nullptr))));
}

void CQXWS_MenuModel::ReleaseInheritedClasses() {
    // Does nothing unless the root is inherited, so a tree has to be built before this is called.
    if (RootItem == nullptr || !RootItem->Inherited) return;
    DWORD count = 0;
    TypeId* classes = QXVM_GetGroupClasses(ClassTable, Group, &count);
    for (DWORD i = 0; i < count; ++i) QXVM_ClassOp2027(ClassTable, classes[i]);
    QXVM_ContextFree(ClassTable, classes);
}

void CQXWS_MenuModel::ReleaseGroup() {
    // Makes a repeated call harmless, since the ids are reset at the end.
    if (ClassTable == nullptr || QXVM_IsNoneClass(MenuClassId) || Group == QXVM_NO_GROUP) return;
    // The locks were taken under this model's lock owner and are given up under the same one.
    QXWS_LockOwnerScope owner(*this);
    QXVM_UnlockGroup(ClassTable, Group);
    if (AncestorGroup != QXVM_NO_GROUP) QXVM_UnlockGroup(ClassTable, AncestorGroup);
    QXVM_GroupOp2020(ClassTable, Group);
    Group = QXVM_NO_GROUP;
    AncestorGroup = QXVM_NO_GROUP;
    MenuClassId = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NONE);
}

// ---- Saving ----

HRESULT CQXWS_MenuModel::CompileAndStore(const char* entryName, const char* libraryPath, const char* comments) {
    HRESULT result = S_OK;
    // Storing is tried only after a clean compile, and both calls report success as exactly 1. The
    // user is told of either failure here, so callers need only undo their own changes.
    if (QXCMP_CompileClass(Context->Compiler, Group) != 1) {
        QXSYS_ShowCompileErrors(Context, Context->DialogOwner);
        result = E_FAIL;
    } else if (QXVM_ClassOp2016(ClassTable, Group, libraryPath, comments) != 1) {
        ShowMessage(QXWS_IDS_MENU_SAVE_FAILED, entryName, Context->FrameWindow, MB_ICONEXCLAMATION);
        result = E_FAIL;
    }
    // Comes after the compile errors were shown, and runs on every path so that the next compile
    // starts without old errors.
    QXCMP_ResetErrors(Context->Compiler);
    return result;
}

// The classes of items deleted in the painter (held by undo units) are dropped with the undo
// history once a save succeeded, and the tree is bound to the compiled classes.
void CQXWS_MenuModel::AfterSave(TypeId oldClassId, SaveNotice& notice) {
    ClassTable->ErrorWord = 0;
    Modified = 0;
    ClearUndo();
    // The order matters: the tree lets go of its notifications, the type service moves from the
    // old class to the new one, and only then are the items bound again in Group.
    RootItem->UnadviseTree();
    if (auto typeInfo = QueryServiceAs<IQXWS_TypeInfoService>(Services.Get(), IID_IQXWS_TypeInfoService))
        typeInfo->RebindClass(oldClassId, MenuClassId);
    RootItem->RebindTree(ClassTable, Group);
    // The notice still carries the ids from before the save, and SaveAs may have changed both. It
    // lives on the caller's stack, so receivers must not keep the pointer.
    notice.ClassGroup = Group;
    notice.ClassId = MenuClassId;
    Broadcast(QXWSN_AFTERSAVE, reinterpret_cast<WPARAM>(&notice));
}

// Takes the root's class and name back from the class table. After a failed SaveAs this also
// removes the new name that was put on the root, provided MenuClassId has been restored first.
void CQXWS_MenuModel::RestoreRoot() {
    if (RootItem == nullptr) return;
    RootItem->ClassId = MenuClassId;
    const char* name = QXVM_GetClassName(ClassTable, MenuClassId);
    std::snprintf(RootItem->Name, sizeof RootItem->Name, "%s", name != nullptr ? name : "");
}

HRESULT CQXWS_MenuModel::Save() {
    if (RootItem == nullptr || Context == nullptr) return E_FAIL;
    SaveNotice notice{0, 0, Group, MenuClassId, EntryName, LibraryPath};
    LRESULT before = Broadcast(QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&notice));
    // A negative answer from a receiver stops the save and is returned as its HRESULT; zero or a
    // positive answer lets it go on.
    if (before < 0) return HRESULT(before);
    HRESULT generated = GenerateSource();
    if (FAILED(generated)) return generated;
    HRESULT result = CompileAndStore(EntryName, LibraryPath, nullptr);
    // The menu is stored in place, so the old class id and the new one are the same.
    if (SUCCEEDED(result)) AfterSave(MenuClassId, notice);
    RestoreRoot();
    return result;
}

HRESULT CQXWS_MenuModel::SaveAs(const char* name, const char* libraryPath, const char* comments) {
    if (RootItem == nullptr || Context == nullptr || name == nullptr || libraryPath == nullptr) return E_FAIL;
    // The same name in the same library, ignoring case, is an ordinary save.
    if (SameText(name, EntryName) && SameText(libraryPath, LibraryPath)) return Save();
    // The root carries the new name while the source is generated. EntryName keeps the old one
    // until the save succeeds, and the failure path below copies it back from there.
    std::snprintf(RootItem->Name, sizeof RootItem->Name, "%s", name);
    // Group and class are still the old ones here, while name and library are already the new
    // ones. The second value is 1 here and 0 in Save.
    SaveNotice notice{Untitled, 1, Group, MenuClassId, name, libraryPath};
    LRESULT before = Broadcast(QXWSN_BEFORESAVE, reinterpret_cast<WPARAM>(&notice));
    HRESULT generated = before < 0 ? HRESULT(before) : GenerateSource();
    if (FAILED(generated)) {
        std::snprintf(RootItem->Name, sizeof RootItem->Name, "%s", EntryName != nullptr ? EntryName : "");
        return generated;
    }
    // Both helpers may replace MenuClassId, and AfterSave needs the former id to rebind from.
    TypeId oldClassId = MenuClassId;
    HRESULT result = Untitled ? SaveAsMoving(name, libraryPath, comments) : SaveAsCopying(name, libraryPath, comments);
    if (SUCCEEDED(result)) {
        // Updated only now, because the helpers read the old library and entry name, both to find
        // the class in a copied group and to undo a failure.
        SetText(LibraryPath, libraryPath);
        SetText(EntryName, name);
        Untitled = 0;
        AfterSave(oldClassId, notice);
    }
    RestoreRoot();
    // The type object's name follows whatever RestoreRoot settled on: the new name after success,
    // the old one after failure. The broadcasts below are likewise sent in both cases.
    if (auto edit = QueryAs<IQXWS_TypeEdit>(RootItem->TypeObject.Get())) {
        CQX_StringPtr rootName = QX_MakeString(RootItem->Name);
        edit->Rename(rootName.Get());
    }
    Broadcast(QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(RootItem.get()));
    Broadcast(QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(RootItem->TypeObject.Get()));
    Broadcast(QXWSN_CONTROLSCHANGED, 0);
    // AfterSave already cleared this, but the rename and the broadcasts ran since; clearing it
    // again leaves a saved menu unmodified.
    if (SUCCEEDED(result)) Modified = 0;
    return result;
}

// An untitled menu's group moves to the new library under the new name; a failure moves it back.
HRESULT CQXWS_MenuModel::SaveAsMoving(const char* name, const char* libraryPath, const char* comments) {
    // Library, group name and class name change on the same group, so Group keeps its value and
    // its lock. The failure path repeats the three calls with LibraryPath and EntryName, which
    // still hold the old values.
    QXVM_GroupOp2110(ClassTable, Group, libraryPath);
    QXVM_GroupOp2017(ClassTable, Group, name);
    QXVM_GroupOp2028(ClassTable, MenuClassId, name);
    HRESULT result = CompileAndStore(name, libraryPath, comments);
    if (SUCCEEDED(result)) {
        // The class id is looked up again by the new name after the compile instead of being
        // carried over.
        MenuClassId = QXVM_FindClassInGroup(ClassTable, Group, name);
        return result;
    }
    QXVM_GroupOp2110(ClassTable, Group, LibraryPath);
    QXVM_GroupOp2017(ClassTable, Group, EntryName);
    QXVM_GroupOp2028(ClassTable, MenuClassId, EntryName);
    return result;
}

// A titled menu's group is copied under the new name into the new library and the copy becomes
// the edited one; a failure drops the copy and takes the old group back, locked as before.
HRESULT CQXWS_MenuModel::SaveAsCopying(const char* name, const char* libraryPath, const char* comments) {
    WORD oldGroup = Group;
    TypeId oldClassId = MenuClassId;
    // Covers the whole method, since locks are released and taken both here and on the failure
    // path.
    QXWS_LockOwnerScope owner(*this);
    QXVM_GroupOp2018(ClassTable, oldGroup, name, libraryPath);
    // The old group's lock is given up before the copy is locked, and taken again if the save
    // fails. AncestorGroup and its lock are left alone.
    QXVM_UnlockGroup(ClassTable, oldGroup);
    QXVM_GroupOp2291(ClassTable, oldGroup);
    Group = QXVM_FindGroup(ClassTable, libraryPath, name, QXVM_CLASS_MENU);
    // The copied group has the new name, but the class inside it still has the old one, hence the
    // search by EntryName; the class is renamed just below.
    MenuClassId = QXVM_FindClassInGroup(ClassTable, Group, EntryName);
    HRESULT result = Group == QXVM_NO_GROUP || QXVM_IsNoneClass(MenuClassId) ? E_FAIL : S_OK;
    if (SUCCEEDED(result)) {
        QXVM_GroupOp2028(ClassTable, MenuClassId, name);
        QXVM_LockGroup(ClassTable, Group, 1);
        result = CompileAndStore(name, libraryPath, comments);
    }
    if (SUCCEEDED(result)) {
        QXVM_GroupOp2020(ClassTable, oldGroup);
        QXVM_GroupOp2292(ClassTable);
        return result;
    }
    // There is a copy to drop only if the group was found. The old ids are restored afterwards, so
    // that the final lock falls on the old group.
    if (Group != QXVM_NO_GROUP) {
        QXVM_UnlockGroup(ClassTable, Group);
        QXVM_GroupOp2020(ClassTable, Group);
    }
    QXVM_GroupOp2293(ClassTable);
    Group = oldGroup;
    MenuClassId = oldClassId;
    QXVM_LockGroup(ClassTable, Group, 1);
    return result;
}
