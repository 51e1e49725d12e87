#include "framework/types/unmade_members.h"

#include "framework/module/com_helpers.h"
#include "framework/types/instance_values.h"
#include "platform/qxvm/folded_name.h"

#include <unordered_map>

namespace {

constexpr size_t kFirstSlots = 64;

}  // namespace

void CQXWS_UnmadeMemberList::Add(std::string_view name, WORD typeWord, WORD flags, const Resolve& resolve) {
    variables_.push_back({std::string(name), typeWord, flags});
    if (PlaceOf(name) >= 0) return;
    CQX_IfacePtr<IQXWS_PropertyCollection> type = resolve(typeWord, flags);
    if (!type) return;
    const bool valued = bool(QueryAs<IQXWS_ValueConversion>(type.Get()));
    members_.push_back({std::string(name), std::move(type), valued});
    AddPlace(int(members_.size() - 1));
}

CQX_StringPtr CQXWS_UnmadeMemberList::ValueText(int place, ClassTableRecord* table, RuntimeInstance* instance,
                                                UINT index, const VariableRecord& record) const {
    IQXWS_PropertyCollection* type = members_[place].type.Get();
    if (record.ValueText == nullptr) return QXWS_FreshValueText(table, instance, index, record, type);
    if (recent_.size() < members_.size()) recent_.resize(members_.size());
    RecentValue& recent = recent_[place];
    if (!recent.made || recent.typeWord != record.TypeWord || recent.flags != record.Flags || recent.text != record.ValueText)
        recent = {true, record.TypeWord, record.Flags, record.ValueText,
                  QXWS_FreshValueText(table, instance, index, record, type)};
    return recent.value;
}

int CQXWS_UnmadeMemberList::PlaceOf(std::string_view name) const {
    if (slots_.empty()) return -1;
    const size_t mask = slots_.size() - 1;
    for (size_t slot = qxvm::FoldedNameHash(name) & mask;; slot = (slot + 1) & mask) {
        if (slots_[slot] < 0) return -1;
        if (qxvm::SameFoldedName(members_[slots_[slot]].name, name)) return slots_[slot];
    }
}

void CQXWS_UnmadeMemberList::AddPlace(int place) {
    if (2 * members_.size() > slots_.size()) {
        std::vector<int> old = std::move(slots_);
        slots_.assign(old.empty() ? kFirstSlots : 2 * old.size(), -1);
        for (int kept : old)
            if (kept >= 0) PutPlace(kept);
    }
    PutPlace(place);
}

void CQXWS_UnmadeMemberList::PutPlace(int place) {
    const size_t mask = slots_.size() - 1;
    size_t slot = qxvm::FoldedNameHash(members_[place].name) & mask;
    while (slots_[slot] >= 0) slot = (slot + 1) & mask;
    slots_[slot] = place;
}

struct CQXWS_UnmadeMemberScope::Memo {
    struct KeyHash {
        size_t operator()(const CQXWS_UnmadeMemberReader::Key& key) const {
            return std::hash<const void*>{}(key.service) ^ (size_t(key.ancestor) << 16) ^ key.group;
        }
    };
    struct Remembered {
        CQX_IfacePtr<IQXWS_TypeInfoService> service;  // keeps the address from being reused
        std::unique_ptr<CQXWS_UnmadeMemberList> list;
    };
    std::unordered_map<CQXWS_UnmadeMemberReader::Key, Remembered, KeyHash> lists;

    // Value texts by member type, type word, flags and stored text.
    struct TextKeyView {
        IQXWS_PropertyCollection* type;
        WORD typeWord;
        WORD flags;
        std::string_view text;
    };
    struct TextKey {
        CQX_IfacePtr<IQXWS_PropertyCollection> type;  // keeps the address from being reused
        WORD typeWord;
        WORD flags;
        std::string text;
        operator TextKeyView() const { return {type.Get(), typeWord, flags, text}; }
    };
    struct TextHash {
        using is_transparent = void;
        size_t operator()(const TextKeyView& key) const {
            size_t hash = std::hash<std::string_view>{}(key.text);
            hash ^= std::hash<const void*>{}(key.type) + 0x9E3779B97F4A7C15ull + (hash << 6) + (hash >> 2);
            return hash ^ (size_t(key.typeWord) << 16 | key.flags);
        }
        size_t operator()(const TextKey& key) const { return (*this)(TextKeyView(key)); }
    };
    struct TextEqual {
        using is_transparent = void;
        bool operator()(const TextKeyView& a, const TextKeyView& b) const {
            return a.type == b.type && a.typeWord == b.typeWord && a.flags == b.flags && a.text == b.text;
        }
    };
    std::unordered_map<TextKey, CQX_StringPtr, TextHash, TextEqual> texts;  // null: the value gives none
};

