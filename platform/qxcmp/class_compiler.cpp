#include "platform/qxcmp/class_compiler.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/event_id_arguments.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/routines.h"
#include "platform/win32/windows.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qxcmp {

namespace {

using qxvm::ClassModel;
using qxvm::ClassRecord;
using qxvm::Group;

bool Same(std::string_view a, std::string_view b) { return qxvm::SameFoldedName(a, b); }

// Byte for byte equal. (A view's == goes through its three-way comparison, which the many
// equality tests of a compile do not need.) An empty view may hold no pointer, which memcmp
// must not be given.
bool Equal(std::string_view a, std::string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size()) == 0);
}

// How many bytes the two texts begin with alike, and end with alike: compared eight at a time.
static_assert(std::endian::native == std::endian::little);
uint64_t EightAt(const char* bytes) {
    uint64_t eight;
    std::memcpy(&eight, bytes, sizeof eight);
    return eight;
}
size_t SameStart(std::string_view a, std::string_view b) {
    const size_t most = std::min(a.size(), b.size());
    size_t same = 0;
    for (; same + 8 <= most; same += 8)
        if (const uint64_t differ = EightAt(a.data() + same) ^ EightAt(b.data() + same)) return same + std::countr_zero(differ) / 8;
    while (same < most && a[same] == b[same]) ++same;
    return same;
}
size_t SameEnd(std::string_view a, std::string_view b) {
    const size_t most = std::min(a.size(), b.size());
    size_t same = 0;
    for (; same + 8 <= most; same += 8)
        if (const uint64_t differ = EightAt(a.data() + a.size() - same - 8) ^ EightAt(b.data() + b.size() - same - 8))
            return same + std::countl_zero(differ) / 8;
    while (same < most && a[a.size() - 1 - same] == b[b.size() - 1 - same]) ++same;
    return same;
}

// A message put together from its parts.
template <class... Parts>
std::string Joined(const Parts&... parts) {
    std::string text;
    (text.append(std::string_view(parts)), ...);
    return text;
}

// What a compile changes in a group, put back in place (the records keep their addresses) when
// it fails. The few fields the compile sets on every class it declares are copied up front; the
// other parts of a record are kept aside only when the compile first changes them, so that a
// class it leaves alone costs no copy. The compile removes and renames no class: the classes it
// made are removed, and the others are given back the parts it changed.
class GroupSnapshot {
public:
    enum Part { kOverrides, kVariables, kRoutines, kDescriptors, kScripts, kControls, kSections, kSource };

    GroupSnapshot(ClassModel& model, Group& group)
        : model_(model), group_(group), shared_(group.shared), sections_(group.sections), forward_(group.forwardSource),
          globalVariables_(group.globalVariables), order_(group.sourceOrder), nextWord_(group.nextClassWord), globals_(model.globals) {
        classes_.resize(group.classes.size());
        size_t at = 0;
        for (ClassRecord* record : group.classes) {  // in word order
            Kept& kept = classes_[at++];
            kept.word = QXVM_ClassWord(record->id);
            kept.fields = Fields::Of(*record);
        }
    }

    // Before the compile first changes that part of a record: a copy is kept.
    void Keep(ClassRecord& record, Part part) {
        if (Kept* kept = Unkept(record, part)) VisitPart(part, record, *kept->parts, [](auto& live, auto& aside) { aside = live; });
    }
    // The same for a part the compile makes afresh: taken aside, the record is left with none.
    void Take(ClassRecord& record, Part part) {
        if (Kept* kept = Unkept(record, part)) VisitPart(part, record, *kept->parts, [](auto& live, auto& aside) { aside = std::move(live); });
        VisitPart(part, record, record, [](auto& live, auto&) { live = {}; });
    }

    // Classes go through the model, so that its name and word indexes never keep a record that
    // is gone.
    void Restore() {
        std::vector<TypeId> added;
        for (ClassRecord* record : group_.classes)
            if (Find(QXVM_ClassWord(record->id)) == nullptr) added.push_back(record->id);
        for (TypeId id : added) model_.RemoveClass(id);
        for (Kept& kept : classes_) {
            ClassRecord& live = *group_.classes.Find(kept.word);
            kept.fields.Put(live);
            for (int part = 0; part <= kSource; ++part)
                if (kept.partsKept & (1u << part)) VisitPart(Part(part), live, *kept.parts, [](auto& back, auto& aside) { back = std::move(aside); });
        }
        group_.shared = shared_;
        group_.sections = sections_;
        group_.forwardSource = forward_;
        group_.globalVariables = globalVariables_;
        group_.sourceOrder = order_;
        group_.nextClassWord = nextWord_;
        model_.globals = globals_;
    }

private:
    // The fields of a record the compile may set: few and small, copied for every class.
    struct Fields {
        TypeId ancestor, outer;
        WORD typeCode, controlArray, highestNumber, lastMade;
        static Fields Of(const ClassRecord& r) { return {r.ancestor, r.outer, r.typeCode, r.controlArray, r.highestNumber, r.lastMade}; }
        void Put(ClassRecord& r) const {
            r.ancestor = ancestor;
            r.outer = outer;
            r.typeCode = typeCode;
            r.controlArray = controlArray;
            r.highestNumber = highestNumber;
            r.lastMade = lastMade;
        }
    };
    // The parts kept aside, in a record's own fields.
    struct Kept {
        WORD word = 0;
        Fields fields{};
        uint16_t partsKept = 0;  // a bit for each part
        std::unique_ptr<ClassRecord> parts;  // made when the first part is kept
    };

    // Calls visit(record's part, the same part of aside).
    template <class Visit>
    static void VisitPart(Part part, ClassRecord& record, ClassRecord& aside, Visit visit) {
        switch (part) {
            case kOverrides: return visit(record.overrides, aside.overrides);
            case kVariables: return visit(record.variables, aside.variables);
            case kRoutines: return visit(record.routines, aside.routines);
            case kDescriptors: return visit(record.extras->descriptors, aside.extras->descriptors);
            case kScripts:
                visit(record.extras->scriptArguments, aside.extras->scriptArguments);
                return visit(record.extras->scripts, aside.extras->scripts);
            case kControls: return visit(record.extras->controls, aside.extras->controls);
            case kSections: return visit(record.extras->sections, aside.extras->sections);
            case kSource: return visit(record.source, aside.source);
        }
    }

    // The record's entry when the record was in the group and that part is not kept yet, now
    // marked kept; else null.
    Kept* Unkept(const ClassRecord& record, Part part) {
        Kept* kept = Find(QXVM_ClassWord(record.id));
        if (kept == nullptr || (kept->partsKept & (1u << part))) return nullptr;
        kept->partsKept |= uint16_t(1u << part);
        if (!kept->parts) kept->parts = std::make_unique<ClassRecord>();
        return kept;
    }

    // The compile goes through the classes mostly in word order, a few parts of each: the last
    // found and the one after it are tried first.
    Kept* Find(WORD word) {
        if (lastFound_ < classes_.size() && classes_[lastFound_].word == word) return &classes_[lastFound_];
        if (lastFound_ + 1 < classes_.size() && classes_[lastFound_ + 1].word == word) return &classes_[++lastFound_];
        auto found = std::lower_bound(classes_.begin(), classes_.end(), word, [](const Kept& k, WORD w) { return k.word < w; });
        if (found == classes_.end() || found->word != word) return nullptr;
        lastFound_ = size_t(found - classes_.begin());
        return &*found;
    }

