/*
 * Reads a class's functions out of the class table into self-contained values and formats one as a
 * prototype line. PublicFunctionsOf fetches the list of routine numbers, asks for the details of
 * each, and copies the public, visible, named ones into strings. The table's buffers are freed
 * before it returns, so the results do not depend on them.
 */
#include "platform/qxvm/public_functions.h"

#include "platform/qxvm/routines.h"

namespace qxvm {

namespace {

constexpr DWORD kPublic = 0;

}  // namespace

std::string PublicFunction::Prototype() const {
    // The separating blank comes with the return type, so a function without one starts at its
    // name.
    std::string text = returnType.empty() ? std::string() : std::string(returnType) += " ";
    text += name;
    text += "(";
    for (size_t at = 0; at < arguments.size(); ++at) {
        if (at > 0) text += ", ";
        if (arguments[at].passKind == QXVM_PASS_BY_REFERENCE) text += "ref ";
        if (arguments[at].passKind == QXVM_PASS_READ_ONLY) text += "readonly ";
        text += arguments[at].type;
        text += " ";
        text += arguments[at].name;
    }
    text += ")";
    return text;
}

std::vector<PublicFunction> PublicFunctionsOf(ClassTableRecord* table, TypeId id) {
    std::vector<PublicFunction> functions;
    DWORD count = 0;
    WORD* numbers = QXVM_GetFunctionList(table, id, 1, 0, &count);
    for (DWORD at = 0; at < count; ++at) {
        DWORD argumentCount = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
        WORD eventCode = 0;
        const char* name = nullptr;
        const char* returnType = nullptr;
        ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, id, numbers[at], &argumentCount, &name, &returnType,
                                                        &access, &hidden, &excluded, &eventCode, &inherited, &external);
        if (access == kPublic && hidden == 0 && name != nullptr) {
            // Missing type and argument names become empty strings, since a std::string cannot be
            // built from null.
            PublicFunction function{name, returnType != nullptr ? returnType : "", {}};
            for (DWORD argument = 0; argument < argumentCount; ++argument)
                function.arguments.push_back({arguments[argument].Name != nullptr ? arguments[argument].Name : "",
                                              arguments[argument].TypeName != nullptr ? arguments[argument].TypeName : "",
                                              arguments[argument].PassKind});
            functions.push_back(std::move(function));
        }
        // Runs for skipped functions too, and only after the strings have been copied out of the
        // records.
        if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    }
    if (numbers != nullptr) QXVM_ContextFree(table, numbers);
    return functions;
}

}  // namespace qxvm
