#include "platform/qxcmp/class_compiler.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/routines.h"
#include "platform/win32/windows.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <deque>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace qxcmp {

namespace {

using qxvm::ClassModel;
using qxvm::ClassRecord;
using qxvm::Group;

bool Same(std::string_view a, std::string_view b) { return qxvm::SameFoldedName(a, b); }

// A copy of a group's classes and texts, put back in place (the records keep their addresses)
// when a compile fails.
class GroupSnapshot {
public:
    GroupSnapshot(ClassModel& model, Group& group)
        : model_(model), group_(group), shared_(group.shared), sections_(group.sections),
          forward_(group.forwardSource), order_(group.sourceOrder), nextWord_(group.nextClassWord),
          globals_(model.globals) {
        for (auto& [word, record] : group.classes) classes_.emplace(word, *record);
    }

    // Classes go and come back through the model, so that its name and word indexes never keep
    // a record that is gone.
    void Restore() {
        std::vector<TypeId> added;
        for (auto& [word, record] : group_.classes)
            if (!classes_.contains(word)) added.push_back(record->id);
        for (TypeId id : added) model_.RemoveClass(id);
        for (auto& [word, record] : classes_) {
            auto found = group_.classes.find(word);
            if (found == group_.classes.end()) {
                model_.AdoptClass(group_, std::make_unique<ClassRecord>(record));
                continue;
            }
            if (found->second->name != record.name) model_.RenameClass(*found->second, record.name.c_str());
            *found->second = record;
        }
        group_.shared = shared_;
        group_.sections = sections_;
        group_.forwardSource = forward_;
        group_.sourceOrder = order_;
        group_.nextClassWord = nextWord_;
        model_.globals = globals_;
    }

private:
    ClassModel& model_;
    Group& group_;
    std::map<WORD, ClassRecord> classes_;
    std::vector<qxvm::Variable> shared_;
    qxvm::SectionTexts sections_;
    std::optional<std::string> forward_;
    qxvm::SourceOrder order_;
    WORD nextWord_;
    std::vector<qxvm::Variable> globals_;
};

// Which value forms a member of a basic type takes.
struct TypeValueForms {
    WORD typeWord;
    const char* kinds;
};

constexpr TypeValueForms kValueForms[] = {
    {QXVM_TYPE_STRING, "s"},   {QXVM_TYPE_CHARACTER, "s"}, {QXVM_TYPE_BOOLEAN, "b"},  {QXVM_TYPE_INTEGER, "n"},
    {QXVM_TYPE_LONG, "n"},     {QXVM_TYPE_REAL, "n"},      {QXVM_TYPE_DOUBLE, "n"},   {QXVM_TYPE_DECIMAL, "n"},
    {QXVM_TYPE_UINT, "n"},     {QXVM_TYPE_ULONG, "n"},     {QXVM_TYPE_LONGLONG, "n"}, {QXVM_TYPE_DATE, "d"},
    {QXVM_TYPE_TIME, "t"},     {QXVM_TYPE_DATETIME, "T"},
};

bool IsEnumerated(const qxvm::Variable& member) { return ((member.flags >> 10) & 7) == 1; }

// Null when the value fits the member, else what it should have been.
const char* ValueMismatch(const qxvm::Variable& member, const PropertyLine& property) {
    if (!property.hasValue) return nullptr;
    if (member.flags & qxvm::kFlagArray) return property.kind == 'a' ? nullptr : "an array";
    if (IsEnumerated(member)) return property.kind == 'e' ? nullptr : "an enumerated value (name!)";
    for (const TypeValueForms& forms : kValueForms)
        if (forms.typeWord == member.typeWord)
            return std::strchr(forms.kinds, property.kind) != nullptr ? nullptr : member.typeName.c_str();
    return nullptr;
}

// Keys are views of names that the map's owner keeps in place while the map lives.
template <class Value>
using FoldedNameMap = std::unordered_map<std::string_view, Value, qxvm::FoldedNameHasher, qxvm::FoldedNameEquality>;

// The members of an ancestor, found by name as lstrcmpiA matches names (the first of a name).
class MemberList {
public:
    explicit MemberList(std::vector<qxvm::Variable> members) : members_(std::move(members)) {
        byName_.reserve(members_.size());
        for (size_t i = 0; i < members_.size(); ++i) byName_.try_emplace(members_[i].name, i);
    }
    // The index views the members' names, which live in the vector's buffer: a move keeps them.
    MemberList(MemberList&&) = default;
    MemberList(const MemberList&) = delete;
    const qxvm::Variable* Find(std::string_view name) const {
        auto found = byName_.find(name);
        return found == byName_.end() ? nullptr : &members_[found->second];
    }

private:
    std::vector<qxvm::Variable> members_;
    FoldedNameMap<size_t> byName_;
};

// Everything one class name stands for in the source.
struct Declaration {
    std::string name;
    int line = 0;
    const TypeBlock* header = nullptr;  // the first block naming the class
    std::vector<const TypeBlock*> blocks;
    const Script* create = nullptr;
    const Script* destroy = nullptr;
    ClassRecord* record = nullptr;
};

class Compilation {
public:
    Compilation(const CompileRequest& request, const ObjectSource& source)
        : request_(request), source_(source), model_(qxvm::ModelOf(request.table)) {}

