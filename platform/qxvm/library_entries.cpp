#include "platform/qxvm/library_entries.h"

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/type_codes.h"
#include "platform/qxvm/class_queries.h"
#include "platform/qxvm/declaration_sections.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/library_operations.h"
#include "platform/qxvm/result_block.h"
#include "platform/qxvm/routines.h"
#include "platform/qxvm/source_handover.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iterator>
#include <optional>
#include <set>
#include <span>

using qxvm::ClassModel;
using qxvm::ClassRecord;
using qxvm::Group;

namespace {

QXVM_ENTRYCOMPILER g_compiler = nullptr;
QXVM_SOURCESPLITTER g_splitter = nullptr;
QXVM_COMPILERREPORT g_report = nullptr;

// The first line of a compiled entry; the compiled form of this run-time is the source itself.
constexpr const char kCompiledMarker[] = "compiled entry 1\r\n";

struct KindExtensions {
    WORD typeCode;
    qxvm::EntryExtensions extensions;
};
constexpr KindExtensions kKinds[] = {
    {QXVM_CLASS_WINDOW, {".srw", ".win"}}, {QXVM_CLASS_MENU, {".srm", ".men"}}, {QXVM_CLASS_STRUCTURE, {".srs", ".str"}},
    {QXVM_CLASS_FUNCTION_OBJECT, {".srf", ".fun"}}, {QXVM_CLASS_APPLICATION, {".sra", ".apl"}}, {QXVM_CLASS_USEROBJECT, {".sru", ".udo"}},
};
// Kinds whose entries a library holds but whose sources are not compiled here: each keeps its own
// extensions (a rowsheet is no user object).
constexpr KindExtensions kListedKinds[] = {
    {QXVM_CLASS_ROWSHEET, {".srr", ".rso"}}, {QXVM_CLASS_PROXY, {".srx", ".xxy"}},
};
constexpr qxvm::EntryExtensions kUserObjectExtensions = {".sru", ".udo"};

// The source extensions an entry of any kind may have, in the order they are tried.
constexpr const char* kSourceExtensions[] = {".srw", ".sru", ".srm", ".srs", ".srf", ".sra"};

bool IsDeleted(const ClassRecord& record) { return record.name.starts_with('\x07'); }

// "event [CLASS::]NAME;BODY" … "end event" for every event script of the class but create and
// destroy, which the create and destroy scripts carry.
void AppendEventScripts(ClassModel& model, ClassRecord& record, bool nested, std::string& text) {
    for (const auto& [number, script] : record.Scripts()) {
        if (number < 2) continue;
        const qxvm::Routine* routine = model.FindRoutine(record, number);
        if (routine == nullptr) continue;
        text += qxvm::EventTextForEntry(script, routine->name, nested ? std::string_view(record.name) : std::string_view());
    }
}

// Each stored function text ends its last line, so that the next one starts a line of its own.
void AppendFunctions(ClassRecord& record, std::string& text) {
    for (const qxvm::Routine& routine : record.routines) {
        const std::string& stored = routine.declared.Read().declText;
        if (routine.isEvent || stored.empty()) continue;
        text += stored;
        if (!stored.ends_with("\n")) text += "\r\n";
    }
}

// The header of each section kind's text, in the order of its keys.
constexpr std::string_view kSectionHeaders[] = {"global variables", "shared variables", "type variables", "type prototypes"};

bool WrittenSection(const qxvm::SectionTexts& sections, int kind) {
    auto found = sections.handed.find(kind);
    return found != sections.handed.end() && !found->second.empty();
}

// The line's words, blanks around and between them made one blank, in lower case.
std::string FoldedLine(std::string_view line) {
    std::string folded;
    for (char c : line) {
        const bool blank = c == ' ' || c == '\t' || c == '\r';
        if (blank && (folded.empty() || folded.back() == ' ')) continue;
        folded.push_back(blank ? ' ' : char(std::tolower(static_cast<unsigned char>(c))));
    }
    if (!folded.empty() && folded.back() == ' ') folded.pop_back();
    return folded;
}

// The text without the sections of the kinds given (from the header line to its "end" line):
// a section the text before the main type holds (where a text typed by hand has its global
// variables) is written once, after the parts, as it was last handed.
std::string WithoutSections(std::string_view text, const bool (&dropped)[std::size(kSectionHeaders)]) {
    std::string kept;
    bool inside = false;
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        const std::string folded = FoldedLine(line.substr(0, line.find('\n')));
        if (!inside)
            for (size_t kind = 0; kind < std::size(kSectionHeaders); ++kind) inside = inside || (dropped[kind] && folded == kSectionHeaders[kind]);
        if (!inside) kept += line;
        else if (folded == "end" || folded.starts_with("end ")) inside = false;
    }
    return kept;
}

