/*
 * Holds data as global memory blocks keyed by clipboard format and serves it through IDataObject.
 * Bytes come in through SetData, directly or by way of SetGlobalData, and leave through GetData as
 * a fresh copy, so a receiver never holds the object's own block. EnumFormatEtc hands the current
 * format list to a separate enumerator. ReleaseStgMedium applies the ownership rule both sides
 * share: a medium without pUnkForRelease belongs to its holder, one with it is given up by
 * releasing that object.
 */
#include "platform/ole/data_object.h"

#include <cstring>
#include <vector>

#include "platform/ole/com_object.h"
#include "platform/ole/iface_ptr.h"

namespace {

// A copy of the bytes of a global memory block in a new block; null when it cannot be made.
HGLOBAL CopyGlobal(HGLOBAL source) {
    SIZE_T size = GlobalSize(source);
    HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
    if (copy == nullptr) return nullptr;
    const void* from = GlobalLock(source);
    void* to = GlobalLock(copy);
    if (from != nullptr && to != nullptr && size != 0) std::memcpy(to, from, size);
    GlobalUnlock(copy);
    GlobalUnlock(source);
    return copy;
}

// The descriptor used both for storing and for listing: no target device, and -1 for the whole
// content rather than one page.
FORMATETC GlobalFormat(CLIPFORMAT format) { return FORMATETC{format, nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL}; }

// Lists a snapshot of the formats from its position on.
class FormatEnumerator final : public CQX_ComObject<IEnumFORMATETC> {
public:
    FormatEnumerator(std::vector<CLIPFORMAT> formats, size_t position) : formats_(std::move(formats)), next_(position) {}

    HRESULT Next(ULONG count, FORMATETC* formats, ULONG* fetched) override {
        // The fetched count may be left out only when at most one format is asked for, since S_OK
        // or S_FALSE then already tells how many were given.
        if (formats == nullptr || (count > 1 && fetched == nullptr)) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < formats_.size(); ++given) formats[given] = GlobalFormat(formats_[next_++]);
        if (fetched != nullptr) *fetched = given;
        // With three formats and the position at 2, a request for two gives one, sets fetched to 1
        // and returns S_FALSE.
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        size_t left = formats_.size() - next_;
        // Comparing with what is left keeps the position from passing the end: skipping 5 with 2
        // left moves by 2 and returns S_FALSE, while skipping exactly 2 returns S_OK.
        next_ += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }
    HRESULT Clone(IEnumFORMATETC** copy) override {
        if (copy == nullptr) return E_POINTER;
        *copy = new FormatEnumerator(formats_, next_);
        // The clone starts at the current position with its own list, so the two then advance
        // independently.
        return *copy != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    std::vector<CLIPFORMAT> formats_;
    size_t next_;
};

// Global-memory data by format, each block owned until the object goes or the format is set again.
class MemoryDataObject final : public CQX_ComObject<IDataObject> {
public:
    ~MemoryDataObject() override {
        for (Entry& entry : entries_) GlobalFree(entry.data);
    }

    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (format == nullptr || medium == nullptr) return E_INVALIDARG;
        // Emptied before the lookup, so a refused request leaves a medium that ReleaseStgMedium
        // finds nothing to free in.
        medium->tymed = TYMED_NULL;
        medium->hGlobal = nullptr;
        medium->pUnkForRelease = nullptr;
        const Entry* entry = Find(format);
        if (entry == nullptr) return DV_E_FORMATETC;
        // tymed is a mask of acceptable media, so a request for global memory or a stream together
        // is still met with global memory.
        if ((format->tymed & TYMED_HGLOBAL) == 0) return DV_E_TYMED;
        HGLOBAL copy = CopyGlobal(entry->data);
        if (copy == nullptr) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override {
        if (format == nullptr) return E_INVALIDARG;
        if (Find(format) == nullptr) return DV_E_FORMATETC;
        return (format->tymed & TYMED_HGLOBAL) != 0 ? S_OK : DV_E_TYMED;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC* canonical) override {
        if (canonical != nullptr) canonical->ptd = nullptr;
        return E_NOTIMPL;
    }
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override {
        if (format == nullptr || medium == nullptr) return E_INVALIDARG;
        if (medium->tymed != TYMED_HGLOBAL || medium->hGlobal == nullptr) return DV_E_TYMED;
        // A block that another object releases is copied, and that object let go.
        bool takesBlock = release && medium->pUnkForRelease == nullptr;
        // The caller's block is adopted only when ownership is passed and no other object releases
        // it. Otherwise a copy is stored, made before anything is let go, so running out of memory
        // leaves the caller's medium and the old entry untouched.
        HGLOBAL data = takesBlock ? medium->hGlobal : CopyGlobal(medium->hGlobal);
        if (data == nullptr) return E_OUTOFMEMORY;
        if (release && !takesBlock) ReleaseStgMedium(medium);
        for (Entry& entry : entries_) {
            if (entry.format != format->cfFormat) continue;
            // Replacing in place keeps one entry for each format, which Find relies on, and leaves
            // the listing order as it was.
            GlobalFree(entry.data);
            entry.data = data;
            return S_OK;
        }
        entries_.push_back({format->cfFormat, data});
        return S_OK;
    }
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** formats) override {
        if (formats == nullptr) return E_POINTER;
        *formats = nullptr;
        if (direction != DATADIR_GET) return E_NOTIMPL;
        std::vector<CLIPFORMAT> listed;
        // Only the format numbers are copied, so a later SetData does not disturb an enumeration
        // under way.
        for (const Entry& entry : entries_) listed.push_back(entry.format);
        *formats = new FormatEnumerator(std::move(listed), 0);
        return *formats != nullptr ? S_OK : E_OUTOFMEMORY;
    }

private:
    struct Entry {
        CLIPFORMAT format;
        HGLOBAL data;
    };

