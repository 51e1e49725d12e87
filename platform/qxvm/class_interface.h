// What a class offers its users, read from the class table as plain values: the public functions
// it declares itself and its public instance variables. For the environment's services that look
// at a class's interface (the project build service, the code assistants).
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

// One variable a declaration section's text declares: the word after its type (cut before any
// "=", ",", "[", "{" or ";"), its type, whether it is an array ("[" follows the name) and whether
// it is public: a declaration is public unless its line or the access label before it
// ("private:", "protected:") says otherwise.
struct DeclaredVariable {
    std::string name;
    std::string type;
    bool array = false;
    bool isPublic = true;
};
std::vector<DeclaredVariable> DeclaredVariablesIn(const std::string& declarations);

// The names its instance variable declarations (QXVM_ClassOp2268's text) make public, in their
// order.
std::vector<std::string> PublicInstanceVariablesOf(ClassTableRecord* table, TypeId id);
std::vector<std::string> PublicInstanceVariablesIn(const std::string& declarations);

}  // namespace qxvm