void AppendSections(const qxvm::SectionTexts& sections, std::string& text) {
    for (int kind : {qxvm::sections::kGlobal, qxvm::sections::kShared, qxvm::sections::kInstance,
                     qxvm::sections::kPrototypes}) {
        auto found = sections.handed.find(kind);
        if (found == sections.handed.end() || found->second.empty()) continue;
        text += found->second;
        if (!found->second.ends_with("\n")) text += "\r\n";
    }
}

Group* FindGroup(ClassTableRecord* table, WORD group) {
    return table == nullptr || group == QXVM_SYSTEM_GROUP ? nullptr : qxvm::ModelOf(table).FindGroup(group);
}

// The group held of that name and library; with a kind's type code, only a group of that kind
// (a window and a user object of one name are two entries, each with its own group).
Group* HeldGroup(ClassTableRecord* table, const std::string& name, const char* library, WORD typeCode = 0) {
    for (Group* group : qxvm::ModelOf(table).Groups())
        if (lstrcmpiA(group->name.c_str(), name.c_str()) == 0 && lstrcmpiA(group->library.c_str(), library) == 0 &&
            qxvm::SameEntryKind(group->typeCode, typeCode))
            return group;
    return nullptr;
}

bool DerivesFromAny(ClassModel& model, ClassRecord& record, const std::set<WORD>& groups) {
    for (ClassRecord* walk = model.Ancestor(record); walk != nullptr; walk = model.Ancestor(*walk))
        if (groups.contains(QXVM_GroupWord(walk->id))) return true;
    return false;
}

// The groups an entry stored (or about to be stored) from the kept group makes stale: the others
// held for its name and library, and those whose classes derive from one of them. A replaced
// entry is read again at its next open, and so are the objects built on it.
std::set<WORD> StaleGroups(ClassModel& model, const std::string& name, const std::string& library, WORD kept) {
    std::set<WORD> stale;
    for (Group* group : model.Groups())
        if (group->word != kept && lstrcmpiA(group->name.c_str(), name.c_str()) == 0 &&
            lstrcmpiA(group->library.c_str(), library.c_str()) == 0)
            stale.insert(group->word);
    for (size_t before = 0; !stale.empty() && before != stale.size();) {
        before = stale.size();
        for (Group* group : model.Groups())
            if (group->word != kept && !stale.contains(group->word) &&
                std::ranges::any_of(group->classes, [&](ClassRecord* record) { return DerivesFromAny(model, *record, stale); }))
                stale.insert(group->word);
    }
    return stale;
}

// Drops the stale groups; none when a painter holds one of them (it keeps what it shows) or the
// kept group is built on one, which answers false.
bool DropStaleGroups(ClassTableRecord* table, const std::string& name, const std::string& library, WORD kept) {
    ClassModel& model = qxvm::ModelOf(table);
    const std::set<WORD> stale = StaleGroups(model, name, library, kept);
    if (std::ranges::any_of(stale, [&](WORD word) { return !model.FindGroup(word)->locks.empty(); })) return false;
    if (Group* own = model.FindGroup(kept);
        own != nullptr && std::ranges::any_of(own->classes, [&](ClassRecord* record) { return DerivesFromAny(model, *record, stale); }))
        return false;
    for (WORD word : stale) model.DropGroup(word);
    return true;
}

