/*
 * Two separate paths read a class's public side. Functions come from the table: their numbers are
 * listed, each routine's record is fetched and filtered, and what passes is copied into strings
 * before the table's memory is given back. Variables come from declaration text, parsed one line
 * at a time, with only the current access label carried from line to line. Keywords are matched in
 * lower case, while names and types keep their spelling.
 */
#include "platform/qxvm/class_interface.h"

#include <cctype>
#include <sstream>

#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/routines.h"

namespace qxvm {

namespace {

constexpr DWORD kPublic = 0;

// The BYTE cast keeps a negative char from reaching tolower, where it would be undefined
// behaviour.
std::string Lower(std::string text) {
    for (char& c : text) c = char(std::tolower(BYTE(c)));
    return text;
}

// The words that may open a declaration before its type: the access, the write and read
// restrictions (which leave a public variable public to read) and "constant".
enum class Opening { Public, Hidden, Modifier, None };
// Matches exactly, so the word must already be in lower case. None tells the caller that the type
// has been reached.
Opening OpeningOf(const std::string& word) {
    static const char* const kModifiers[] = {"privatewrite", "protectedwrite", "privateread", "protectedread", "constant"};
    if (word == "public") return Opening::Public;
    if (word == "private" || word == "protected") return Opening::Hidden;
    for (const char* modifier : kModifiers)
        if (word == modifier) return Opening::Modifier;
    return Opening::None;
}

}  // namespace

// For example, return type "long", name "of_sum" and a by-reference integer "ai_a" give "long
// of_sum(ref integer ai_a)". An argument of any other pass kind gets no prefix.
std::string PublicFunction::Prototype() const {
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
            PublicFunction function{name, returnType != nullptr ? returnType : "", {}};
            for (DWORD argument = 0; argument < argumentCount; ++argument)
                function.arguments.push_back({arguments[argument].Name != nullptr ? arguments[argument].Name : "",
                                              arguments[argument].TypeName != nullptr ? arguments[argument].TypeName : "",
                                              arguments[argument].PassKind});
            functions.push_back(std::move(function));
        }
        // Freed for skipped routines too, and only after the strings it points to have been
        // copied.
        if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    }
    if (numbers != nullptr) QXVM_ContextFree(table, numbers);
    return functions;
}

std::vector<DeclaredVariable> DeclaredVariablesIn(const std::string& declarations) {
    std::vector<DeclaredVariable> variables;
    std::istringstream lines(declarations);
    bool sectionPublic = true;
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::vector<std::string> read;
        // Reading stops at a word that starts with "//", so a line holding only a comment leaves
        // no words.
        for (std::string word; words >> word && word.rfind("//", 0) != 0;) read.push_back(word);
        if (read.empty()) continue;
        const std::string first = Lower(read[0]);
        // Without these two checks "end variables" or "shared variables" would be taken for a
        // variable named "variables".
        if (first == "type" || first == "end") continue;
        if ((first == "shared" || first == "global") && read.size() == 2 && Lower(read[1]) == "variables") continue;
        if (first == "public:" || first == "private:" || first == "protected:") {
            sectionPublic = first == "public:";
            continue;
        }
        bool isPublic = sectionPublic;
        size_t at = 0;
        // An access word overrides the section for this line only, and a modifier changes nothing.
        // Under "private:", "public privatewrite integer ii_n" is public, and the loop stops at 2,
        // the type.
        for (Opening opening; at < read.size() && (opening = OpeningOf(Lower(read[at]))) != Opening::None; ++at)
            if (opening != Opening::Modifier) isPublic = opening == Opening::Public;
        if (at + 1 >= read.size()) continue;  // the type, then the name
        const std::string& word = read[at + 1];
        // "ii_list[3]" gives 7, so the name is "ii_list" and an array. An uncut word gives npos,
        // and substr then keeps it whole.
        const size_t end = word.find_first_of("=,[{;");
        // The word starts with a delimiter, as in "{2}", so there is no name to keep.
        if (end == 0) continue;
        variables.push_back({word.substr(0, end), read[at], end != std::string::npos && word[end] == '[', isPublic});
    }
    return variables;
}

std::vector<std::string> PublicInstanceVariablesIn(const std::string& declarations) {
    std::vector<std::string> names;
    for (DeclaredVariable& variable : DeclaredVariablesIn(declarations))
        if (variable.isPublic) names.push_back(std::move(variable.name));
    return names;
}

std::vector<std::string> PublicInstanceVariablesOf(ClassTableRecord* table, TypeId id) {
    const char* text = QXVM_ClassOp2268(table, id);
    // A null text must not reach the std::string parameter, so it yields an empty list here.
    return text != nullptr ? PublicInstanceVariablesIn(text) : std::vector<std::string>{};
}

}  // namespace qxvm
