// Builds user groups and classes in a class table in a few lines, for tests and for the host
// until the compiler fills the table from object source text:
//
//   qxvm::ClassBuilder w(table, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
//   TypeId cb = w.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
//   w.Set(cb, "Text", "OK").AddEvent(w.Main(), "ue_print", {{"copies", "integer"}});
//
// A variable's type name ending in "[]" declares an array of that type, its value written
// "{a,b}".
//
// The builder holds no state beyond the group it made; the table owns everything built.
#pragma once

#include "platform/qxvm/class_table.h"

#include <initializer_list>

namespace qxvm {

struct BuilderArgument {
    const char* name;
    const char* type;
    DWORD passKind = 0;
};

class ClassBuilder {
public:
    // Makes (or finds) the group and its main class, derived from the type code's system class.
    ClassBuilder(ClassTableRecord* table, const char* library, const char* name, WORD typeCode);
    // The same for a main class derived from a user class.
    static ClassBuilder Inheriting(ClassTableRecord* table, const char* library, const char* name, TypeId ancestor);

    TypeId Main() const { return main_; }
    WORD Group() const;

    // A control nested in the parent (the main class when none), from a system class or a user class.
    TypeId AddControl(const char* name, WORD typeCode, TypeId parent = 0);
    TypeId AddInheritedControl(const char* name, TypeId ancestor, TypeId parent);
    ClassBuilder& Set(TypeId id, const char* property, const char* value);
    ClassBuilder& AddInstanceVariable(TypeId id, const char* name, const char* type, const char* value = "",
                                      DWORD access = 0);
    ClassBuilder& AddSharedVariable(const char* name, const char* type, const char* value = "");
    ClassBuilder& AddGlobalVariable(const char* name, const char* type, const char* value = "");
    WORD AddEvent(TypeId id, const char* name, std::initializer_list<BuilderArgument> arguments = {},
                  const char* returnType = "", const char* eventId = nullptr);
    WORD AddFunction(TypeId id, const char* name, const char* returnType,
                     std::initializer_list<BuilderArgument> arguments = {}, DWORD access = 0);
    // The classes an event throws (by name), and an event declared external.
    ClassBuilder& SetThrows(TypeId id, WORD routine, std::initializer_list<const char*> classNames);
    ClassBuilder& SetExternal(TypeId id, WORD routine);
    // The event's script, built around the body as the script view builds it.
    ClassBuilder& SetScript(TypeId id, const char* event, const char* body);
    ClassBuilder& SetAutoInstantiate(TypeId id, bool value);
    // Descriptors of a class, or of one of its own variables.
    ClassBuilder& SetDescriptor(TypeId id, const char* name, const char* value);
    ClassBuilder& SetVariableDescriptor(TypeId id, const char* variable, const char* name, const char* value);

private:
    ClassBuilder(ClassTableRecord* table, TypeId main) : table_(table), main_(main) {}
    struct Variable MakeVariable(const char* name, const char* type, const char* value, BYTE varFlags);
    ClassTableRecord* table_;
    TypeId main_;
};

}  // namespace qxvm
