/*
 * Answers questions about the types, classes, groups and variables held in a class table, and
 * makes, renames and removes classes in it. The functions share one state, the ClassModel that
 * qxvm::ModelOf(table) gives: they find a record or group in it by id, word or name and turn a
 * miss into a failure value. An id joins a group word and a class word; basic and enumerated types
 * are answered under table->SystemGroup, without a class record. Lists are first gathered as
 * pointers or ids and then copied into one result block, while the visiting functions and the name
 * getters hand out pointers into the model, which a later rename or removal can leave stale.
 */
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/struct_members.h"

#include "platform/qxvm/catalog/basic_types.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/library_operations.h"
#include "platform/qxvm/result_block.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <unordered_map>
#include <unordered_set>

using qxvm::ClassModel;
using qxvm::ClassRecord;
using qxvm::Group;

namespace {

// Two different failure ids: QXVM_FindTypeByName answers this one, QXVM_LookupClass and
// QXVM_ClassOp2313 the next. Other look-ups here answer QXVM_NONE_ID, so a caller has to test for
// the value of the function it called.
constexpr TypeId kNotFound = QXVM_MakeTypeId(QXVM_NO_GROUP, QXVM_CLASS_NOT_FOUND);
constexpr TypeId kLookupFailed = QXVM_MakeTypeId(QXVM_CLASS_NONE, QXVM_CLASS_NONE);

// Null stands for a null table as well as an unknown id, so code that got a record may use
// qxvm::ModelOf(table) without testing the table again.
ClassRecord* FindClass(ClassTableRecord* table, TypeId id) {
    return table == nullptr ? nullptr : qxvm::ModelOf(table).Find(id);
}

Group* FindGroup(ClassTableRecord* table, WORD group) {
    return table == nullptr ? nullptr : qxvm::ModelOf(table).FindGroup(group);
}

TypeId IdOf(const ClassRecord* record) { return record == nullptr ? QXVM_NONE_ID : record->id; }

bool SameName(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// Finds a class by name, ignoring case, that is not nested in another. With groups 3, 5, 7 and
// firstGroup 5 the search runs 5, 3, 7; a firstGroup the model lacks leaves the order as it was.
ClassRecord* FindTopLevel(ClassModel& model, const char* name, WORD firstGroup) {
    // A vector of its own, so that the reordering does not touch the model's group order.
    std::vector<Group*> order = model.Groups();
    // The partition has to be stable: the other groups keep the model's order, which decides who
    // wins when several hold the name.
    std::stable_partition(order.begin(), order.end(), [&](Group* g) { return g->word == firstGroup; });
    for (Group* group : order)
        for (WORD word : group->byName.FindIgnoringCase(name))
            if (ClassRecord* record = group->classes.Find(word); QXVM_IsNoneClass(record->outer)) return record;
    return nullptr;
}

// The variable's record, its texts the variable's own.
// A "decimal{N}" or "blob{N}" type as its record gives it: the plain type name, and the
// number in braces as the decimal's places (bits 1 to 5 of the flag word) or the blob's length.
struct SizedType {
    // A view into the text given to SizedTypeOf, without a terminator at the brace; it must be
    // copied before it is used as a C string.
    std::string_view name;
    DWORD length = 0;
    WORD placeFlags = 0;
};
// "decimal{2}" gives the name "decimal" and placeFlags 4 (2 shifted left by one); "blob{100}"
// gives "blob" and length 100. Another type with a brace keeps its whole text and both numbers
// stay 0.
SizedType SizedTypeOf(std::string_view written) {
    SizedType sized{written};
    const size_t brace = written.find('{');
    if (brace == std::string_view::npos) return sized;
    const std::string_view plain = written.substr(0, brace);
    const bool decimal = qxvm::SameFoldedName(plain, "decimal"), blob = qxvm::SameFoldedName(plain, "blob");
    if (!decimal && !blob) return sized;
    // The string copy gives strtoul a terminated text. Parsing stops at the closing brace, and
    // empty braces give 0.
    const DWORD number = DWORD(std::strtoul(std::string(written.substr(brace + 1)).c_str(), nullptr, 10));
    sized.name = plain;
    if (blob) sized.length = number;
    else sized.placeFlags = WORD((std::min<DWORD>(number, 31) & 31) << 1);
    return sized;
}

// The record borrows its texts, so it holds only while the variable lives unchanged. The type name
// stays as written, braces included, and Length stays 0; MakeVariableRecords is what splits a
// sized type.
VariableRecord ViewRecord(const qxvm::Variable& v, BYTE varFlags) {
    VariableRecord record{};
    record.Name = v.name.c_str();
    record.TypeName = v.typeName.c_str();
    record.ValueText = v.Value().c_str();
    record.Bounds = v.Bounds().c_str();
    record.Flags = v.flags;
    record.TypeWord = v.typeWord;
    record.Access = v.access, record.WriteAccess = v.writeAccess, record.ReadAccess = v.readAccess;
    record.VarFlags = varFlags;
    return record;
}

// Works in two passes: the first adds up the text bytes, the second fills the records and copies
// the texts into the same block, so that the answer does not depend on the model afterwards.
VariableRecord* MakeVariableRecords(const std::vector<qxvm::MemberRef>& variables, DWORD* count) {
    size_t textBytes = 0;
    // The 4 is one terminator for each of the four texts. The type name is counted whole though
    // its braces may be dropped later ("decimal{2}" counts 10, copies 7), so the sum is an upper
    // bound.
    for (const auto& [v, flags] : variables) textBytes += v->name.size() + v->typeName.size() + v->Value().size() + v->Bounds().size() + 4;
    qxvm::ResultBlock<VariableRecord> result(variables.size(), textBytes);
    if (result.Records() == nullptr) return *count = 0, nullptr;
    for (size_t i = 0; i < variables.size(); ++i) {
        const qxvm::Variable& v = *variables[i].variable;
        VariableRecord& record = result.Records()[i];
        // Brings over flags, type word and access; the four text pointers still lead into the
        // model here and are replaced by copies below.
        record = ViewRecord(v, variables[i].varFlags);
        const SizedType sized = SizedTypeOf(v.typeName);
        record.Name = result.Text(v.name);
        record.TypeName = result.Text(sized.name);
        record.Length = sized.length;
        // Added with OR because the variable's own flags are already in the word.
        record.Flags |= sized.placeFlags;
        record.ValueText = result.Text(v.Value());
        record.Bounds = result.Text(v.Bounds());
    }
    return result.Release(count);
}

// Same two passes as MakeVariableRecords, with one text and one terminator for each class.
GroupClassEntry* MakeClassEntries(const std::vector<ClassRecord*>& classes, DWORD* count) {
    size_t textBytes = 0;
    for (const ClassRecord* record : classes) textBytes += record->name.size() + 1;
    qxvm::ResultBlock<GroupClassEntry> result(classes.size(), textBytes);
    if (result.Records() == nullptr) return *count = 0, nullptr;
    for (size_t i = 0; i < classes.size(); ++i)
        result.Records()[i] = {result.Text(classes[i]->name), classes[i]->id};
    return result.Release(count);
}

// A name that begins with byte 1 marks a member left out of the answers. Listing, visiting and
// QXVM_FillVariableAttributes share this test, so a change here shifts member positions for all of
// them together.
bool IsShownMember(const qxvm::Variable& variable) { return variable.name[0] != '\x01'; }

// Removing the hidden members keeps the others in the model's order, on which positions in the
// list depend.
std::vector<qxvm::MemberRef> ShownMembers(ClassModel& model, ClassRecord& record) {
    auto members = model.MemberRefs(record);
    std::erase_if(members, [](const qxvm::MemberRef& m) { return !IsShownMember(*m.variable); });
    return members;
}

// visit(variable, varFlags) for each variable of the list, in QXVM_GetStructMembers' or
// QXVM_GetScopeVariables' order (nothing for an unknown class).
template <typename Visit>
void ForEachListed(ClassTableRecord* table, TypeId id, qxvm::VariableList list, Visit visit) {
    // The class has to exist even for the shared and global lists, although the shared list needs
    // just its group and the global list nothing of it.
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return;
    ClassModel& model = qxvm::ModelOf(table);
    if (list == qxvm::VariableList::Members) {
        model.ForEachMember(*record, [](size_t) {}, [&](const qxvm::MemberRef& member) {
            if (IsShownMember(*member.variable)) visit(*member.variable, member.varFlags);
        });
        return;
    }
    // A reference, so the list is walked in place without copying variables. The group is not
    // tested for null because a class was found under that group word. The hidden-name test
    // applies to members, not to these two lists.
    const std::vector<qxvm::Variable>& listed =
        list == qxvm::VariableList::Shared ? model.FindGroup(QXVM_GroupWord(id))->shared : model.globals;
    for (const qxvm::Variable& variable : listed) visit(variable, variable.varFlags);
}

// Each step runs only when the one before it succeeded, and the first failing result is what the
// caller gets.
HRESULT SetTextAttribute(IQXWS_AttributeSet* set, const std::string& name, const std::string& value) {
    CQX_IfacePtr<IQXVM_String> nameObject;
    CQX_IfacePtr<IQXVM_String> valueObject;
    HRESULT result = QXVM_NewString(name.c_str(), nameObject.Receive());
    if (SUCCEEDED(result)) result = QXVM_NewString(value.c_str(), valueObject.Receive());
    if (SUCCEEDED(result)) result = set->SetAttribute(nameObject.Get(), valueObject.Get());
    return result;
}

// Stops at the first failure; attributes set before it stay in the set.
HRESULT FillDescriptors(const qxvm::Descriptors& descriptors, IQXWS_AttributeSet* set) {
    for (const auto& [name, value] : descriptors) {
        HRESULT result = SetTextAttribute(set, name, value);
        if (FAILED(result)) return result;
    }
    return S_OK;
}

}  // namespace

// The first match wins, in this order: basic types, enumerated types, the scope group, system
// classes, then top-level classes of the whole table with the scope group in front. A class that
// shares its name with a basic type is therefore not reached by this function.
TypeId QXVM_FindTypeByName(ClassTableRecord* table, const char* name, BOOL* isEnumerated) {
    // Cleared before anything else, so that every way out except the enumerated one leaves FALSE.
    if (isEnumerated != nullptr) *isEnumerated = FALSE;
    if (table == nullptr || name == nullptr) return kNotFound;
    const auto basic = qxvm::catalog::BasicTypeNames();
    // The position in the name list is the class word: a match at index 2 gives word 2 under the
    // table's SystemGroup.
    for (WORD code = 0; code < basic.size(); ++code)
        if (lstrcmpiA(basic[code], name) == 0) return QXVM_MakeTypeId(table->SystemGroup, code);
    ClassModel& model = qxvm::ModelOf(table);
    if (const auto* def = model.FindEnumNamed(name)) {
        if (isEnumerated != nullptr) *isEnumerated = TRUE;
        return QXVM_MakeTypeId(table->SystemGroup, def->classWord);
    }
    if (ClassRecord* scoped = model.FindInGroup(table->ScopeWord, name)) return scoped->id;
    // The class is looked up under QXVM_SYSTEM_GROUP, but its id is built from the table's
    // SystemGroup and the type code. QXVM_LookupClass answers the record's own id instead.
    if (ClassRecord* system = model.FindInGroupIgnoringCase(QXVM_SYSTEM_GROUP, name))
        return QXVM_MakeTypeId(table->SystemGroup, system->typeCode);
    ClassRecord* global = FindTopLevel(model, name, table->ScopeWord);
    return global == nullptr ? kNotFound : global->id;
}

// Checks an id and gives it back in its standing form, or QXVM_NONE_ID when it names nothing in
// the table.
TypeId QXVM_LookupType(ClassTableRecord* table, TypeId id) {
    WORD word = QXVM_ClassWord(id);
    if (table == nullptr || word == QXVM_CLASS_NONE || word == QXVM_CLASS_NOT_FOUND) return QXVM_NONE_ID;
    // The group of the incoming id is not looked at for a basic word: whatever group it came with,
    // the answer carries the table's SystemGroup. Words from QXVM_BASIC_TYPE_COUNT up name no
    // type.
    if (QXVM_IsBasicWord(word)) return word < QXVM_BASIC_TYPE_COUNT ? QXVM_MakeTypeId(table->SystemGroup, word) : QXVM_NONE_ID;
    if (QXVM_IsEnumType(table, id)) return QXVM_MakeTypeId(table->SystemGroup, word);
    return IdOf(FindClass(table, id));
}

// The group is compared first because a class word tells types apart only within its group: the
// same word under another group can belong to an ordinary class.
BOOL QXVM_IsEnumType(ClassTableRecord* table, TypeId id) {
    return table != nullptr && QXVM_GroupWord(id) == table->SystemGroup &&
           qxvm::ModelOf(table).FindEnum(QXVM_ClassWord(id)) != nullptr;
}

// The names are gathered in the order of def->values, so one index serves both when the block is
// filled.
EnumValueEntry* QXVM_GetEnumValues(ClassTableRecord* table, TypeId id, DWORD* count) {
    if (count != nullptr) *count = 0;
    if (!QXVM_IsEnumType(table, id)) return nullptr;
    const auto* def = qxvm::ModelOf(table).FindEnum(QXVM_ClassWord(id));
    std::vector<std::string> names;
    for (const auto& value : def->values) names.push_back(value.name);
    qxvm::ResultBlock<EnumValueEntry> result(names.size(), names);
    if (result.Records() == nullptr) {
        // Here a null answer can come with a count other than 0: the number of values is reported
        // even though there is no block, so callers must test the pointer and not the count.
        if (count != nullptr) *count = DWORD(names.size());
        return nullptr;
    }
    for (size_t i = 0; i < names.size(); ++i) result.Records()[i] = {result.Text(names[i]), def->values[i].value};
    return result.Release(count);
}

// The text belongs to the catalog or the model and is not the caller's to free; a class's name
// should not be held across QXVM_RenameClass or QXVM_ClassOp2027.
const char* QXVM_GetClassName(ClassTableRecord* table, TypeId id) {
    if (table == nullptr) return nullptr;
    WORD word = QXVM_ClassWord(id);
    // Unlike in QXVM_LookupType, the group must match here; a basic word under another group goes
    // on to the class look-up.
    if (QXVM_IsBasicWord(word) && QXVM_GroupWord(id) == table->SystemGroup)
        return word < QXVM_BASIC_TYPE_COUNT ? qxvm::catalog::BasicTypeNames()[word] : nullptr;
    if (QXVM_IsEnumType(table, id)) return qxvm::ModelOf(table).FindEnum(word)->name;
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : record->name.c_str();
}

// Answers the id as stored, without checking that the ancestor is in the table.
// QXVM_GetGroupClasses finds the classes where it is not.
TypeId QXVM_GetAncestorClass(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? QXVM_NONE_ID : record->ancestor;
}

// QXVM_NONE_ID means either a top-level class or an unknown id.
TypeId QXVM_GetOuterClass(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? QXVM_NONE_ID : record->outer;
}

TypeId QXVM_FindClassInGroup(ClassTableRecord* table, DWORD group, const char* name) {
    if (table == nullptr) return QXVM_NONE_ID;
    return qxvm::ModelOf(table).FindIdInGroup(QXVM_GroupWord(group), name);
}

// 0 stands for an unknown class.
UINT QXVM_GetClassTypeCode(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? 0 : record->typeCode;
}

// Answers a class id, not a group word: it climbs the ancestors to the first one outside the
// class's own group and gives that group's main class. A class of group 4 whose parent is also in
// 4 and whose grandparent is in 7 gets the main class of 7.
TypeId QXVM_GetClassGroup(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return QXVM_NONE_ID;
    ClassModel& model = qxvm::ModelOf(table);
    // System classes derive from system classes only: the walk ends at the first of them.
    for (ClassRecord* walk = model.Ancestor(*record); walk != nullptr; walk = model.Ancestor(*walk)) {
        WORD group = QXVM_GroupWord(walk->id);
        if (group == QXVM_SYSTEM_GROUP) break;
        if (group == QXVM_GroupWord(id)) continue;
        // The main class is the one named like its group. When the group has none, the ancestor
        // that was reached is answered itself.
        ClassRecord* main = model.FindInGroup(group, model.FindGroup(group)->name.c_str());
        return IdOf(main != nullptr ? main : walk);
    }
    return QXVM_NONE_ID;
}

// A top-level class is inherited when it descends from a user class. A nested one (a control, a
// menu item) only when it descends from the class of its name nested in an ancestor of its outer
// class: a control of a user object class placed in a window is the window's own.
BOOL QXVM_IsInheritedClass(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr || !QXVM_IsUserWord(QXVM_ClassWord(record->ancestor))) return FALSE;
    if (QXVM_IsNoneClass(record->outer)) return TRUE;
    ClassModel& model = qxvm::ModelOf(table);
    ClassRecord* ancestor = model.Ancestor(*record);
    ClassRecord* outer = model.Find(record->outer);
    // An ancestor that is top-level or has another name means the control was placed here, not
    // inherited.
    if (ancestor == nullptr || outer == nullptr || QXVM_IsNoneClass(ancestor->outer) ||
        lstrcmpiA(ancestor->name.c_str(), record->name.c_str()) != 0)
        return FALSE;
    // Climbs from the outer class, since the ancestor control may sit several levels up. If
    // w_child descends from w_mid and that from w_base, a cb_ok derived from w_base's cb_ok
    // matches at the second step.
    for (ClassRecord* walk = model.Ancestor(*outer); walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP;
         walk = model.Ancestor(*walk))
        if (QXVM_SameTypeId(walk->id, ancestor->outer)) return TRUE;
    return FALSE;
}

