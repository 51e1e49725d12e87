/*
 * Passes enumeration through to a wrapped enumerator and swaps each fetched item for the interface
 * chosen at creation, so position and end of sequence are the inner enumerator's own.
 */
#include "framework/types/member_enumerator.h"

#include <vector>

CQXWS_UnknownEnumerator::CQXWS_UnknownEnumerator(REFIID itemIid, IEnumUnknown* inner)
    : itemIid_(itemIid), inner_(inner) {}

HRESULT CQXWS_UnknownEnumerator::Create(REFIID itemIid, IEnumUnknown* inner, IEnumUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (inner == nullptr) return E_INVALIDARG;
    *out = new CQXWS_UnknownEnumerator(itemIid, inner);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// The items are held until every one is converted, so that a failed call releases them all
// and leaves the caller nothing to release.
HRESULT CQXWS_UnknownEnumerator::Next(ULONG count, IUnknown** items, ULONG* fetched) {
    ULONG got = 0;
    HRESULT answer = inner_->Next(count, items, &got);
    if (FAILED(answer)) return answer;
    std::vector<CQX_IfacePtr<IUnknown>> held;
    held.reserve(got);
    // Adopting takes over the references the inner enumerator handed out, so the early return
    // below gives back converted and unconverted items alike. The inner position has already moved
    // past them by then.
    for (ULONG i = 0; i < got; ++i) held.push_back(CQX_IfacePtr<IUnknown>::Adopt(items[i]));
    for (CQX_IfacePtr<IUnknown>& item : held) {
        void* converted = nullptr;
        HRESULT result = item->QueryInterface(itemIid_, &converted);
        if (FAILED(result)) {
            if (fetched != nullptr) *fetched = 0;
            return result;
        }
        // The assignment drops the reference on the original item and keeps the one QueryInterface
        // added.
        item = CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(converted));
    }
    // A short fetch still counts: with 5 asked and 2 left, two items are handed over, fetched is 2
    // and the inner S_FALSE is returned.
    for (ULONG i = 0; i < got; ++i) items[i] = held[i].Detach();
    if (fetched != nullptr) *fetched = got;
    return answer;
}

HRESULT CQXWS_UnknownEnumerator::Skip(ULONG count) { return inner_->Skip(count); }
HRESULT CQXWS_UnknownEnumerator::Reset() { return inner_->Reset(); }

HRESULT CQXWS_UnknownEnumerator::Clone(IEnumUnknown** copy) {
    if (copy == nullptr) return E_POINTER;
    *copy = nullptr;
    IEnumUnknown* innerCopy = nullptr;
    HRESULT result = inner_->Clone(&innerCopy);
    if (FAILED(result)) return result;
    // The adopted temporary lives until Create returns; the new wrapper holds its own reference by
    // then.
    return Create(itemIid_, CQX_IfacePtr<IEnumUnknown>::Adopt(innerCopy).Get(), copy);
}