    ClassModel& model_;
    Group& group_;
    std::vector<Kept> classes_;  // by word
    size_t lastFound_ = 0;
    std::vector<qxvm::Variable> shared_;
    qxvm::SectionTexts sections_;
    std::optional<qxvm::SharedText> forward_;
    std::vector<std::pair<std::string, std::string>> globalVariables_;
    qxvm::SourceOrder order_;
    WORD nextWord_;
    std::vector<qxvm::Variable> globals_;
};

// Which value form a member of a basic type takes, and the whole numbers a member of a whole
// number type holds (lowest above highest: no bound of its own).
struct TypeValueForm {
    WORD typeWord;
    char kind;
    long long lowest = 1, highest = 0;
};

constexpr TypeValueForm kValueForms[] = {
    {QXVM_TYPE_STRING, 's'},
    {QXVM_TYPE_CHARACTER, 's'},
    {QXVM_TYPE_BOOLEAN, 'b'},
    {QXVM_TYPE_INTEGER, 'n', -32768, 32767},
    {QXVM_TYPE_LONG, 'n', -2147483648LL, 2147483647LL},
    {QXVM_TYPE_REAL, 'n'},
    {QXVM_TYPE_DOUBLE, 'n'},
    {QXVM_TYPE_DECIMAL, 'n'},
    {QXVM_TYPE_UINT, 'n', 0, 65535},
    {QXVM_TYPE_ULONG, 'n', 0, 4294967295LL},
    {QXVM_TYPE_LONGLONG, 'n'},
    {QXVM_TYPE_DATE, 'd'},
    {QXVM_TYPE_TIME, 't'},
    {QXVM_TYPE_DATETIME, 'T'},
};

bool IsEnumerated(const qxvm::Variable& member) { return ((member.flags >> 10) & 7) == 1; }

// The kind of value a member takes (0: any), what a value of another kind should have been, and
// the whole numbers it holds.
struct ValueForm {
    char kind = 0;
    const char* expected = nullptr;
    long long lowest = 1, highest = 0;
};

ValueForm FormOf(const qxvm::Variable& member) {
    if (member.flags & qxvm::kFlagArray) return {'a', "an array"};
    if (IsEnumerated(member)) return {'e', "an enumerated value (name!)"};
    for (const TypeValueForm& form : kValueForms)
        if (form.typeWord == member.typeWord) return {form.kind, member.typeName.c_str(), form.lowest, form.highest};
    return {};
}

// Null when the value fits the form, else what it should have been.
const char* ValueMismatch(const ValueForm& form, const PropertyLine& property) {
    return !property.hasValue || form.kind == 0 || form.kind == property.kind ? nullptr : form.expected;
}

// A whole number outside the bounds of the member's type: "from -32768 to 32767" (what it should
// have been); null for a value it holds, a fraction (a conversion's business) or a type without bounds.
std::optional<std::string> OutOfRange(const ValueForm& form, std::string_view value) {
    if (form.lowest > form.highest || value.empty()) return std::nullopt;
    const bool negative = value.front() == '-';
    std::string_view digits = value.substr(negative || value.front() == '+' ? 1 : 0);
    if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
    digits = digits.substr(std::min(digits.find_first_not_of('0'), digits.size() - 1));
    long long number = 0;
    const bool huge = digits.size() > 18 || std::from_chars(digits.data(), digits.data() + digits.size(), number).ec != std::errc{};
    if (!huge && negative) number = -number;
    if (!huge && number >= form.lowest && number <= form.highest) return std::nullopt;
    return "from " + std::to_string(form.lowest) + " to " + std::to_string(form.highest);
}

// The members of an ancestor, found by name as lstrcmpiA matches names (the first of a name).
// The members are where their classes keep them: the ancestor's chain, which the compile does
// not change while the list is used.
class MemberList {
public:
    MemberList(const std::vector<qxvm::MemberRef>& members, bool structure) : structure_(structure) {
        byName_.Reset(members.size());
        for (const qxvm::MemberRef& member : members) byName_.Insert(member.variable->name, member.variable);
    }
    const qxvm::Variable* Find(std::string_view name) {
        const qxvm::Variable* const* found = byName_.Find(name);
        return found == nullptr ? nullptr : *found;
    }
    // The member of a property value with the form of value it takes, and the number
    // (AttributeNames) of the name its value goes by: the member's, or the property's when it has
    // none.
    struct Found {
        const qxvm::Variable* member = nullptr;
        ValueForm form;
        int number = -1;
    };
    // The same, for the property read at that place in its class: the classes derived from one
    // ancestor mostly set the same properties in the same order, so the answer for the name
    // written at that place in the last class is kept and given again for the same name. The
    // names are views the caller keeps while the list lives.
    Found Find(std::string_view name, size_t place) {
        if (place < answers_.size() && answers_[place].asked && Equal(answers_[place].name, name)) return answers_[place].found;
        if (place >= answers_.size()) answers_.resize(place + 1);
        const qxvm::Variable* member = Find(name);
        answers_[place] = {true, name,
                           {member, member != nullptr ? FormOf(*member) : ValueForm{},
                            qxvm::AttributeNames::NumberOf(member != nullptr ? std::string_view(member->name) : name)}};
        return answers_[place].found;
    }
    // The ancestor is a structure or derives from one.
    bool Structure() const { return structure_; }

private:
    struct Answer {
        bool asked = false;
        std::string_view name;
        Found found;
    };
    qxvm::FoldedNameTable<const qxvm::Variable*> byName_;
    std::vector<Answer> answers_;
    bool structure_;
};

// The property values a class's lines give, in the order given. While they are the values the
// class had, in its order (a class saved again mostly gives the same), they are only counted off
// against those; they are written out from the first that differs.
class ValueWriter {
public:
    // The former values stay in place, unchanged, until the values are taken.
    void Start(const qxvm::PropertyValues& former) {
        former_ = &former;
        same_ = former.begin();
        formerEnd_ = former.end();
        written_ = false;
        values_.clear();
    }
    // number: the name's (AttributeNames::NumberOf). Names of a number are that number's name:
    // values named alike have the same number, and the names of no number are compared.
    void Add(std::string_view name, int number, std::string_view text) {
        if (!written_) {
            if (same_ != formerEnd_) {
                qxvm::PropertyValues::Iterator next = same_;
                int formerNumber = -1;
                const auto former = next.Take(formerNumber);  // (read once: the values are packed)
                if (formerNumber == number && (number >= 0 || Equal(former.name, name)) && Equal(former.text, text)) {
                    same_ = next;
                    return;
                }
            }
            WriteOut();
        }
        values_.Add(name, number, text);
    }
    template <typename Matches>
    void RemoveIf(Matches matches) {
        WriteOut();
        values_.RemoveIf(matches);
    }
    bool Changed() const { return written_ ? !(values_ == *former_) : same_ != formerEnd_; }
    // A copy in a block of their size.
    qxvm::PropertyValues Values() {
        WriteOut();
        return qxvm::PropertyValues(values_);
    }

private:
    void WriteOut() {
        if (written_) return;
        written_ = true;
        for (qxvm::PropertyValues::Iterator at = former_->begin(); at != same_;) {
            int number = -1;
            const auto value = at.Take(number);
            values_.Add(value.name, number, value.text);
        }
    }

    const qxvm::PropertyValues* former_ = nullptr;
    qxvm::PropertyValues::Iterator same_;  // the first former value not given again yet
    qxvm::PropertyValues::Iterator formerEnd_;  // where the former values end
    bool written_ = false;                 // the values differ from the former ones: they are in values_
    qxvm::BasicPropertyValues<std::string> values_;  // its room is kept from one class to the next
};

