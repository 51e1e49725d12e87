// The list filling of code completion: members of type objects turned into list items with a
// category, the filters that decide which are offered, and the walks over the lists.
#include "painters/script/quickfill_provider.h"

#include "painters/script/quickfill_items.h"

#include "framework/module/com_helpers.h"
#include "framework/module/multibyte_strings.h"

#include <cstring>
#include <initializer_list>

namespace {

using quickfill::Ask;
using quickfill::TextOf;

// The name of a list item: a variable's or a routine's.
CQX_IfacePtr<IQXVM_String> NameOfItem(IUnknown* item) {
    // Items that are neither variable nor routine, such as text items, give an empty holder, which
    // callers have to test.
    IQXVM_String* name = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    if (auto variable = Ask<IQXWS_Property>(item, IID_IQXWS_Property)) {
        if (SUCCEEDED(variable->GetName(&name))) held.Attach(name);
    } else if (auto routine = Ask<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection)) {
        if (SUCCEEDED(routine->GetName(&name))) held.Attach(name);
    }
    return held;
}

// Walks the enumerator's items; visit answers false to stop. Answers whether it was stopped.
template <typename Visit>
bool AnyOf(IEnumUnknown* items, Visit visit) {
    IUnknown* item = nullptr;
    // The walk starts at the enumerator's present position and does not rewind it afterwards; a
    // caller that hands the enumerator on must call Reset itself.
    while (items->Next(1, &item, nullptr) == S_OK) {
        CQX_IfacePtr<IUnknown> held;
        // Takes over the reference Next gave, so it is released after each visit. A visitor that
        // keeps the item needs a reference of its own.
        held.Attach(item);
        if (visit(held.Get())) return true;
    }
    return false;
}

// An enumerator over the list's items, or an empty holder.
CQX_IfacePtr<IEnumUnknown> ItemsOf(IQXVM_NameIndex* list) {
    IEnumUnknown* items = nullptr;
    CQX_IfacePtr<IEnumUnknown> held;
    if (list != nullptr && SUCCEEDED(list->NewEnum(&items))) held.Attach(items);
    return held;
}

// The name begins with the word: a double-byte character of the word compared whole, letters
// folded only in single bytes.
bool BeginsWith(const char* name, const char* word) {
    // An empty word would match every name, which is why AnyItemStartsWith turns it away
    // beforehand.
    while (*word != '\0') {
        const int length = QX_CharLength(word);
        if (length == 2) {
            // The second byte of a double-byte character can have the value of a letter, so
            // folding it would make different characters equal. If the name has ended, the first
            // comparison already fails and name[1] is not read.
            if (name[0] != word[0] || name[1] != word[1]) return false;
        } else {
            auto fold = [](char c) {
                return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
            };
            // With the word "Na" the name "name" matches, while the name "n" fails at the second
            // letter because it has ended.
            if (*name == '\0' || fold(*name) != fold(*word)) return false;
        }
        name += length;
        word += length;
    }
    return true;
}

bool IsOneOf(const char* category, std::initializer_list<const char*> texts) {
    for (const char* text : texts)
        if (QX_StrICmp(category, text) == 0) return true;
    return false;
}

// One way for a variable to pass a filter mode: a bit of an option word and its categories.
struct KindRule {
    // A rule applies only to its own mode, so one category can depend on different option bits in
    // different lists.
    int mode;
    bool typeWord;  // the QuickfillType word, else the Quickfill word
    DWORD bit;
    std::initializer_list<const char*> categories;
};
// One matching row is enough. Shared variables have a row only for the class lists, so they pass
// neither after a dot nor without context.
const KindRule kKindRules[] = {
    {CQXWS_QuickfillProvider::kClassListsMode, false, quickfill::kInstances,
     {"object instance", "class instance", "instance"}},
    {CQXWS_QuickfillProvider::kClassListsMode, false, quickfill::kShared, {"shared"}},
    {CQXWS_QuickfillProvider::kClassListsMode, false, quickfill::kProperties, {"object field", "class field", "field"}},
    {CQXWS_QuickfillProvider::kAfterDotMode, true, quickfill::kDotInstances, {"object instance", "instance"}},
    {CQXWS_QuickfillProvider::kAfterDotMode, true, quickfill::kDotProperties, {"object field", "field"}},
    {CQXWS_QuickfillProvider::kNoContextMode, true, quickfill::kBareInstances,
     {"object instance", "class instance", "instance"}},
    {CQXWS_QuickfillProvider::kNoContextMode, true, quickfill::kBareProperties,
     {"object field", "class field", "field"}},
};

