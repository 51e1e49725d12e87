// The interfaces through which a type object and its members are read and written, shared by
// the designer module (which implements them) and the property list (which shows and edits the
// members): IQXWS_PropertyCollection (the description of a type: its name and, for classes, its
// members), IQXWS_ValueConversion (values of a type to and from their texts), IQXWS_Property
// (reading a member), IQXWS_PropertyValue (writing it), IQXWS_NotifySource (advising sinks),
// IQXWS_PropertyNotifySink (told after a member's value changed) and IQXWS_ClassInstance (the
// class-specific side of a class type object). Operations that no caller uses keep their places
// as ReservedNN or SlotNN, NN being the slot.
#pragma once

#include "platform/qxvm/qxvm.h"

struct RuntimeInstance;

// {0E53B5C0-9107-11D1-8459-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyCollection, 0x0E53B5C0, 0x9107, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {00E541B7-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_ValueConversion, 0x00E541B7, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {88314E40-910A-11D1-8459-00805F8AF032}
QX_DEFINE_IID(IQXWS_Property, 0x88314E40, 0x910A, 0x11D1, 0x84, 0x59, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {720D5E10-9335-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyValue, 0x720D5E10, 0x9335, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {7AA03550-9339-11D1-845A-00805F8AF032}
QX_DEFINE_IID(IQXWS_NotifySource, 0x7AA03550, 0x9339, 0x11D1, 0x84, 0x5A, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {6CF9BA60-A3E5-11D1-8463-00805F8AF032}
QX_DEFINE_IID(IQXWS_PropertyNotifySink, 0x6CF9BA60, 0xA3E5, 0x11D1, 0x84, 0x63, 0x00, 0x80, 0x5F, 0x8A, 0xF0, 0x32);
// {00E541B9-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_ClassInstance, 0x00E541B9, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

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

struct IQXWS_Property : IUnknown {
    virtual HRESULT GetName(IQXVM_String** name) = 0;
    virtual HRESULT QueryTypeInterface(REFIID iid, void** type) = 0;
    virtual HRESULT Slot05(void*) = 0;
    // The value text; E_FAIL when the member has no value or its type has no value texts.
    virtual HRESULT GetValue(IQXVM_String** value) = 0;
    virtual HRESULT GetLong(LONG* value) = 0;
    virtual HRESULT GetBool(LONG* value) = 0;
    virtual HRESULT Slot09(void*) = 0;
    virtual HRESULT QueryOwnerInterface(REFIID iid, void** owner) = 0;
    virtual HRESULT Slot11(void*, void*) = 0;
};

struct IQXWS_PropertyValue : IUnknown {
    virtual HRESULT SetName(IQXVM_String* name) = 0;
    virtual HRESULT Slot04(void*) = 0;
    virtual HRESULT SetValue(IQXVM_String* value) = 0;
    virtual HRESULT SetLong(LONG value) = 0;
    virtual HRESULT SetBool(LONG value) = 0;
    virtual HRESULT Slot08(void*) = 0;
    virtual HRESULT Slot09(void*, void*) = 0;
};

// The cookie of Advise is the sink pointer; sinks are not kept alive by their source and must
// unadvise before they go.
struct IQXWS_NotifySource : IUnknown {
    virtual HRESULT Advise(REFIID iid, IUnknown* sink, DWORD_PTR* cookie) = 0;
    virtual HRESULT Unadvise(DWORD_PTR cookie) = 0;
};

struct IQXWS_PropertyNotifySink : IUnknown {
    virtual HRESULT Slot03(IQXWS_Property* property) = 0;
    virtual HRESULT MarkModifiedOnNotify(IQXWS_Property* property) = 0;
    virtual HRESULT OnPropertyChanged(IQXWS_Property* property) = 0;
    virtual HRESULT Slot06(IQXWS_Property* property) = 0;
    virtual HRESULT Slot07(IQXWS_Property* property) = 0;
    virtual HRESULT Slot08(IQXWS_Property* property) = 0;
};

struct IQXWS_ClassInstance : IUnknown {
    virtual HRESULT LoadFromInstance(RuntimeInstance* instance) = 0;
    virtual HRESULT CopyValuesFrom(IQXWS_PropertyCollection* other) = 0;
    virtual HRESULT GetClassId(TypeId* id) = 0;
    virtual HRESULT SetMembersLoaded(UINT loaded) = 0;
    virtual HRESULT SetRoutinesLoaded(UINT loaded) = 0;
};