// Everything one class name stands for in the source.
struct Declaration {
    size_t index = 0;  // in declaration order
    std::string_view name;  // of the source or of a class record, in place while the compile runs
    int line = 0;
    const TypeBlock* header = nullptr;  // the first block naming the class
    std::span<const TypeBlock* const> blocks;  // in source order
    const Script* create = nullptr;
    const Script* destroy = nullptr;
    ClassRecord* record = nullptr;
    bool namedExactly = false;  // the record is the group's class of exactly this name
    std::vector<WORD> inherited;  // its own classes of its ancestor's controls, in their order
};

class Compilation {
public:
    Compilation(const CompileRequest& request, ObjectSource& source)
        : request_(request), source_(source), model_(qxvm::ModelOf(request.table)) {}

    std::vector<SourceFault> Run() {
        Group* group = model_.FindGroup(request_.group);
        if (group == nullptr || request_.group == QXVM_SYSTEM_GROUP) return {{0, "There is no group to compile."}};
        GroupSnapshot snapshot(model_, *group);
        snapshot_ = &snapshot;
        group_ = group;
        Collect();
        if (faults_.empty()) MakeClasses();
        if (faults_.empty()) ApplyDeclarations();
        ReleaseBlockLists();
        if (faults_.empty()) ApplyScripts();
        if (faults_.empty()) ApplyBodies();
        if (faults_.empty()) ApplySections();
        if (faults_.empty()) group_->globalVariables = source_.globalVariables;
        if (faults_.empty() && request_.handOver) HandOver();
        if (!faults_.empty()) snapshot.Restore();
        return faults_;
    }

private:
    void Fault(int line, std::string text) { faults_.push_back({line, std::move(text)}); }
    std::string_view Text(TextRef ref) const { return source_.Text(ref); }

    // The name is a view of the source or of a class record, kept in place while the compile runs.
    // (The declaration answered, as those Declared answers, holds until the next is made.)
    Declaration& Declare(std::string_view name, int line) {
        auto [entry, added] = declaredByName_.Insert(name, 0);
        if (!added) return declarations_[entry];
        entry = declarations_.size();
        Declaration& made = declarations_.emplace_back();
        made.index = entry;
        made.name = name;
        made.line = line;
        return made;
    }

    // Runs of lines name the same class (every control's "within"): the last answer is kept,
    // with a copy of the name asked, while no class is declared.
    Declaration* Declared(std::string_view name) {
        if (Equal(name, lastLookup_.name) && declarations_.size() == lastLookup_.declarations) return lastLookup_.found;
        const size_t* found = declaredByName_.Find(name);
        lastLookup_.name.assign(name);
        lastLookup_.declarations = declarations_.size();
        lastLookup_.found = found == nullptr ? nullptr : &declarations_[*found];
        return lastLookup_.found;
    }

    void Collect() {
        blockDeclarations_.reserve(source_.blocks.size());
        declaredByName_.Reset(source_.blocks.size() + source_.scripts.size());
        declarations_.reserve(source_.blocks.size() / 2 + 1);  // a window's controls are declared twice
        for (const TypeBlock& block : source_.blocks) {
            Declaration& d = Declare(Text(block.name), block.line);
            // (A class declared again mostly names its ancestor and parent as written before.)
            auto same = [&](TextRef a, TextRef b) __attribute__((always_inline)) {
                const std::string_view first = Text(a), second = Text(b);
                return Equal(first, second) || Same(first, second);
            };
            if (d.header == nullptr) d.header = &block;
            else if (!same(d.header->ancestor, block.ancestor) || !same(d.header->ancestorClass, block.ancestorClass))
                Fault(block.line, Joined(Text(block.name), " is declared again from another ancestor."));
            // A structure's own block names no parent: it keeps the one its forward line gives.
            else if (!Text(block.within).empty() && !same(d.header->within, block.within))
                Fault(block.line, Joined(Text(block.name), " is declared again within another parent."));
            blockDeclarations_.push_back(d.index);
        }
        GatherBlocks();
        for (const Script& script : source_.scripts) {
            Declaration* d = ScriptTarget(script.className);
            if (d == nullptr) {
                Fault(script.line, "The script names " + script.className + ", which is not declared.");
            } else if (Same(script.event, "create")) {
                d->create = &script;
            } else if (Same(script.event, "destroy")) {
                d->destroy = &script;
            } else {
                Fault(script.line, "Only 'create' and 'destroy' scripts may be written with 'on'.");
            }
        }
    }

    // Each declaration's blocks side by side in one list, in source order.
    void GatherBlocks() {
        declarationBlocks_.resize(blockDeclarations_.size());
        std::vector<size_t> counts(declarations_.size()), ends(declarations_.size());
        for (size_t index : blockDeclarations_) ++counts[index];
        for (size_t i = 0, at = 0; i < declarations_.size(); ++i) ends[i] = at += counts[i];
        for (size_t i = blockDeclarations_.size(); i-- > 0;) declarationBlocks_[--ends[blockDeclarations_[i]]] = &source_.blocks[i];
        for (Declaration& d : declarations_) d.blocks = std::span<const TypeBlock* const>(declarationBlocks_).subspan(ends[d.index], counts[d.index]);
    }

    // The declaration a script or body names: one of the source, or a class the group has.
    Declaration* ScriptTarget(const std::string& name) {
        if (Declaration* d = Declared(name)) return d;
        ClassRecord* record = model_.FindInGroup(request_.group, name.c_str());
        if (record == nullptr) {
            for (ClassRecord* existing : group_->classes)
                if (Same(existing->name, name)) record = existing;
        }
        if (record == nullptr) return nullptr;
        Declaration& d = Declare(record->name, 0);
        d.record = record;
        return &d;
    }

    // The class of the group with exactly that name. Once the classes are made the group gains,
    // loses and renames none while the compile runs, so a declaration's own record answers for
    // its name as written. (The names asked differ from one call to the next: the last look-up
    // is not kept.)
    ClassRecord* FindExactly(std::string_view name) {
        if (const size_t* found = declaredByName_.Find(name)) {
            const Declaration& d = declarations_[*found];
            if (d.namedExactly && Equal(d.name, name)) return d.record;
        }
        return model_.FindInGroup(request_.group, std::string(name).c_str());
    }

    // A system class found by its exact name stays the answer for that name: the system group
    // does not change and is looked in first.
    ClassRecord* LookupTopLevel(std::string_view view) {
        if (auto known = systemClasses_.find(view); known != systemClasses_.end()) return known->second;
        const std::string name(view);
        WORD group = QXVM_NO_GROUP;
        TypeId id = QXVM_LookupClass(request_.table, name.c_str(), &group);
        if (ClassRecord* found = model_.Find(id)) {
            if (QXVM_GroupWord(found->id) == QXVM_SYSTEM_GROUP && found->name == view) systemClasses_.emplace(view, found);
            return found;
        }
        if (request_.loader && request_.loader(name)) return model_.Find(QXVM_LookupClass(request_.table, name.c_str(), &group));
        return nullptr;
    }

    ClassRecord* ResolveAncestor(const TypeBlock& block) {
        const std::string_view ancestor = Text(block.ancestor), ancestorClass = Text(block.ancestorClass);
        if (ancestorClass.empty()) {
            if (Same(ancestor, Text(block.name))) return nullptr;
            // (Ancestors alternate from one control to the next: the last look-up is not kept.)
            if (const size_t* local = declaredByName_.Find(ancestor); local != nullptr && declarations_[*local].record != nullptr)
                return declarations_[*local].record;
            return LookupTopLevel(ancestor);
        }
        ClassRecord* object = LookupTopLevel(ancestor);
        if (object == nullptr) return nullptr;
        return model_.FindInGroupIgnoringCase(QXVM_GroupWord(object->id), std::string(ancestorClass).c_str());
    }