// A template because variables and routines answer QueryOwnerInterface through different
// interfaces; each instance serves IsMemberOffered as a plain function pointer.
template <typename Interface>
CQX_IfacePtr<IQXWS_PropertyCollection> DeclaringTypeOf(IUnknown* member) {
    void* owner = nullptr;
    CQX_IfacePtr<IQXWS_PropertyCollection> held;
    auto asked = Ask<Interface>(member, *kQX_InterfaceId<Interface>);
    if (asked && SUCCEEDED(asked->QueryOwnerInterface(IID_IQXWS_PropertyCollection, &owner)))
        held.Attach(static_cast<IQXWS_PropertyCollection*>(owner));
    return held;
}

}  // namespace

// Fills the collection, the name list or both, since either may be null. A member that fails does
// not stop the walk, and the value returned is that of the last step taken.
HRESULT CQXWS_QuickfillProvider::AddVariables(IQXWS_PropertyCollection* type, IQXWS_PropertyCollection* owner,
                                              IQXVM_Collection* collection, IQXVM_NameIndex* list, int mode) {
    if (type == nullptr) return E_POINTER;
    void* members = nullptr;
    HRESULT result = type->EnumMembers(IID_IQXWS_Property, &members);
    if (FAILED(result)) return result;
    CQX_IfacePtr<IEnumUnknown> walk;
    walk.Attach(static_cast<IEnumUnknown*>(members));
    AnyOf(walk.Get(), [&](IUnknown* item) {
        auto variable = Ask<IQXWS_Property>(item, IID_IQXWS_Property);
        if (!variable) return false;
        // Has to precede PassesKindFilter, which reads the category written here.
        result = ClassifyVariable(variable.Get());
        if (!IsVariableOffered(variable.Get(), owner) || !PassesKindFilter(variable.Get(), mode)) return false;
        if (collection != nullptr) result = collection->Append(variable.Get());
        if (list == nullptr) return false;
        CQX_IfacePtr<IQXVM_String> name;
        if (FAILED(result = variable->GetName(name.Receive()))) return false;
        CQX_IfacePtr<IUnknown> listed;
        // The first variable listed under a name wins, so the order in which types are added
        // decides which of two equal names is offered. The collection receives both.
        if (FAILED(list->Find(name.Get(), listed.Receive()))) result = list->Add(name.Get(), variable.Get());
        return false;
    });
    return result;
}

// Sorts one walk's routines into functions and events; each of the four targets may be null.
// Without a usable routine in the walk the answer stays E_FAIL.
HRESULT CQXWS_QuickfillProvider::AddRoutines(IEnumUnknown* routines, IQXVM_Collection* functionCollection,
                                             IQXVM_NameIndex* functionList, IQXVM_Collection* eventCollection,
                                             IQXVM_NameIndex* eventList) {
    if (routines == nullptr) return E_POINTER;
    HRESULT result = E_FAIL;
    AnyOf(routines, [&](IUnknown* item) {
        auto routine = Ask<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection);
        if (!routine) return false;
        result = ClassifyRoutine(routine.Get());
        // Unlike AddVariables, which is told the owner, this takes currentClass_ as the class
        // whose private routines may be seen, so that must be set before the call.
        if (!IsRoutineOffered(routine.Get(), currentClass_.Get())) return false;
        IQXVM_String* name = nullptr;
        if (FAILED(result = routine->GetName(&name)) || name == nullptr) return false;
        CQX_IfacePtr<IQXVM_String> heldName;
        heldName.Attach(name);
        CQX_IfacePtr<IQXVM_String> kind = AttributeOf(routine.Get(), kRoutineTypeAttribute);
        if (!kind) return false;
        // Exact spelling counts. A routine type other than "event" goes to the functions, while a
        // routine without the attribute was skipped above.
        const bool event = std::strcmp(TextOf(kind.Get()), "event") == 0;
        IQXVM_NameIndex* list = event ? eventList : functionList;
        IQXVM_Collection* collection = event ? eventCollection : functionCollection;
        // No Find comes first, unlike for variables, because overloads share a name and each one
        // is to be passed on.
        if (list != nullptr) result = list->Add(name, routine.Get());
        if (collection != nullptr) result = collection->Append(routine.Get());
        return false;
    });
    return result;
}

