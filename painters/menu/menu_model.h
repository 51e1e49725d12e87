// CQXWS_MenuModel: the menu a menu painter edits. It ties the painter to the run-time library's
// form of the menu: a class group holding the menu class and one nested class per item, locked
// for the painter while the menu is open. It makes a new untitled menu, opens a library entry
// or makes an untitled descendant of one; builds the item tree from a run-time instance of the
// menu class; adds and deletes items with undo; and saves by generating the menu's source text,
// compiling the group and storing it in the library (Save, Save As).
//
// Ownership: the model belongs to its painter and owns the root item (and through it the tree),
// its texts on the context heap and the locks it took; it holds a reference on the painter's
// service container and bus. The group's locks are taken, tested and released with the class
// table's lock owner set to the painter's frame, so that painters see one another's locks.
#pragma once

#include "painters/menu/menu_item.h"
#include "platform/host/host.h"

#include <memory>
#include <string>

// The library manager's entry type of menus.
inline constexpr UINT QXWS_MENU_ENTRY_TYPE = 7;

struct SaveNotice;

class CQXWS_MenuModel : public CQX_VmAllocated {
public:
    explicit CQXWS_MenuModel(IQXWS_ServiceContainer* services);
    ~CQXWS_MenuModel();

    HRESULT New();
    HRESULT OpenOrInherit(BOOL inherit, const char* entryName, const char* libraryPath);
    HRESULT Save();
    HRESULT SaveAs(const char* name, const char* libraryPath, const char* comments);
    HRESULT CompileAndStore(const char* entryName, const char* libraryPath, const char* comments);
    HRESULT BuildItems(BOOL fromAncestor);
    void LoadDefaultsTree(RuntimeInstance* instance);
    void ReleaseInheritedClasses();
    void ReleaseGroup();
    BOOL MakeUntitledName();
    void LoadItemPrefix();

    // The source text (menu_source.cpp): S_OK, or the failure of a hand-over.
    HRESULT GenerateSource();
    void CountItems(CQXWS_MenuItem* item, UINT& count) const;
    void WriteForwardSection(CQXWS_MenuItem* item, std::string& text) const;
    HRESULT WriteTypeBlocks(CQXWS_MenuItem* item);
    void WriteDump(const std::string& text);

    // Items (menu_undo_action.cpp). AddItem: the new item, or 0 when nothing could be added.
    CQXWS_MenuItem* AddItem(CQXWS_MenuItem* reference, CQXWS_MenuItem* parent, BOOL before, WORD typeCode);
    UINT DeleteItem(CQXWS_MenuItem* item);
    void RenumberSiblings(CQXWS_MenuItem* item, BOOL added);

    // Sends the bus message from no sender; the answer word of lParam.
    LRESULT Broadcast(UINT message, WPARAM wParam);
    void ClearUndo();
    // The frame that owns this model's locks, set by the painter once its frame exists.
    void SetLockOwner(HWND frame) { lockOwner_ = reinterpret_cast<DWORD_PTR>(frame); }
    DWORD_PTR LockOwner() const { return lockOwner_; }

    static LONG LiveCount();

    CQX_IfacePtr<IQXWS_ServiceContainer> Services;
    CQX_IfacePtr<IQXWS_NotifyBus> Bus;
    ClassTableRecord* ClassTable = nullptr;
    QXVM_HEAP Heap = nullptr;
    ContextRecord* Context = nullptr;
    UINT Modified = 0;
    UINT Untitled = 1;
    UINT Inheriting = 0;
    char* LibraryPath = nullptr;
    char* EntryName = nullptr;
    char* AncestorName = nullptr;
    char ItemPrefix[18] = "m_";
    TypeId MenuClassId;
    WORD Group = QXVM_NO_GROUP;
    WORD AncestorGroup = QXVM_NO_GROUP;
    std::unique_ptr<CQXWS_MenuItem> RootItem;  // the tree of items; the model owns it
    HANDLE DumpFile;

private:
    void SetText(char*& field, const char* text);
    void ShowMessage(UINT textId, const char* insert, HWND owner, UINT style);
    void AfterSave(TypeId oldClassId, SaveNotice& notice);
    void RestoreRoot();
    bool LockedElsewhere() const;
    HRESULT SaveAsMoving(const char* name, const char* libraryPath, const char* comments);
    HRESULT SaveAsCopying(const char* name, const char* libraryPath, const char* comments);

    DWORD_PTR lockOwner_ = 0;
};

// 1 for a character an item name prefix may hold: a letter (double-byte ones too), a digit or
// one of - _ $ % #.
BOOL QXWS_IsMenuNameChar(UINT character);

// Runs the calls of a scope with the class table's lock owner set to the model's frame, and puts
// the previous owner back after.
class QXWS_LockOwnerScope {
public:
    explicit QXWS_LockOwnerScope(const CQXWS_MenuModel& model);
    ~QXWS_LockOwnerScope();
    QXWS_LockOwnerScope(const QXWS_LockOwnerScope&) = delete;
    QXWS_LockOwnerScope& operator=(const QXWS_LockOwnerScope&) = delete;

private:
    ClassTableRecord* table_;
    DWORD_PTR previous_;
};
