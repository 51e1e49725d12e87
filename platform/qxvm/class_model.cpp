#include "platform/qxvm/class_model.h"

#include "platform/qxvm/catalog/basic_types.h"
#include "platform/qxvm/catalog/enumerations.h"
#include "platform/qxvm/catalog/system_classes.h"
#include "platform/qxvm/library_entries.h"
#include "platform/win32/windows.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <vector>

// Routine numbers. Every class's own routines start with create (0) and destroy (1); a routine a
// class gains takes the number after the highest one that its ancestor chain or any class
// derived from it ever gave. So a number names the same routine in the declaring class and in
// every descendant, an ancestor that gains a routine after its descendants were made does not
// take one of their numbers, and a removed routine's number is never given again (scripts are
// kept per class by number).

namespace qxvm {

namespace {

bool SameText(const std::string& a, const char* b) { return lstrcmpiA(a.c_str(), b) == 0; }

// The index of groups by name: group words by folded group name, lowest first.
using GroupNameIndex = std::unordered_map<std::string, std::vector<WORD>>;

void AddNamed(GroupNameIndex& index, const std::string& name, WORD word) {
    std::vector<WORD>& words = index[FoldedName(name)];
    words.insert(std::upper_bound(words.begin(), words.end(), word), word);
}

void DropNamed(GroupNameIndex& index, const std::string& name, WORD word) {
    auto found = index.find(FoldedName(name));
    if (found == index.end()) return;
    std::erase(found->second, word);
    if (found->second.empty()) index.erase(found);
}

const std::vector<WORD>* Named(const GroupNameIndex& index, const char* name) {
    if (name == nullptr) return nullptr;
    auto found = index.find(FoldedName(name));
    return found == index.end() ? nullptr : &found->second;
}

Routine FromCatalog(const catalog::RoutineDef& def, bool isEvent) {
    Routine routine;
    routine.isEvent = isEvent;
    routine.name = def.name;
    routine.declared->returnType = def.returnType;
    for (const auto& argument : def.arguments)
        routine.declared->arguments.push_back({argument.name, argument.type, argument.passKind, {}});
    return routine;
}

// Files the record in the group under its word, in place of a class that had the word.
ClassRecord* FileClass(Group& group, std::unique_ptr<ClassRecord> record) {
    ClassRecord* filed = group.classes.Put(std::move(record));
    group.byName.Add(QXVM_ClassWord(filed->id), filed->name);
    return filed;
}

}  // namespace

namespace {
// The names by number, and their numbers in a table of slots (sparsely filled), each name at the
// first free slot from its home: a compile looks up the name of every property value.
struct NumberedNames {
    std::vector<std::string_view> byNumber;
    std::vector<uint16_t> slots;  // number + 1; 0 for a free slot
    size_t mask = 0;