// An empty holder stands alike for an object without attributes, a missing attribute and a failed
// read.
CQX_IfacePtr<IQXVM_String> CQXWS_QuickfillProvider::AttributeOf(IUnknown* item, AttributeName name) {
    auto attributes = Ask<IQXWS_AttributeSet>(item, IID_IQXWS_AttributeSet);
    IQXVM_String* value = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    if (attributes && SUCCEEDED(attributes->GetAttribute(attributeNames_[name].Get(), &value))) held.Attach(value);
    return held;
}

bool CQXWS_QuickfillProvider::IsMemberOffered(IUnknown* member, IQXWS_PropertyCollection* owner,
                                              CQX_IfacePtr<IQXWS_PropertyCollection> (*declaringType)(IUnknown*)) {
    // The attribute's presence is enough to hide the member; its value is not looked at.
    if (AttributeOf(member, kHiddenAttribute)) return false;
    CQX_IfacePtr<IQXVM_String> access = AttributeOf(member, kAccessAttribute);
    // Only "private", in any letter case, restricts a member. Other access words, and none at all,
    // let it through.
    if (!access || QX_StrICmp(TextOf(access.Get()), "private") != 0) return true;
    CQX_IfacePtr<IQXWS_PropertyCollection> declaring = declaringType(member);
    // A private member is offered to the very type object that declares it, compared by address,
    // and also when its declaring type cannot be found.
    return !declaring || declaring.Get() == owner;
}

bool CQXWS_QuickfillProvider::IsVariableOffered(IQXWS_Property* variable, IQXWS_PropertyCollection* owner) {
    return IsMemberOffered(variable, owner, DeclaringTypeOf<IQXWS_Property>);
}

bool CQXWS_QuickfillProvider::IsRoutineOffered(IQXWS_MemberCollection* routine, IQXWS_PropertyCollection* owner) {
    return IsMemberOffered(routine, owner, DeclaringTypeOf<IQXWS_MemberCollection>);
}

bool CQXWS_QuickfillProvider::PassesKindFilter(IQXWS_Property* variable, int mode) {
    CQX_IfacePtr<IQXVM_String> category = CategoryOf(variable);
    // A variable that was not classified passes in no mode.
    if (!category) return false;
    const char* text = TextOf(category.Get());
    // In globals mode the rules and the mode argument play no part: the Quickfill word's kGlobals
    // bit and the category "global" decide alone.
    if (globalsMode_) return (quickfill_ & quickfill::kGlobals) && QX_StrICmp(text, "global") == 0;
    for (const KindRule& rule : kKindRules) {
        const DWORD word = rule.typeWord ? quickfillType_ : quickfill_;
        if (rule.mode == mode && (word & rule.bit) && IsOneOf(text, rule.categories)) return true;
    }
    return false;
}

// The run-time's scope word of a variable decides its category.
HRESULT CQXWS_QuickfillProvider::ClassifyVariable(IQXWS_Property* variable) {
    // S_FALSE for a missing or unknown scope word means that the item's category was left as it
    // was.
    CQX_IfacePtr<IQXVM_String> scope = AttributeOf(variable, kScopeAttribute);
    if (!scope) return S_FALSE;
    struct ScopeCategory {
        const char* scope;
        IQXVM_String* category;
    };
    // Fields and instances take whatever current_ holds at the moment, so it must be set for the
    // type at hand before its members are added. The filter rules match on these very texts.
    const ScopeCategory table[] = {
        {"shared", CategoryString(kShared)},
        {"global", CategoryString(kGlobal)},
        {"field", current_[kCurrentField]},
        {"instance", current_[kCurrentInstance]},
    };
    for (const ScopeCategory& entry : table)
        if (std::strcmp(TextOf(scope.Get()), entry.scope) == 0) return SetCategory(variable, entry.category);
    return S_FALSE;
}

HRESULT CQXWS_QuickfillProvider::ClassifyRoutine(IQXWS_MemberCollection* routine) {
    CQX_IfacePtr<IQXVM_String> kind = AttributeOf(routine, kRoutineTypeAttribute);
    if (!kind) return S_FALSE;
    // As with variables, the category comes from current_ and depends on what was set there before
    // the walk.
    if (std::strcmp(TextOf(kind.Get()), "event") == 0) return SetCategory(routine, current_[kCurrentEvent]);
    if (std::strcmp(TextOf(kind.Get()), "function") == 0) return SetCategory(routine, current_[kCurrentFunction]);
    return S_FALSE;
}

