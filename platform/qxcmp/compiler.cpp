#include "platform/qxcmp/compiler.h"

#include "platform/qxcmp/class_compiler.h"
#include "platform/qxcmp/event_script_check.h"
#include "platform/qxcmp/source_fingerprint.h"
#include "platform/qxcmp/source_parser.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/library_entries.h"
#include "platform/qxvm/source_handover.h"

#include <algorithm>
#include <cstdarg>
#include <iterator>

namespace {

// Each message id's text: each "%s" takes the next text insert.
struct MessageForm {
    UINT id;
    const char* text;
};
constexpr MessageForm kMessageForms[] = {{QXCMP_MSG_ERROR, "%s"},
                                         {QXCMP_MSG_CONTAINS_ITSELF, "%s"},
                                         {QXCMP_MSG_HEADER, "The code assistants found problems in the object:"},
                                         {QXCMP_MSG_NAMED, "%s: %s"},
                                         {QXCMP_MSG_TEXT, "Build: %s"}};

const char* FormOf(UINT id) {
    for (const MessageForm& form : kMessageForms)
        if (form.id == id) return form.text;
    return "";
}

void AddFaults(CompilerRecord* compiler, const std::vector<qxcmp::SourceFault>& faults) {
    for (const qxcmp::SourceFault& fault : faults)
        compiler->Messages.push_back({fault.containsItself ? QXCMP_MSG_CONTAINS_ITSELF : QXCMP_MSG_ERROR, fault.line, fault.text});
}

// Where a group's ancestors are looked for when the table lacks them: its own library, then
// the libraries of the search list in order.
qxcmp::ClassLoader LoaderFor(ClassTableRecord* table, WORD group) {
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    std::vector<std::string> libraries{model.FindGroup(group)->library};
    libraries.insert(libraries.end(), model.libraryList.begin(), model.libraryList.end());
    return [table, libraries](const std::string& name) {
        for (const std::string& library : libraries) {
            WORD loaded = QXVM_NO_GROUP;
            if (!library.empty() && !QXVM_IsNoneClass(QXVM_ClassOp2069(table, name.c_str(), library.c_str(), &loaded, 0))) return true;
        }
        return false;
    };
}

// The bodies of event scripts handed with QXVM_SetEventScript are checked for the balance of
// their blocks (the body starts on the header's line).
std::vector<qxcmp::SourceFault> CheckEventScripts(ClassTableRecord* table, WORD group) {
    std::vector<qxcmp::SourceFault> faults;
    qxvm::ClassModel& model = qxvm::ModelOf(table);
    for (qxvm::ClassRecord* record : model.FindGroup(group)->classes) {
        if (record->name.starts_with('\x07')) continue;
        for (const auto& [number, script] : record->Scripts())
            if (auto fault = qxcmp::CheckBlockBalance(qxvm::EventBodyOf(script), 1)) {
                const qxvm::Routine* routine = model.FindRoutine(*record, number);
                std::string event = routine == nullptr ? std::to_string(number) : routine->name;
                faults.push_back({fault->line, record->name + "." + event + ": " + fault->text});
            }
    }
    return faults;
}

// A compile without a hand-over leaves the text it parsed as it was: `compiled` (when given)
// takes it back once compiled. The group notes the text its classes were compiled from.
std::vector<qxcmp::SourceFault> CompileGroupText(ClassTableRecord* table, WORD group, std::string text, bool handOver,
                                                 std::string* compiled = nullptr) {
    qxvm::Group* compiledGroup = qxvm::ModelOf(table).FindGroup(group);
    std::optional<qxvm::SourceFingerprint> print;
    if (compiledGroup != nullptr) print = qxcmp::FingerprintOf(text, compiledGroup->name);
    qxcmp::SourceFault fault;
    auto source = qxcmp::ParseSource(std::move(text), 1, fault);
    if (!source) return {fault};
    qxcmp::CompileRequest request{table, group, 0, handOver, LoaderFor(table, group)};
    // A hand-over keeps the handed texts in the parsed text's bytes, given room of their size
    // once the parse records are freed: the compile's high point holds no copy of them.
    qxvm::SharedBytes handed;
    if (handOver && !source->units.empty()) {
        request.text = source->store.Holding(source->text.data());
        request.handed = &handed;
    }
    auto faults = qxcmp::CompileSource(request, std::move(*source));
    if (std::string* parsed = source->store.Holding(source->text.data()); compiled != nullptr && !handOver && faults.empty() && parsed != nullptr)
        *compiled = std::move(*parsed);
    source.reset();
    handed.Fit();
    if (faults.empty() && compiledGroup != nullptr)
        compiledGroup->compiledFrom = qxvm::CompiledSource{*print, compiledGroup->nextClassWord};
    return faults;
}

// Whether the group's classes are what compiling the text would make them: they were compiled
// from it, but for the group's name (a Save As renames the window in every control's block), the
// group has made no class since, and each derives from a system class or one of the group's (a
// class of another group may have changed since).
bool CompiledAlready(ClassTableRecord* table, WORD word, std::string_view text) {
    const qxvm::Group* group = qxvm::ModelOf(table).FindGroup(word);
    if (group == nullptr || !group->compiledFrom || group->compiledFrom->nextClassWord != group->nextClassWord) return false;
    for (const qxvm::ClassRecord* record : group->classes) {
        const WORD ancestorGroup = QXVM_GroupWord(record->ancestor);
        if (ancestorGroup != word && ancestorGroup != QXVM_SYSTEM_GROUP) return false;
    }
    return qxcmp::FingerprintOf(text, group->name) == group->compiledFrom->text;
}

bool CompileEntry(ClassTableRecord* table, WORD group, std::string text, std::string& message) {
    auto faults = qxcmp::CompileEntryText(table, group, std::move(text));
    if (faults.empty()) return true;
    message = "line " + std::to_string(faults.front().line) + ": " + faults.front().text;
    return false;
}

// The first word of the text that is not an access or scope word: "event", "function", "subroutine".
std::string_view RoutineWord(std::string_view text) {
    for (;;) {
        const size_t start = text.find_first_not_of(" \t\r\n");
        if (start == std::string_view::npos) return {};
        text.remove_prefix(start);
        const size_t end = text.find_first_of(" \t\r\n(;");
        const std::string_view word = text.substr(0, end);
        static constexpr std::string_view kAccessWords[] = {"public", "private", "protected", "global"};
        bool access = false;
        for (std::string_view candidate : kAccessWords) access = access || qxvm::SameFoldedName(word, candidate);
        if (!access || end == std::string_view::npos) return word;
        text.remove_prefix(end);
    }
}

DWORD SectionKind(const qxcmp::ObjectSource& source, const qxcmp::ObjectSource::Unit& unit) {
    using Kind = qxcmp::ObjectSource::Kind;
    switch (unit.kind) {
    case Kind::Block: return QXVM_SECTION_TYPE;
    case Kind::Global: return QXVM_SECTION_GLOBAL;
    case Kind::Script: return QXVM_SECTION_SCRIPT;
    case Kind::Section: {
        const std::string_view keyword = source.sections[unit.index].keyword;
        if (keyword == "type") return QXVM_SECTION_INSTANCE_VARIABLES;
        return keyword == "prototypes" ? QXVM_SECTION_PROTOTYPES : QXVM_SECTION_VARIABLES;
    }
    case Kind::Routine: {
        const std::string_view word = RoutineWord(source.Text(unit.text));
        if (qxvm::SameFoldedName(word, "event")) return QXVM_SECTION_SCRIPT;
        return qxvm::SameFoldedName(word, "subroutine") ? QXVM_SECTION_SUBROUTINE : QXVM_SECTION_FUNCTION;
    }
    }
    return 0;
}

std::vector<std::pair<DWORD, std::string>> SplitSource(const std::string& text) {
    std::vector<std::pair<DWORD, std::string>> parts;
    qxcmp::SourceFault fault;
    auto source = qxcmp::ParseSource(text, 1, fault);
    if (!source) return parts;
    for (const auto& unit : source->units) parts.emplace_back(SectionKind(*source, unit), source->Text(unit.text));
    return parts;
}

// The compilers alive, for the faults the run-time reports about a class table.
std::vector<CompilerRecord*>& LiveCompilers() {
    static std::vector<CompilerRecord*> compilers;
    return compilers;
}

void ReportRuntimeFault(ClassTableRecord* table, const char* text) {
    for (CompilerRecord* compiler : LiveCompilers())
        if (compiler->ClassTable == table) compiler->Messages.push_back({QXCMP_MSG_ERROR, 0, text});
}

}  // namespace