    // Whether the class is the record or one of its descendants (a system class is neither).
    bool IsOrDerivesFrom(ClassRecord& ancestor, const ClassRecord& record) {
        for (ClassRecord* walk = &ancestor; walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP; walk = model_.Ancestor(*walk))
            if (walk == &record) return true;
        return false;
    }

    void MakeClasses() {
        model_.ReserveClasses(*group_, declarations_.size());  // a group read afresh gains them all
        // Declarations differ in name ignoring case: in a group that had no class, none is
        // there before its declaration makes it.
        const bool fresh = group_->classes.empty();
        for (Declaration& d : declarations_) {
            if (d.header == nullptr) continue;  // a class the group has, named by a script only
            ClassRecord* ancestor = ResolveAncestor(*d.header);
            auto written = [&] {  // the ancestor as the header writes it
                const std::string_view ancestorClass = Text(d.header->ancestorClass);
                return Joined(Text(d.header->ancestor), ancestorClass.empty() ? "" : "`", ancestorClass);
            };
            if (ancestor == nullptr) {
                Fault(d.header->line, Joined("The ancestor ", written(), " of ", d.name, " is not known."));
                continue;
            }
            const std::string name(d.name);
            d.record = fresh ? nullptr : model_.FindInGroup(request_.group, name.c_str());
            if (d.record == nullptr) {
                d.record = model_.MakeClass(*group_, name.c_str(), ancestor->id, QXVM_NONE_ID);
                if (d.record == nullptr && group_->nextClassWord >= QXVM_CLASS_NONE) {
                    // Said once: every class declared after this one would be refused alike.
                    Fault(d.header->line, Joined("The class group ", group_->name, " is full: a group holds at most ",
                                                 std::to_string(Group::kMostClasses), " classes, and ", name, " would be one more."));
                    break;
                }
                if (d.record == nullptr) {
                    Fault(d.header->line, "'" + name + "' is not a valid class name.");
                    continue;
                }
            } else if (IsOrDerivesFrom(*ancestor, *d.record)) {  // the class chain would be a ring
                Fault(d.header->line, Joined("The ancestor ", written(), " of ", d.name, " derives from ", d.name, "."));
                continue;
            }
            d.namedExactly = true;
            d.record->ancestor = ancestor->id;
            d.record->typeCode = model_.SystemAncestor(*ancestor)->typeCode;
            d.record->controlArray = model_.SystemAncestor(*ancestor)->controlArray;
        }
        for (Declaration& d : declarations_) {
            if (d.header == nullptr || d.record == nullptr) continue;
            std::string_view within = Text(d.header->within);
            d.record->outer = QXVM_NONE_ID;
            if (within.empty()) continue;
            Declaration* parent = Declared(within);
            ClassRecord* outer = parent != nullptr ? parent->record : model_.FindInGroup(request_.group, std::string(within).c_str());
            if (outer == nullptr) Fault(d.header->line, Joined("The parent ", within, " of ", d.name, " is not declared."));
            else d.record->outer = outer->id;
        }
        // A descendant holds a class of its own for each control of its ancestor, whether the
        // source declares it (with the ancestor's class after a grave accent) or not.
        if (!faults_.empty()) return;
        for (Declaration& d : declarations_)
            if (d.header != nullptr && d.record != nullptr) d.inherited = model_.InheritControls(*group_, d.record->id);
    }

    // The blocks' lines, members, events and descriptors are read: their room is given back
    // before the texts handed over are kept, which then mostly fit where the lines were.
    void ReleaseBlockLists() {
        for (TypeBlock& block : source_.blocks) block.properties = block.members = block.events = block.descriptors = {};
        std::vector<PropertyLine>().swap(source_.properties);
        std::vector<TextRef>().swap(source_.members);
        std::vector<EventDeclaration>().swap(source_.events);
        std::vector<std::pair<std::string, std::string>>().swap(source_.descriptors);
    }

    void ApplyDeclarations() {
        for (Declaration& d : declarations_) {
            if (d.header == nullptr || d.record == nullptr) continue;
            ClassRecord& record = *d.record;
            values_.Start(record.overrides);
            size_t lines = 0, holders = 0;
            bool descriptors = !record.extras.Read().descriptors.empty();
            for (const TypeBlock* block : d.blocks) {
                lines += block->properties.count;
                holders += block->members.count;
                descriptors = descriptors || block->descriptors.count != 0;
            }
            if (descriptors) snapshot_->Take(record, GroupSnapshot::kDescriptors);  // (else they stay none)
            // The record is a user class: it derives from a structure when its ancestor does.
            ClassRecord& ancestor = *model_.Ancestor(record);
            const bool outside = QXVM_GroupWord(ancestor.id) != request_.group;
            MemberList* members = outside ? &OutsideMembers(ancestor) : nullptr;
            if (outside ? members->Structure() : model_.DerivesFrom(ancestor, QXVM_CLASS_STRUCTURE)) {
                snapshot_->Keep(record, GroupSnapshot::kVariables);
                record.variables.EraseIf([](const qxvm::Variable& v) { return !(v.varFlags & qxvm::kVarInstance); });
            }
            if (!outside) members = &groupMembers_.emplace(model_.MemberRefs(ancestor), false);
            variableNamesMade_ = false;
            heldAlready_ = 0;
            variableRoom_ = record.variables.size() + lines + holders;
            holderRoom_ = record.variables.size() + holders;
            appliedMembers_.clear();
            unlistedApplied_ = false;
            size_t place = 0;
            for (const TypeBlock* block : d.blocks) {
                for (const auto& [name, value] : source_.Descriptors(*block)) qxvm::SetDescriptor(record.extras->descriptors, name, value);
                for (const PropertyLine& property : source_.Properties(*block)) {
                    const std::string_view name = Text(property.name);
                    ApplyProperty(record, members->Find(name, place++), property, name);
                }
                for (const EventDeclaration& event : source_.Events(*block)) ApplyEvent(record, event);
                for (TextRef member : source_.Members(*block)) AddHolder(record, Text(member), block->line);
            }
            // A class that has the values it had keeps them.
            if (values_.Changed()) {
                qxvm::PropertyValues values = values_.Values();
                snapshot_->Take(record, GroupSnapshot::kOverrides);
                record.overrides = std::move(values);
            }
        }
    }

    // The members of an ancestor outside the group: they do not change while it compiles and are
    // read once for all the classes derived from it. (A class of the group may be changed by an
    // earlier declaration and is read each time.)
    MemberList& OutsideMembers(ClassRecord& ancestor) {
        auto found = outsideMembers_.find(ancestor.id);
        if (found == outsideMembers_.end())
            found = outsideMembers_.emplace(ancestor.id, MemberList(model_.MemberRefs(ancestor), model_.DerivesFrom(ancestor, QXVM_CLASS_STRUCTURE))).first;
        return found->second;
    }