    // The home of a name, from its length and three of its bytes (names differ mostly in those).
    size_t Home(std::string_view name) const {
        size_t hash = name.size() * 0x9E3779B97F4A7C15ull;
        if (!name.empty())
            hash ^= (uint8_t(name[0]) * 0xC2B2AE3D27D4EB4Full) ^ (uint8_t(name[name.size() / 2]) * 0x165667B19E3779F9ull) ^
                    (uint8_t(name.back()) * 0x27D4EB2F165667C5ull);
        return (hash >> 32) & mask;
    }
    int Find(std::string_view name) const {
        for (size_t at = Home(name);; at = (at + 1) & mask) {
            const uint16_t kept = slots[at];
            if (kept == 0) return -1;
            if (byNumber[kept - 1] == name) return kept - 1;
        }
    }
};
const NumberedNames& Numbered() {
    static const NumberedNames numbered = [] {
        NumberedNames made;
        // Sized for every attribute of every class (most names repeat): no table is made twice.
        size_t attributes = 0;
        for (const auto& def : catalog::SystemClasses())
            for (const auto& block : def.attributes) attributes += block.attributes.size();
        size_t size = 1;
        while (size < attributes * 2) size *= 2;
        made.slots.assign(size, 0);
        made.mask = size - 1;
        for (const auto& def : catalog::SystemClasses())
            for (const auto& block : def.attributes)
                for (const auto& attribute : block.attributes) {
                    if (made.Find(attribute.name) >= 0) continue;
                    size_t at = made.Home(attribute.name);
                    while (made.slots[at] != 0) at = (at + 1) & made.mask;
                    made.byNumber.emplace_back(attribute.name);
                    made.slots[at] = uint16_t(made.byNumber.size());
                }
        return made;
    }();
    return numbered;
}
}  // namespace

int AttributeNames::NumberOf(std::string_view name) { return Numbered().Find(name); }

const std::vector<std::string_view>& AttributeNames::ByNumber() { return Numbered().byNumber; }

bool ValidName(const char* name) {
    return name != nullptr && name[0] != '\0' && std::strlen(name) <= QXVM_MAX_NAME;
}

ClassModel::ClassModel() {
    for (const auto& def : catalog::Enumerations()) {
        enumsByWord_.emplace(def.classWord, &def);
        enumsByName_.emplace(FoldedName(def.name), &def);
    }
    LoadSystemGroup();
}

const catalog::EnumDef* ClassModel::FindEnum(WORD classWord) const {
    auto found = enumsByWord_.find(classWord);
    return found == enumsByWord_.end() ? nullptr : found->second;
}

const catalog::EnumDef* ClassModel::FindEnumNamed(const char* name) const {
    auto found = name == nullptr ? enumsByName_.end() : enumsByName_.find(FoldedName(name));
    return found == enumsByName_.end() ? nullptr : found->second;
}

namespace {
// The word a system attribute's type name stands for (names compared exactly): a basic type's
// code, an enumeration's word, a system class's word, the later of these winning where names
// meet; an enumeration's name marks the attribute enumerated even where a class of the name wins.
struct SystemTypeWord {
    WORD word = 0;
    bool enumerated = false;
};
const std::unordered_map<std::string_view, SystemTypeWord>& SystemTypeWords() {
    static const std::unordered_map<std::string_view, SystemTypeWord> words = [] {
        std::unordered_map<std::string_view, SystemTypeWord> made;
        const auto names = catalog::BasicTypeNames();
        for (WORD code = 0; code < names.size(); ++code) made[names[code]].word = code;
        for (const auto& def : catalog::Enumerations()) made[def.name] = {def.classWord, true};
        std::vector<const catalog::ClassDef*> classes;  // in word order
        for (const auto& def : catalog::SystemClasses()) classes.push_back(&def);
        std::ranges::stable_sort(classes, {}, &catalog::ClassDef::typeCode);
        for (const catalog::ClassDef* def : classes) made[def->name].word = def->typeCode;
        return made;
    }();
    return words;
}
}  // namespace

void ClassModel::LoadSystemGroup() {
    system_.word = QXVM_SYSTEM_GROUP;
    const auto defs = catalog::SystemClasses();
    for (const auto& def : defs) {
        auto record = std::make_unique<ClassRecord>();
        record->id = QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, def.typeCode);
        record->name = def.name;
        record->ancestor = def.ancestor == 0 ? QXVM_NONE_ID : QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, def.ancestor);
        record->typeCode = def.typeCode;
        record->abstract = def.abstract;
        record->controlArray = def.controlArray;
        FileClass(system_, std::move(record));
    }
    // Catalogue order puts every ancestor before its descendants.
    for (const auto& def : defs) {
        ClassRecord& record = *system_.classes.Find(def.typeCode);
        ClassRecord* ancestor = Ancestor(record);
        for (const auto& event : def.events) AddRoutine(record, FromCatalog(event, true));
        for (const auto& function : def.functions) AddRoutine(record, FromCatalog(function, false));
        record.lastMade = 0xFFFF;
        if (def.attributes.empty()) {
            if (ancestor != nullptr) record.attributes = ancestor->attributes;
            if (ancestor != nullptr && record.controlArray == 0xFFFF) record.controlArray = ancestor->controlArray;
            continue;
        }
        for (const auto& block : def.attributes)
            for (const auto& attribute : block.attributes) {
                size_t index = size_t(block.offset) + attribute.index;
                if (record.attributes.size() <= index) record.attributes.resize(index + 1);
                Variable& variable = record.attributes[index];
                variable.name = attribute.name;
                variable.typeName = attribute.type;
                variable.SetValue(attribute.value);
                variable.flags = attribute.flags;
            }
        for (Variable& variable : record.attributes) {
            if (variable.name.empty()) variable.name = "\x01Reserved", variable.typeName = "integer";
            variable.varFlags = variable.name[0] == '\x01' ? kVarHidden : 0;
        }
    }
    for (ClassRecord* record : system_.classes)
        for (Variable& variable : record->attributes)
            if (const auto found = SystemTypeWords().find(variable.typeName.view()); found != SystemTypeWords().end()) {
                variable.typeWord = found->second.word;
                if (found->second.enumerated) variable.flags |= kFlagEnumKind;
            }
}

