// The interfaces of the type objects: IQXWS_PropertyCollection (the description of a type: its
// name and, for classes, its members), IQXWS_TypeEdit (changes to a class) and
// IQXWS_ValueConversion (values of a type to and from their texts). IQXWS_AttributeSet comes
// from the run-time library. Operations that no caller uses keep their places as ReservedNN (EditSlotNN in
// IQXWS_TypeEdit), NN being the slot; every type object answers them E_NOTIMPL.
#pragma once

#include "platform/qxvm/qxvm.h"

struct IQXWS_Property;
struct IQXWS_MemberCollection;

// {0E53B5C0-9107-11D1-8459-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyCollection, 0x0E53B5C0, 0x9107, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {B1159710-9333-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_TypeEdit, 0xB1159710, 0x9333, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {00E541B7-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_ValueConversion, 0x00E541B7, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

// One value of an enumerated type: its name as the language writes it ("left!") and its number.
struct QXWS_EnumEntry {
    IQXVM_String* name;
    LONG value;
};

// The bounds of one array dimension.
struct QXWS_ArrayBound {
    LONG lower;
    LONG upper;
};
static_assert(sizeof(QXWS_ArrayBound) == 8);

struct IQXWS_PropertyCollection : IUnknown {
    virtual HRESULT GetName(IQXVM_String** name) = 0;
    virtual HRESULT Reserved04(void*) = 0;
    virtual HRESULT GetAncestor(REFIID iid, void** ancestor) = 0;
    virtual HRESULT GetOuterClass(REFIID iid, void** outer) = 0;
    virtual HRESULT Reserved07(void*, void*, void*) = 0;
    virtual HRESULT Reserved08(void*, void*) = 0;
    virtual HRESULT Reserved09(void*, void*) = 0;
    virtual HRESULT Reserved10(void*, void*, void*) = 0;
    virtual HRESULT Reserved11(void*, void*) = 0;
    virtual HRESULT FindMember(IQXVM_String* name, REFIID iid, void** member) = 0;
    virtual HRESULT Reserved13(void*, void*, void*) = 0;
    virtual HRESULT EnumMembers(REFIID iid, void** enumerator) = 0;
    virtual HRESULT Reserved15(void*) = 0;
    virtual HRESULT EnumFunctionsByName(IQXVM_String* name, REFIID iid, void** enumerator) = 0;
    virtual HRESULT Reserved17(void*, void*, void*) = 0;
    virtual HRESULT Reserved18(void*, void*, void*) = 0;
    virtual HRESULT FindEventByName(IQXVM_String* name, REFIID iid, void** routine) = 0;
    virtual HRESULT FindRoutineByEventId(UINT eventId, REFIID iid, void** routine) = 0;
    virtual HRESULT Reserved21(void*, void*, void*, void*, void*, void*) = 0;
    virtual HRESULT EnumRoutines(REFIID iid, void** enumerator) = 0;
    virtual HRESULT GetEnumCount(ULONG* count) = 0;
    // Copies up to maximum entries into the caller's array *entries, each name with a reference.
    virtual HRESULT GetEnumValues(ULONG maximum, QXWS_EnumEntry** entries) = 0;
    virtual HRESULT GetArrayDimensionCount(ULONG* count) = 0;
    // Copies up to maximum bounds, then answers the element type's QueryInterface.
    virtual HRESULT GetArrayInfo(ULONG maximum, QXWS_ArrayBound* bounds, REFIID iid, void** element) = 0;
    virtual HRESULT Reserved27(void*) = 0;
    virtual HRESULT Reserved28(void*) = 0;
    virtual HRESULT Reserved29(void*) = 0;
};

struct IQXWS_TypeEdit : IUnknown {
    virtual HRESULT Rename(IQXVM_String* name) = 0;
    virtual HRESULT EditSlot04(void*) = 0;
    virtual HRESULT EditSlot05(void*) = 0;
    virtual HRESULT AddMember(IQXWS_Property* member) = 0;
    virtual HRESULT RemoveMember(IQXWS_Property* member) = 0;
    virtual HRESULT EditSlot08(void*) = 0;
    virtual HRESULT AddRoutine(IQXWS_MemberCollection* routine) = 0;
    virtual HRESULT EditSlot10(void*) = 0;
    virtual HRESULT EditSlot11(void*) = 0;
    virtual HRESULT EditSlot12(void*) = 0;
    virtual HRESULT EditSlot13(void*, void*) = 0;
    virtual HRESULT EditSlot14(void*) = 0;
    virtual HRESULT EditSlot15(void*, void*, void*) = 0;
    virtual HRESULT EditSlot16(void*, void*, void*) = 0;
    virtual HRESULT EditSlot17(void*) = 0;
};

// Texts of values: "true"/"false" for booleans, "yyyy-mm-dd" for dates, names ending in "!"
// for enumerated values. Text to number answers S_OK when the whole text was read and S_FALSE
// when characters remain after the number.
struct IQXWS_ValueConversion : IUnknown {
    virtual HRESULT IntToText(LONG value, IQXVM_String** text) = 0;
    virtual HRESULT LongToText(LONG value, IQXVM_String** text) = 0;
    virtual HRESULT DoubleToText(double value, IQXVM_String** text) = 0;
    virtual HRESULT DecimalToText(const QXVM_Decimal* value, IQXVM_String** text) = 0;
    virtual HRESULT RealToText(float value, IQXVM_String** text) = 0;
    virtual HRESULT DateToText(const QXVM_DateTime* value, IQXVM_String** text) = 0;
    virtual HRESULT DateTimeToText(const QXVM_DateTime* value, IQXVM_String** text) = 0;
    virtual HRESULT TimeToText(const QXVM_DateTime* value, IQXVM_String** text) = 0;
    virtual HRESULT TextToInt(IQXVM_String* text, LONG* value) = 0;
    virtual HRESULT TextToLong(IQXVM_String* text, LONG* value) = 0;
    virtual HRESULT TextToDouble(IQXVM_String* text, double* value) = 0;
    virtual HRESULT TextToDecimal(IQXVM_String* text, QXVM_Decimal* value) = 0;
    virtual HRESULT TextToReal(IQXVM_String* text, float* value) = 0;
};
