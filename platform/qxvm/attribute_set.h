// The run-time library's attribute set: named attributes (name and value both string objects)
// of a type, a member or a member collection. Names compare exactly by content; setting a name
// again replaces its value. The set holds one reference on every name and value it keeps.
#pragma once

#include "platform/qxvm/string_object.h"

// {C025C04B-9402-11D1-9847-0060B01AC697}
QX_DEFINE_IID(IQXWS_AttributeSet, 0xC025C04B, 0x9402, 0x11D1, 0x98, 0x47, 0x00, 0x60, 0xB0, 0x1A, 0xC6, 0x97);
// {5A1D0C26-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_EnumString, 0x5A1D0C26, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

// An enumerator of string objects. Next hands out up to count objects, each with a reference
// for the caller, and answers S_FALSE when fewer remained.
struct IQXVM_EnumString : IUnknown {
    virtual HRESULT Next(ULONG count, IQXVM_String** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
};

struct IQXWS_AttributeSet : IUnknown {
    // The value with a reference for the caller; E_FAIL (value null) when the name is not set.
    virtual HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) = 0;
    virtual HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) = 0;
    // S_FALSE when the name was not set.
    virtual HRESULT RemoveAttribute(IQXVM_String* name) = 0;
    // The names set so far, in the order they were first set.
    virtual HRESULT EnumNames(IQXVM_EnumString** names) = 0;
    // No caller; each answers E_NOTIMPL (a forwarding owner may refuse them otherwise).
    virtual HRESULT AttributeSlot07(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot08(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot09(void* first, void* second) = 0;
    virtual HRESULT AttributeSlot10(void* first, void* second) = 0;
};

extern "C" HRESULT QXVM_NewAttributeSet(IQXWS_AttributeSet** set);

namespace qxvm {

// The entries of one attribute set, kept in one block (none while the set is empty) that holds a
// reference on each name and value: the storage of the run-time's sets and of the objects that
// answer IQXWS_AttributeSet themselves. Share makes the entries one block with every other
// shared set of the same names and values in the same order (the many members of one variable
// of a kind have equal sets); a shared block never changes, so a change of one of its sets
// copies it first, and the others cannot tell. The operations answer as IQXWS_AttributeSet's.
class AttributeEntries {
public:
    AttributeEntries() = default;
    AttributeEntries(const AttributeEntries&) = delete;
    AttributeEntries& operator=(const AttributeEntries&) = delete;
    ~AttributeEntries();

    HRESULT Get(IQXVM_String* name, IQXVM_String** value) const;
    HRESULT Set(IQXVM_String* name, IQXVM_String* value);
    HRESULT Remove(IQXVM_String* name);
    HRESULT EnumNames(IQXVM_EnumString** names) const;
    void Share();

    struct Block;

private:
    Block* block_ = nullptr;
};

}  // namespace qxvm

// IQXWS_AttributeSet over entries of its own, for a counted object to list among its
// interfaces (the counting is the object's). ShareAttributes shares the entries (Share above):
// for an object whose attributes are filled in (later changes stay correct, only dearer).
class CQXVM_OwnAttributes : public IQXWS_AttributeSet {
public:
    using BaseInterface = IQXWS_AttributeSet;

    HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) override { return entries_.Get(name, value); }
    HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) override { return entries_.Set(name, value); }
    HRESULT RemoveAttribute(IQXVM_String* name) override { return entries_.Remove(name); }
    HRESULT EnumNames(IQXVM_EnumString** names) override { return entries_.EnumNames(names); }
    HRESULT AttributeSlot07(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot08(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot09(void*, void*) override { return E_NOTIMPL; }
    HRESULT AttributeSlot10(void*, void*) override { return E_NOTIMPL; }

    void ShareAttributes() { entries_.Share(); }

protected:
    CQXVM_OwnAttributes() = default;
    ~CQXVM_OwnAttributes() = default;
    CQXVM_OwnAttributes(const CQXVM_OwnAttributes&) = delete;
    CQXVM_OwnAttributes& operator=(const CQXVM_OwnAttributes&) = delete;

private:
    qxvm::AttributeEntries entries_;
};