ClassRecord* ClassModel::FindInGroup(WORD group, const char* name) { return Find(FindIdInGroup(group, name)); }

TypeId ClassModel::FindIdInGroup(WORD group, const char* name) {
    Group* found = FindGroup(group);
    WORD word = found == nullptr || name == nullptr ? QXVM_CLASS_NONE : found->byName.FindExact(name);
    return word == QXVM_CLASS_NONE ? QXVM_NONE_ID : QXVM_MakeTypeId(group, word);
}

ClassRecord* ClassModel::FindInGroupIgnoringCase(WORD group, const char* name) {
    Group* found = FindGroup(group);
    if (found == nullptr || name == nullptr) return nullptr;
    WORD word = found->byName.FindLowestIgnoringCase(name);
    return word == QXVM_CLASS_NONE ? nullptr : found->classes.Find(word);
}

std::vector<Group*> ClassModel::GroupsNamed(const char* name) {
    std::vector<Group*> named;
    if (const std::vector<WORD>* words = Named(groupsByName_, name))
        for (WORD word : *words) named.push_back(FindGroup(word));
    return named;
}

ClassRecord* ClassModel::SystemClass(WORD typeCode) { return Find(QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, typeCode)); }

std::vector<Group*> ClassModel::Groups() {
    std::vector<Group*> live;
    for (auto& group : groups_)
        if (group) live.push_back(group.get());
    return live;
}

Group* ClassModel::MakeGroup(const char* library, const char* name, WORD typeCode) {
    if (!ValidName(name)) return nullptr;
    const char* path = library == nullptr ? "" : library;
    // A group is the entry of one kind: a window and a user object of one name are two groups.
    for (Group* group : GroupsNamed(name))
        if (SameText(group->library, path) && SameEntryKind(group->typeCode, typeCode)) return group;
    auto group = std::make_unique<Group>();
    group->word = WORD(groups_.size() + 1);
    group->name = name;
    group->library = path;
    group->typeCode = typeCode;
    AddNamed(groupsByName_, group->name, group->word);
    groups_.push_back(std::move(group));
    return groups_.back().get();
}

void ClassModel::DropGroup(WORD word) {
    Group* group = word == QXVM_SYSTEM_GROUP ? nullptr : FindGroup(word);
    if (group == nullptr) return;
    counted_ = {};  // its classes go
    DropNamed(groupsByName_, group->name, word);
    groups_[word - 1].reset();
}

ClassRecord* ClassModel::MakeClass(Group& group, const char* name, TypeId ancestorId, TypeId outer) {
    ClassRecord* ancestor = Find(ancestorId);
    if (!ValidName(name) || ancestor == nullptr || group.nextClassWord >= QXVM_CLASS_NONE) return nullptr;
    if (group.byName.FindLowestIgnoringCase(name) != QXVM_CLASS_NONE) return nullptr;
    auto record = std::make_unique<ClassRecord>();
    record->id = QXVM_MakeTypeId(group.word, group.nextClassWord++);
    record->name = name;
    record->ancestor = ancestor->id;
    record->outer = Find(outer) == nullptr ? QXVM_NONE_ID : outer;
    record->typeCode = SystemAncestor(*ancestor)->typeCode;
    record->controlArray = SystemAncestor(*ancestor)->controlArray;
    return FileClass(group, std::move(record));
}

// A top-level class takes the controls of the nearest user ancestor that holds any; a nested
// one (an inherited tab, a tab page) those of its ancestor when that is nested too: a control
// derived from a top-level user object holds none of its own, the user object's stay its own.
ClassRecord* ClassModel::InheritedControlSource(ClassRecord& descendant) {
    ClassRecord* walk = Ancestor(descendant);
    if (!QXVM_IsNoneClass(descendant.outer))
        return walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP && !QXVM_IsNoneClass(walk->outer) ? walk : nullptr;
    for (; walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP; walk = Ancestor(*walk))
        if (!walk->Controls().empty()) return walk;
    return nullptr;
}

