// Data objects: the formats a data object offers (FORMATETC, listed by IEnumFORMATETC), the
// storage medium a format's data comes in (STGMEDIUM, released with ReleaseStgMedium), and a
// data object held in memory that keeps global-memory data by format, for the environment's
// drags and for tests.
#pragma once

#include "platform/ole/guid.h"

typedef WORD CLIPFORMAT;
struct DVTARGETDEVICE;  // no target devices here: a format's ptd is always null

// {0000010E-0000-0000-C000-000000000046}
QX_DEFINE_IID(IDataObject, 0x0000010E, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);
// {00000103-0000-0000-C000-000000000046}
QX_DEFINE_IID(IEnumFORMATETC, 0x00000103, 0x0000, 0x0000, 0xC0, 0, 0, 0, 0, 0, 0, 0x46);

enum TYMED : DWORD {
    TYMED_NULL = 0,
    TYMED_HGLOBAL = 1,
    TYMED_FILE = 2,
    TYMED_ISTREAM = 4,
    TYMED_ISTORAGE = 8,
};

enum DATADIR : DWORD {
    DATADIR_GET = 1,
    DATADIR_SET = 2,
};

constexpr DWORD DVASPECT_CONTENT = 1;

#define DV_E_FORMATETC static_cast<HRESULT>(0x80040064L)
#define DV_E_TYMED static_cast<HRESULT>(0x80040069L)

struct FORMATETC {
    CLIPFORMAT cfFormat;
    DVTARGETDEVICE* ptd;
    DWORD dwAspect;
    LONG lindex;
    DWORD tymed;  // TYMED bits
};

// A medium of kind tymed; with pUnkForRelease set, releasing the medium releases that object
// instead of freeing the data.
struct STGMEDIUM {
    DWORD tymed;
    union {
        HGLOBAL hGlobal;
        LPOLESTR lpszFileName;
        IUnknown* pUnknown;
    };
    IUnknown* pUnkForRelease;
};

// Next hands out up to count formats and answers S_FALSE when fewer remained.
struct IEnumFORMATETC : IUnknown {
    virtual HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) = 0;
    virtual HRESULT Skip(ULONG count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumFORMATETC** copy) = 0;
};

struct IDataObject : IUnknown {
    // The data of the format in a new medium that the caller releases.
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;  // S_OK when GetData would answer the format
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* format, FORMATETC* canonical) = 0;
    // With release set the object takes over the medium, else it keeps a copy of the data.
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) = 0;
};

extern "C" {
// Frees the medium's data (a global memory block, a file name) or releases its object, then
// releases pUnkForRelease; the medium is left empty (TYMED_NULL).
void ReleaseStgMedium(STGMEDIUM* medium);
}

namespace qxole {

// A data object in memory with nothing in it. It keeps global-memory data (TYMED_HGLOBAL) by
// format, each format once, in the order first set; GetData hands out a copy, its enumerator
// lists the formats for DATADIR_GET. E_OUTOFMEMORY and null when it cannot be made.
HRESULT CreateMemoryDataObject(IDataObject** object);

// Sets the bytes as the object's data of the format (a copy in global memory).
HRESULT SetGlobalData(IDataObject* object, CLIPFORMAT format, const void* bytes, size_t size);

}  // namespace qxole