// System classes come before user classes, and the scope group before the others. The group word
// is set to QXVM_CLASS_NONE first, so a failed look-up leaves no old value with the caller.
TypeId QXVM_LookupClass(ClassTableRecord* table, const char* name, WORD* group) {
    if (group != nullptr) *group = QXVM_CLASS_NONE;
    if (table == nullptr || name == nullptr) return kLookupFailed;
    ClassModel& model = qxvm::ModelOf(table);
    ClassRecord* found = model.FindInGroup(QXVM_SYSTEM_GROUP, name);
    if (found == nullptr) found = FindTopLevel(model, name, table->ScopeWord);
    if (found == nullptr) return kLookupFailed;
    if (group != nullptr) *group = QXVM_GroupWord(found->id);
    return found->id;
}

// The type code is checked on the one class QXVM_LookupClass picks; if it differs, no further
// class of that name is tried.
TypeId QXVM_ClassOp2313(ClassTableRecord* table, const char* name, WORD* group, WORD typeCode) {
    const TypeId found = QXVM_LookupClass(table, name, group);
    if (QXVM_IsNoneClass(found) || QXVM_GetClassTypeCode(table, found) != typeCode) {
        // QXVM_LookupClass has already stored the group of the class it found, so a type mismatch
        // has to take it back.
        if (group != nullptr) *group = QXVM_CLASS_NONE;
        return kLookupFailed;
    }
    return found;
}

