/*
 * Runs the library subcommands. RunLibraryCommand looks up the verb together with its exact number
 * of arguments and calls one function, whose answer becomes the process exit code. Functions that
 * open the library themselves do so through OpenLibrary, which has already printed the reason when
 * it answers null. An import is routed by the kind of the entry's name: rowsheets, queries and
 * projects are stored from here, and the rest goes through ImportSource. Results go to standard
 * output and refusals to standard error.
 */
#include "tools/qxhost/library_commands.h"
#include "tools/qxhost/report_printing.h"

#include "platform/host/source_import.h"
#include "platform/qxvm/select_text.h"

#include "platform/qxcmp/qxcmp.h"
#include "platform/qxcmp/source_model.h"
#include "platform/ole/iface_ptr.h"
#include "platform/qxrse/rowsheet_object.h"
#include "platform/qxrse/rowsheet_store.h"
#include "platform/qxvm/class_model.h"
#include "platform/qxvm/library_file.h"
#include "platform/qxvm/qxvm.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>

namespace qxhost {

namespace {

// Answers the exit code for a refusal, so a caller can print and leave with one return.
int Fail(const std::string& message) {
    std::fprintf(stderr, "qxhost library: %s\n", message.c_str());
    return 1;
}

// The time is given in UTC, so a listing reads the same in any time zone: 0 gives 1970-01-01
// 00:00:00.
std::string TimeText(int64_t seconds) {
    std::time_t time = std::time_t(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

// Null means that the message is already printed, so callers return 1 without adding another.
std::unique_ptr<qxvm::LibraryFile> OpenLibrary(const std::string& path, bool writable) {
    std::string error;
    auto file = qxvm::LibraryFile::Open(path, writable, error);
    if (!file) Fail(error);
    return file;
}

int Create(const std::string& path) {
    if (QXVM_LibCreate(nullptr, path.c_str(), 0) != 0) return Fail(QXVM_LibErrorText());
    std::printf("created %s\n", path.c_str());
    return 0;
}

int List(const std::string& path) {
    auto file = OpenLibrary(path, false);
    if (!file) return 1;
    std::string error;
    auto entries = file->List(error);
    // An empty library also lists no entries, so only the error text tells a failure from an empty
    // result.
    if (!error.empty()) return Fail(error);
    // One line for each entry with tabs between the fields. The size is cast to match %lld.
    for (const qxvm::LibraryEntry& entry : entries)
        std::printf("%s\t%s\t%lld\t%s\t%s\n", entry.name.c_str(), entry.kind.c_str(), static_cast<long long>(entry.size),
                    TimeText(entry.modified).c_str(), entry.comment.c_str());
    return 0;
}

int Export(const std::string& path, const std::string& name) {
    auto file = OpenLibrary(path, false);
    if (!file) return 1;
    std::string error;
    auto entry = file->Find(name, error);
    // No entry and no error text means that the name is not there; with a text, the lookup itself
    // failed.
    if (!entry) return Fail(error.empty() ? "library " + path + " has no entry " + name + "." : error);
    // Written by length, since an entry may hold zero bytes, and with nothing added, so the output
    // can be redirected into a file.
    std::fwrite(entry->data.data(), 1, entry->data.size(), stdout);
    return 0;
}

// Whether every page of the library reads back whole: "FILE: sound" and 0, or what is wrong and 1.
int Check(const std::string& path) {
    auto file = OpenLibrary(path, false);
    if (!file) return 1;
    std::string error;
    std::optional<std::string> verdict = file->CheckPages(error);
    // No verdict means that the check could not be carried out, which is reported apart from
    // damage, though both exit with 1.
    if (!verdict) return Fail(error);
    if (*verdict != "ok") return Fail(path + " is damaged: " + *verdict);
    std::printf("%s: sound\n", path.c_str());
    return 0;
}

// More than 4 characters means that something stands before the extension: "a.srr" has 5 and
// passes, ".srr" has 4 and does not. ImportRowsheetSource relies on this when it cuts off the last
// 4.
bool IsEntryOfKind(const std::string& name, const char* kind) {
    return name.size() > 4 && qxvm::EntryKind(name) && *qxvm::EntryKind(name) == kind;
}

// A saved query: stored as it stands when the designer reads it as a SELECT.
// A text entry stored as it stands.
int StoreTextEntry(const std::string& path, const std::string& name, const char* kind, const std::string& text) {
    auto file = OpenLibrary(path, true);
    if (!file) return 1;
    std::vector<qxvm::LibraryEntry> entries(1);
    entries[0].name = name;
    entries[0].kind = kind;
    entries[0].data = text;
    std::string error;
    // Write takes the entries to store and then the names to delete, of which there are none here.
    if (!file->Write(entries, {}, error)) return Fail(error);
    std::printf("stored %s in %s\n", name.c_str(), path.c_str());
    return 0;
}

// The parsed query is dropped and the text itself is stored; parsing only decides whether it is
// accepted. It comes first, so a bad query is refused before the library is opened.
int ImportQuery(const std::string& path, const std::string& name, const std::string& sourcePath, const std::string& text) {
    SqlQuery query;
    std::string error;
    if (!qxvm::ParseSelect(text, query, error)) return Fail(sourcePath + ": " + error);
    return StoreTextEntry(path, name, "srq", text);
}

// A rowsheet's syntax: stored as it stands and, beside it, as the stored object it reads as.
int ImportRowsheetSource(const std::string& path, const std::string& name, const std::string& sourcePath,
                         const std::string& text) {
    std::string error;
    const auto object = CQX_IfacePtr<qxrse::RowsheetObject>::Adopt(qxrse::RowsheetObject::FromSyntax(text, error));
    if (object == nullptr) return Fail(sourcePath + ": " + error);
    // Made before the library is opened for writing, so a syntax fault never gets as far as the
    // file.
    const std::string stored = qxrse::StoredBytesOf(*object.Get());
    auto file = OpenLibrary(path, true);
    if (!file) return 1;
    // Takes off ".srr": d_orders.srr gives d_orders, and the second entry becomes d_orders.rso.
    const std::string objectName = name.substr(0, name.size() - 4);
    std::vector<qxvm::LibraryEntry> entries(2);
    entries[0].name = name;
    entries[0].kind = "srr";
    entries[0].data = text;
    entries[1].name = objectName + ".rso";
    entries[1].kind = "rso";
    entries[1].data = stored;
    // Source and object go in a single Write, so neither is handed over without the other.
    if (!file->Write(entries, {}, error)) return Fail(error);
    std::printf("stored %s and %s.rso in %s\n", name.c_str(), objectName.c_str(), path.c_str());
    return 0;
}

int Import(const std::string& path, const std::string& name, const std::string& sourcePath) {
    std::ifstream in(sourcePath, std::ios::binary);
    if (!in) return Fail("cannot read " + sourcePath + ".");
    // The extra parentheses keep this from being read as the declaration of a function.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (IsEntryOfKind(name, "srr")) return ImportRowsheetSource(path, name, sourcePath, text);
    if (IsEntryOfKind(name, "srq")) return ImportQuery(path, name, sourcePath, text);
    // A component project entry is a text of the project build service.
    if (IsEntryOfKind(name, "srt")) return StoreTextEntry(path, name, "srt", text);
    std::vector<std::string> faults;
    std::string error;
    if (!ImportSource(path, name, text, &faults, &error)) {
        // Each fault follows the source path directly, with no separator added here; the summary
        // comes last, through Fail.
        for (const std::string& fault : faults) std::fprintf(stderr, "%s%s\n", sourcePath.c_str(), fault.c_str());
        return Fail(error);
    }
    std::printf("stored %s in %s\n", name.c_str(), path.c_str());
    return 0;
}

// A source entry goes with its compiled form, in one transaction.
int Delete(const std::string& path, const std::string& name) {
    auto file = OpenLibrary(path, true);
    if (!file) return 1;
    std::string error;
    // Looked up first, so a missing name is refused before anything is written.
    if (!file->Find(name, error)) return Fail(error.empty() ? "library " + path + " has no entry " + name + "." : error);
    std::vector<std::string> names{name};
    // A source entry has a type code other than 0. The name is cut at its last dot, so the
    // compiled extension has to bring its own.
    if (WORD typeCode = qxvm::SourceTypeCode(name))
        names.push_back(name.substr(0, name.rfind('.')) + qxvm::ExtensionsOf(typeCode).compiled);
    if (!file->Write({}, names, error)) return Fail(error);
    std::printf("deleted %s from %s\n", name.c_str(), path.c_str());
    return 0;
}

}  // namespace


void PrintLibraryUsage(FILE* to) {
    std::fprintf(to,
                 "       qxhost library create FILE | list FILE | check FILE | export FILE ENTRY\n"
                 "              | import FILE ENTRY SOURCE | delete FILE ENTRY\n"
                 "              make a library file; list its entries (name, kind, size, time, comment);\n"
                 "              read every page of it and say whether it is sound (exit 1 when damaged);\n"
                 "              write an entry's bytes to standard output; compile a source text and\n"
                 "              store it (refused with the compiler's messages; a component project\n"
                 "              NAME.srt is stored as it is); delete an entry\n"
                 "       qxhost library report FILE OUTPUT.pdf [ENTRY.EXT ...] [--option KEY=VALUE ...] [--module PATH]\n"
                 "              print the directory of FILE (or the reports of its entries) into OUTPUT.pdf\n"
                 "              and OUTPUT.txt; --option sets a report option, NormalFont, CondensedFont or Paper\n");
}

int RunLibraryCommand(const std::vector<std::string>& arguments) {
    using Arguments = std::vector<std::string>;
    struct Form {
        const char* verb;
        size_t count;  // arguments after the verb
        // Gets the whole list with the verb at index 0, so a command's own arguments start at 1.
        int (*run)(const Arguments& arguments);
    };
    static const Form forms[] = {
        {"create", 1, [](const Arguments& a) { return Create(a[1]); }},
        {"list", 1, [](const Arguments& a) { return List(a[1]); }},
        {"check", 1, [](const Arguments& a) { return Check(a[1]); }},
        {"export", 2, [](const Arguments& a) { return Export(a[1], a[2]); }},
        {"import", 3, [](const Arguments& a) { return Import(a[1], a[2], a[3]); }},
        {"delete", 2, [](const Arguments& a) { return Delete(a[1], a[2]); }},
    };
    // A known verb with the wrong count matches no row: export FILE has 2 arguments where 3 are
    // needed, and ends at the usage text with 2.
    for (const Form& form : forms)
        if (!arguments.empty() && arguments[0] == form.verb && arguments.size() == form.count + 1)
            return form.run(arguments);
    // Takes a varying number of arguments, so it stands outside the table and gets them without
    // the verb.
    if (!arguments.empty() && arguments[0] == "report") return RunLibraryReport(Arguments(arguments.begin() + 1, arguments.end()));
    PrintLibraryUsage(stderr);
    return 2;
}

}  // namespace qxhost
