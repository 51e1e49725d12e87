// The search for local variable declarations in a script: a type name followed by names.
#include "painters/script/quickfill_provider.h"

#include "painters/script/quickfill_items.h"

#include "framework/language/keyword_tables.h"
#include "framework/types/member_object.h"
#include "painters/script/script_scanner.h"

namespace {

using quickfill::Ask;
using quickfill::MakeString;
using quickfill::TextOf;

constexpr size_t kWordSize = 128;

// After these a word names a type: another word follows, or a precision in braces.
bool NamesType(int follower) { return follower == SCRIPT_FOLLOWS_WORD || follower == SCRIPT_FOLLOWS_BRACE; }

// After these a word under a type is a variable name: a comma, the end of the statement or of
// the text, array bounds or an initial value.
bool NamesVariable(int follower) {
    switch (follower) {
        case SCRIPT_FOLLOWS_COMMA: case SCRIPT_FOLLOWS_STATEMENT_END: case SCRIPT_FOLLOWS_TEXT_END:
        case SCRIPT_FOLLOWS_SQUARE: case SCRIPT_FOLLOWS_EQUALS:
            return true;
        default:
            return false;
    }
}

// The item's type, or an empty holder.
CQX_IfacePtr<IQXWS_PropertyCollection> TypeOfItem(IUnknown* item) {
    void* found = nullptr;
    CQX_IfacePtr<IQXWS_PropertyCollection> type;
    if (auto variable = Ask<IQXWS_Property>(item, IID_IQXWS_Property))
        if (SUCCEEDED(variable->QueryTypeInterface(IID_IQXWS_PropertyCollection, &found)))
            type.Attach(static_cast<IQXWS_PropertyCollection*>(found));
    return type;
}

}  // namespace

// A local listed with the same type stays; an item of that name with another type (an
// instance variable, an earlier local) gives way to the local.
HRESULT CQXWS_QuickfillProvider::DeclareLocal(const char* name, IQXWS_PropertyCollection* type,
                                              IQXVM_NameIndex* list) {
    CQX_IfacePtr<IQXVM_String> nameString = MakeString(name);
    if (!nameString) return E_OUTOFMEMORY;
    IUnknown* listed = nullptr;
    if (SUCCEEDED(list->FindByText(name, &listed))) {
        CQX_IfacePtr<IUnknown> held;
        held.Attach(listed);
        if (TypeOfItem(listed).Get() == type) return S_OK;
        list->Remove(nameString.Get(), listed);
    }
    IQXWS_Property* made = nullptr;
    HRESULT result = CQXWS_MemberObject::Create(container_.Get(), currentClass_.Get(), type, nameString.Get(),
                                                nullptr, &made);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IQXWS_Property> local;
    local.Attach(made);
    SetCategory(local.Get(), CategoryString(kLocal));
    list->Add(nameString.Get(), local.Get());
    if (list == variables_.Get()) locals_.push_back(local);
    return result;
}

HRESULT CQXWS_QuickfillProvider::ParseLocalDeclarations(const char* text, IQXVM_NameIndex* list) {
    if (text == nullptr || list == nullptr || !typeInfo_) return E_FAIL;
    const CQXWS_ScriptScanner scanner;
    CQX_IfacePtr<IQXWS_PropertyCollection> type;
    bool resetPending = true;
    HRESULT result = E_FAIL;
    char word[kWordSize];
    int follower = 0;
    for (const char* position = text; position != nullptr && *position != '\0';) {
        if (resetPending) {
            type.Attach(nullptr);
            resetPending = false;
        }
        position = scanner.NextWord(position, &follower, word, sizeof word);
        if (position == nullptr || word[0] == '\0') break;
        if (QXWS_IsKeyword(word)) {
            resetPending = true;
        } else if (NamesType(follower)) {
            IQXWS_PropertyCollection* found = nullptr;
            CQX_IfacePtr<IQXVM_String> name = MakeString(word);
            result = name ? typeInfo_->GetTypeObjectByName(name.Get(), &found) : E_OUTOFMEMORY;
            type.Attach(SUCCEEDED(result) ? found : nullptr);
        } else if (NamesVariable(follower)) {
            if (type) result = DeclareLocal(word, type.Get(), list);
            resetPending = follower == SCRIPT_FOLLOWS_STATEMENT_END;
        } else {
            resetPending = true;
        }
    }
    return result;
}
