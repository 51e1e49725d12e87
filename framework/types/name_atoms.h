// The name atoms: process-wide interned string objects for the type names, the type-information
// keys and words, and the property names. Each atom is one string object of the run-time
// library, made once from a constant text; its variable holds one reference. Code hands the
// same object to interfaces and compares incoming names against it by content.
//
// The type-information services own the atoms' life: the first live service makes them and the
// last one frees them (QXWS_HoldNameAtoms / QXWS_ReleaseNameAtoms). An atom whose string object
// could not be made stays null, and so does every atom while no service lives; users pass a
// null atom on as "no string object".
#pragma once

#include <iterator>

#include "framework/types/name_atom_texts.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/qxvm.h"

typedef IQXVM_String* NameAtom;

#define QXWS_ATOM_ENUMERATOR(identifier, text) identifier,
enum class QXWS_TypeNameAtom { QXWS_TYPE_NAME_ATOMS(QXWS_ATOM_ENUMERATOR) Count };
enum class QXWS_TypeInfoAtom { QXWS_TYPE_INFO_ATOMS(QXWS_ATOM_ENUMERATOR) Count };
enum class QXWS_PropertyAtom { QXWS_PROPERTY_ATOMS(QXWS_ATOM_ENUMERATOR) Count };
#undef QXWS_ATOM_ENUMERATOR

// The atom's string object, borrowed (no reference added); null when it does not exist.
NameAtom QXWS_Atom(QXWS_TypeNameAtom which);
NameAtom QXWS_Atom(QXWS_TypeInfoAtom which);
NameAtom QXWS_Atom(QXWS_PropertyAtom which);
// The constant text a property atom is made from (its string object holds the same text).
inline const char* QXWS_AtomText(QXWS_PropertyAtom which) {
#define QXWS_ATOM_TEXT(identifier, text) text,
    static constexpr const char* kTexts[] = {QXWS_PROPERTY_ATOMS(QXWS_ATOM_TEXT)};
#undef QXWS_ATOM_TEXT
    auto index = static_cast<size_t>(which);
    return index < std::size(kTexts) ? kTexts[index] : "";
}

// The first letter of each property atom's text, folded as names compare ('\0' for no text).
#define QXWS_ATOM_FIRST(identifier, text) qxvm::FoldedChar(text[0]),
inline constexpr char QXWS_PropertyAtomFirsts[] = {QXWS_PROPERTY_ATOMS(QXWS_ATOM_FIRST)};
#undef QXWS_ATOM_FIRST
constexpr char QXWS_AtomFoldedFirst(QXWS_PropertyAtom which) {
    auto index = static_cast<size_t>(which);
    return index < std::size(QXWS_PropertyAtomFirsts) ? QXWS_PropertyAtomFirsts[index] : '\0';
}

// Each makes its group's string objects, one QXVM_NewString per atom in the listed order.
void QXWS_InitTypeNameAtoms();
void QXWS_InitTypeInfoKeyAtoms();
void QXWS_InitPropertyNameAtoms();
// Each releases every atom of its group and leaves its variables null.
void QXWS_FreeTypeNameAtoms();
void QXWS_FreeTypeInfoKeyAtoms();
void QXWS_FreePropertyNameAtoms();

// The process-wide count of live type-information services. The first hold makes the atoms
// (type names, then type-information vocabulary, then property vocabulary); the release that
// brings the count back to 0 frees them (type-information vocabulary, property vocabulary,
// type names). Called by the service's constructor and destructor on the user-interface thread.
void QXWS_HoldNameAtoms();
void QXWS_ReleaseNameAtoms();
int QXWS_NameAtomHolders();