BOOL QXVM_RenameClass(ClassTableRecord* table, TypeId id, const char* name) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr || !qxvm::ValidName(name) || !QXVM_IsUserWord(QXVM_ClassWord(id))) return FALSE;
    ClassModel& model = qxvm::ModelOf(table);
    ClassRecord* same = model.FindInGroupIgnoringCase(QXVM_GroupWord(id), name);
    // Finding the class itself is allowed, which lets a rename change nothing but the case, such
    // as w_main to W_Main.
    if (same != nullptr && same != record) return FALSE;
    // The outer class holds the nested one in a variable of the same name. It is renamed before
    // the record because the comparison needs the old name.
    if (ClassRecord* outer = model.Find(record->outer))
        for (qxvm::Variable& variable : outer->variables)
            if (variable.name == record->name) variable.name = name;
    model.RenameClass(*record, name);
    return TRUE;
}

const char* QXVM_GetGroupName(ClassTableRecord* table, WORD group) {
    Group* found = FindGroup(table, group);
    return found == nullptr ? nullptr : found->name.c_str();
}

// What is answered is the group's library, as a pointer into the group.
const char* QXVM_GetGroupText(ClassTableRecord* table, WORD group) {
    Group* found = FindGroup(table, group);
    return found == nullptr ? nullptr : found->library.c_str();
}