namespace {

// Gives a top-level descendant a class of its own, nested in it, for each non-visual object of
// its ancestors it holds none for: for each instance variable of a user ancestor whose class
// carries "qx_nvo", derived from the class of that name nested in the nearest user ancestor
// that holds one. Placed controls are InheritControls' own.
void InheritNonVisualObjects(ClassModel& model, Group& group, ClassRecord& descendant) {
    const std::vector<ClassRecord*> chain = model.UserChain(descendant);
    for (auto declaring = chain.rbegin() + 1; declaring != chain.rend(); ++declaring)
        for (const Variable& variable : (*declaring)->variables) {
            if ((variable.varFlags & kVarInstance) == 0) continue;
            for (auto holder = chain.rbegin() + 1; holder != chain.rend(); ++holder) {
                ClassRecord* nested = model.FindInGroupIgnoringCase(QXVM_GroupWord((*holder)->id), variable.name.c_str());
                if (nested == nullptr || !QXVM_SameTypeId(nested->outer, (*holder)->id)) continue;
                const Descriptors marks = model.ChainDescriptors(*nested);
                const bool nonVisual = !model.IsPlacedControl(*nested) && std::ranges::any_of(marks, [](const auto& mark) {
                    return SameText(mark.first, "qx_nvo");
                });
                if (nonVisual && model.FindInGroupIgnoringCase(group.word, nested->name.c_str()) == nullptr)
                    model.MakeClass(group, nested->name.c_str(), nested->id, descendant.id);
                break;
            }
        }
}

}  // namespace

std::vector<WORD> ClassModel::InheritControls(Group& group, TypeId descendantId) {
    std::vector<WORD> words;
    ClassRecord* descendant = Find(descendantId);
    if (descendant != nullptr && QXVM_IsNoneClass(descendant->outer)) InheritNonVisualObjects(*this, group, *descendant);
    ClassRecord* source = descendant == nullptr ? nullptr : InheritedControlSource(*descendant);
    if (source == nullptr) return words;
    const WORD sourceGroup = QXVM_GroupWord(source->id);
    // (The source lies in another group: the classes made here leave its list as it is.)
    for (WORD word : source->Controls()) {
        ClassRecord* control = Find(QXVM_MakeTypeId(sourceGroup, word));
        if (control == nullptr) continue;
        ClassRecord* own = FindInGroupIgnoringCase(group.word, control->name.c_str());
        const bool made = own == nullptr;
        if (made) own = MakeClass(group, control->name.c_str(), control->id, descendantId);
        if (own == nullptr || own->ancestor != control->id) continue;  // a class of its own hides it
        std::vector<WORD> nested = InheritControls(group, own->id);
        // A class the group had keeps the controls it lists (its create script gave them).
        if (made && !nested.empty()) own->extras->controls = std::move(nested);
        words.push_back(QXVM_ClassWord(own->id));
    }
    return words;
}

void ClassModel::RefreshInheritedControls(Group& group, ClassRecord& descendant) {
    std::vector<WORD> controls = InheritControls(group, descendant.id);
    if (controls.empty() && descendant.Controls().empty()) return;
    // Its own controls follow: those derived from a system class or a top-level user object
    // (a class derived from the ancestor's control, or from one the ancestor lost, is not).
    for (WORD word : descendant.Controls()) {
        ClassRecord* control = group.classes.Find(word);
        ClassRecord* ancestor = control == nullptr ? nullptr : Ancestor(*control);
        if (ancestor != nullptr && (QXVM_GroupWord(ancestor->id) == QXVM_SYSTEM_GROUP || QXVM_IsNoneClass(ancestor->outer)))
            controls.push_back(word);
    }
    if (controls != descendant.Controls()) descendant.extras->controls = std::move(controls);
}

void ClassModel::ReserveClasses(Group& group, size_t classes) {
    group.byName.Reserve(classes);
    group.classes.Reserve(group.nextClassWord, classes);
}

ClassRecord* ClassModel::AdoptClass(Group& group, std::unique_ptr<ClassRecord> record) {
    WORD word = QXVM_ClassWord(record->id);
    if (const ClassRecord* filed = group.classes.Find(word)) {
        group.byName.Remove(word, filed->name);
        counted_ = {};
    }
    return FileClass(group, std::move(record));
}

