#include "framework/types/member_enumerator.h"

CQXWS_UnknownEnumerator::CQXWS_UnknownEnumerator(REFIID itemIid, IEnumUnknown* inner)
    : itemIid_(itemIid), inner_(inner) {}

HRESULT CQXWS_UnknownEnumerator::Create(REFIID itemIid, IEnumUnknown* inner, IEnumUnknown** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    if (inner == nullptr) return E_INVALIDARG;
    *out = new CQXWS_UnknownEnumerator(itemIid, inner);
    return *out == nullptr ? E_OUTOFMEMORY : S_OK;
}

// The failing item and those after it are released too, so that a failed call leaves the
// caller nothing to release.
HRESULT CQXWS_UnknownEnumerator::Next(ULONG count, IUnknown** items, ULONG* fetched) {
    ULONG got = 0;
    HRESULT answer = inner_->Next(count, items, &got);
    if (FAILED(answer)) return answer;
    if (fetched != nullptr) *fetched = got;
    for (ULONG i = 0; i < got; ++i) {
        IUnknown* item = items[i];
        void* converted = nullptr;
        HRESULT result = item->QueryInterface(itemIid_, &converted);
        item->Release();
        if (FAILED(result)) {
            for (ULONG rest = i + 1; rest < got; ++rest) items[rest]->Release();
            for (ULONG done = i; done-- > 0;) items[done]->Release();
            if (fetched != nullptr) *fetched = 0;
            return result;
        }
        items[i] = static_cast<IUnknown*>(converted);
    }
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
    return Create(itemIid_, CQX_IfacePtr<IEnumUnknown>::Adopt(innerCopy).Get(), copy);
}
