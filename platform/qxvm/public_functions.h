// The public functions a class declares itself, read from the class table as plain values: for
// the environment's services that look at a class's interface (the project build service, the
// code assistants).
#pragma once

#include <string>
#include <vector>

#include "platform/qxvm/argument_record.h"
#include "platform/qxvm/class_table.h"

namespace qxvm {

struct FunctionArgument {
    std::string name;
    std::string type;
    DWORD passKind;  // QXVM_PassKind
};

struct PublicFunction {
    std::string name;
    std::string returnType;  // "" when it returns nothing
    std::vector<FunctionArgument> arguments;

    // "RETURNTYPE NAME(TYPE ARG, ref TYPE ARG)", "NAME(…)" without a return type.
    std::string Prototype() const;
};

// In declaration order; none for a class the table does not know.
std::vector<PublicFunction> PublicFunctionsOf(ClassTableRecord* table, TypeId id);

}  // namespace qxvm
