/*
 * Produces and stores the source text of declaration sections. The Hand path keeps a compiled text
 * under its section kind; the query path returns that text if there is one and otherwise builds
 * the section from the model's variables or routines. Global, instance and prototype texts are
 * kept with the class, shared ones with the group. Each class or group has a single answer string
 * for its queries, so a further query there overwrites the text returned before.
 */
#include "platform/qxvm/declaration_sections.h"

#include "platform/qxvm/class_model.h"

using qxvm::ClassRecord;
using qxvm::SectionTexts;
using qxvm::Variable;

namespace {

using namespace qxvm::sections;

// The first and last line of a written section.
struct SectionForm {
    const char* header;
    const char* trailer;
};
// Indexed by SectionKind, so the rows must stay in the order of that enum.
constexpr SectionForm kForms[] = {
    {"global variables", "end variables"},
    {"shared variables", "end variables"},
    {"type variables", "end variables"},
    {"type prototypes", "end prototypes"},
};

// Access words by access value (1 private, 2 protected) for the access, write and read fields.
constexpr const char* kAccessWords[3][3] = {
    {"", "private", "protected"},
    {"", "privatewrite", "protectedwrite"},
    {"", "privateread", "protectedread"},
};

// The blank after the word lets the parts of a declaration be joined directly. Access values other
// than 1 and 2 give nothing.
std::string Word(int field, DWORD access) { return access == 1 || access == 2 ? std::string(kAccessWords[field][access]) + " " : ""; }

// A string or character value as a literal: in double quotes, a quote or tilde after a tilde.
// An array's value is its literal already (array_texts.h).
std::string Literal(const Variable& variable) {
    bool textual = variable.typeWord == QXVM_TYPE_STRING || variable.typeWord == QXVM_TYPE_CHARACTER;
    // A value that already starts with a double quote is taken as a finished literal; quoting it
    // again would make its quotes part of the text.
    if (!textual || (variable.flags & qxvm::kFlagArray) || variable.Value().starts_with('"')) return variable.Value();
    std::string quoted = "\"";
    // The value a"b~c becomes "a~"b~~c" in the section.
    for (char c : variable.Value()) quoted += c == '"' || c == '~' ? std::string{'~', c} : std::string{c};
    return quoted + "\"";
}

// Builds access words, "constant", type, name, bounds and initial value in that order, such as
// "private constant long il_max = 5". An empty value leaves out the " = " part.
std::string Declaration(const Variable& variable) {
    std::string line = Word(0, variable.access) + Word(1, variable.writeAccess) + Word(2, variable.readAccess);
    if (variable.varFlags & qxvm::kVarConstant) line += "constant ";
    line += variable.typeName + " " + variable.name;
    // An array without stored bounds still needs its brackets, or it would read as a single
    // variable.
    if (variable.flags & qxvm::kFlagArray) line += variable.Bounds().empty() ? "[]" : variable.Bounds();
    if (!variable.Value().empty()) line += " = " + Literal(variable);
    return line;
}

std::vector<std::string> Declarations(const std::vector<Variable>& variables) {
    std::vector<std::string> lines;
    for (const Variable& variable : variables) lines.push_back(Declaration(variable));
    return lines;
}

// The handed-over text, else the section written from its lines; null for an empty section.
const char* Answer(SectionTexts& sections, SectionKind kind, const std::vector<std::string>& lines) {
    auto handed = sections.handed.find(kind);
    // A handed-over text counts even when it is empty, so the answer is then "" and not null.
    if (handed == sections.handed.end() && lines.empty()) return nullptr;
    if (handed != sections.handed.end()) {
        // The copy keeps the returned pointer valid when a new text is handed over before the next
        // query.
        sections.answer = handed->second;
    } else {
        sections.answer = std::string(kForms[kind].header) + "\r\n";
        for (const std::string& line : lines) sections.answer += line + "\r\n";
        sections.answer += std::string(kForms[kind].trailer) + "\r\n";
    }
    return sections.answer.c_str();
}

// Null removes the stored text, and the section is again written from the model; an empty text is
// stored like any other. FALSE means that there is no class or group to hold it.
BOOL Hand(SectionTexts* sections, SectionKind kind, const char* text) {
    if (sections == nullptr) return FALSE;
    if (text == nullptr) sections->handed.erase(kind);
    else sections->handed[kind] = text;
    return TRUE;
}

ClassRecord* FindClass(ClassTableRecord* table, TypeId id) {
    return table == nullptr ? nullptr : qxvm::ModelOf(table).Find(id);
}

SectionTexts* ClassSections(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : &record->extras->sections;
}

// The system group has no sections here, so queries for it give null and texts for it are refused.
SectionTexts* GroupSections(ClassTableRecord* table, WORD group) {
    qxvm::Group* found = table == nullptr ? nullptr : qxvm::ModelOf(table).FindGroup(group);
    return found == nullptr || group == QXVM_SYSTEM_GROUP ? nullptr : &found->sections;
}

// The class's own instance variables, without those that hold its nested controls and objects.
std::vector<Variable> InstanceVariables(qxvm::ClassModel& model, ClassRecord& record) {
    std::vector<Variable> own;
    for (const Variable& variable : record.variables) {
        // A variable stores only the class word of its type, so the id is completed with the group
        // of the class itself.
        ClassRecord* held = model.Find(QXVM_MakeTypeId(QXVM_GroupWord(record.id), variable.typeWord));
        // A variable is a holder when its type is a user class whose outer class is this one. A
        // variable of another user class in the same group is a plain instance variable and stays.
        bool holder = QXVM_IsUserWord(variable.typeWord) && held != nullptr && QXVM_SameTypeId(held->outer, record.id);
        if ((variable.varFlags & qxvm::kVarInstance) && !holder) own.push_back(variable);
    }
    return own;
}

// The stored declaration texts are used as they stand; external routines without one are left out.
std::vector<std::string> ExternalFunctions(const ClassRecord& record) {
    std::vector<std::string> lines;
    for (const qxvm::Routine& routine : record.routines)
        if (!routine.isEvent && routine.external && !routine.declared.Read().declText.empty()) lines.push_back(routine.declared.Read().declText);
    return lines;
}

}  // namespace