    // found: the ancestor's member of the property's name (null when it has none) and the number
    // of the name its value goes by.
    void ApplyProperty(ClassRecord& record, MemberList::Found found, const PropertyLine& property, std::string_view propertyName) {
        const qxvm::Variable* const member = found.member;
        if (member == nullptr && propertyName.find('.') == std::string_view::npos) {  // not a prefixed typed line
            if (Text(property.typeName).empty()) {
                Fault(property.line, Joined(propertyName, " is not a property of ", record.name, "."));
                return;
            }
            DeclareVariable(record, property);
            return;
        }
        if (member != nullptr) {
            if (const char* expected = ValueMismatch(found.form, property)) {
                Fault(property.line, Joined("The value of ", propertyName, " must be ", expected, "."));
                return;
            }
            if (std::optional<std::string> range = OutOfRange(found.form, Text(property.value)); range && property.hasValue) {
                Fault(property.line, Joined("The value ", Text(property.value), " of ", propertyName, " is out of the range of ",
                                            found.form.expected, " (", *range, ")."));
                return;
            }
        }
        // A value of the name given before is replaced. The values so far are this class's own
        // lines' (the record's come in only after them), named by their members, which are found by
        // name: an earlier value has the name only when it has the member, unless a prefixed
        // line's value, named as written, is among them.
        if (member == nullptr || unlistedApplied_ || std::ranges::find(appliedMembers_, member) != appliedMembers_.end())
            values_.RemoveIf([&](std::string_view name) { return Same(name, propertyName); });
        if (member == nullptr) unlistedApplied_ = true;
        else appliedMembers_.push_back(member);
        // The member's name is the property's, perhaps in another case.
        std::string_view name = member == nullptr ? propertyName : std::string_view(member->name);
        values_.Add(name, found.number, ValueText(property));
    }

    // The value a property line gives: its own, or an empty array or text.
    std::string_view ValueText(const PropertyLine& property) const {
        if (property.hasValue) return Text(property.value);
        return property.array ? "{}" : "";
    }

    // The own variables and holders of the class being declared, by name: made when first
    // asked, from the variables the record had (kept aside: its variables move as they change).
    qxvm::FoldedNameTable<bool>& VariableNames(const ClassRecord& record) {
        if (!variableNamesMade_) {
            variableNamesMade_ = true;
            variableNames_.Reset(variableRoom_);
            formerNames_.clear();
            formerNames_.reserve(record.variables.size());
            for (const qxvm::Variable& variable : record.variables) variableNames_.Insert(formerNames_.emplace_back(variable.name), true);
        }
        return variableNames_;
    }

    // Whether the structure is the one held or holds it in a member, at any depth.
    bool Holds(ClassRecord& structure, const ClassRecord& held) {
        std::vector<ClassRecord*> open{&structure}, seen;
        while (!open.empty()) {
            ClassRecord* walk = open.back();
            open.pop_back();
            if (walk == &held) return true;
            if (walk->typeCode != QXVM_CLASS_STRUCTURE || std::ranges::find(seen, walk) != seen.end()) continue;
            seen.push_back(walk);
            for (const qxvm::Variable& variable : walk->variables) {
                ClassRecord* inner = model_.FindInGroup(QXVM_GroupWord(walk->id), variable.typeName.c_str());
                if (inner == nullptr) inner = model_.Find(QXVM_FindTypeByName(request_.table, variable.typeName.c_str(), nullptr));
                if (inner != nullptr) open.push_back(inner);
            }
        }
        return false;
    }

    void DeclareVariable(ClassRecord& record, const PropertyLine& property) {
        BOOL enumerated = FALSE;
        const std::string_view written = Text(property.typeName), propertyName = Text(property.name);
        std::string typeName(written.substr(0, written.find('{')));  // "decimal{2}"
        TypeId type = QXVM_FindTypeByName(request_.table, typeName.c_str(), &enumerated);
        ClassRecord* local = model_.FindInGroup(request_.group, std::string(written).c_str());
        // A type of the libraries (another global structure) is looked for as an ancestor is.
        if (QXVM_ClassWord(type) == QXVM_CLASS_NOT_FOUND && local == nullptr && LookupTopLevel(typeName) != nullptr)
            type = QXVM_FindTypeByName(request_.table, typeName.c_str(), &enumerated);
        if (QXVM_ClassWord(type) == QXVM_CLASS_NOT_FOUND && local == nullptr) {
            Fault(property.line, Joined("The type ", written, " is not known."));
            return;
        }
        // A structure holds its members' values: one that holds itself, at once or through the
        // members of others, would never end.
        ClassRecord* member = local != nullptr ? local : model_.Find(type);
        if (record.typeCode == QXVM_CLASS_STRUCTURE && member != nullptr && Holds(*member, record)) {
            faults_.push_back({property.line, Joined("The structure ", record.name, " contains itself through its member ", propertyName, "."), true});
            return;
        }
        qxvm::Variable variable;
        variable.name = propertyName;
        variable.typeName = written;
        variable.typeWord = QXVM_ClassWord(type);
        if (property.array) variable.flags |= qxvm::kFlagArray;
        variable.SetBounds(Text(property.bounds));
        if (enumerated) variable.flags |= qxvm::kFlagEnumKind;
        variable.SetValue(Text(property.value));
        snapshot_->Keep(record, GroupSnapshot::kVariables);
        if (!VariableNames(record).Insert(propertyName, true).second)
            record.variables.EraseIf([&](const qxvm::Variable& v) { return Same(v.name, variable.name); });
        record.variables.push_back(std::move(variable));
    }

    void AddHolder(ClassRecord& record, std::string_view name, int line) {
        // A class compiled again mostly holds its children in the order of its lines: while no
        // variable is added, a name that is the next of those it had, held with a class of that
        // name, is held already.
        if (!variableNamesMade_ && heldAlready_ < record.variables.size()) {
            const qxvm::Variable& next = record.variables[heldAlready_];
            const ClassRecord* held = Equal(next.name, name) ? model_.Find(QXVM_MakeTypeId(request_.group, next.typeWord)) : nullptr;
            if (held != nullptr && Equal(held->name, name)) {
                ++heldAlready_;
                return;
            }
        }
        ClassRecord* child = FindExactly(name);
        if (child == nullptr) {
            Fault(line, Joined(name, " is declared as a member of ", record.name, " but has no type of its own."));
            return;
        }
        if (!VariableNames(record).Insert(name, true).second) return;  // held already
        snapshot_->Keep(record, GroupSnapshot::kVariables);
        // A window holds one a control: made once, of their number and an eighth more, so that
        // the controls placed afterwards (QXVM_DeclareInstanceVariable) join without a copy of
        // every holder each time.
        record.variables.reserve(holderRoom_ + holderRoom_ / 8);
        qxvm::Variable& holder = record.variables.emplace_back();
        holder.name = child->name;
        holder.typeName = child->name;
        holder.typeWord = QXVM_ClassWord(child->id);
        holder.varFlags = qxvm::kVarInstance;
    }

    void AddEventIdArguments(qxvm::Routine& routine, const std::string& eventId) {
        const QXVM_RoutineArgList* list = eventId.empty() ? nullptr : QXVM_GetRoutineArgList(request_.table, eventId.c_str());
        const LONG count = QXVM_GetRoutineArgument(list, -1, nullptr, nullptr, nullptr);
        for (LONG index = 0; index < count; ++index) {
            const char* name = nullptr;
            TypeId type = QXVM_NONE_ID;
            DWORD passKind = QXVM_PASS_BY_VALUE;
            const char* typeName = QXVM_GetRoutineArgument(list, index, &name, &type, &passKind) ? QXVM_GetTypeName(request_.table, type) : nullptr;
            if (typeName != nullptr) routine.declared->arguments.push_back({name, typeName, passKind, ""});
        }
    }

