// The run-time library's object collections: a collection (items in order), a name index
// (items under string-object names, several items per name allowed) and an item array (a fixed
// number of places, each empty or holding one item). Each holds one reference on every item it
// keeps; the collection and the index hand out enumerators over a snapshot of their items.
#pragma once

#include "platform/qxvm/string_object.h"

// {5A1D0C23-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_Collection, 0x5A1D0C23, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);
// {5A1D0C24-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_NameIndex, 0x5A1D0C24, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);
// {5A1D0C25-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_ItemArray, 0x5A1D0C25, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

struct IQXVM_Collection : IUnknown {
    virtual HRESULT Append(IUnknown* item) = 0;
    virtual HRESULT Remove(IUnknown* item) = 0;  // the first entry of that item; S_FALSE when absent
    // An enumerator over the items as they are now; later changes do not disturb it.
    virtual HRESULT NewEnum(IEnumUnknown** enumerator) = 0;
    virtual HRESULT IsEmpty(BOOL* empty) = 0;  // nonzero when empty
    virtual HRESULT RemoveAll() = 0;
    virtual HRESULT GetCount(ULONG* count) = 0;
    // Before the first entry of before; at the end when before is null or not in the collection.
    virtual HRESULT InsertBefore(IUnknown* item, IUnknown* before) = 0;
};

struct IQXVM_NameIndex : IUnknown {
    virtual HRESULT Add(IQXVM_String* name, IUnknown* item) = 0;
    // The entry of that name and that item; S_FALSE when there is none.
    virtual HRESULT Remove(IQXVM_String* name, IUnknown* item) = 0;
    // The first item under the name, with a reference; TYPE_E_ELEMENTNOTFOUND when none.
    virtual HRESULT FindByText(const char* name, IUnknown** item) = 0;
    virtual HRESULT Find(IQXVM_String* name, IUnknown** item) = 0;
    // Every item under the name in the order they were added; TYPE_E_ELEMENTNOTFOUND when none.
    virtual HRESULT EnumByName(IQXVM_String* name, IEnumUnknown** enumerator) = 0;
    virtual HRESULT RemoveAll() = 0;
    // An enumerator over every item the index holds now, in the order they were added; later
    // changes do not disturb it.
    virtual HRESULT NewEnum(IEnumUnknown** enumerator) = 0;
};

struct IQXVM_ItemArray : IUnknown {
    virtual HRESULT GetCount(ULONG* count) = 0;
    // Takes over the caller's reference on the item and releases the one it held there;
    // E_INVALIDARG past the end.
    virtual HRESULT SetAt(ULONG index, IUnknown* item) = 0;
    // The item with a reference (null for an empty place); E_INVALIDARG past the end.
    virtual HRESULT GetAt(ULONG index, IUnknown** item) = 0;
};

// Kinds of QXVM_NewObject.
constexpr UINT QXVM_OBJECT_NAME_INDEX = 101;
// Flag of a name index: names compare exactly (case counts); without it they compare ignoring case.
constexpr UINT QXVM_NAME_INDEX_EXACT = 1;

extern "C" {
HRESULT QXVM_NewCollection(IQXVM_Collection** collection);
// An array of count empty places.
HRESULT QXVM_NewItemArray(ULONG count, IQXVM_ItemArray** array);
// A run-time object of the kind: 101 a name index (out is its IQXVM_NameIndex). E_INVALIDARG for
// another kind.
HRESULT QXVM_NewObject(UINT kind, UINT flags, void** object);
}