// The id selects where a handed-over text is kept, but the written form lists the globals of the
// whole table, whichever class is asked.
const char* QXVM_ClassOp2174(ClassTableRecord* table, TypeId id) {
    SectionTexts* sections = ClassSections(table, id);
    return sections == nullptr ? nullptr : Answer(*sections, kGlobal, Declarations(qxvm::ModelOf(table).globals));
}

const char* QXVM_ClassOp2175(ClassTableRecord* table, WORD group, void*) {
    SectionTexts* sections = GroupSections(table, group);
    if (sections == nullptr) return nullptr;
    // FindGroup can be dereferenced because GroupSections has just found the same group.
    return Answer(*sections, kShared, Declarations(qxvm::ModelOf(table).FindGroup(group)->shared));
}

const char* QXVM_ClassOp2268(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    if (record == nullptr) return nullptr;
    return Answer(record->extras->sections, kInstance, Declarations(InstanceVariables(qxvm::ModelOf(table), *record)));
}

const char* QXVM_ClassOp2266(ClassTableRecord* table, TypeId id) {
    ClassRecord* record = FindClass(table, id);
    return record == nullptr ? nullptr : Answer(record->extras->sections, kPrototypes, ExternalFunctions(*record));
}

BOOL QXVM_ClassOp2172(ClassTableRecord* table, TypeId id, const char* text) {
    return Hand(ClassSections(table, id), kGlobal, text);
}

// The class must exist, but the text is stored with its group. QXVM_ClassOp2175 therefore returns
// it for that group, whichever of its classes it was handed over through.
BOOL QXVM_ClassOp2173(ClassTableRecord* table, TypeId id, const char* text) {
    return Hand(FindClass(table, id) == nullptr ? nullptr : GroupSections(table, QXVM_GroupWord(id)), kShared, text);
}

BOOL QXVM_ClassOp2267(ClassTableRecord* table, TypeId id, const char* text) {
    return Hand(ClassSections(table, id), kInstance, text);
}

BOOL QXVM_ClassOp2265(ClassTableRecord* table, TypeId id, const char* text) {
    return Hand(ClassSections(table, id), kPrototypes, text);
}