    void ApplyEvent(ClassRecord& record, const EventDeclaration& event) {
        qxvm::Routine routine;
        routine.isEvent = true;
        routine.name = event.name;
        routine.declared->returnType = event.returnType;
        routine.declared->eventIdText = event.eventId;
        for (UINT i = 0; !event.eventId.empty() && i < QXVM_EventIdCount(); ++i)
            if (Same(QXVM_EventIdName(i), event.eventId)) routine.eventCode = WORD(i);
        for (const ArgumentDeclaration& a : event.arguments) routine.declared->arguments.push_back({a.name, a.typeName, a.passKind, a.bounds});
        // An event mapped to an event id is written without arguments: it receives the id's.
        if (event.arguments.empty()) AddEventIdArguments(routine, event.eventId);
        routine.external = event.external;
        routine.declared->throws = event.throws;
        snapshot_->Keep(record, GroupSnapshot::kRoutines);
        ClassRecord* declaring = nullptr;
        const qxvm::Routine* existing = model_.FindRoutineByName(record, event.name.c_str(), &declaring);
        if (existing != nullptr && declaring == &record) {
            routine.number = existing->number;
            routine.declared->declText = existing->declared.Read().declText;
            ClassModel::Changeable(record, *existing) = routine;
        } else if (existing == nullptr && model_.AddRoutine(record, routine) == 0xFFFF) {
            Fault(event.line, "No more events can be declared in " + record.name + ".");
        }
    }

    // The class words of the named children, or none after a fault.
    std::optional<std::vector<WORD>> ChildWords(const std::vector<std::string_view>& names, int line) {
        std::vector<WORD> words;
        for (std::string_view name : names) {
            ClassRecord* child = FindExactly(name);
            if (child == nullptr) {
                Fault(line, Joined("The control ", name, " is not declared."));
                return std::nullopt;
            }
            words.push_back(QXVM_ClassWord(child->id));
        }
        return words;
    }

    void ApplyScripts() {
        for (Declaration& d : declarations_) {
            if (d.record == nullptr) continue;
            if (d.create != nullptr) ApplyAssignments(*d.record, *d.create);
            if (d.record->controlArray == 0xFFFF || (d.create == nullptr && d.inherited.empty())) continue;
            // A class without controls that gains none is left as it is (its extras stay unmade).
            if (auto words = ControlWords(d); words && (!words->empty() || !d.record->Controls().empty())) {
                snapshot_->Keep(*d.record, GroupSnapshot::kControls);
                d.record->extras->controls = std::move(*words);
            }
        }
    }

    void ApplyAssignments(ClassRecord& record, const Script& script) {
        std::vector<qxvm::Variable> members;
        if (!script.assignments.empty()) members = model_.MemberVariables(record);
        for (const PropertyLine& assignment : script.assignments) {
            const std::string_view name = Text(assignment.name);
            if (std::ranges::none_of(members, [&](const auto& m) { return Same(m.name, name); })) continue;
            snapshot_->Keep(record, GroupSnapshot::kOverrides);
            record.overrides.RemoveIf([&](std::string_view held) { return Same(held, name); });
            record.overrides.Add(name, Text(assignment.value));
        }
    }

    // The class words of a class's controls (or a menu's items) in order: its ancestor's first
    // (its own classes of them), then those its create script adds; a script that gives the
    // whole control array gives them all. None after a fault.
    std::optional<std::vector<WORD>> ControlWords(const Declaration& d) {
        std::vector<WORD> words = d.inherited;
        if (d.create == nullptr) return words;
        const Script& script = *d.create;
        std::vector<std::string_view> named;
        if (!script.controlOrder.empty()) {
            if (!script.appendsControls) words.clear();
            named = script.controlOrder;
        } else if (!script.items.empty()) {
            named = script.items;
        } else {
            for (std::string_view created : script.creates)
                if (ClassRecord* child = FindExactly(created); child != nullptr && model_.IsPlacedControl(*child))
                    named.push_back(created);
        }
        std::optional<std::vector<WORD>> own = ChildWords(named, script.line);
        if (!own) return std::nullopt;
        words.insert(words.end(), own->begin(), own->end());
        return words;
    }

    ClassRecord* BodyTarget(const RoutineBody& body) {
        if (!body.className.empty()) {
            Declaration* d = ScriptTarget(body.className);
            return d == nullptr ? nullptr : d->record;
        }
        if (ClassRecord* target = model_.Find(request_.target)) return target;
        return model_.FindInGroup(request_.group, group_->name.c_str());
    }

    void ApplyBodies() {
        for (const RoutineBody& body : source_.routines) {
            ClassRecord* record = BodyTarget(body);
            if (record == nullptr) {
                Fault(body.line, "The class of " + body.name + " is not declared.");
                continue;
            }
            if (body.isEvent) ApplyEventBody(*record, body);
            else ApplyFunction(*record, body);
        }
    }

    void ApplyEventBody(ClassRecord& record, const RoutineBody& body) {
        const qxvm::Routine* routine = model_.FindRoutineByName(record, body.name.c_str());
        if (routine == nullptr) {
            Fault(body.line, body.name + " is not an event of " + record.name + ".");
            return;
        }
        snapshot_->Keep(record, GroupSnapshot::kScripts);
        record.extras->scripts[routine->number] = std::string(body.text);
        record.extras->scriptArguments[routine->number] = routine->ArgumentSignature();
        record.extras->lastScripted = routine->number;
    }

    void ApplyFunction(ClassRecord& record, const RoutineBody& body) {
        qxvm::Routine routine;
        routine.isEvent = false;
        routine.name = body.name;
        routine.access = body.access;
        routine.declared->returnType = body.returnType;
        for (const ArgumentDeclaration& a : body.arguments) routine.declared->arguments.push_back({a.name, a.typeName, a.passKind, a.bounds});
        routine.declared->throws = body.throws;
        routine.declared->declText = body.text;
        snapshot_->Keep(record, GroupSnapshot::kRoutines);
        ClassRecord* declaring = nullptr;
        const qxvm::Routine* existing = model_.FindRoutineByName(record, body.name.c_str(), &declaring);
        if (existing != nullptr && declaring == &record && !existing->isEvent) {
            routine.number = existing->number;
            ClassModel::Changeable(record, *existing) = routine;
            record.lastMade = routine.number;
        } else if (model_.AddRoutine(record, routine) == 0xFFFF) {
            Fault(body.line, "No more functions can be declared in " + record.name + ".");
        }
    }

    void ApplySections() {
        ClassRecord* main = model_.Find(request_.target);
        if (main == nullptr) main = model_.FindInGroup(request_.group, group_->name.c_str());
        using Hand = BOOL (*)(ClassTableRecord*, TypeId, const char*);
        static const std::pair<const char*, Hand> handlers[] = {
            {"global", QXVM_ClassOp2172}, {"shared", QXVM_ClassOp2173}, {"type", QXVM_ClassOp2267},
            {"prototypes", QXVM_ClassOp2265}};
        for (const Section& section : source_.sections) {
            if (main == nullptr) {
                Fault(section.line, "There is no class for the declaration section.");
                return;
            }
            snapshot_->Keep(*main, GroupSnapshot::kSections);
            for (const auto& [keyword, hand] : handlers)
                if (section.keyword == keyword) hand(request_.table, main->id, std::string(section.text).c_str());
        }
    }