namespace qxcmp {
std::vector<SourceFault> CompileEntryText(ClassTableRecord* table, WORD group, std::string text) {
    return CompileGroupText(table, group, std::move(text), true);
}
std::vector<SourceFault> CheckEntryText(ClassTableRecord* table, WORD group, std::string text) {
    return CompileGroupText(table, group, std::move(text), false);
}
int CompileClassKeepingText(CompilerRecord* compiler, DWORD group, std::string* text) {
    if (compiler == nullptr || compiler->ClassTable == nullptr) return 0;
    WORD word = WORD(group & 0xFFFF);
    ClassTableRecord* table = compiler->ClassTable;
    if (qxvm::ModelOf(table).FindGroup(word) == nullptr || word == QXVM_SYSTEM_GROUP) {
        compiler->Messages.push_back({QXCMP_MSG_ERROR, 0, "There is no group to compile."});
        return 0;
    }
    auto faults = CheckEventScripts(table, word);
    if (faults.empty()) {
        std::string source = qxvm::GroupSourceText(table, word);
        // A save of what the classes were compiled from compiles nothing: they would come out the same.
        if (text != nullptr && CompiledAlready(table, word, source)) *text = std::move(source);
        else faults = CompileGroupText(table, word, std::move(source), false, text);
    }
    AddFaults(compiler, faults);
    return faults.empty() ? 1 : 0;
}
}  // namespace qxcmp