TypeId Answer(WORD* groupOut, WORD group, TypeId id) {
    if (groupOut != nullptr) *groupOut = group;
    return id;
}

// The entry of that name in the library, of the kind's source extension (any when 0).
std::optional<qxvm::LibraryEntry> FindSourceEntry(qxvm::LibraryFile& file, const std::string& name, WORD typeCode,
                                                  std::string& error) {
    if (typeCode != 0) return file.Find(name + qxvm::ExtensionsOf(typeCode).source, error);
    for (const char* extension : kSourceExtensions)
        if (auto entry = file.Find(name + extension, error)) return entry;
    return std::nullopt;
}

}  // namespace

namespace qxvm {

WORD SourceTypeCode(const std::string& entryName) {
    for (const KindExtensions& kind : kKinds)
        if (entryName.size() > 4 && lstrcmpiA(entryName.c_str() + entryName.size() - 4, kind.extensions.source) == 0)
            return kind.typeCode;
    return 0;
}

bool SameEntryKind(WORD a, WORD b) {
    return a == 0 || b == 0 || lstrcmpiA(ExtensionsOf(a).source, ExtensionsOf(b).source) == 0;
}

EntryExtensions ExtensionsOf(WORD typeCode) {
    using Kinds = std::span<const KindExtensions>;
    for (Kinds kinds : {Kinds(kKinds), Kinds(kListedKinds)})
        for (const KindExtensions& kind : kinds)
            if (kind.typeCode == typeCode) return kind.extensions;
    return kUserObjectExtensions;
}

std::string EntryTypeFault(ClassTableRecord* table, WORD group, const std::string& entryName) {
    const std::string name = entryName.substr(0, entryName.rfind('.'));
    ClassRecord* main = ModelOf(table).FindInGroup(group, name.c_str());
    if (main == nullptr) return "the text declares no type " + name + ".";
    const WORD wanted = SourceTypeCode(entryName);
    // A user object derives from any class but those of the other kinds.
    const bool otherKind = std::any_of(std::begin(kKinds), std::end(kKinds), [&](const KindExtensions& kind) {
        return kind.typeCode != QXVM_CLASS_USEROBJECT && kind.typeCode == main->typeCode;
    });
    const bool fits = wanted == QXVM_CLASS_USEROBJECT ? !otherKind : main->typeCode == wanted;
    if (fits) return {};
    return "the type " + name + " is not of the kind of a " + entryName.substr(entryName.rfind('.')) + " entry.";
}

bool StoreObjectSource(const char* library, const std::string& name, WORD typeCode, std::string text,
                       const char* comment) {
    QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library, QXVM_LIB_WRITE, 0);
    if (opened == nullptr) return false;
    bool stored = StoreObjectSource(opened, name, typeCode, std::move(text), comment);
    QXVM_LibClose(opened);
    return stored;
}

bool StoreObjectSource(QXVM_LIBRARY opened, const std::string& name, WORD typeCode, std::string text,
                       const char* comment, const std::vector<LibraryEntry>& moreEntries) {
    if (opened == nullptr) return false;
    EntryExtensions extensions = ExtensionsOf(typeCode);
    std::vector<LibraryEntry> entries(2);
    LibraryEntry& source = entries[0];
    LibraryEntry& compiled = entries[1];
    source.name = name + extensions.source;
    compiled.name = name + extensions.compiled;
    compiled.data.reserve(sizeof kCompiledMarker - 1 + text.size());
    compiled.data.append(kCompiledMarker).append(text);
    source.data = std::move(text);
    LibEntryCommentRecord previous{};
    bool keepComment = comment == nullptr || comment[0] == '\0';
    if (keepComment && QXVM_LibEntryComment(opened, source.name.c_str(), &previous) == 0) source.comment = previous.Comment;
    if (!keepComment) source.comment = comment;
    compiled.comment = source.comment;
    entries.insert(entries.end(), moreEntries.begin(), moreEntries.end());
    return WriteLibraryEntries(opened, entries);
}

