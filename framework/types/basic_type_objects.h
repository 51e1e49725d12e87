// The type objects of the basic types: CQXWS_VoidTypeObject (code 0), which refuses the 32-bit
// integer conversions and the writing operations of its attribute set, CQXWS_BooleanTypeObject
// (code 7), whose texts are the "true" and "false" atoms, CQXWS_CharacterTypeObject (code 18),
// whose texts are the characters themselves, and the generic CQXWS_TypeObject for every other
// code, named by the code's type-name atom. The type-information service creates
// them through QXWS_CreateBasicTypeObject and caches one per code.
#pragma once

#include "framework/types/type_object.h"

constexpr WORD kQXWS_LastBasicTypeCode = 20;

class CQXWS_VoidTypeObject : public CQXWS_TypeObject {
public:
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out);

    HRESULT IntToText(LONG, IQXVM_String** text) override { return Refuse(text); }
    HRESULT LongToText(LONG, IQXVM_String** text) override { return Refuse(text); }
    HRESULT TextToInt(IQXVM_String*, LONG*) override { return E_FAIL; }
    HRESULT TextToLong(IQXVM_String*, LONG*) override { return E_FAIL; }
    HRESULT SetAttribute(IQXVM_String*, IQXVM_String*) override { return E_FAIL; }
    HRESULT AttributeSlot08(void*, void*) override { return E_FAIL; }
    HRESULT AttributeSlot10(void*, void*) override { return E_FAIL; }

private:
    explicit CQXWS_VoidTypeObject(IQXWS_ServiceContainer* container);
    static HRESULT Refuse(IQXVM_String** text);
};

// Holds its own references on the "true" and "false" atoms, so that its texts stay the shared
// objects even when it outlives the atoms.
class CQXWS_BooleanTypeObject : public CQXWS_TypeObject {
public:
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out);

    // Nonzero gives "true", zero "false".
    HRESULT IntToText(LONG value, IQXVM_String** text) override;
    HRESULT LongToText(LONG value, IQXVM_String** text) override;
    // 1 for a text equal to "true", 0 for any other; S_OK.
    HRESULT TextToInt(IQXVM_String* text, LONG* value) override;
    HRESULT TextToLong(IQXVM_String* text, LONG* value) override;

private:
    explicit CQXWS_BooleanTypeObject(IQXWS_ServiceContainer* container);
    ~CQXWS_BooleanTypeObject() override = default;

    CQX_IfacePtr<IQXVM_String> true_;
    CQX_IfacePtr<IQXVM_String> false_;
};

// A character's number is its code and its text the character: 82 is "R" both ways, so that a
// key such as an accelerator is kept as the key.
class CQXWS_CharacterTypeObject : public CQXWS_TypeObject {
public:
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out);

    // The character of the code's low byte; the empty text for 0.
    HRESULT IntToText(LONG code, IQXVM_String** text) override;
    HRESULT LongToText(LONG code, IQXVM_String** text) override;
    // The code of the first character (0 for an empty text); S_FALSE when more characters follow.
    HRESULT TextToInt(IQXVM_String* text, LONG* code) override;
    HRESULT TextToLong(IQXVM_String* text, LONG* code) override;

private:
    explicit CQXWS_CharacterTypeObject(IQXWS_ServiceContainer* container);
};

// The type object of basic type code 0 to 20; E_FAIL (out null) for a code above 20,
// E_OUTOFMEMORY when it cannot be made.
HRESULT QXWS_CreateBasicTypeObject(IQXWS_ServiceContainer* container, WORD code, IQXWS_PropertyCollection** out);