void ClassModel::RenameGroup(Group& group, const char* name) {
    DropNamed(groupsByName_, group.name, group.word);
    group.name = name;
    AddNamed(groupsByName_, group.name, group.word);
}

void ClassModel::RenameClass(ClassRecord& record, const char* name) {
    Group& group = *FindGroup(QXVM_GroupWord(record.id));
    group.byName.Remove(QXVM_ClassWord(record.id), record.name);
    record.name = name;
    group.byName.Add(QXVM_ClassWord(record.id), record.name);
}

void ClassModel::RemoveClass(TypeId id) {
    ClassRecord* record = Find(id);
    if (record == nullptr || QXVM_GroupWord(id) == QXVM_SYSTEM_GROUP) return;
    counted_ = {};
    if (ClassRecord* outer = Find(record->outer)) {
        if (outer->extras) std::erase(outer->extras->controls, QXVM_ClassWord(id));
        outer->variables.EraseIf([&](const Variable& v) { return v.name == record->name; });
    }
    Group& group = *FindGroup(QXVM_GroupWord(id));
    group.byName.Remove(QXVM_ClassWord(id), record->name);
    group.classes.Erase(QXVM_ClassWord(id));
}

ClassRecord* ClassModel::Ancestor(const ClassRecord& record) { return Find(record.ancestor); }

ClassRecord* ClassModel::SystemAncestor(ClassRecord& record) {
    ClassRecord* walk = &record;
    while (walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP) walk = Ancestor(*walk);
    return walk;
}

bool ClassModel::DerivesFrom(ClassRecord& record, WORD typeCode) {
    for (ClassRecord* walk = &record; walk != nullptr; walk = Ancestor(*walk))
        if (QXVM_GroupWord(walk->id) == QXVM_SYSTEM_GROUP && walk->typeCode == typeCode) return true;
    return false;
}

bool ClassModel::IsPlacedControl(ClassRecord& record) {
    return DerivesFrom(record, QXVM_CLASS_DRAGCONTROL) || DerivesFrom(record, QXVM_CLASS_DRAWINGOBJECT);
}

std::vector<ClassRecord*> ClassModel::UserChain(ClassRecord& record) {
    std::vector<ClassRecord*> chain;
    for (ClassRecord* walk = &record; walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP;
         walk = Ancestor(*walk))
        chain.insert(chain.begin(), walk);
    return chain;
}

// Most chains have none: those are told without gathering the chain.
bool ClassModel::ChainHasDescriptors(ClassRecord& record) {
    for (ClassRecord* walk = &record; walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP;
         walk = Ancestor(*walk))
        if (!walk->extras.Read().descriptors.empty()) return true;
    return false;
}

Descriptors ClassModel::ChainDescriptors(ClassRecord& record) {
    Descriptors all;
    if (!ChainHasDescriptors(record)) return all;
    for (ClassRecord* owner : UserChain(record))
        for (const auto& [name, value] : owner->extras.Read().descriptors) SetDescriptor(all, name, value);
    return all;
}

void SetDescriptor(Descriptors& descriptors, const std::string& name, const std::string& value) {
    auto found = std::ranges::find_if(descriptors, [&](const auto& d) { return SameText(d.first, name.c_str()); });
    if (found != descriptors.end()) found->second = value;
    else descriptors.emplace_back(name, value);
}

std::vector<Variable> ClassModel::MemberVariables(ClassRecord& record) {
    const std::vector<MemberRef> refs = MemberRefs(record);
    std::vector<Variable> members;
    members.reserve(refs.size());
    for (const MemberRef& member : refs) {
        members.push_back(*member.variable);
        members.back().varFlags = member.varFlags;
    }
    return members;
}

std::vector<MemberRef> ClassModel::MemberRefs(ClassRecord& record) {
    std::vector<MemberRef> members;
    ForEachMember(
        record, [&members](size_t count) { members.reserve(count); },
        [&members](const MemberRef& member) { members.push_back(member); });
    return members;
}