WORD QXVM_FindGroupByName(ClassTableRecord* table, const char* name) {
    if (table == nullptr || name == nullptr) return QXVM_NO_GROUP;
    // Cuts at the first dot, so "w_main.ext" looks for "w_main"; a name without a dot is taken
    // whole.
    std::string bare(name, std::strcspn(name, "."));
    std::vector<Group*> named = qxvm::ModelOf(table).GroupsNamed(bare.c_str());
    return named.empty() ? QXVM_NO_GROUP : named.front()->word;
}

// The type word has two readings: a user word asks for the classes nested directly in that class
// of the group, a system word for those derived from that system class. A word of neither kind
// matches nothing.
GroupClassEntry* QXVM_GetGroupClassesOfType(ClassTableRecord* table, WORD group, WORD type, DWORD* count) {
    if (count != nullptr) *count = 0;
    Group* found = FindGroup(table, group);
    if (found == nullptr) return nullptr;
    ClassModel& model = qxvm::ModelOf(table);
    std::vector<ClassRecord*> matching;
    // A class of the group derives from a system class when its ancestor does; the classes of
    // a group mostly share a few ancestors, each walked once.
    std::unordered_map<TypeId, bool> ancestorDerives;
    auto derives = [&](ClassRecord& record) {
        // The cache below speaks for the ancestor alone, so a system class that is itself of the
        // type has to be recognised here.
        if (QXVM_GroupWord(record.id) == QXVM_SYSTEM_GROUP && record.typeCode == type) return true;
        // Inserting and looking up are one step: added is true the first time an ancestor is met,
        // and just then is its chain walked. Two hundred classes with one ancestor cost a single
        // walk.
        auto [known, added] = ancestorDerives.try_emplace(record.ancestor, false);
        if (added) {
            ClassRecord* ancestor = model.Ancestor(record);
            known->second = ancestor != nullptr && model.DerivesFrom(*ancestor, type);
        }
        return known->second;
    };
    for (ClassRecord* record : found->classes) {
        // Direct nesting only; QXVM_GetNestedClassTree goes deeper.
        bool nested = QXVM_IsUserWord(type) && QXVM_SameTypeId(record->outer, QXVM_MakeTypeId(group, type));
        if (nested || (QXVM_IsSystemWord(type) && derives(*record))) matching.push_back(record);
    }
    return MakeClassEntries(matching, count);
}