    std::vector<SourceFault> Run() {
        Group* group = model_.FindGroup(request_.group);
        if (group == nullptr || request_.group == QXVM_SYSTEM_GROUP) return {{0, "There is no group to compile."}};
        GroupSnapshot snapshot(model_, *group);
        group_ = group;
        Collect();
        if (faults_.empty()) MakeClasses();
        if (faults_.empty()) ApplyDeclarations();
        if (faults_.empty()) ApplyScripts();
        if (faults_.empty()) ApplyBodies();
        if (faults_.empty()) ApplySections();
        if (faults_.empty() && request_.handOver) HandOver();
        if (!faults_.empty()) snapshot.Restore();
        return faults_;
    }

private:
    void Fault(int line, std::string text) { faults_.push_back({line, std::move(text)}); }

    Declaration& Declare(const std::string& name, int line) {
        if (Declaration* known = Declared(name)) return *known;
        Declaration& made = declarations_.emplace_back();
        made.name = name;
        made.line = line;
        declaredByName_.emplace(made.name, &made);
        return made;
    }

    Declaration* Declared(std::string_view name) {
        auto found = declaredByName_.find(name);
        return found == declaredByName_.end() ? nullptr : found->second;
    }

    void Collect() {
        for (const TypeBlock& block : source_.blocks) {
            Declaration& d = Declare(block.name, block.line);
            if (d.header == nullptr) d.header = &block;
            else if (!Same(d.header->ancestor, block.ancestor) || !Same(d.header->ancestorClass, block.ancestorClass))
                Fault(block.line, block.name + " is declared again from another ancestor.");
            else if (!Same(d.header->within, block.within))
                Fault(block.line, block.name + " is declared again within another parent.");
            d.blocks.push_back(&block);
        }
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

    // The declaration a script or body names: one of the source, or a class the group has.
    Declaration* ScriptTarget(const std::string& name) {
        if (Declaration* d = Declared(name)) return d;
        ClassRecord* record = model_.FindInGroup(request_.group, name.c_str());
        if (record == nullptr) {
            for (auto& [word, existing] : group_->classes)
                if (Same(existing->name, name)) record = existing.get();
        }
        if (record == nullptr) return nullptr;
        Declaration& d = Declare(record->name, 0);
        d.record = record;
        return &d;
    }

    ClassRecord* LookupTopLevel(const std::string& name) {
        WORD group = QXVM_NO_GROUP;
        TypeId id = QXVM_LookupClass(request_.table, name.c_str(), &group);
        if (ClassRecord* found = model_.Find(id)) return found;
        if (request_.loader && request_.loader(name)) return model_.Find(QXVM_LookupClass(request_.table, name.c_str(), &group));
        return nullptr;
    }

    ClassRecord* ResolveAncestor(const TypeBlock& block) {
        if (block.ancestorClass.empty()) {
            if (Same(block.ancestor, block.name)) return nullptr;
            if (Declaration* local = Declared(block.ancestor); local != nullptr && local->record != nullptr)
                return local->record;
            return LookupTopLevel(block.ancestor);
        }
        ClassRecord* object = LookupTopLevel(block.ancestor);
        if (object == nullptr) return nullptr;
        return model_.FindInGroupIgnoringCase(QXVM_GroupWord(object->id), block.ancestorClass.c_str());
    }

    void MakeClasses() {
        for (Declaration& d : declarations_) {
            if (d.header == nullptr) continue;  // a class the group has, named by a script only
            ClassRecord* ancestor = ResolveAncestor(*d.header);
            if (ancestor == nullptr) {
                std::string ancestorText = d.header->ancestor + (d.header->ancestorClass.empty() ? "" : "`" + d.header->ancestorClass);
                Fault(d.header->line, "The ancestor " + ancestorText + " of " + d.name + " is not known.");
                continue;
            }
            d.record = model_.FindInGroup(request_.group, d.name.c_str());
            if (d.record == nullptr) {
                d.record = model_.MakeClass(*group_, d.name.c_str(), ancestor->id, QXVM_NONE_ID);
                if (d.record == nullptr) {
                    Fault(d.header->line, "'" + d.name + "' is not a valid class name.");
                    continue;
                }
            }
            d.record->ancestor = ancestor->id;
            d.record->typeCode = model_.SystemAncestor(*ancestor)->typeCode;
            d.record->controlArray = model_.SystemAncestor(*ancestor)->controlArray;
        }
        for (Declaration& d : declarations_) {
            if (d.header == nullptr || d.record == nullptr) continue;
            const std::string& within = d.header->within;
            d.record->outer = QXVM_NONE_ID;
            if (within.empty()) continue;
            Declaration* parent = Declared(within);
            ClassRecord* outer = parent != nullptr ? parent->record : model_.FindInGroup(request_.group, within.c_str());
            if (outer == nullptr) Fault(d.header->line, "The parent " + within + " of " + d.name + " is not declared.");
            else d.record->outer = outer->id;
        }
    }

    void ApplyDeclarations() {
        for (Declaration& d : declarations_) {
            if (d.header == nullptr || d.record == nullptr) continue;
            ClassRecord& record = *d.record;
            std::unordered_set<std::string>().swap(variableNames_);  // not clear(): it would wipe every bucket a large class left
            record.overrides.clear();
            size_t lines = 0, bytes = 0;
            for (const TypeBlock* block : d.blocks) {
                lines += block->properties.size();
                for (const PropertyLine& property : block->properties) bytes += property.name.size() + property.value.size() + 2;
            }
            record.overrides.reserve(lines, bytes);  // at most one value a line ("{}" at most for none): no growth
            record.descriptors.clear();
            if (model_.DerivesFrom(record, QXVM_CLASS_STRUCTURE)) std::erase_if(record.variables, [](const qxvm::Variable& v) {
                return !(v.varFlags & qxvm::kVarInstance);
            });
            const MemberList& members = AncestorMembers(*model_.Ancestor(record));
            for (const qxvm::Variable& variable : record.variables) variableNames_.insert(qxvm::FoldedName(variable.name));
            for (const TypeBlock* block : d.blocks) {
                for (const auto& [name, value] : block->descriptors) qxvm::SetDescriptor(record.descriptors, name, value);
                for (const PropertyLine& property : block->properties) ApplyProperty(record, members, property);
                for (const EventDeclaration& event : block->events) ApplyEvent(record, event);
                for (const std::string& member : block->members) AddHolder(record, member, block->line);
            }
            // The record lives as long as its class: keep no room the growth left.
            record.overrides.shrink_to_fit();
        }
    }

    // The members of an ancestor. Those of a class outside the group do not change while it
    // compiles and are read once for all the classes derived from it; a class of the group may
    // be changed by an earlier declaration and is read each time.
    const MemberList& AncestorMembers(ClassRecord& ancestor) {
        if (QXVM_GroupWord(ancestor.id) != request_.group) {
            auto found = outsideMembers_.find(ancestor.id);
            if (found == outsideMembers_.end()) found = outsideMembers_.emplace(ancestor.id, MemberList(model_.MemberVariables(ancestor))).first;
            return found->second;
        }
        groupMembers_.emplace(model_.MemberVariables(ancestor));
        return *groupMembers_;
    }

    void ApplyProperty(ClassRecord& record, const MemberList& members, const PropertyLine& property) {
        const qxvm::Variable* member = members.Find(property.name);
        bool prefixed = property.name.find('.') != std::string::npos;
        if (member == nullptr && !prefixed) {
            if (property.typeName.empty()) {
                Fault(property.line, property.name + " is not a property of " + record.name + ".");
                return;
            }
            DeclareVariable(record, property);
            return;
        }
        if (member != nullptr) {
            if (const char* expected = ValueMismatch(*member, property)) {
                Fault(property.line, "The value of " + property.name + " must be " + expected + ".");
                return;
            }
        }
        record.overrides.RemoveIf([&](std::string_view name) { return Same(name, property.name); });
        const std::string& name = member == nullptr ? property.name : member->name;
        if (property.hasValue) record.overrides.Add(name, property.value);
        else record.overrides.Add(name, property.array ? "{}" : "");
    }

    void DeclareVariable(ClassRecord& record, const PropertyLine& property) {
        BOOL enumerated = FALSE;
        std::string typeName = property.typeName.substr(0, property.typeName.find('{'));  // "decimal{2}"
        TypeId type = QXVM_FindTypeByName(request_.table, typeName.c_str(), &enumerated);
        if (QXVM_ClassWord(type) == QXVM_CLASS_NOT_FOUND && model_.FindInGroup(request_.group, property.typeName.c_str()) == nullptr) {
            Fault(property.line, "The type " + property.typeName + " is not known.");
            return;
        }
        qxvm::Variable variable;
        variable.name = property.name;
        variable.typeName = property.typeName;
        variable.typeWord = QXVM_ClassWord(type);
        if (property.array) variable.flags |= qxvm::kFlagArray;
        if (enumerated) variable.flags |= qxvm::kFlagEnumKind;
        variable.value = property.value;
        if (!variableNames_.insert(qxvm::FoldedName(variable.name)).second)
            std::erase_if(record.variables, [&](const qxvm::Variable& v) { return Same(v.name, variable.name); });
        record.variables.push_back(variable);
    }

    void AddHolder(ClassRecord& record, const std::string& name, int line) {
        ClassRecord* child = model_.FindInGroup(request_.group, name.c_str());
        if (child == nullptr) {
            Fault(line, name + " is declared as a member of " + record.name + " but has no type of its own.");
            return;
        }
        if (!variableNames_.insert(qxvm::FoldedName(name)).second) return;  // held already
        qxvm::Variable holder;
        holder.name = child->name;
        holder.typeName = child->name;
        holder.typeWord = QXVM_ClassWord(child->id);
        holder.varFlags = qxvm::kVarInstance;
        record.variables.push_back(holder);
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
        routine.external = event.external;
        routine.declared->throws = event.throws;
        ClassRecord* declaring = nullptr;
        qxvm::Routine* existing = model_.FindRoutineByName(record, event.name.c_str(), &declaring);
        if (existing != nullptr && declaring == &record) {
            routine.number = existing->number;
            routine.declared->declText = existing->declared.Read().declText;
            *existing = routine;
        } else if (existing == nullptr && model_.AddRoutine(record, routine) == 0xFFFF) {
            Fault(event.line, "No more events can be declared in " + record.name + ".");
        }
    }

    // The class words of the named children, or none after a fault.
    std::optional<std::vector<WORD>> ChildWords(const std::vector<std::string>& names, int line) {
        std::vector<WORD> words;
        for (const std::string& name : names) {
            ClassRecord* child = model_.FindInGroup(request_.group, name.c_str());
            if (child == nullptr) {
                Fault(line, "The control " + name + " is not declared.");
                return std::nullopt;
            }
            words.push_back(QXVM_ClassWord(child->id));
        }
        return words;
    }

    // A descendant's children begin with its ancestor's, by name.
    std::vector<std::string> InheritedChildren(ClassRecord& record) {
        std::vector<std::string> names;
        for (ClassRecord* walk = model_.Ancestor(record); walk != nullptr && QXVM_GroupWord(walk->id) != QXVM_SYSTEM_GROUP;
             walk = model_.Ancestor(*walk)) {
            if (walk->controls.empty()) continue;
            for (WORD word : walk->controls)
                if (ClassRecord* child = model_.Find(QXVM_MakeTypeId(QXVM_GroupWord(walk->id), word)))
                    if (model_.FindInGroup(request_.group, child->name.c_str()) != nullptr) names.push_back(child->name);
            break;
        }
        return names;
    }

    void ApplyScripts() {
        for (Declaration& d : declarations_) {
            if (d.record == nullptr || d.create == nullptr) continue;
            const Script& script = *d.create;
            std::vector<qxvm::Variable> members = model_.MemberVariables(*d.record);
            for (const PropertyLine& assignment : script.assignments) {
                if (std::ranges::none_of(members, [&](const auto& m) { return Same(m.name, assignment.name); })) continue;
                d.record->overrides.RemoveIf([&](std::string_view name) { return Same(name, assignment.name); });
                d.record->overrides.Add(assignment.name, assignment.value);
            }
            if (d.record->controlArray == 0xFFFF) continue;
            std::vector<std::string> order;
            bool descendant = QXVM_GroupWord(d.record->ancestor) != QXVM_SYSTEM_GROUP;
            if (descendant) order = InheritedChildren(*d.record);
            if (!script.controlOrder.empty()) {
                if (!script.appendsControls) order.clear();
                order.insert(order.end(), script.controlOrder.begin(), script.controlOrder.end());
            } else if (!script.items.empty()) {
                order.insert(order.end(), script.items.begin(), script.items.end());  // a menu's items
            } else {
                for (const std::string& created : script.creates)
                    if (ClassRecord* child = model_.FindInGroup(request_.group, created.c_str());
                        child != nullptr && model_.IsPlacedControl(*child))
                        order.push_back(created);
            }
            if (auto words = ChildWords(order, script.line)) d.record->controls = *words;
        }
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
        qxvm::Routine* routine = model_.FindRoutineByName(record, body.name.c_str());
        if (routine == nullptr) {
            Fault(body.line, body.name + " is not an event of " + record.name + ".");
            return;
        }
        (*record.scripts)[routine->number] = body.body;
    }

    void ApplyFunction(ClassRecord& record, const RoutineBody& body) {
        qxvm::Routine routine;
        routine.isEvent = false;
        routine.name = body.name;
        routine.declared->returnType = body.returnType;
        for (const ArgumentDeclaration& a : body.arguments) routine.declared->arguments.push_back({a.name, a.typeName, a.passKind, a.bounds});
        routine.declared->declText = body.text;
        ClassRecord* declaring = nullptr;
        qxvm::Routine* existing = model_.FindRoutineByName(record, body.name.c_str(), &declaring);
        if (existing != nullptr && declaring == &record && !existing->isEvent) {
            routine.number = existing->number;
            *existing = routine;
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
            for (const auto& [keyword, hand] : handlers)
                if (section.keyword == keyword) hand(request_.table, main->id, section.text.c_str());
        }
    }

    // The parts of a text read from an entry go back to the slots the writer hands them to: the
    // forward section is everything before the main class's declaration block (the block before
    // the "global NAME NAME" line, or else the last global block of the leading blocks).
    void HandOver() {
        const auto& units = source_.units;
        size_t main = units.size();
        for (size_t i = 0; i < units.size(); ++i)
            if (units[i].kind == ObjectSource::Kind::Global) {
                for (size_t back = i; back-- > 0;)
                    if (units[back].kind == ObjectSource::Kind::Block) {
                        main = back;
                        break;
                    }
                break;
            }
        if (main == units.size())
            for (size_t i = 0; i < units.size() && units[i].kind == ObjectSource::Kind::Block; ++i)
                if (source_.blocks[units[i].index].global) main = i;
        std::string forward;
        for (size_t i = 0; i < main && i < units.size(); ++i) forward += units[i].text;
        group_->forwardSource = forward.empty() ? std::nullopt : std::optional<std::string>(forward);
        group_->sourceOrder.Clear();
        std::map<ClassRecord*, qxvm::HandedSource> handed;
        ClassRecord* lastBlock = nullptr;
        for (size_t i = main; i < units.size(); ++i) {
            const ObjectSource::Unit& unit = units[i];
            ClassRecord* record = nullptr;
            std::optional<std::string> qxvm::HandedSource::*slot = &qxvm::HandedSource::declaration;
            if (unit.kind == ObjectSource::Kind::Block) {
                record = Declared(source_.blocks[unit.index].name)->record;
                lastBlock = record;
            } else if (unit.kind == ObjectSource::Kind::Global) {
                record = lastBlock;
            } else if (unit.kind == ObjectSource::Kind::Script) {
                const Script& script = source_.scripts[unit.index];
                record = ScriptTarget(script.className)->record;
                slot = Same(script.event, "create") ? &qxvm::HandedSource::create : &qxvm::HandedSource::destroy;
            }
            if (record == nullptr) continue;
            auto& text = handed[record].*slot;
            if (text) text->append(unit.text);
            else text = unit.text;
            group_->sourceOrder.Add(QXVM_ClassWord(record->id));
        }
        for (auto& [record, source] : handed) record->source = source;
    }

    const CompileRequest& request_;
    const ObjectSource& source_;
    ClassModel& model_;
    Group* group_ = nullptr;
    std::deque<Declaration> declarations_;  // stable addresses while it grows
    FoldedNameMap<Declaration*> declaredByName_;  // views of the declarations' names
    std::unordered_set<std::string> variableNames_;  // folded: the own variables of the class being declared
    std::unordered_map<TypeId, MemberList> outsideMembers_;  // by ancestor outside the group
    std::optional<MemberList> groupMembers_;  // of the ancestor in the group being declared from
    std::vector<SourceFault> faults_;
};

}  // namespace

std::vector<SourceFault> CompileSource(const CompileRequest& request, const ObjectSource& source) {
    return Compilation(request, source).Run();
}

}  // namespace qxcmp
