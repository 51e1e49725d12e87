/*
 * Builds classes inside a class table, step by step. A builder opens a group with one main class,
 * then adds controls, variables, routines and scripts to the records it finds by type id through
 * ModelOf. Controls come back as type ids and routines as numbers, which later calls take, so an
 * object must be added before it is changed. Most other calls return the builder for chaining, and
 * those that look up a record themselves do nothing when the id is unknown.
 */
#include "platform/qxvm/class_builder.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/routines.h"

namespace qxvm {

namespace {

// Fills only what events and functions have in common; AddEvent and AddFunction set the rest
// before they store the routine.
Routine MakeRoutine(bool isEvent, const char* name, const char* returnType,
                    std::initializer_list<BuilderArgument> arguments) {
    Routine routine;
    routine.isEvent = isEvent;
    routine.name = name;
    // A null return type becomes an empty string, because assigning a null pointer to a string is
    // undefined.
    routine.declared->returnType = returnType == nullptr ? "" : returnType;
    for (const auto& argument : arguments) routine.declared->arguments.push_back({argument.name, argument.type, argument.passKind, {}});
    return routine;
}

}  // namespace

ClassBuilder::ClassBuilder(ClassTableRecord* table, const char* library, const char* name, WORD typeCode)
    : table_(table), main_(QXVM_NONE_ID) {
    // The group has to exist first, since its word is passed on to create the main class; until
    // then main_ holds QXVM_NONE_ID.
    WORD group = QXVM_ClassOp2067(table, library, name, typeCode);
    main_ = QXVM_ClassOp2024(table, group, name, typeCode, QXVM_CLASS_NONE);
}

// The new group gets the type code of the ancestor, so the caller doesn't pass one. If the group
// isn't found or the class can't be made, the builder still comes back, with QXVM_NONE_ID as its
// main class.
ClassBuilder ClassBuilder::Inheriting(ClassTableRecord* table, const char* library, const char* name, TypeId ancestor) {
    WORD group = QXVM_ClassOp2067(table, library, name, WORD(QXVM_GetClassTypeCode(table, ancestor)));
    // The qualifier is needed because the member function Group hides the type of that name inside
    // the class.
    qxvm::Group* made = ModelOf(table).FindGroup(group);
    ClassRecord* record = made == nullptr ? nullptr : ModelOf(table).MakeClass(*made, name, ancestor, QXVM_NONE_ID);
    return ClassBuilder(table, record == nullptr ? QXVM_NONE_ID : record->id);
}

WORD ClassBuilder::Group() const { return QXVM_GroupWord(main_); }

// Turns the type code into the id of the system class in the system group, so a plain control is
// just one inheriting from a system class.
TypeId ClassBuilder::AddControl(const char* name, WORD typeCode, TypeId parent) {
    return AddInheritedControl(name, QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, typeCode), parent);
}

// A control is declared as an instance variable of the object around it, with the ancestor as its
// type. A parent of 0 stands for the main class.
TypeId ClassBuilder::AddInheritedControl(const char* name, TypeId ancestor, TypeId parent) {
    TypeId outer = parent == 0 ? main_ : parent;
    return QXVM_DeclareInstanceVariable(table_, outer, name, ancestor, QXVM_ClassWord(outer));
}

ClassBuilder& ClassBuilder::Set(TypeId id, const char* property, const char* value) {
    if (ClassRecord* record = ModelOf(table_).Find(id)) record->overrides.Add(property, value);
    return *this;
}

// A type ending in "[]" is split: "integer[]" gives the type name "integer" and sets kFlagArray.
Variable ClassBuilder::MakeVariable(const char* name, const char* type, const char* value, BYTE varFlags) {
    Variable variable;
    variable.name = name;
    std::string_view typeName = type;
    bool array = typeName.ends_with("[]");
    if (array) typeName.remove_suffix(2);
    variable.typeName = typeName;
    variable.SetValue(value);
    variable.varFlags = varFlags;
    BOOL enumerated = FALSE;
    // The type name is looked up with this builder's group as the scope. The old scope is put back
    // right after, or later lookups in the same table would run in the wrong group.
    WORD scope = table_->ScopeWord;
    table_->ScopeWord = Group();
    variable.typeWord = QXVM_ClassWord(QXVM_FindTypeByName(table_, variable.typeName.c_str(), &enumerated));
    table_->ScopeWord = scope;
    // Must come after the lookup, which fills in enumerated.
    variable.flags = WORD((enumerated ? kFlagEnumKind : 0) | (array ? kFlagArray : 0));
    return variable;
}

ClassBuilder& ClassBuilder::AddInstanceVariable(TypeId id, const char* name, const char* type, const char* value,
                                                DWORD access) {
    // Fields of a structure don't get the instance flag; variables of other classes do.
    Variable variable = MakeVariable(name, type, value, QXVM_GetClassTypeCode(table_, id) == QXVM_CLASS_STRUCTURE ? 0 : kVarInstance);
    variable.access = BYTE(access);
    if (ClassRecord* record = ModelOf(table_).Find(id)) record->variables.push_back(variable);
    return *this;
}