// The category is stored on the item itself, not in a list, so classifying the same object again
// replaces it wherever that object is listed.
HRESULT CQXWS_QuickfillProvider::SetCategory(IUnknown* item, IQXVM_String* category) {
    auto attributes = Ask<IQXWS_AttributeSet>(item, IID_IQXWS_AttributeSet);
    // A category string that was not created shows up here as E_FAIL and leaves the attribute
    // untouched.
    if (!attributes || category == nullptr) return E_FAIL;
    return attributes->SetAttribute(qualifierName_.Get(), category);
}

CQX_IfacePtr<IQXVM_String> CQXWS_QuickfillProvider::CategoryOf(IUnknown* item) {
    auto attributes = Ask<IQXWS_AttributeSet>(item, IID_IQXWS_AttributeSet);
    IQXVM_String* value = nullptr;
    CQX_IfacePtr<IQXVM_String> held;
    if (attributes && SUCCEEDED(attributes->GetAttribute(qualifierName_.Get(), &value))) held.Attach(value);
    return held;
}

// Items without a category match nothing, and neither does a null category.
bool CQXWS_QuickfillProvider::HasCategory(IUnknown* item, IQXVM_String* category) {
    CQX_IfacePtr<IQXVM_String> held = CategoryOf(item);
    // Starts out unequal, so a comparison that leaves it unset is not taken for a match.
    int order = 1;
    return held && category != nullptr && SUCCEEDED(held->Compare(category, &order)) && order == 0;
}

// Takes one category out by the mark SetCategory left, so that part of the list can be refilled
// while the other entries stay.
void CQXWS_QuickfillProvider::RemoveVariablesOfCategory(IQXVM_String* category) {
    CQX_IfacePtr<IEnumUnknown> items = ItemsOf(variables_.Get());
    if (!items) return;
    AnyOf(items.Get(), [&](IUnknown* item) {
        // The interface test leaves entries of other kinds in place, whatever attribute they
        // carry.
        if (!Ask<IQXWS_Property>(item, IID_IQXWS_Property) || !HasCategory(item, category)) return false;
        if (CQX_IfacePtr<IQXVM_String> name = NameOfItem(item)) variables_->Remove(name.Get(), item);
        return false;
    });
}

void CQXWS_QuickfillProvider::RemoveRoutinesOfCategory(IQXVM_NameIndex* routines, IQXVM_String* category) {
    CQX_IfacePtr<IEnumUnknown> items = ItemsOf(routines);
    if (!items) return;
    AnyOf(items.Get(), [&](IUnknown* item) {
        if (!Ask<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection) || !HasCategory(item, category)) return false;
        // Overloads share a name, so the item is passed along with it to say which routine is
        // meant.
        if (CQX_IfacePtr<IQXVM_String> name = NameOfItem(item)) routines->Remove(name.Get(), item);
        return false;
    });
}

// Looks through the lists in the order variables, functions, events and stops at the first match;
// null lists are skipped.
bool CQXWS_QuickfillProvider::AnyItemStartsWith(const char* word, IEnumUnknown* variables, IEnumUnknown* functions,
                                                IEnumUnknown* events) {
    if (word == nullptr || *word == '\0') return false;
    for (IEnumUnknown* items : {variables, functions, events}) {
        if (items == nullptr) continue;
        const bool found = AnyOf(items, [&](IUnknown* item) {
            CQX_IfacePtr<IQXVM_String> name = NameOfItem(item);
            return name && BeginsWith(TextOf(name.Get()), word);
        });
        // Rewinds the enumerator before answering, on a match too, so that whoever receives it
        // next sees the items from the start.
        items->Reset();
        if (found) return true;
    }
    return false;
}

// Releases the enumerators of an earlier call held in the caller's variables. unchanged becomes
// TRUE only if there were none to release, that is, if the caller had no lists before either.
void CQXWS_QuickfillProvider::ReleaseLists(IEnumUnknown** variables, IEnumUnknown** functions, IEnumUnknown** events,
                                           BOOL* unchanged) {
    BOOL none = TRUE;
    for (IEnumUnknown** held : {variables, functions, events}) {
        if (held == nullptr || *held == nullptr) continue;
        // Leaves the caller's variable null, so a second call finds nothing to release.
        QX_Clear(held);
        none = FALSE;
    }
    if (unchanged != nullptr) *unchanged = none;
}