// Covers the groups of the whole table but leaves nested classes out.
GroupClassEntry* QXVM_GetClassesOfType(ClassTableRecord* table, WORD type, DWORD* count) {
    if (count != nullptr) *count = 0;
    if (table == nullptr) return nullptr;
    ClassModel& model = qxvm::ModelOf(table);
    std::vector<ClassRecord*> matching;
    for (Group* group : model.Groups())
        for (ClassRecord* record : group->classes)
            if (QXVM_IsNoneClass(record->outer) && model.DerivesFrom(*record, type)) matching.push_back(record);
    return MakeClassEntries(matching, count);
}

// Lists each nested class directly before its own nested ones. If 2 and 4 sit in class 1 and 3
// sits in 2, asking for 1 gives 2, 3, 4, without 1 itself.
GroupClassEntry* QXVM_GetNestedClassTree(ClassTableRecord* table, TypeId outer, DWORD* count) {
    if (count != nullptr) *count = 0;
    const WORD group = QXVM_GroupWord(outer);
    Group* found = FindGroup(table, group);
    if (found == nullptr || !QXVM_IsUserWord(QXVM_ClassWord(outer))) return nullptr;
    // Each class under the class word of its outer class in this group, in the group's order.
    std::unordered_map<WORD, std::vector<ClassRecord*>> nestedIn;
    for (ClassRecord* record : found->classes)
        if (QXVM_IsUserWord(QXVM_ClassWord(record->outer)) && QXVM_GroupWord(record->outer) == group)
            nestedIn[QXVM_ClassWord(record->outer)].push_back(record);
    std::vector<ClassRecord*> tree;
    std::unordered_set<WORD> walked;  // (a class is walked once, whatever its outer chain says)
    // The lambda receives itself as a parameter because it cannot name itself inside its own body.
    auto walk = [&](auto& self, WORD word) -> void {
        if (!walked.insert(word).second) return;
        auto children = nestedIn.find(word);
        if (children == nestedIn.end()) return;
        for (ClassRecord* child : children->second) {
            tree.push_back(child);
            self(self, QXVM_ClassWord(child->id));
        }
    };
    walk(walk, QXVM_ClassWord(outer));
    return MakeClassEntries(tree, count);
}

