// The run-time library's string object: a reference-counted, immutable text. Every name and
// text handed across an interface is one.
#pragma once

#include "platform/ole/ole.h"

// {5A1D0C20-6F3B-11D1-9BE9-080009AC9138}
QX_DEFINE_IID(IQXVM_String, 0x5A1D0C20, 0x6F3B, 0x11D1, 0x9B, 0xE9, 0x08, 0x00, 0x09, 0xAC, 0x91, 0x38);

struct IQXVM_String : IUnknown {
    // Case-sensitive and case-blind comparison; *result is 0 when equal, else its sign orders
    // this text against the other.
    virtual HRESULT CompareExact(IQXVM_String* other, int* result) = 0;
    virtual HRESULT Compare(IQXVM_String* other, int* result) = 0;
    virtual HRESULT GetText(const char** text) = 0;
    virtual HRESULT GetLength(ULONG* length) = 0;  // in bytes
    virtual HRESULT GetCharAt(ULONG index, UINT* character) = 0;  // E_INVALIDARG past the end
    virtual HRESULT Mid(ULONG start, ULONG count, IQXVM_String** part) = 0;
    virtual HRESULT Concat(IQXVM_String* other, IQXVM_String** joined) = 0;
    virtual HRESULT Reserved10() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT Reserved11() = 0;  // no caller; answers E_NOTIMPL
    // A new object without the leading and trailing runs of the character (flags: 0 both ends).
    virtual HRESULT Trim(UINT character, UINT flags, IQXVM_String** trimmed) = 0;
    // Byte position of the first occurrence of the other text at or after start, or -1.
    virtual HRESULT Find(ULONG start, IQXVM_String* what, LONG* position) = 0;
};

extern "C" HRESULT QXVM_NewString(const char* text, IQXVM_String** string);
// A string object of the text that every live object made so with the same text shares: a
// further reference to it, or a new one. Objects never change, so holders of one cannot tell
// whether it is shared; the texts repeated over many objects (member names) are kept once.
extern "C" HRESULT QXVM_NewSharedString(const char* text, IQXVM_String** string);
