// The run-time library's key-value set: named texts parsed from, and written back to, one text
// of "name=value" pairs separated by ";". Names compare ignoring case and keep the spelling they
// were first set with; a value that holds ";" or a double quote (or starts with one) stands in
// double quotes, a quote inside doubled. Setting a name again replaces its value in its place.
#pragma once

#include "platform/qxvm/string_object.h"

// {5A1D0C30-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_KeyValueSet, 0x5A1D0C30, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

struct IQXVM_KeyValueSet : IUnknown {
    virtual HRESULT GetCount(ULONG* count) = 0;
    // The name and the value of pair i (from 0), each with a reference for the caller;
    // E_INVALIDARG past the end.
    virtual HRESULT GetPair(ULONG index, IQXVM_String** name, IQXVM_String** value) = 0;
    // Adds the pair or replaces the value of that name; E_INVALIDARG for an empty name or one
    // holding "=", ";" or a double quote.
    virtual HRESULT Set(const char* name, const char* value) = 0;
    virtual HRESULT Remove(const char* name) = 0;  // S_FALSE when the name was not set
    virtual HRESULT Reserved07() = 0;               // no caller; answers E_NOTIMPL
    // The value of the name with a reference for the caller; E_FAIL (value null) when absent.
    virtual HRESULT Lookup(IQXVM_String* name, IQXVM_String** value) = 0;
};

extern "C" {
// Parses the text of the source (a string object, or any object that answers one) into a new
// set. E_INVALIDARG, and no set, for a malformed text: a pair without "=" or without a name, an
// unclosed quote, or text after a closing quote.
HRESULT QXVM_SvcOp9125(IUnknown* source, IQXVM_KeyValueSet** set);
// Writes the set back as one text in the same form, pairs in order.
HRESULT QXVM_SvcOp9126(IQXVM_KeyValueSet* set, IQXVM_String** text);
// An empty set.
HRESULT QXVM_NewEnumHelper(IQXVM_KeyValueSet** set);
}