// Shared variables are stored on the group, not on a class, so no type id is needed.
ClassBuilder& ClassBuilder::AddSharedVariable(const char* name, const char* type, const char* value) {
    Variable variable = MakeVariable(name, type, value, 0);
    if (qxvm::Group* group = ModelOf(table_).FindGroup(Group())) group->shared.push_back(variable);
    return *this;
}

// Globals belong to the whole model, though the type name is still looked up from this builder's
// group.
ClassBuilder& ClassBuilder::AddGlobalVariable(const char* name, const char* type, const char* value) {
    ModelOf(table_).globals.push_back(MakeVariable(name, type, value, 0));
    return *this;
}

// Returns 0xFFFF and adds nothing when the id is unknown or the name isn't valid; otherwise
// returns what AddRoutine gives.
WORD ClassBuilder::AddEvent(TypeId id, const char* name, std::initializer_list<BuilderArgument> arguments,
                            const char* returnType, const char* eventId) {
    ClassRecord* record = ModelOf(table_).Find(id);
    if (record == nullptr || !ValidName(name)) return 0xFFFF;
    Routine routine = MakeRoutine(true, name, returnType, arguments);
    routine.declared->eventIdText = eventId == nullptr ? "" : eventId;
    // Names are compared without regard to case. If none matches, eventCode keeps its initial
    // value while eventIdText still holds the text given.
    for (UINT code = 0; eventId != nullptr && code < QXVM_EventIdCount(); ++code)
        if (lstrcmpiA(QXVM_EventIdName(code), eventId) == 0) routine.eventCode = WORD(code);
    return ModelOf(table_).AddRoutine(*record, std::move(routine));
}

ClassBuilder& ClassBuilder::SetThrows(TypeId id, WORD routine, std::initializer_list<const char*> classNames) {
    ClassRecord* record = ModelOf(table_).Find(id);
    ClassRecord* declaring = nullptr;
    // FindRoutine also reports the class that declares the routine, and the change is made on that
    // class through Changeable, because the routine found is const. The new list replaces the old
    // one.
    if (const Routine* found = record == nullptr ? nullptr : ModelOf(table_).FindRoutine(*record, routine, &declaring))
        ClassModel::Changeable(*declaring, *found).declared->throws.assign(classNames.begin(), classNames.end());
    return *this;
}

ClassBuilder& ClassBuilder::SetExternal(TypeId id, WORD routine) {
    ClassRecord* record = ModelOf(table_).Find(id);
    ClassRecord* declaring = nullptr;
    if (const Routine* found = record == nullptr ? nullptr : ModelOf(table_).FindRoutine(*record, routine, &declaring))
        ClassModel::Changeable(*declaring, *found).external = true;
    return *this;
}

WORD ClassBuilder::AddFunction(TypeId id, const char* name, const char* returnType,
                               std::initializer_list<BuilderArgument> arguments, DWORD access) {
    ClassRecord* record = ModelOf(table_).Find(id);
    if (record == nullptr || !ValidName(name)) return 0xFFFF;
    Routine routine = MakeRoutine(false, name, returnType, arguments);
    routine.access = WORD(access);
    // returnType must not be null here, as its first character is read; an empty one is written as
    // "none". A function of_sum returning long gives "function long of_sum ()", and its arguments
    // are kept only in the declared list.
    routine.declared->declText = std::string("function ") + (returnType[0] ? returnType : "none") + " " + name + " ()";
    return ModelOf(table_).AddRoutine(*record, std::move(routine));
}

// Finds the event by name, ignoring case, and stores the body wrapped by WholeEventText under the
// name as the table spells it. An event that isn't in the table is skipped silently.
ClassBuilder& ClassBuilder::SetScript(TypeId id, const char* event, const char* body) {
    DWORD count = 0;
    EventTableEntry* events = QXVM_ClassOp2161(table_, id, &count);
    for (DWORD i = 0; i < count; ++i)
        if (lstrcmpiA(events[i].Name, event) == 0) {
            QXVM_SetEventScript(table_, id, events[i].RoutineNumber, WholeEventText(events[i].Name, body).c_str(), 0);
            break;
        }
    // The loop leaves with break, not return, so the event table is freed whether or not a match
    // was found.
    QXVM_ContextFree(table_, events);
    return *this;
}

ClassBuilder& ClassBuilder::SetAutoInstantiate(TypeId id, bool value) {
    if (ClassRecord* record = ModelOf(table_).Find(id)) record->autoInstantiate = value;
    return *this;
}

ClassBuilder& ClassBuilder::SetDescriptor(TypeId id, const char* name, const char* value) {
    // Qualified to reach the free function, which this member of the same name would otherwise
    // hide.
    if (ClassRecord* record = ModelOf(table_).Find(id)) qxvm::SetDescriptor(record->extras->descriptors, name, value);
    return *this;
}

ClassBuilder& ClassBuilder::SetVariableDescriptor(TypeId id, const char* variable, const char* name,
                                                  const char* value) {
    ClassRecord* record = ModelOf(table_).Find(id);
    if (record == nullptr) return *this;
    // Searches only the variables held by this record; the loop doesn't stop at a match, so
    // duplicates of the name all get the descriptor.
    for (Variable& own : record->variables)
        if (own.name == variable) qxvm::SetDescriptor(own.extras->descriptors, name, value);
    return *this;
}

}  // namespace qxvm
