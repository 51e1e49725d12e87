// GUIDs, interface and class identifiers, IUnknown, CLSID texts and task memory.
#pragma once

#include <string>

#include "platform/win32/windows.h"

typedef char16_t OLECHAR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;

struct GUID {
    DWORD Data1;
    WORD Data2;
    WORD Data3;
    BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16);
typedef GUID IID;
typedef GUID CLSID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef const GUID& REFGUID;

inline bool IsEqualGUID(REFGUID a, REFGUID b) {
    return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
           __builtin_memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
#define IsEqualIID IsEqualGUID
#define IsEqualCLSID IsEqualGUID

// Defines a named identifier: QX_DEFINE_GUID(SID_Foo, 0x..., 0x..., 0x..., 0x.., ... 8 bytes).
#define QX_DEFINE_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8) \
    inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

// The identifier of an interface type, for code that asks by type (null for a type that is
// not an interface, such as an implementation class). Whether a type has one is asked of
// kQX_IsInterface: comparing the address with null is not a constant expression under the
// undefined-behaviour sanitizer.
template <typename Interface>
inline constexpr const IID* kQX_InterfaceId = nullptr;
template <typename Interface>
inline constexpr bool kQX_IsInterface = false;

// Defines IID_Interface and ties it to the interface type: QX_DEFINE_IID(IFoo, 0x..., ...), at
// global scope, where interfaces are declared.
#define QX_DEFINE_IID(Interface, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)    \
    struct Interface;                                                          \
    QX_DEFINE_GUID(IID_##Interface, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8); \
    template <>                                                                \
    inline constexpr const IID* kQX_InterfaceId<Interface> = &IID_##Interface; \
    template <>                                                                \
    inline constexpr bool kQX_IsInterface<Interface> = true

QX_DEFINE_GUID(GUID_NULL, 0x00000000, 0x0000, 0x0000, 0, 0, 0, 0, 0, 0, 0, 0);
QX_DEFINE_IID(IUnknown, 0x00000000, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
QX_DEFINE_IID(IEnumUnknown, 0x00000100, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

struct IUnknown {
    virtual HRESULT QueryInterface(REFIID iid, void** object) = 0;
    virtual ULONG AddRef() = 0;
    virtual ULONG Release() = 0;

protected:
    ~IUnknown() = default;  // objects end with their last Release, never by delete
};
typedef IUnknown* LPUNKNOWN;

// An enumerator of objects: Next hands out up to count items, each with a reference for the
// caller, and answers S_FALSE when fewer remained.
struct IEnumUnknown : IUnknown {
    virtual HRESULT Next(ULONG count, IUnknown** items, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumUnknown** copy) = 0;
};

extern "C" {
// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; a malformed text gives CO_E_CLASSSTRING and leaves
// the output untouched.
HRESULT CLSIDFromString(LPCOLESTR text, LPCLSID clsid);
// Writes the 38-character text and its terminator; returns the characters written with the
// terminator, or 0 when the buffer is too small.
int StringFromGUID2(REFGUID guid, LPOLESTR buffer, int capacity);
// The text in task memory, to be freed with CoTaskMemFree.
HRESULT StringFromCLSID(REFCLSID clsid, LPOLESTR* text);

LPVOID CoTaskMemAlloc(SIZE_T bytes);
LPVOID CoTaskMemRealloc(LPVOID block, SIZE_T bytes);
void CoTaskMemFree(LPVOID block);
}

namespace qxole {
// Widening and narrowing of the ASCII texts that travel as OLE strings.
std::u16string Widen(const char* text);
std::string Narrow(const OLECHAR* text);
}  // namespace qxole