extern "C" {

CompilerRecord* QXCMP_CreateCompiler(ClassTableRecord* table) {
    QXVM_SetEntryCompiler(CompileEntry, SplitSource, ReportRuntimeFault);
    auto* compiler = new CompilerRecord{table, 0, FALSE, {}};
    LiveCompilers().push_back(compiler);
    return compiler;
}

void QXCMP_DestroyCompiler(CompilerRecord* compiler) {
    std::erase(LiveCompilers(), compiler);
    delete compiler;
}

void QXCMP_ResetErrors(CompilerRecord* compiler) {
    if (compiler != nullptr) compiler->Messages.clear();
}

void QXCMP_AddMessage(CompilerRecord* compiler, UINT id, ...) {
    if (compiler == nullptr) return;
    va_list inserts;
    va_start(inserts, id);
    std::string text;
    for (const char* form = FormOf(id); *form != '\0'; ++form) {
        if (form[0] == '%' && form[1] == 's') {
            const char* insert = va_arg(inserts, const char*);
            text += insert != nullptr ? insert : "";
            ++form;
        } else {
            text += *form;
        }
    }
    va_end(inserts);
    compiler->Messages.push_back({id, 0, text});
}

UINT QXCMP_MessageCount(CompilerRecord* compiler) { return compiler == nullptr ? 0 : UINT(compiler->Messages.size()); }

const CompilerMessage* QXCMP_GetMessage(CompilerRecord* compiler, UINT index) {
    return compiler == nullptr || index >= compiler->Messages.size() ? nullptr : &compiler->Messages[index];
}

const CompilerMessage* QXCMP_FindMessage(CompilerRecord* compiler, UINT id) {
    if (compiler == nullptr) return nullptr;
    auto found = std::ranges::find(compiler->Messages, id, &CompilerMessage::id);
    return found != compiler->Messages.end() ? &*found : nullptr;
}

BOOL QXCMP_IsFault(UINT id) { return id == QXCMP_MSG_ERROR || id == QXCMP_MSG_CONTAINS_ITSELF ? TRUE : FALSE; }

int QXCMP_CompileClass(CompilerRecord* compiler, DWORD group) { return qxcmp::CompileClassKeepingText(compiler, group, nullptr); }

int QXCMP_CompileText(CompilerRecord* compiler, TypeId id, QXCMP_GETCHAR getChar) {
    if (compiler == nullptr || compiler->ClassTable == nullptr || getChar == nullptr) return 0;
    std::string text;
    for (char c; (c = getChar()) != '\0';) text += c;
    // A generated event script is checked only: its caller stores it.
    if (qxcmp::IsGeneratedEventScript(text)) {
        std::optional<qxcmp::SourceFault> found = qxcmp::CheckGeneratedEventScript(text);
        if (!found) found = qxcmp::CheckGeneratedEventCalls(compiler->ClassTable, id, text);
        if (found) AddFaults(compiler, {*found});
        return found ? 0 : 1;
    }
    qxcmp::SourceFault fault;
    auto source = qxcmp::ParseSource(std::move(text), 1, fault);
    if (!source) {
        AddFaults(compiler, {fault});
        return 0;
    }
    qxcmp::CompileRequest request{compiler->ClassTable, QXVM_GroupWord(id), id, false, {}};
    if (qxvm::ModelOf(compiler->ClassTable).Find(id) == nullptr) {
        AddFaults(compiler, {{0, "There is no class to compile into."}});
        return 0;
    }
    request.loader = LoaderFor(compiler->ClassTable, QXVM_GroupWord(id));
    auto faults = qxcmp::CompileSource(request, std::move(*source));
    // The class now holds what no whole text of its group gave.
    if (faults.empty())
        if (qxvm::Group* group = qxvm::ModelOf(compiler->ClassTable).FindGroup(QXVM_GroupWord(id))) group->compiledFrom.reset();
    AddFaults(compiler, faults);
    return faults.empty() ? 1 : 0;
}
}