bool StoreGroupSource(ClassTableRecord* table, WORD group, QXVM_LIBRARY library, const char* comment,
                      const std::vector<LibraryEntry>& moreEntries) {
    return StoreGroupText(table, group, GroupSourceText(table, group), library, comment, moreEntries);
}

bool StoreGroupText(ClassTableRecord* table, WORD group, std::string text, QXVM_LIBRARY library, const char* comment,
                    const std::vector<LibraryEntry>& moreEntries) {
    Group* found = FindGroup(table, group);
    if (found == nullptr || !StoreObjectSource(library, found->name, found->typeCode, std::move(text), comment, moreEntries))
        return false;
    DropStaleGroups(table, found->name, found->library, group);
    return true;
}

std::string GroupSourceText(ClassTableRecord* table, WORD group) {
    const std::vector<std::string_view> handed = HandedTexts(table, group);
    size_t size = 0;
    for (std::string_view part : handed) size += part.size() + 2;
    std::string text;
    text.reserve(size);
    ClassModel& model = ModelOf(table);
    Group* found = model.FindGroup(group);
    // The sections written after the parts: the group's, and those of its main class.
    bool written[std::size(kSectionHeaders)] = {};
    ClassRecord* main = found != nullptr ? model.FindInGroup(group, found->name.c_str()) : nullptr;
    for (size_t kind = 0; kind < std::size(kSectionHeaders) && found != nullptr; ++kind)
        written[kind] = WrittenSection(found->sections, int(kind)) || (main != nullptr && WrittenSection(main->extras.Read().sections, int(kind)));
    // Every part joined ends its last line, so that the next starts a line of its own.
    const std::string forward = found != nullptr && found->forwardSource && !handed.empty() ? WithoutSections(handed[0], written) : "";
    for (size_t i = 0; i < handed.size(); ++i) {
        const std::string_view part = i == 0 && found != nullptr && found->forwardSource ? std::string_view(forward) : handed[i];
        text += part;
        if (!part.empty() && !part.ends_with('\n')) text += "\r\n";
    }
    if (found == nullptr) return text;
    AppendSections(found->sections, text);
    for (ClassRecord* record : found->classes) {
        if (IsDeleted(*record)) continue;
        bool nested = lstrcmpiA(record->name.c_str(), found->name.c_str()) != 0;
        if (!nested) AppendSections(record->extras.Read().sections, text);
        AppendEventScripts(model, *record, nested, text);
        AppendFunctions(*record, text);
    }
    return text;
}

void ReportToCompiler(ClassTableRecord* table, const char* text) {
    if (g_report != nullptr) g_report(table, text);
}

}  // namespace qxvm

extern "C" {

void QXVM_SetEntryCompiler(QXVM_ENTRYCOMPILER compiler, QXVM_SOURCESPLITTER splitter, QXVM_COMPILERREPORT report) {
    g_compiler = compiler;
    g_splitter = splitter;
    g_report = report;
}

SourceSectionRecord* QXVM_ClassOp2254(ClassTableRecord*, const char* text, DWORD size, DWORD* count, WORD) {
    if (count != nullptr) *count = 0;
    if (text == nullptr || size == 0 || g_splitter == nullptr) return nullptr;
    auto parts = g_splitter(std::string(text, strnlen(text, size - 1)));
    // Each part begins with its first word: the empty lines and blanks before it go with the
    // part before it.
    for (size_t i = 1; i < parts.size(); ++i) {
        std::string& part = parts[i].second;
        const size_t word = std::min(part.find_first_not_of(" \t\r\n"), part.size());
        parts[i - 1].second.append(part, 0, word);
        part.erase(0, word);
    }
    std::vector<std::string> texts;
    for (const auto& part : parts) texts.push_back(part.second);
    qxvm::ResultBlock<SourceSectionRecord> result(parts.size(), texts);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < parts.size(); ++i)
        result.Records()[i] = {parts[i].first, result.Text(parts[i].second), DWORD(parts[i].second.size())};
    return result.Release(count);
}

