/*
 * Turns text of name and value pairs into an in-memory set and back into text. Parsing first
 * builds a plain list and gives up at the first malformed pair, so a set is made only from text
 * that parsed whole. The set then takes the list through its own setter, which is where repeated
 * names merge. Writing goes through the interface's count and pair calls alone, and quotes values
 * so that the parser reads them back unchanged.
 */
#include "platform/qxvm/key_value_set.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// These characters are refused because names are written without quotes: one holding them could
// not be read back as the same name.
bool ValidName(const std::string& name) {
    return !name.empty() && name.find_first_of("=;\"") == std::string::npos;
}

// One pair's value from text[at]; at ends past the value (on the ";" or the end).
std::optional<std::string> ParseValue(const std::string& text, size_t& at) {
    // Only a quote in first place opens a quoted value; later quotes in an unquoted value are kept
    // as plain characters. With nothing after the "=", the value is empty.
    if (at >= text.size() || text[at] != '"') {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        std::string value = text.substr(at, end - at);
        at = end;
        return value;
    }
    std::string value;
    for (++at; at < text.size(); ++at) {
        if (text[at] != '"') {
            value += text[at];
            continue;
        }
        // A doubled quote stands for one quote, and the extra step keeps its second half from
        // being taken as the closing quote.
        if (at + 1 < text.size() && text[at + 1] == '"') {
            value += '"';
            ++at;
            continue;
        }
        ++at;  // the closing quote: only the separator or the end may follow
        if (at < text.size() && text[at] != ';') return std::nullopt;
        return value;
    }
    return std::nullopt;  // unclosed
}

// ParseValue leaves the position on the separator, and the loop's own step passes it. For
// a="x;y";b=2 the first value ends on the ";" at position 7, so the next name starts at 8.
std::optional<Pairs> ParsePairs(const std::string& text) {
    Pairs pairs;
    for (size_t at = 0; at < text.size(); ++at) {
        if (text[at] == ';') continue;  // an empty pair (a trailing separator) holds nothing
        size_t equals = text.find('=', at);
        size_t separator = text.find(';', at);
        // A separator before the next "=" means this pair has none: in "a;b=1" the "=" belongs to
        // b, and the whole text is refused.
        if (equals == std::string::npos || (separator != std::string::npos && separator < equals)) return std::nullopt;
        std::string name = text.substr(at, equals - at);
        if (!ValidName(name)) return std::nullopt;
        at = equals + 1;
        std::optional<std::string> value = ParseValue(text, at);
        if (!value) return std::nullopt;
        pairs.emplace_back(std::move(name), std::move(*value));
    }
    return pairs;
}