// Answers just the classes whose ancestor is not found in the table, as bare ids without texts.
// When there is no block the count stays 0.
TypeId* QXVM_GetGroupClasses(ClassTableRecord* table, WORD group, DWORD* count) {
    if (count != nullptr) *count = 0;
    Group* found = FindGroup(table, group);
    if (found == nullptr) return nullptr;
    std::vector<TypeId> orphans;
    for (ClassRecord* record : found->classes)
        if (qxvm::ModelOf(table).Find(record->ancestor) == nullptr) orphans.push_back(record->id);
    qxvm::ResultBlock<TypeId> result(orphans.size(), {});
    if (result.Records() == nullptr) return nullptr;
    std::copy(orphans.begin(), orphans.end(), result.Records());
    return result.Release(count);
}

VariableRecord* QXVM_GetStructMembers(ClassTableRecord* table, TypeId id, DWORD* count) {
    if (count != nullptr) *count = 0;
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    return MakeVariableRecords(ShownMembers(qxvm::ModelOf(table), *record), count);
}

// Narrows the list of QXVM_GetStructMembers to one name, compared folded. The records do not tell
// their position in the full list; qxvm::VisitVariablesNamed passes that along.
VariableRecord* qxvm::StructMembersNamed(ClassTableRecord* table, TypeId id, std::string_view name, DWORD* count) {
    if (count != nullptr) *count = 0;
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    std::vector<qxvm::MemberRef> named = ShownMembers(qxvm::ModelOf(table), *record);
    std::erase_if(named, [&](const qxvm::MemberRef& member) { return !qxvm::SameFoldedName(member.variable->name, name); });
    return named.empty() ? nullptr : MakeVariableRecords(named, count);
}