    // Matches on the clipboard format alone; callers test tymed themselves to tell an unknown
    // format from an unsupported medium.
    const Entry* Find(const FORMATETC* format) const {
        for (const Entry& entry : entries_)
            if (entry.format == format->cfFormat) return &entry;
        return nullptr;
    }

    std::vector<Entry> entries_;
};

}  // namespace

void ReleaseStgMedium(STGMEDIUM* medium) {
    if (medium == nullptr) return;
    IUnknown* owner = medium->pUnkForRelease;
    if (owner == nullptr) {
        switch (medium->tymed) {
        case TYMED_HGLOBAL:
            if (medium->hGlobal != nullptr) GlobalFree(medium->hGlobal);
            break;
        case TYMED_FILE:
            CoTaskMemFree(medium->lpszFileName);
            break;
        case TYMED_ISTREAM:
        case TYMED_ISTORAGE:
            if (medium->pUnknown != nullptr) medium->pUnknown->Release();
            break;
        }
    } else {
        owner->Release();
    }
    // Clearing the fields makes a second call on the same medium do nothing.
    medium->tymed = TYMED_NULL;
    medium->hGlobal = nullptr;
    medium->pUnkForRelease = nullptr;
}

namespace qxole {

// The caller receives the object's initial reference and ends its life with Release.
HRESULT CreateMemoryDataObject(IDataObject** object) {
    if (object == nullptr) return E_POINTER;
    *object = new MemoryDataObject();
    return *object != nullptr ? S_OK : E_OUTOFMEMORY;
}

HRESULT SetGlobalData(IDataObject* object, CLIPFORMAT format, const void* bytes, size_t size) {
    if (object == nullptr || (bytes == nullptr && size != 0)) return E_INVALIDARG;
    HGLOBAL data = GlobalAlloc(GMEM_MOVEABLE, size);
    if (data == nullptr) return E_OUTOFMEMORY;
    if (void* to = GlobalLock(data); to != nullptr && size != 0) std::memcpy(to, bytes, size);
    GlobalUnlock(data);
    FORMATETC formatEtc = GlobalFormat(format);
    STGMEDIUM medium{};
    medium.tymed = TYMED_HGLOBAL;
    medium.hGlobal = data;
    // TRUE offers the block itself; with pUnkForRelease null, the memory object above adopts it
    // without another copy.
    HRESULT result = object->SetData(&formatEtc, &medium, TRUE);
    // Ownership passes only on success, so after a failure the block is still this function's to
    // free.
    if (FAILED(result)) GlobalFree(data);
    return result;
}

}  // namespace qxole
