// CQXWS_MemberCollection: the descriptor of one routine of a class (a function or an event):
// its name, return type, arguments, prototype text, event id and named attributes
// (QL_RoutineType, QL_AccessQualifier, hidden). Its members are the routine's arguments, each a
// member object made again from the class table by every GetArguments. The class type object
// keeps one descriptor per routine of the class and of its ancestors (QXWS_BuildMemberEntries
// is the only maker); code completion reads names, prototypes and return types through
// IQXWS_MemberCollection.
//
// A descriptor holds one reference on the service container, its name, its prototype text and
// its argument list, and keeps its attributes itself; its owner (the class type object of the
// declaring class) and its return type are borrowed, and its sinks are not referenced.
// Operations without a caller keep their places as SlotNN (EditSlotNN in the edit interface),
// NN being the slot.
#pragma once

#include "framework/types/member_interfaces.h"
#include "framework/types/sink_list.h"
#include "platform/qxvm/vm_allocated.h"

#include <atomic>

struct IQXWS_TypeInfoService;

// {3636B520-910A-11D1-8459-00805F8AF032}
QX_DEFINE_IID(IQXWS_MemberCollection, 0x3636B520, 0x910A, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {EF3AA720-9335-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_MemberCollectionEdit, 0xEF3AA720, 0x9335, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0,
               0x32);
// {EA1F3E00-A3E4-11D1-8463-00805F8AF032}
QX_DEFINE_IID(IQXWS_CollectionNotifySink, 0xEA1F3E00, 0xA3E4, 0x11D1, 0x84, 0x63, 0x00, 0x80, 0x5F, 0x8A, 0xF0,
               0x32);

struct IQXWS_MemberCollection : IUnknown {
    virtual HRESULT GetName(IQXVM_String** name) = 0;
    virtual HRESULT Slot04(void*) = 0;
    virtual HRESULT Slot05(void*) = 0;
    // The argument members in an item array (count 0 and null with S_FALSE when there are none).
    virtual HRESULT GetArguments(void* unused, ULONG* count, IQXVM_ItemArray** array, void* unusedToo) = 0;
    virtual HRESULT QueryReturnTypeInterface(REFIID iid, void** type) = 0;
    virtual HRESULT Slot08(void*) = 0;
    virtual HRESULT GetPrototypeText(IQXVM_String** text) = 0;
    virtual HRESULT Slot10(void*, void*) = 0;
    virtual HRESULT Slot11(void*, void*, void*) = 0;
    virtual HRESULT QueryOwnerInterface(REFIID iid, void** owner) = 0;
    virtual HRESULT Slot13(void*, void*) = 0;
    virtual HRESULT Slot14(void*) = 0;
    virtual HRESULT Slot15(void*, void*, void*) = 0;
    virtual HRESULT GetEventId(UINT* eventId) = 0;  // 0xFFFF for functions
    virtual HRESULT Slot17(void*) = 0;
    virtual HRESULT Slot18(void*, void*) = 0;
    virtual HRESULT Slot19(void*) = 0;
};

struct IQXWS_MemberCollectionEdit : IUnknown {
    virtual HRESULT EditSlot03(void*) = 0;
    virtual HRESULT EditSlot04(void*) = 0;
    // The argument list becomes exactly these members, in order.
    virtual HRESULT SetArguments(ULONG count, IQXWS_Property* const* members, UINT hasVariableArguments) = 0;
    virtual HRESULT SetReturnType(IQXWS_PropertyCollection* type) = 0;  // null: none
    virtual HRESULT EditSlot07(void*) = 0;
    virtual HRESULT EditSlot08(void*) = 0;
    virtual HRESULT EditSlot09(void*) = 0;
    virtual HRESULT EditSlot10(void*) = 0;
    virtual HRESULT SetEventId(UINT eventId) = 0;
    virtual HRESULT EditSlot12(void*, void*) = 0;
    virtual HRESULT EditSlot13(void*) = 0;
    virtual HRESULT EditSlot14(void*) = 0;
};

// The sinks a descriptor accepts; the descriptor keeps them and calls none of them.
struct IQXWS_CollectionNotifySink : IUnknown {};

class CQXWS_MemberCollection final : public CQX_ComObject<IQXWS_MemberCollection, IQXWS_MemberCollectionEdit,
                                                          IQXWS_NotifySource, CQXVM_OwnAttributes> {
public:
    // S_OK with the primary interface in out, or E_OUTOFMEMORY with out null.
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                          ClassTableRecord* classTable, TypeId classId, IQXVM_String* name, WORD routineNumber,
                          IQXWS_PropertyCollection* returnType, CQXWS_MemberCollection** out);

    // IQXWS_MemberCollection.
    HRESULT GetName(IQXVM_String** name) override;
    HRESULT GetArguments(void* unused, ULONG* count, IQXVM_ItemArray** array, void* unusedToo) override;
    HRESULT QueryReturnTypeInterface(REFIID iid, void** type) override;
    // Made on the first call and kept: later changes of the routine are not seen.
    HRESULT GetPrototypeText(IQXVM_String** text) override;
    HRESULT QueryOwnerInterface(REFIID iid, void** owner) override;
    HRESULT GetEventId(UINT* eventId) override;
    HRESULT Slot04(void*) override { return E_NOTIMPL; }
    HRESULT Slot05(void*) override { return E_NOTIMPL; }
    HRESULT Slot08(void*) override { return E_NOTIMPL; }
    HRESULT Slot10(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot11(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot13(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot14(void*) override { return E_NOTIMPL; }
    HRESULT Slot15(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot17(void*) override { return E_NOTIMPL; }
    HRESULT Slot18(void*, void*) override { return E_NOTIMPL; }
    HRESULT Slot19(void*) override { return E_NOTIMPL; }

    // IQXWS_MemberCollectionEdit.
    HRESULT SetArguments(ULONG count, IQXWS_Property* const* members, UINT hasVariableArguments) override;
    HRESULT SetReturnType(IQXWS_PropertyCollection* type) override;
    HRESULT SetEventId(UINT eventId) override;
    HRESULT EditSlot03(void*) override { return E_FAIL; }
    HRESULT EditSlot04(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot07(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot08(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot09(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot10(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot12(void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot13(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot14(void*) override { return E_NOTIMPL; }

    // IQXWS_NotifySource over IQXWS_CollectionNotifySink sinks.
    HRESULT Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) override;
    HRESULT Unadvise(DWORD_PTR cookie) override;

    UINT HasVariableArguments() const { return hasVariableArguments_; }

private:
    CQXWS_MemberCollection(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                           ClassTableRecord* classTable, TypeId classId, IQXVM_String* name, WORD routineNumber,
                           IQXWS_PropertyCollection* returnType);
    ~CQXWS_MemberCollection() override;

    void RebuildArguments();
    HRESULT MakeArgument(IQXWS_TypeInfoService* service, const ArgumentRecord& record, IQXWS_Property** member);
    HRESULT FormatPrototype(IQXVM_String** text);

    CQX_IfacePtr<IQXVM_String> name_;  // first, near the count, as a member's (member_object.h)
    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
    IQXWS_PropertyCollection* owner_;  // borrowed, outlives descriptors
    ClassTableRecord* classTable_;
    TypeId classId_;
    // Borrowed, as a member borrows its type: the type-information service caches every type
    // and outlives the descriptors; held, a class's function returning that class would keep
    // the class alive through its own descriptor.
    IQXWS_PropertyCollection* returnType_;
    CQX_IfacePtr<IQXVM_String> prototypeText_;
    UINT eventId_ = 0xFFFF;
    WORD routineNumber_;
    CQX_IfacePtr<IQXVM_Collection> argumentList_;
    UINT hasVariableArguments_ = 0;
    CQXWS_SinkList<IQXWS_CollectionNotifySink> sinks_;
};

// Appends to the list, and adds to the index under their names, one descriptor per routine of
// the class and then of each ancestor up to the root: its functions when the flag is 1, else
// its events (the first two entries of every event list left out). Routines without a name or
// that the run-time keeps to itself get none. E_INVALIDARG for the none class; E_OUTOFMEMORY
// when a descriptor of the last class walked could not be made.
HRESULT QXWS_BuildMemberEntries(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection* owner,
                                ClassTableRecord* classTable, TypeId id, UINT functions, IQXVM_Collection* list,
                                IQXVM_NameIndex* index);