namespace {

CQXWS_UnmadeMemberScope::Memo* g_unmadeMemo = nullptr;

}  // namespace

CQXWS_UnmadeMemberReader::CQXWS_UnmadeMemberReader(const Key& key, CQXWS_UnmadeMemberList::Resolve resolve)
    : key_(key), resolve_(std::move(resolve)), remembered_(nullptr) {
    if (g_unmadeMemo == nullptr) return;
    auto found = g_unmadeMemo->lists.find(key_);
    if (found != g_unmadeMemo->lists.end()) remembered_ = found->second.list.get();
}

// The remembered list's variables read so far are those of this class: its own list starts
// with them.
void CQXWS_UnmadeMemberReader::StartOwnList() {
    own_ = std::make_unique<CQXWS_UnmadeMemberList>();
    for (size_t i = 0; remembered_ != nullptr && i < matched_; ++i) {
        const auto& variable = remembered_->Variables()[i];
        own_->Add(variable.name, variable.typeWord, variable.flags, resolve_);
    }
}

void CQXWS_UnmadeMemberReader::Read(const VariableRecord* records, DWORD count) {
    for (DWORD i = 0; records != nullptr && i < count; ++i) {
        const VariableRecord& record = records[i];
        if (record.Name == nullptr) continue;
        if (!own_ && remembered_ != nullptr && matched_ < remembered_->Variables().size()) {
            const auto& variable = remembered_->Variables()[matched_];
            if (variable.typeWord == record.TypeWord && variable.flags == record.Flags && variable.name == record.Name) {
                ++matched_;
                continue;
            }
        }
        if (!own_) StartOwnList();
        own_->Add(record.Name, record.TypeWord, record.Flags, resolve_);
    }
}

const CQXWS_UnmadeMemberList& CQXWS_UnmadeMemberReader::Finish() {
    if (finished_ != nullptr) return *finished_;
    if (!own_ && remembered_ != nullptr && matched_ == remembered_->Variables().size()) return *(finished_ = remembered_);
    if (!own_) StartOwnList();
    finished_ = own_.get();
    if (g_unmadeMemo != nullptr)
        g_unmadeMemo->lists[key_] = {CQX_IfacePtr<IQXWS_TypeInfoService>(key_.service), std::move(own_)};
    return *finished_;
}

CQX_StringPtr QXWS_FreshValueText(ClassTableRecord* table, RuntimeInstance* instance, UINT index,
                                  const VariableRecord& record, IQXWS_PropertyCollection* type) {
    if (g_unmadeMemo == nullptr || record.ValueText == nullptr)
        return QXWS_InstanceValueText(table, instance, index, record, type);
    using Memo = CQXWS_UnmadeMemberScope::Memo;
    const Memo::TextKeyView key{type, record.TypeWord, record.Flags, record.ValueText};
    auto& texts = g_unmadeMemo->texts;
    auto found = texts.find(key);
    if (found == texts.end())
        found = texts
                    .emplace(Memo::TextKey{CQX_IfacePtr<IQXWS_PropertyCollection>(type), key.typeWord, key.flags,
                                           std::string(key.text)},
                             QXWS_InstanceValueText(table, instance, index, record, type))
                    .first;
    return found->second;
}

CQXWS_UnmadeMemberScope::CQXWS_UnmadeMemberScope() : memo_(std::make_unique<Memo>()), previous_(g_unmadeMemo) {
    g_unmadeMemo = memo_.get();
}

CQXWS_UnmadeMemberScope::~CQXWS_UnmadeMemberScope() { g_unmadeMemo = previous_; }