// The list is walked twice because VariablePieces wants the total before the first record, so the
// model must not change in between. The records point into the model, and an unknown class gives a
// total of 0.
void qxvm::VisitVariables(ClassTableRecord* table, TypeId id, VariableList list, PieceVisit visit, const void* context) {
    DWORD total = 0;
    ForEachListed(table, id, list, [&](const Variable&, BYTE) { ++total; });
    VariablePieces pieces(total, visit, context);
    ForEachListed(table, id, list, [&](const Variable& variable, BYTE varFlags) { pieces.Add(ViewRecord(variable, varFlags)); });
    pieces.Finish();
}

void qxvm::VisitVariablesNamed(ClassTableRecord* table, TypeId id, VariableList list, std::string_view name, NamedVisit visit,
                               const void* context) {
    DWORD index = 0;
    ForEachListed(table, id, list, [&](const Variable& variable, BYTE varFlags) {
        if (qxvm::SameFoldedName(variable.name.view(), name)) visit(context, ViewRecord(variable, varFlags), index);
        // Counts variables that do not match as well: looking for b in a, b, c reports index 1.
        // The walk goes on after a match, so a repeated name is visited again.
        ++index;
    });
}

// Shared variables come first and global ones after them when both are asked for. The class must
// exist even if only the globals are wanted.
VariableRecord* QXVM_GetScopeVariables(ClassTableRecord* table, TypeId id, UINT shared, UINT global, DWORD* count) {
    if (count != nullptr) *count = 0;
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    ClassModel& model = qxvm::ModelOf(table);
    std::vector<qxvm::MemberRef> variables;
    auto add = [&](const std::vector<qxvm::Variable>& list) {
        for (const qxvm::Variable& variable : list) variables.push_back({&variable, variable.varFlags});
    };
    if (shared) add(model.FindGroup(QXVM_GroupWord(id))->shared);
    if (global) add(model.globals);
    return MakeVariableRecords(variables, count);
}

HRESULT QXVM_FillClassAttributes(ClassTableRecord* table, TypeId id, IQXWS_AttributeSet* set) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr || set == nullptr) return E_INVALIDARG;
    return FillDescriptors(qxvm::ModelOf(table).ChainDescriptors(*record), set);
}

// Lets a caller find out whether there is anything to fill in before making an attribute set.
BOOL QXVM_ClassHasDescriptors(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record != nullptr && qxvm::ModelOf(table).ChainHasDescriptors(*record);
}

HRESULT QXVM_FillVariableAttributes(ClassTableRecord* table, TypeId id, UINT index, IQXWS_AttributeSet* set) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr || set == nullptr) return E_INVALIDARG;
    // The index counts with the filter that QXVM_GetStructMembers uses, so a position in that list
    // can be passed here. An index past the end ends in E_INVALIDARG.
    const qxvm::Variable* member = qxvm::ModelOf(table).NthMemberVariable(*record, index, IsShownMember);
    return member != nullptr ? FillDescriptors(member->DescriptorList(), set) : E_INVALIDARG;
}

WORD QXVM_ClassOp2067(ClassTableRecord* table, const char* library, const char* name, WORD typeCode) {
    Group* group = table == nullptr ? nullptr : qxvm::ModelOf(table).MakeGroup(library, name, typeCode);
    return group == nullptr ? QXVM_NO_GROUP : group->word;
}

TypeId QXVM_ClassOp2024(ClassTableRecord* table, WORD group, const char* name, WORD typeCode, WORD parent) {
    Group* found = FindGroup(table, group);
    if (found == nullptr || group == QXVM_SYSTEM_GROUP) return QXVM_NONE_ID;
    ClassModel& model = qxvm::ModelOf(table);
    // A class that already has the name is answered as it is, even if its type code or parent
    // differs from what was asked.
    if (ClassRecord* existing = model.FindInGroup(group, name)) return existing->id;
    ClassRecord* system = model.SystemClass(typeCode);
    TypeId outer = parent == QXVM_CLASS_NONE ? QXVM_NONE_ID : QXVM_MakeTypeId(group, parent);
    return system == nullptr ? QXVM_NONE_ID : IdOf(model.MakeClass(*found, name, system->id, outer));
}

