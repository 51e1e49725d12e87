// CQXWS_EnumTypeObject: the type object of an enumerated type of the system group. It reads
// the type's name and values from the run-time class table once, at creation, and owns one
// string object per value: the value's name followed by "!", the form in which the language
// writes enumerated constants. Values convert to those names and back; other texts are refused.
#pragma once

#include "framework/types/type_object.h"

class CQXWS_EnumTypeObject : public CQXWS_TypeObject {
public:
    // E_NOTIMPL (out null) while no class table is linked; E_OUTOFMEMORY when the object or its
    // entries cannot be made.
    static HRESULT Create(IQXWS_ServiceContainer* container, ClassTableRecord* classTable, WORD classWord,
                          IQXWS_PropertyCollection** out);

    // The name of the first entry of that value; E_FAIL when there is none.
    HRESULT IntToText(LONG value, IQXVM_String** text) override;
    // The value of the first entry whose name equals the text; E_FAIL, value untouched, when none.
    HRESULT TextToInt(IQXVM_String* text, LONG* value) override;
    HRESULT GetEnumCount(ULONG* count) override;
    HRESULT GetEnumValues(ULONG maximum, QXWS_EnumEntry** entries) override;

private:
    explicit CQXWS_EnumTypeObject(IQXWS_ServiceContainer* container);
    ~CQXWS_EnumTypeObject() override;

    bool LoadEntries(ClassTableRecord* classTable, TypeId id);
    void FreeEntries();

    ULONG count_ = 0;
    QXWS_EnumEntry* entries_ = nullptr;
};