void ClassModel::ChainVariables(ClassRecord& record, std::span<ClassRecord* const> chain, std::vector<Variable>& variables) {
    variables.clear();
    size_t count = 0;
    for (const ClassRecord* owner : chain) count += owner->variables.size();
    if (count == 0) return;
    variables.reserve(count);
    for (ClassRecord* owner : chain)
        for (Variable variable : owner->variables) {
            if (owner != &record) variable.varFlags |= kVarInherited;
            variables.push_back(std::move(variable));
        }
}

// From the class up its chain, then reversed: root first, the system attributes before all.
void ClassModel::MemberSources(ClassRecord& record, std::vector<MemberSource>& sources) {
    sources.clear();
    ClassRecord* walk = &record;
    for (; walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP; walk = Ancestor(*walk))
        sources.push_back({&walk->variables.Read(), walk->variables.Read().data(), walk->variables.size()});
    if (walk != nullptr && walk->typeCode != QXVM_CLASS_STRUCTURE)
        sources.push_back({&walk->attributes.Read(), walk->attributes.Read().data(), walk->attributes.size()});
    std::reverse(sources.begin(), sources.end());
}

const Variable* ClassModel::NthMemberVariable(ClassRecord& record, size_t index, bool (*counts)(const Variable&)) {
    MemberSources(record, sourcesAsked_);
    if (counted_.record != &record || counted_.counts != counts || counted_.sources != sourcesAsked_) {
        counted_.record = &record;
        counted_.counts = counts;
        counted_.sources.swap(sourcesAsked_);
        counted_.members.clear();
        for (const MemberSource& source : counted_.sources)
            for (const Variable& variable : *source.list)
                if (counts(variable)) counted_.members.push_back(&variable);
    }
    return index < counted_.members.size() ? counted_.members[index] : nullptr;
}

const Routine* ClassModel::FindRoutine(ClassRecord& record, WORD number, ClassRecord** declaring) {
    for (ClassRecord* walk = &record; walk != nullptr; walk = Ancestor(*walk))
        for (const Routine& routine : walk->routines)
            if (routine.number == number) {
                if (declaring != nullptr) *declaring = walk;
                return &routine;
            }
    return nullptr;
}

const Routine* ClassModel::FindRoutineByName(ClassRecord& record, const char* name, ClassRecord** declaring) {
    for (ClassRecord* walk = &record; walk != nullptr; walk = Ancestor(*walk))
        for (const Routine& routine : walk->routines)
            if (SameText(routine.name, name)) {
                if (declaring != nullptr) *declaring = walk;
                return &routine;
            }
    return nullptr;
}

Routine& ClassModel::Changeable(ClassRecord& declaring, const Routine& found) {
    const size_t index = size_t(&found - declaring.routines.Read().data());
    return declaring.routines.Made()[index];
}

std::vector<WORD> ClassModel::OwnRoutines(const ClassRecord& record, bool events) {
    std::vector<WORD> numbers;
    if (events) numbers = {0, 1};
    for (size_t index = 2; index < record.routines.size(); ++index)
        if (record.routines[index].isEvent == events) numbers.push_back(record.routines[index].number);
    return numbers;
}

WORD ClassModel::HighestNumber(ClassRecord& record) {
    WORD highest = 1;
    for (ClassRecord* walk = &record; walk != nullptr; walk = Ancestor(*walk))
        highest = std::max(highest, walk->highestNumber);
    for (Group* group : Groups())
        for (ClassRecord* other : group->classes)
            for (ClassRecord* walk = Ancestor(*other); walk != nullptr; walk = Ancestor(*walk))
                if (walk == &record) highest = std::max(highest, other->highestNumber);
    return highest;
}

WORD ClassModel::AddRoutine(ClassRecord& record, Routine routine) {
    WORD highest = HighestNumber(record);
    if (highest >= 0xFFFE) return 0xFFFF;
    routine.number = WORD(highest + 1);
    record.routines.push_back(std::move(routine));
    record.highestNumber = record.lastMade = WORD(highest + 1);
    return record.lastMade;
}

bool ClassModel::RemoveRoutine(ClassRecord& record, WORD number) {
    auto found = std::find_if(record.routines.begin() + 2, record.routines.end(),
                              [&](const Routine& routine) { return routine.number == number; });
    if (found == record.routines.end()) return false;
    std::vector<Routine>& own = record.routines.Made();
    own.erase(own.begin() + (found - record.routines.begin()));
    record.EraseScript(number);
    return true;
}

}  // namespace qxvm
