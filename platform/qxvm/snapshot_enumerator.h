// CQXVM_SnapshotEnumerator: the run-time library's enumerators over a snapshot of items taken
// when the enumerator is made: it holds one reference on each item and hands each caller a
// reference of its own. Later changes of the enumerated set are not seen. A snapshot never
// changes, so that enumerators (and the set that made it) may share one.
#pragma once

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "platform/ole/ole.h"

template <typename Enumerator, typename Item>
class CQXVM_SnapshotEnumerator : public CQX_ComObject<Enumerator> {
public:
    using Items = std::vector<CQX_IfacePtr<Item>>;
    using SharedItems = std::shared_ptr<const Items>;

    explicit CQXVM_SnapshotEnumerator(Items items, size_t next = 0)
        : items_(std::make_shared<const Items>(std::move(items))), next_(next) {}
    explicit CQXVM_SnapshotEnumerator(SharedItems items, size_t next = 0) : items_(std::move(items)), next_(next) {}

    // S_FALSE when fewer than count items remained.
    HRESULT Next(ULONG count, Item** items, ULONG* fetched) override {
        if (items == nullptr && count > 0) return E_POINTER;
        ULONG given = 0;
        for (; given < count && next_ < items_->size(); ++given, ++next_) (*items_)[next_].CopyTo(&items[given]);
        if (fetched != nullptr) *fetched = given;
        return given == count ? S_OK : S_FALSE;
    }
    HRESULT Skip(ULONG count) override {
        size_t left = items_->size() - next_;
        next_ += std::min<size_t>(count, left);
        return count <= left ? S_OK : S_FALSE;
    }
    HRESULT Reset() override {
        next_ = 0;
        return S_OK;
    }

protected:
    ~CQXVM_SnapshotEnumerator() override = default;

    SharedItems items_;
    size_t next_;
};