// Makes a class in parent's group. If parentClassWord names a class there, the new class is nested
// in it and gets a variable that holds it; otherwise it becomes a top-level class.
TypeId QXVM_DeclareInstanceVariable(ClassTableRecord* table, TypeId parent, const char* name, TypeId ancestor,
                                    WORD parentClassWord) {
    Group* group = FindGroup(table, QXVM_GroupWord(parent));
    if (group == nullptr || group->word == QXVM_SYSTEM_GROUP) return QXVM_NONE_ID;
    ClassModel& model = qxvm::ModelOf(table);
    // This pointer is used again after MakeClass, so the model's records must keep their address
    // when a class is added.
    ClassRecord* outer = model.Find(QXVM_MakeTypeId(group->word, parentClassWord));
    ClassRecord* made = model.MakeClass(*group, name, ancestor, IdOf(outer));
    // A descendant (of a window, user object or menu) holds a class of its own for each control
    // or item of its ancestor, so that the inherited ones live in its group.
    if (made != nullptr && outer == nullptr && QXVM_IsUserWord(QXVM_ClassWord(ancestor)))
        if (std::vector<WORD> inherited = model.InheritControls(*group, made->id); !inherited.empty())
            made->extras->controls = std::move(inherited);
    if (made == nullptr || outer == nullptr) return IdOf(made);
    qxvm::Variable holder;
    // Variable and type both carry the class's name; QXVM_RenameClass relies on that name to find
    // the holder.
    holder.name = name;
    holder.typeName = name;
    holder.typeWord = QXVM_ClassWord(made->id);
    holder.varFlags = qxvm::kVarInstance;
    outer->variables.push_back(holder);
    // Placed controls are also kept in a list of class words, in the order they were declared.
    if (model.IsPlacedControl(*made)) outer->extras->controls.push_back(QXVM_ClassWord(made->id));
    return made->id;
}

void QXVM_ClassOp2027(ClassTableRecord* table, TypeId id) {
    if (table != nullptr) qxvm::ModelOf(table).RemoveClass(id);
}

// Names answered by QXVM_GetGroupName and QXVM_GetGroupText point into the group, so they should
// not be used after this.
void QXVM_GroupOp2020(ClassTableRecord* table, WORD group) {
    if (table != nullptr) qxvm::ModelOf(table).DropGroup(group);
}

// Joins two sources without repeating a name: groups already in the table, then entries stored in
// the library. A null library matches groups whose library text is empty and skips the second
// source.
const char** QXVM_ClassOp2127(ClassTableRecord* table, WORD typeCode, DWORD* count, const char* library) {
    if (count != nullptr) *count = 0;
    if (table == nullptr) return nullptr;
    std::vector<std::string> names;
    std::set<std::string> held;  // the names taken, folded: each is taken once, in a look-up
    for (Group* group : qxvm::ModelOf(table).Groups())
        if (group->typeCode == typeCode && SameName(group->library, library == nullptr ? "" : library) &&
            held.insert(qxvm::FoldedName(group->name)).second)
            names.push_back(group->name);
    // Then the library's stored entries of the kind, by the name before their source extension.
    const char* extension = qxvm::ExtensionsOf(typeCode).source;
    if (library != nullptr && *library != '\0' && extension != nullptr) {
        // The callback captures nothing and gets its state through the context pointer, so what it
        // needs is bundled here.
        struct Walk {
            std::vector<std::string>* names;
            std::set<std::string>* held;
            std::string extension;
        } walk{&names, &held, extension};
        QXVM_FormOp5583(library, "", [](const LibEntryRecord* entry, void* context) -> BOOL {
            auto* walk = static_cast<Walk*>(context);
            std::string name = entry->Name;
            // The length test drops entries that are nothing but the extension and keeps the
            // subtraction from going below zero. With a four-character extension ".abc",
            // "w_main.abc" is compared from position 6 and cut to "w_main".
            if (name.size() <= walk->extension.size() ||
                lstrcmpiA(name.c_str() + name.size() - walk->extension.size(), walk->extension.c_str()) != 0)
                return TRUE;
            name.resize(name.size() - walk->extension.size());
            if (walk->held->insert(qxvm::FoldedName(name)).second) walk->names->push_back(name);
            return TRUE;
        }, &walk);
    }
    qxvm::ResultBlock<const char*> result(names.size(), names);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < names.size(); ++i) result.Records()[i] = result.Text(names[i]);
    return result.Release(count);
}

// Gives an array member's bounds as a text of its own, with "[]" when none are recorded, and null
// for a member that is not an array. The table is not used.
char* QXVM_ClassOp2622(ClassTableRecord*, const VariableRecord* member) {
    if (member == nullptr || !(member->Flags & qxvm::kFlagArray)) return nullptr;
    const std::string_view bounds = member->Bounds != nullptr && *member->Bounds != '\0' ? member->Bounds : "[]";
    char* text = static_cast<char*>(qxvm::AllocateResult(bounds.size() + 1, 0));
    // A view's data carries no promise of a terminator, so it is written by hand; the extra byte
    // was allocated for it ("[]" takes 3).
    if (text != nullptr) std::memcpy(text, bounds.data(), bounds.size()), text[bounds.size()] = '\0';
    return text;
}