    // A nested structure's own block: "type NAME from structure" with its members (its forward
    // line names the parent), or a block naming the parent that holds the members itself.
    bool IsStructureBody(const ObjectSource::Unit& unit) const {
        if (unit.kind != ObjectSource::Kind::Block) return false;
        const TypeBlock& block = source_.blocks[unit.index];
        if (block.global || !Same(Text(block.ancestor), "structure")) return false;
        const std::string_view text = Text(block.text);
        return block.within.size == 0 || std::count(text.begin(), text.end(), '\n') > 2;  // (more than header and end)
    }

    // Whether the unit is the "global NAME NAME" line of the global type block of that name (an
    // application's global variables, "global CLASS NAME", are lines of the same form).
    bool IsInstanceLineOf(const ObjectSource::Unit& unit, const ObjectSource::Unit* block) const {
        if (unit.kind != ObjectSource::Kind::Global || block == nullptr || block->kind != ObjectSource::Kind::Block) return false;
        const TypeBlock& type = source_.blocks[block->index];
        if (!type.global) return false;
        std::string_view words[3];
        size_t count = 0;
        std::string_view line = Text(unit.text);
        while (!line.empty()) {
            const size_t start = line.find_first_not_of(" \t\r\n");
            if (start == std::string_view::npos) break;
            line.remove_prefix(start);
            const size_t end = std::min(line.find_first_of(" \t\r\n"), line.size());
            if (count == 3) return false;
            words[count++] = line.substr(0, end);
            line.remove_prefix(end);
        }
        return count == 3 && Same(words[1], Text(type.name)) && Same(words[2], Text(type.name));
    }

    // The parts of a text read from an entry go back to the slots the writer hands them to: the
    // forward section is everything before the main class's declaration block (the block before
    // its "global NAME NAME" line, or else the last global block of the leading blocks) and before
    // the nested structures' own blocks that lead up to it, which are their classes' texts, so
    // that a painter writing the forward section anew keeps them. An application's global
    // variables among those structures go with the main class's declaration, which the painter's
    // forward section replaces.
    void HandOver() {
        const auto& units = source_.units;
        size_t main = units.size();
        for (size_t i = 1; i < units.size() && main == units.size(); ++i)
            if (IsInstanceLineOf(units[i], &units[i - 1])) main = i - 1;
        if (main == units.size())
            for (size_t i = 0; i < units.size() && units[i].kind == ObjectSource::Kind::Block; ++i)
                if (source_.blocks[units[i].index].global) main = i;
        for (size_t back = main; back > 0 && back < units.size() &&
                                 (IsStructureBody(units[back - 1]) || units[back - 1].kind == ObjectSource::Kind::Global);
             --back)
            if (IsStructureBody(units[back - 1])) main = back - 1;
        // The units' texts lie side by side in the source from the first.
        // (A unit's reference is where it lies in the source's text.)
        const uint32_t first = units.empty() ? 0 : units.front().text.at;
        const char* const text = source_.text.data() + first;
        auto offset = [&](const ObjectSource::Unit& unit) { return size_t(unit.text.at - first); };
        const size_t forwardSize = main == 0 ? 0 : offset(units[main - 1]) + units[main - 1].text.size;
        group_->sourceOrder.Clear();
        // Each declaration stands for one record (their names differ ignoring case, and a
        // record is found by its exact name): the texts are gathered by declaration.
        using Part = qxvm::HandedSource::Part;
        std::vector<std::pair<Declaration*, Part>> owners;  // by unit from the main one
        owners.reserve(units.size() - main);
        Declaration* lastBlock = nullptr;
        const ObjectSource::Unit* lastBlockUnit = nullptr;
        for (size_t i = main; i < units.size(); ++i) {
            const ObjectSource::Unit& unit = units[i];
            Declaration* owner = nullptr;
            Part part = qxvm::HandedSource::kDeclaration;
            if (unit.kind == ObjectSource::Kind::Block) {
                owner = lastBlock = &declarations_[blockDeclarations_[unit.index]];
                lastBlockUnit = &unit;
            } else if (unit.kind == ObjectSource::Kind::Global) {
                owner = lastBlock;
                if (!IsInstanceLineOf(unit, lastBlockUnit))  // a global variable: the next block's
                    for (size_t next = i + 1; next < units.size(); ++next)
                        if (units[next].kind == ObjectSource::Kind::Block) {
                            owner = &declarations_[blockDeclarations_[units[next].index]];
                            break;
                        }
            } else if (unit.kind == ObjectSource::Kind::Script) {
                const Script& script = source_.scripts[unit.index];
                owner = Declared(script.className);  // (every script's class was declared, or the compile failed)
                part = Same(script.event, "create") ? qxvm::HandedSource::kCreate : qxvm::HandedSource::kDestroy;
            }
            owners.emplace_back(owner != nullptr && owner->record != nullptr ? owner : nullptr, part);
        }
        // Each declaration's parts, their sizes, and where its texts begin. While the units of
        // each lie side by side in part order and the units up to the last handed one are all
        // handed, the texts are kept once, in one block made of the text up to there.
        std::vector<qxvm::HandedSource::Sizes> sizes(declarations_.size());
        std::vector<uint8_t> present(declarations_.size());
        std::vector<size_t> begins(declarations_.size()), ends(declarations_.size());
        size_t handedEnd = forwardSize;
        bool sideBySide = true, unhanded = false;
        for (size_t i = main; i < units.size(); ++i) {
            const auto [owner, part] = owners[i - main];
            if (owner == nullptr) {
                unhanded = true;
                continue;
            }
            const size_t at = offset(units[i]);
            if (unhanded) sideBySide = false;
            if (present[owner->index] == 0) begins[owner->index] = at;
            else if (at != ends[owner->index] || present[owner->index] >> (part + 1) != 0) sideBySide = false;
            ends[owner->index] = handedEnd = at + units[i].text.size;
            sizes[owner->index][part] += units[i].text.size;
            present[owner->index] |= uint8_t(1u << part);
        }
        if (sideBySide) {
            KeepSideBySide(text, main, forwardSize, handedEnd <= qxvm::HandedSource::kMostViewed, owners, present, begins, sizes);
            return;
        }
        group_->forwardSource =
            forwardSize == 0 ? std::nullopt : std::optional<qxvm::SharedText>(qxvm::SharedText(std::string_view(text, forwardSize)));
        // Else each declaration's block is made with room for its parts, which are then written
        // in it in source order.
        std::vector<std::array<char*, qxvm::HandedSource::kParts>> next(declarations_.size());
        for (Declaration& d : declarations_)
            if (present[d.index] != 0) {
                snapshot_->Keep(*d.record, GroupSnapshot::kSource);
                d.record->source = qxvm::HandedSource::Sized(present[d.index], sizes[d.index]);
                for (int part = 0; part < qxvm::HandedSource::kParts; ++part) next[d.index][part] = d.record->source.Room(Part(part));
            }
        for (size_t i = main; i < units.size(); ++i) {
            const auto [owner, part] = owners[i - main];
            if (owner == nullptr) continue;
            char*& at = next[owner->index][part];
            const std::string_view unit = Text(units[i].text);
            at = std::copy(unit.begin(), unit.end(), at);
            group_->sourceOrder.Add(QXVM_ClassWord(owner->record->id));
        }
    }