BOOL QXVM_ClassOp2016(ClassTableRecord* table, WORD group, const char* library, const char* comment) {
    if (FindGroup(table, group) == nullptr || library == nullptr) return FALSE;
    QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library, QXVM_LIB_WRITE, 0);
    if (opened == nullptr) return FALSE;
    const bool stored = qxvm::StoreGroupSource(table, group, opened, comment);
    QXVM_LibClose(opened);
    return stored;
}

void QXVM_ClassOp2197(ClassTableRecord* table, const char* library, const char* name, WORD typeCode) {
    if (table == nullptr || library == nullptr || name == nullptr) return;
    WORD word = QXVM_NO_GROUP;
    for (Group* group : qxvm::ModelOf(table).Groups())
        if (group->typeCode == typeCode && lstrcmpiA(group->name.c_str(), name) == 0 &&
            lstrcmpiA(group->library.c_str(), library) == 0)
            word = group->word;
    if (word == QXVM_NO_GROUP) return;
    if (QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library, QXVM_LIB_READ, 0)) {
        const bool stored = QXVM_LibFindEntry(opened, (std::string(name) + qxvm::ExtensionsOf(typeCode).source).c_str()) == 0;
        QXVM_LibClose(opened);
        if (stored) return;
    }
    QXVM_GroupOp2020(table, word);
}

namespace {
// A class held since before one of its ancestors changed takes up the controls they have now,
// each descendant along its chain in turn, from the root. (A menu keeps its items in the order
// its painter gave them.)
void RefreshDescendants(ClassModel& model, ClassRecord& main) {
    if (model.DerivesFrom(main, QXVM_CLASS_MENU)) return;
    for (ClassRecord* descendant : model.UserChain(main))
        if (QXVM_IsUserWord(QXVM_ClassWord(descendant->ancestor)))
            model.RefreshInheritedControls(*model.FindGroup(QXVM_GroupWord(descendant->id)), *descendant);
}
}  // namespace

TypeId QXVM_ClassOp2069(ClassTableRecord* table, const char* name, const char* library, WORD* groupOut, WORD typeCode) {
    Answer(groupOut, QXVM_NO_GROUP, 0);
    if (table == nullptr || name == nullptr || library == nullptr) return Answer(groupOut, QXVM_NO_GROUP, QXVM_NONE_ID);
    ClassModel& model = qxvm::ModelOf(table);
    if (Group* held = HeldGroup(table, name, library, typeCode)) {
        ClassRecord* main = model.FindInGroup(held->word, held->name.c_str());
        if (main != nullptr) RefreshDescendants(model, *main);
        return Answer(groupOut, held->word, main == nullptr ? QXVM_NONE_ID : main->id);
    }
    std::string error;
    auto file = qxvm::LibraryFile::Open(library, false, error);
    std::optional<qxvm::LibraryEntry> entry;
    if (file) entry = FindSourceEntry(*file, name, typeCode, error);
    file.reset();  // its page cache is not kept through the compile
    if (!entry) {
        // The failure is this lookup's, not what an earlier library operation left behind.
        const std::string entryName = typeCode != 0 ? name + std::string(qxvm::ExtensionsOf(typeCode).source) : name;
        qxvm::SetLibraryError(error.empty() ? qxvm::NoEntryText(library, entryName) : error);
        return Answer(groupOut, QXVM_NO_GROUP, QXVM_NONE_ID);
    }
    std::string groupName = entry->name.substr(0, entry->name.rfind('.'));
    Group* made = model.MakeGroup(library, groupName.c_str(), qxvm::SourceTypeCode(entry->name));
    if (made == nullptr) return Answer(groupOut, QXVM_NO_GROUP, QXVM_NONE_ID);
    WORD word = made->word;
    std::string message = "No compiler is registered to read library entries.";
    if (g_compiler == nullptr || !g_compiler(table, word, std::move(entry->data), message)) {
        model.DropGroup(word);
        qxvm::SetLibraryError(library + std::string(": ") + entry->name + ": " + message);
        return Answer(groupOut, QXVM_NO_GROUP, QXVM_NONE_ID);
    }
    // A text that declares another type than its entry's (or one of another kind) opens nothing.
    if (const std::string fault = qxvm::EntryTypeFault(table, word, entry->name); !fault.empty()) {
        model.DropGroup(word);
        qxvm::SetLibraryError(library + std::string(": ") + entry->name + ": " + fault);
        return Answer(groupOut, QXVM_NO_GROUP, QXVM_NONE_ID);
    }
    ClassRecord* main = model.FindInGroup(word, groupName.c_str());
    return Answer(groupOut, word, main->id);
}

