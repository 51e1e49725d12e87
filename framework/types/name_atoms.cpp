/*
 * Turns three constant text lists into three parallel arrays of string objects, looked up by
 * enumerator. A holder count decides when the arrays are filled and emptied, so lookups give null
 * before the first hold and after the last release.
 */
#include "framework/types/name_atoms.h"

#include <span>

#include "framework/module/com_helpers.h"

namespace {

// The header expands the same lists into the enumerators, so an enumerator's number is the index
// of its text and of its atom.
#define QXWS_ATOM_TEXT(identifier, text) text,
constexpr const char* kTypeNameTexts[] = {QXWS_TYPE_NAME_ATOMS(QXWS_ATOM_TEXT)};
constexpr const char* kTypeInfoTexts[] = {QXWS_TYPE_INFO_ATOMS(QXWS_ATOM_TEXT)};
constexpr const char* kPropertyTexts[] = {QXWS_PROPERTY_ATOMS(QXWS_ATOM_TEXT)};
#undef QXWS_ATOM_TEXT

NameAtom g_typeNameAtoms[std::size(kTypeNameTexts)];
NameAtom g_typeInfoAtoms[std::size(kTypeInfoTexts)];
NameAtom g_propertyAtoms[std::size(kPropertyTexts)];
// A plain int without locking, so holds and releases must stay on one thread.
int g_holders = 0;

// Overwrites the slots without releasing them, so the group must be empty beforehand. One failed
// string leaves its slot null and the rest are still made.
void MakeAtoms(std::span<const char* const> texts, std::span<NameAtom> atoms) {
    for (size_t i = 0; i < texts.size(); ++i)
        if (FAILED(QXVM_NewString(texts[i], &atoms[i]))) atoms[i] = nullptr;
}

void FreeAtoms(std::span<NameAtom> atoms) {
    for (NameAtom& atom : atoms) QX_Clear(&atom);
}

template <typename Which>
NameAtom AtomAt(std::span<const NameAtom> atoms, Which which) {
    auto index = static_cast<size_t>(which);
    // Count equals the array size and so gives null, as does any value beyond it.
    return index < atoms.size() ? atoms[index] : nullptr;
}

}  // namespace

NameAtom QXWS_Atom(QXWS_TypeNameAtom which) { return AtomAt(std::span<const NameAtom>(g_typeNameAtoms), which); }
NameAtom QXWS_Atom(QXWS_TypeInfoAtom which) { return AtomAt(std::span<const NameAtom>(g_typeInfoAtoms), which); }
NameAtom QXWS_Atom(QXWS_PropertyAtom which) { return AtomAt(std::span<const NameAtom>(g_propertyAtoms), which); }

void QXWS_InitTypeNameAtoms() { MakeAtoms(kTypeNameTexts, g_typeNameAtoms); }
void QXWS_InitTypeInfoKeyAtoms() { MakeAtoms(kTypeInfoTexts, g_typeInfoAtoms); }
void QXWS_InitPropertyNameAtoms() { MakeAtoms(kPropertyTexts, g_propertyAtoms); }
void QXWS_FreeTypeNameAtoms() { FreeAtoms(g_typeNameAtoms); }
void QXWS_FreeTypeInfoKeyAtoms() { FreeAtoms(g_typeInfoAtoms); }
void QXWS_FreePropertyNameAtoms() { FreeAtoms(g_propertyAtoms); }

void QXWS_HoldNameAtoms() {
    if (++g_holders != 1) return;
    QXWS_InitTypeNameAtoms();
    QXWS_InitTypeInfoKeyAtoms();
    QXWS_InitPropertyNameAtoms();
}

void QXWS_ReleaseNameAtoms() {
    // A release without a hold is ignored. Were the count to drop to -1, the next hold would bring
    // it to 0 instead of 1 and make no atoms.
    if (g_holders == 0 || --g_holders != 0) return;
    QXWS_FreeTypeInfoKeyAtoms();
    QXWS_FreePropertyNameAtoms();
    QXWS_FreeTypeNameAtoms();
}

int QXWS_NameAtomHolders() { return g_holders; }