// An "=" in a value needs no quotes, since the parser splits a pair at its first "=". The value
// x"y becomes "x""y".
std::string Quoted(const std::string& value) {
    if (value.find_first_of(";\"") == std::string::npos) return value;
    std::string quoted = "\"";
    for (char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

HRESULT MakeString(const std::string& text, IQXVM_String** string) {
    if (string == nullptr) return S_OK;  // the caller did not ask for this part
    return QXVM_NewString(text.c_str(), string);
}

class KeyValueSet final : public CQX_ComObject<IQXVM_KeyValueSet> {
public:
    explicit KeyValueSet(Pairs pairs = {}) {
        // Going through Set merges names that differ only in case: "a=1;A=2" gives one pair, named
        // a, with the value 2.
        for (auto& [name, value] : pairs) Set(name.c_str(), value.c_str());
    }

    HRESULT GetCount(ULONG* count) override {
        if (count == nullptr) return E_POINTER;
        *count = ULONG(pairs_.size());
        return S_OK;
    }
    HRESULT GetPair(ULONG index, IQXVM_String** name, IQXVM_String** value) override {
        if (name != nullptr) *name = nullptr;
        if (value != nullptr) *value = nullptr;
        if (index >= pairs_.size()) return E_INVALIDARG;
        // The name is held here until the value is made too, so a failure in between releases it
        // and the caller's name stays null.
        CQX_IfacePtr<IQXVM_String> madeName;
        HRESULT result = MakeString(pairs_[index].first, name != nullptr ? madeName.Receive() : nullptr);
        if (SUCCEEDED(result)) result = MakeString(pairs_[index].second, value);
        if (SUCCEEDED(result) && name != nullptr) *name = madeName.Detach();
        return result;
    }
    HRESULT Set(const char* name, const char* value) override {
        if (name == nullptr || !ValidName(name)) return E_INVALIDARG;
        // A null value is stored as an empty text; it does not remove the pair.
        std::string text = value == nullptr ? "" : value;
        if (auto* pair = Find(name)) {
            pair->second = std::move(text);
        } else {
            pairs_.emplace_back(name, std::move(text));
        }
        return S_OK;
    }
    HRESULT Remove(const char* name) override {
        auto* pair = name == nullptr ? nullptr : Find(name);
        if (pair == nullptr) return S_FALSE;
        // The pairs after the removed one move down by one, so an index taken earlier may now mean
        // another pair.
        pairs_.erase(pairs_.begin() + (pair - pairs_.data()));
        return S_OK;
    }
    HRESULT Reserved07() override { return E_NOTIMPL; }
    HRESULT Lookup(IQXVM_String* name, IQXVM_String** value) override {
        if (value == nullptr) return E_POINTER;
        *value = nullptr;
        const char* text = nullptr;
        if (name == nullptr || FAILED(name->GetText(&text)) || text == nullptr) return E_INVALIDARG;
        auto* pair = Find(text);
        return pair == nullptr ? E_FAIL : QXVM_NewString(pair->second.c_str(), value);
    }

private:
    // A linear search, whose result points into the vector and holds only until a pair is added or
    // removed.
    std::pair<std::string, std::string>* Find(const char* name) {
        for (auto& pair : pairs_)
            if (lstrcmpiA(pair.first.c_str(), name) == 0) return &pair;
        return nullptr;
    }

    Pairs pairs_;
};

// Gives nothing when the source is null or answers no string, which differs from a string whose
// text is null: that counts as empty and makes an empty set.
std::optional<std::string> SourceText(IUnknown* source) {
    CQX_IfacePtr<IQXVM_String> string;
    if (source == nullptr ||
        FAILED(source->QueryInterface(IID_IQXVM_String, reinterpret_cast<void**>(string.Receive()))))
        return std::nullopt;
    const char* text = nullptr;
    if (FAILED(string->GetText(&text))) return std::nullopt;
    return text == nullptr ? "" : text;
}

}  // namespace

HRESULT QXVM_SvcOp9125(IUnknown* source, IQXVM_KeyValueSet** set) {
    if (set == nullptr) return E_POINTER;
    *set = nullptr;
    std::optional<std::string> text = SourceText(source);
    if (!text) return E_INVALIDARG;
    std::optional<Pairs> pairs = ParsePairs(*text);
    if (!pairs) return E_INVALIDARG;
    *set = new KeyValueSet(std::move(*pairs));
    return *set == nullptr ? E_OUTOFMEMORY : S_OK;
}

HRESULT QXVM_SvcOp9126(IQXVM_KeyValueSet* set, IQXVM_String** text) {
    if (text == nullptr) return E_POINTER;
    *text = nullptr;
    if (set == nullptr) return E_INVALIDARG;
    ULONG count = 0;
    std::string written;
    if (FAILED(set->GetCount(&count))) return E_FAIL;
    for (ULONG i = 0; i < count; ++i) {
        CQX_IfacePtr<IQXVM_String> name;
        CQX_IfacePtr<IQXVM_String> value;
        if (FAILED(set->GetPair(i, name.Receive(), value.Receive()))) return E_FAIL;
        const char* nameText = "";
        const char* valueText = "";
        name->GetText(&nameText);
        value->GetText(&valueText);
        // The separator goes before each pair but the first, so the text has no trailing ";" and
        // an empty set gives an empty text.
        if (i != 0) written += ';';
        written.append(nameText).append("=").append(Quoted(valueText));
    }
    return QXVM_NewString(written.c_str(), text);
}

HRESULT QXVM_NewEnumHelper(IQXVM_KeyValueSet** set) {
    if (set == nullptr) return E_POINTER;
    *set = new KeyValueSet();
    return *set == nullptr ? E_OUTOFMEMORY : S_OK;
}
