/*
 * Chooses and builds the type object for a basic type code. Codes 0, 7 and 18 go to classes that
 * replace the 32-bit text conversions; the other codes up to the last get a generic object whose
 * name comes from a table indexed by the code. Boolean texts are the two atoms the object holds,
 * while character conversions are left to the shared formatting and parsing helpers.
 */
#include "framework/types/basic_type_objects.h"

#include "framework/types/name_atoms.h"
#include "framework/types/value_conversion.h"

namespace {

// The type-name atom of each basic type code.
constexpr QXWS_TypeNameAtom kBasicTypeNames[kQXWS_LastBasicTypeCode + 1] = {
    QXWS_TypeNameAtom::Void,      QXWS_TypeNameAtom::Integer,         QXWS_TypeNameAtom::Long,
    QXWS_TypeNameAtom::Real,      QXWS_TypeNameAtom::Double,          QXWS_TypeNameAtom::Decimal,
    QXWS_TypeNameAtom::String,    QXWS_TypeNameAtom::Boolean,         QXWS_TypeNameAtom::Any,
    QXWS_TypeNameAtom::UnsignedInteger, QXWS_TypeNameAtom::UnsignedLong, QXWS_TypeNameAtom::Blob,
    QXWS_TypeNameAtom::Date,      QXWS_TypeNameAtom::Time,            QXWS_TypeNameAtom::DateTime,
    QXWS_TypeNameAtom::Cursor,    QXWS_TypeNameAtom::DbProc,          QXWS_TypeNameAtom::BasicType,
    QXWS_TypeNameAtom::Character, QXWS_TypeNameAtom::ObjHandle,       QXWS_TypeNameAtom::LongLong,
};

// These three codes must match the places of Void, Boolean and Character in kBasicTypeNames. Those
// entries stay in the table, though creation takes these codes earlier, because they keep the
// later entries at their own codes.
constexpr WORD kVoidCode = 0;
constexpr WORD kBooleanCode = 7;
constexpr WORD kCharacterCode = 18;

// A null atom gives E_FAIL, so a caller does not get success without a text; a failed copy is
// reported as E_POINTER.
HRESULT GiveAtom(const CQX_IfacePtr<IQXVM_String>& atom, IQXVM_String** text) {
    if (FAILED(atom.CopyTo(text))) return E_POINTER;
    return atom ? S_OK : E_FAIL;
}

}  // namespace

CQXWS_VoidTypeObject::CQXWS_VoidTypeObject(IQXWS_ServiceContainer* container)
    : CQXWS_TypeObject(container, QXWS_Atom(QXWS_TypeNameAtom::Void)) {}

HRESULT CQXWS_VoidTypeObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    return Deliver(new CQXWS_VoidTypeObject(container), out);
}

// Clears the out pointer before failing, so that no stale string is left for the caller to use or
// release; text itself may be null.
HRESULT CQXWS_VoidTypeObject::Refuse(IQXVM_String** text) {
    if (text != nullptr) *text = nullptr;
    return E_FAIL;
}

CQXWS_BooleanTypeObject::CQXWS_BooleanTypeObject(IQXWS_ServiceContainer* container)
    : CQXWS_TypeObject(container, QXWS_Atom(QXWS_TypeNameAtom::Boolean)),
      true_(QXWS_Atom(QXWS_TypeInfoAtom::WordTrue)),
      false_(QXWS_Atom(QXWS_TypeInfoAtom::WordFalse)) {}

HRESULT CQXWS_BooleanTypeObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    return Deliver(new CQXWS_BooleanTypeObject(container), out);
}

HRESULT CQXWS_BooleanTypeObject::IntToText(LONG value, IQXVM_String** text) {
    // Converting to text and back keeps only the truth of a number: 5 gives "true", which
    // TextToInt reads as 1.
    return GiveAtom(value != 0 ? true_ : false_, text);
}

HRESULT CQXWS_BooleanTypeObject::LongToText(LONG value, IQXVM_String** text) { return IntToText(value, text); }

HRESULT CQXWS_BooleanTypeObject::TextToInt(IQXVM_String* text, LONG* value) {
    if (value == nullptr) return E_POINTER;
    *value = QXWS_SameText(true_.Get(), text) ? 1 : 0;
    return S_OK;
}

HRESULT CQXWS_BooleanTypeObject::TextToLong(IQXVM_String* text, LONG* value) { return TextToInt(text, value); }

CQXWS_CharacterTypeObject::CQXWS_CharacterTypeObject(IQXWS_ServiceContainer* container)
    : CQXWS_TypeObject(container, QXWS_Atom(QXWS_TypeNameAtom::Character)) {}

HRESULT CQXWS_CharacterTypeObject::Create(IQXWS_ServiceContainer* container, IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    return Deliver(new CQXWS_CharacterTypeObject(container), out);
}

// Both forms take a LONG, so the Int and Long conversions give the same result in each direction.
HRESULT CQXWS_CharacterTypeObject::IntToText(LONG code, IQXVM_String** text) { return QXWS_FormatCharacter(code, text); }
HRESULT CQXWS_CharacterTypeObject::LongToText(LONG code, IQXVM_String** text) { return QXWS_FormatCharacter(code, text); }
HRESULT CQXWS_CharacterTypeObject::TextToInt(IQXVM_String* text, LONG* code) { return QXWS_ParseCharacter(text, code); }
HRESULT CQXWS_CharacterTypeObject::TextToLong(IQXVM_String* text, LONG* code) { return QXWS_ParseCharacter(text, code); }

HRESULT QXWS_CreateBasicTypeObject(IQXWS_ServiceContainer* container, WORD code, IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Keeps the table index below in range: the code is unsigned and the table has 21 entries, for
    // codes 0 to 20.
    if (code > kQXWS_LastBasicTypeCode) return E_FAIL;
    if (code == kVoidCode) return CQXWS_VoidTypeObject::Create(container, out);
    if (code == kBooleanCode) return CQXWS_BooleanTypeObject::Create(container, out);
    if (code == kCharacterCode) return CQXWS_CharacterTypeObject::Create(container, out);
    // Code 6, for example, reaches this line and gets a generic object named by the String atom.
    return CQXWS_TypeObject::Create(container, QXWS_Atom(kBasicTypeNames[code]), out);
}