    // The handed texts from the main unit on lie side by side, each declaration's in part order
    // (owners: by unit from the main one; the units after the last handed one have none): they are kept in one
    // block, the forward section first, in text order; begins and sizes are given as the text
    // holds them and answered as the block does. A declaration whose type block is one
    // block of the text may keep it spliced (when that saves room): the line it begins with read
    // from its block in the forward section, the lines it ends with from the own bytes of the
    // last type block of a class of the same ancestor that ended in its own way (the classes of
    // an ancestor mostly set the same properties in the same order).
    void KeepSideBySide(const char* text, size_t main, size_t forwardSize, bool splicing,
                        const std::vector<std::pair<Declaration*, qxvm::HandedSource::Part>>& owners,
                        const std::vector<uint8_t>& present, std::vector<size_t>& begins,
                        std::vector<qxvm::HandedSource::Sizes>& sizes) {
        using Source = qxvm::HandedSource;
        const auto& units = source_.units;
        auto offset = [&](std::string_view unit) { return size_t(unit.data() - text); };
        // The unit that is each declaration's whole type block, where there is one.
        constexpr size_t kNone = ~size_t(0);
        std::vector<size_t> wholeBlock(declarations_.size(), kNone);
        if (splicing)
            for (size_t i = main; i < main + owners.size(); ++i)
                if (const auto [owner, part] = owners[i - main]; owner != nullptr && part == Source::kDeclaration)
                    wholeBlock[owner->index] = wholeBlock[owner->index] == kNone && units[i].kind == ObjectSource::Kind::Block
                                                   ? i
                                                   : kNone - 1;
        struct Spliced {
            Source::Splice splice;
            std::string_view own;
        };
        std::vector<std::optional<Spliced>> spliced(declarations_.size());
        struct Ending {
            TypeId ancestor;
            size_t at;              // in the block
            std::string_view text;  // in the text
        };
        std::vector<Ending> endings;  // a window's controls come from a few ancestors
        std::fill(sizes.begin(), sizes.end(), Source::Sizes{});  // as the block keeps them
        size_t end = forwardSize;
        const Declaration* last = nullptr;
        for (size_t i = main; i < main + owners.size(); ++i) {
            const auto [owner, part] = owners[i - main];
            if (owner == nullptr) continue;
            Declaration& d = *owner;
            std::string_view unit = Text(units[i].text);
            if (&d != last) begins[d.index] = end, last = &d;  // (a declaration's units follow each other)
            size_t size = unit.size();
            if (wholeBlock[d.index] == i) {
                Source::Splice splice;
                const std::string_view forward = Text(d.blocks.front()->text);
                if (forward.data() != unit.data() && offset(forward) < forwardSize) {
                    splice.headAt = uint32_t(offset(forward));
                    splice.headSize = uint32_t(SameStart(forward, unit));
                }
                auto found = std::ranges::find(endings, d.record->ancestor, &Ending::ancestor);
                Ending& ending = found != endings.end() ? *found : endings.emplace_back(Ending{d.record->ancestor, 0, {}});
                if (const size_t tail = ending.text.empty() ? 0 : SameEnd(ending.text, unit.substr(splice.headSize)); tail >= kLeastSpliceGain) {
                    splice.tailSize = uint32_t(tail);
                    splice.tailAt = uint32_t(ending.at + ending.text.size() - tail);
                }
                const std::string_view own = unit.substr(splice.headSize, unit.size() - splice.headSize - splice.tailSize);
                const bool saves = Source::SplicedSize(own.size()) + kLeastSpliceGain <= unit.size();
                if (saves) {
                    spliced[d.index] = Spliced{splice, own};
                    size = Source::SplicedSize(own.size());
                }
                if (splice.tailSize == 0) ending = saves ? Ending{ending.ancestor, end + Source::SplicedSize(0), own} : Ending{ending.ancestor, end, unit};
            }
            sizes[d.index][part] += uint32_t(size);
            end += size;
        }
        // Runs of units kept whole are moved at once: in the parsed text's own bytes when they
        // can be had (a byte only moves towards the start, onto bytes already read), else into a
        // block of their own.
        std::string* const inPlace = request_.handed == nullptr ? nullptr : request_.text;
        qxvm::SharedBytes kept = inPlace == nullptr ? qxvm::SharedBytes::Sized(end) : qxvm::SharedBytes();
        char* out = inPlace == nullptr ? kept.Writable() : inPlace->data();
        const char* runFrom = text;
        size_t runSize = forwardSize;
        auto moveRun = [&] {
            if (runSize != 0 && out != runFrom) std::memmove(out, runFrom, runSize);
            out += runSize;
        };
        for (size_t i = main; i < main + owners.size(); ++i) {
            const Declaration* owner = owners[i - main].first;
            if (owner == nullptr) continue;
            if (wholeBlock[owner->index] != i || !spliced[owner->index]) {
                runSize += units[i].text.size;
                continue;
            }
            moveRun();
            out = Source::WriteSpliced(out, spliced[owner->index]->splice, spliced[owner->index]->own);
            const std::string_view unit = Text(units[i].text);
            runFrom = unit.data() + unit.size(), runSize = 0;
        }
        moveRun();
        if (inPlace != nullptr) {
            inPlace->resize(end);
            kept = qxvm::SharedBytes::Adopting(std::move(*inPlace));
            *request_.handed = kept;
        }
        group_->forwardSource = forwardSize == 0 ? std::nullopt : std::optional<qxvm::SharedText>(qxvm::SharedText(kept, 0, forwardSize));
        for (Declaration& d : declarations_)
            if (present[d.index] != 0) {
                snapshot_->Keep(*d.record, GroupSnapshot::kSource);
                d.record->source = Source::Viewing(kept, present[d.index], begins[d.index], sizes[d.index], spliced[d.index].has_value());
            }
        for (size_t i = main; i < main + owners.size(); ++i)
            if (const Declaration* owner = owners[i - main].first) group_->sourceOrder.Add(QXVM_ClassWord(owner->record->id));
    }

    static constexpr size_t kLeastSpliceGain = 16;  // bytes a spliced type block saves at least

    const CompileRequest& request_;
    ObjectSource& source_;
    ClassModel& model_;
    Group* group_ = nullptr;
    GroupSnapshot* snapshot_ = nullptr;  // while Run runs
    std::vector<Declaration> declarations_;
    qxvm::FoldedNameTable<size_t> declaredByName_;  // their indexes, by views of their names
    struct {
        std::string name;
        size_t declarations = 0;
        Declaration* found = nullptr;
    } lastLookup_;
    std::vector<size_t> blockDeclarations_;           // indexes, by block, in source order
    std::vector<const TypeBlock*> declarationBlocks_;  // by declaration, then source order
    qxvm::FoldedNameTable<bool> variableNames_;  // the own variables of the class being declared
    bool variableNamesMade_ = false;         // for that class
    size_t heldAlready_ = 0;                 // its variables found in order before the names were made
    size_t variableRoom_ = 0;                // the most it may hold
    size_t holderRoom_ = 0;                  // the variables it had and its holders
    std::vector<std::string> formerNames_;  // those it had before, kept in place for the set
    ValueWriter values_;  // that class's values as its lines give them, before they are the record's
    std::vector<const qxvm::Variable*> appliedMembers_;  // the members given values in that class
    bool unlistedApplied_ = false;  // a prefixed line, which has no member, gave one too
    std::unordered_map<TypeId, MemberList> outsideMembers_;  // by ancestor outside the group
    std::unordered_map<std::string_view, ClassRecord*> systemClasses_;  // by exact name
    std::optional<MemberList> groupMembers_;  // of the ancestor in the group being declared from
    std::vector<SourceFault> faults_;
};

}  // namespace

std::vector<SourceFault> CompileSource(const CompileRequest& request, ObjectSource&& source) {
    return Compilation(request, source).Run();
}

}  // namespace qxcmp
