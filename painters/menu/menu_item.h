// CQXWS_MenuItem: one node of the edited menu's item tree. The root stands for the menu itself
// (the menu's run-time class); every other item for one menu item, a class nested in its
// parent's class. An item knows its class, the type object through which its properties are
// read and written, its place in the tree and a few cached flags; it watches its own properties
// and reports their changes on the painter's bus.
//
// Ownership: the model owns the root, each item its children (its destructor destroys them); a
// deleted item is owned by the undo unit that took it out of the tree. The reference count
// serves only the sink interface: Release never deletes. An item reaches the model, the
// type-information service and the bus through the painter's service container, which it does
// not count.
#pragma once

#include "framework/module/com_helpers.h"
#include "framework/types/member_interfaces.h"
#include "framework/types/name_atoms.h"
#include "framework/types/type_info_service.h"
#include "platform/qxdev/qxdev.h"

#include <atomic>

class CQXWS_MenuModel;

inline constexpr size_t QXWS_MENU_NAME_SIZE = 41;  // a class name and its terminator

class CQXWS_MenuItem : public CQX_VmAllocated, public IQXWS_PropertyNotifySink {
public:
    explicit CQXWS_MenuItem(IQXWS_ServiceContainer* services);
    virtual ~CQXWS_MenuItem();  // destroys the children too

    // IQXWS_PropertyNotifySink.
    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;  // never deletes
    HRESULT Slot03(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT MarkModifiedOnNotify(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT OnPropertyChanged(IQXWS_Property* property) override;
    HRESULT Slot06(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot07(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT Slot08(IQXWS_Property*) override { return E_NOTIMPL; }

    // Binding. InitFromClass binds an item of a saved menu to the class of the instance (or of
    // the name given); LoadChildren makes its children from the instance's item array; InitNew
    // makes the class of an item already linked under its parent (type code 0: a plain item).
    HRESULT InitFromClass(ClassTableRecord* table, WORD group, RuntimeInstance* instance, const char* className);
    HRESULT LoadChildren(ClassTableRecord* table, WORD group, RuntimeInstance* instance);
    HRESULT InitNew(ClassTableRecord* table, const char* library, WORD typeCode);

    // A new item name (at least 32 bytes): 1 when every test passed, 0 when it gave up.
    BOOL MakeUniqueName(const char* library, char* name, ClassTableRecord* table);
    // 0 when another item of the start's siblings and their subtrees (the root's when 0) has the name.
    BOOL IsNameUnique(const char* name, CQXWS_MenuItem* start) const;
    BOOL IsNotAncestorName(const char* name) const;  // 0 when an ancestor menu class has the name

    void AdviseMembers();
    void UnadviseMembers();
    void UnadviseTree();
    void RebindTree(ClassTableRecord* table, WORD group);

    // Places of ShiftToRight items in inherited menus: 1 when the item moved.
    BOOL PlaceShifted();
    BOOL PlaceUnshifted();
    CQXWS_MenuItem* FindUnshiftedPredecessor() const;
    // n below 0: the last sibling; else the n-th next sibling (0 = this item); 0 beyond the end.
    CQXWS_MenuItem* GetSiblingAt(int n);

    // Property accessors: the HRESULT of the member call; an output is written only on success.
    HRESULT SetStringProperty(NameAtom atom, IQXVM_String* value);
    HRESULT SetTextProperty(NameAtom atom, const char* text);
    HRESULT SetLongProperty(NameAtom atom, LONG value);
    HRESULT SetShortProperty(NameAtom atom, SHORT value);
    HRESULT SetUShortProperty(NameAtom atom, USHORT value);
    HRESULT SetBoolProperty(NameAtom atom, BOOL value);
    HRESULT GetStringProperty(NameAtom atom, CQX_StringPtr& value);
    // Copies the text into the buffer of that size, cut to fit ("" when the property has none).
    HRESULT GetTextProperty(NameAtom atom, char* buffer, size_t size);
    HRESULT GetLongProperty(NameAtom atom, LONG* value);
    HRESULT GetShortProperty(NameAtom atom, SHORT* value);
    HRESULT GetULongFromTextProperty(NameAtom atom, ULONG* value);
    HRESULT GetBoolProperty(NameAtom atom, BOOL* value);
    // Text up to its last TAB (all of it without one), and the part after the last TAB ("").
    HRESULT GetTextLabel(CQX_StringPtr& label);
    HRESULT GetShortcutText(CQX_StringPtr& shortcut);

    // Tree links.
    void Unlink();                                // out of the sibling list; the item keeps its own links
    void LinkAfter(CQXWS_MenuItem* previous);     // 0: the parent's first child
    void LinkBefore(CQXWS_MenuItem* next);
    void AppendChild(CQXWS_MenuItem* child);

    CQXWS_MenuModel* Model() const;
    static LONG LiveCount();

    TypeId ClassId;
    CQX_IfacePtr<IQXWS_PropertyCollection> TypeObject;
    UINT Inherited = 0;
    UINT ChildCount = 0;
    char Name[QXWS_MENU_NAME_SIZE] = {};
    char SavedName[QXWS_MENU_NAME_SIZE] = {};
    CQXWS_MenuItem* PrevSibling = nullptr;
    CQXWS_MenuItem* NextSibling = nullptr;
    CQXWS_MenuItem* FirstChild = nullptr;
    CQXWS_MenuItem* Parent = nullptr;
    SHORT BarItemId = -1;
    UINT Loaded = 0;
    UINT ShiftToRight = 0;
    char ObjectType[QXWS_MENU_NAME_SIZE] = {};
    UINT Position = 0;

private:
    struct AdviseNode {
        AdviseNode* next;
        AdviseNode* previous;
        IQXWS_NotifySource* source;
        DWORD_PTR cookie;
    };
    template <typename Interface>
    CQX_IfacePtr<Interface> Member(NameAtom atom) const;
    CQX_IfacePtr<IQXWS_TypeInfoService> TypeInfo() const;
    CQX_IfacePtr<IQXWS_NotifyBus> Bus() const;
    HRESULT BindTypeObject(TypeId id);
    void SetObjectTypeFor(UINT typeCode);
    bool MenuIsInherited() const;
    CQXWS_MenuItem* InsertAmong(CQXWS_MenuItem* item, CQXWS_MenuItem* walkStart, bool countAll);
    void BroadcastChange(IQXVM_String* name, bool changed);

    AdviseNode* adviseHead_ = nullptr;
    AdviseNode* adviseTail_ = nullptr;
    IQXWS_ServiceContainer* services_;
    std::atomic<LONG> references_{1};
};

// What QXWSN_MENUITEMCHANGED carries in wParam: the item and the changed property's name.
struct QXWS_MenuItemChange {
    CQXWS_MenuItem* Item;
    IQXVM_String* PropertyName;
};