const char** QXVM_GetLibraryList(ClassTableRecord* table, DWORD* count) {
    if (count != nullptr) *count = 0;
    if (table == nullptr) return nullptr;
    const std::vector<std::string>& paths = qxvm::ModelOf(table).libraryList;
    if (paths.empty()) return nullptr;  // an empty list needs no block
    qxvm::ResultBlock<const char*> result(paths.size(), paths);
    if (result.Records() == nullptr) return nullptr;
    for (size_t i = 0; i < paths.size(); ++i) result.Records()[i] = result.Text(paths[i]);
    return result.Release(count);
}

void QXVM_SetLibraryList(ClassTableRecord* table, const char* const* paths, DWORD count) {
    if (table == nullptr) return;
    std::vector<std::string>& list = qxvm::ModelOf(table).libraryList;
    list.clear();
    for (DWORD i = 0; i < count && paths != nullptr; ++i)
        if (paths[i] != nullptr) list.emplace_back(paths[i]);
}

BOOL QXVM_GroupOp2110(ClassTableRecord* table, WORD group, const char* library) {
    Group* found = FindGroup(table, group);
    if (found == nullptr || library == nullptr) return FALSE;
    found->library = library;
    return TRUE;
}

BOOL QXVM_GroupOp2017(ClassTableRecord* table, WORD group, const char* name) {
    Group* found = FindGroup(table, group);
    if (found == nullptr || !qxvm::ValidName(name)) return FALSE;
    qxvm::ModelOf(table).RenameGroup(*found, name);
    return TRUE;
}

BOOL QXVM_GroupOp2028(ClassTableRecord* table, TypeId id, const char* name) { return QXVM_RenameClass(table, id, name); }

WORD QXVM_GroupOp2018(ClassTableRecord* table, WORD group, const char* name, const char* library) {
    Group* found = FindGroup(table, group);
    if (found == nullptr) return QXVM_NO_GROUP;
    ClassModel& model = qxvm::ModelOf(table);
    const std::string newName = name == nullptr ? "" : name, newLibrary = library == nullptr ? "" : library;
    DropStaleGroups(table, newName, newLibrary, group);
    if (HeldGroup(table, newName, newLibrary.c_str()) != nullptr) return QXVM_NO_GROUP;
    Group* copy = model.MakeGroup(library, name, found->typeCode);
    if (copy == nullptr) return QXVM_NO_GROUP;
    found = model.FindGroup(group);  // the group list may have grown
    auto moved = [&](TypeId id) { return QXVM_GroupWord(id) == group ? QXVM_MakeTypeId(copy->word, QXVM_ClassWord(id)) : id; };
    for (ClassRecord* record : found->classes) {
        auto duplicate = std::make_unique<ClassRecord>(*record);
        duplicate->id = moved(record->id);
        duplicate->ancestor = moved(record->ancestor);
        duplicate->outer = moved(record->outer);
        model.AdoptClass(*copy, std::move(duplicate));
    }
    copy->nextClassWord = found->nextClassWord;
    copy->shared = found->shared;
    copy->sections = found->sections;
    copy->forwardSource = found->forwardSource;
    copy->sourceOrder = found->sourceOrder;
    copy->compiledFrom = found->compiledFrom;
    return copy->word;
}

// The copy made by 2018 is the whole of a Save As here: the old group is dropped (success) or the
// copy is (failure) by QXVM_GroupOp2020, and no entry but the copy's is written, so these three
// have nothing left to do.
void QXVM_GroupOp2291(ClassTableRecord*, WORD) {}
void QXVM_GroupOp2292(ClassTableRecord*) {}
void QXVM_GroupOp2293(ClassTableRecord*) {}
}
