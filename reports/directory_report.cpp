/*
 * Prints a library's directory in groups, each with a boxed title, column headings and its
 * entries. PW_PrintDirectory resets the two static records, opens the library and prints first the
 * groups whose names come from the class table, then those whose names are collected by
 * enumerating the library. Both ways end in PW_PrintDirGroup, which sorts the names and reads the
 * title, extension and type code that SetGroup must have stored before. The helpers take the job,
 * the open library and the columns from the static records, so one report can run at a time. The
 * abort flag is tested between groups and between entries.
 */
#include "reports/directory_report.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/module/multibyte_strings.h"
#include "platform/qxvm/type_codes.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"

namespace {

constexpr size_t kCommentPiece = 60;
// Has to stay as long as "    Comments: " in PrintComment, or the later pieces no longer start
// under the first.
constexpr char kCommentIndent[] = "              ";  // under the first piece, 14 blanks
constexpr char kStarLine[] = "*----------------------------------*";
constexpr int kGroupHeadingLines = 6;
constexpr int kEntryLines = 2;
constexpr LONG kTimeColumnOffset = 1000;
constexpr LONG kSizeColumnOffset = 2000;

// A group of the report, in the order they are printed.
struct DirectoryGroupKind {
    const char* title;
    WORD typeCode;  // 0: found by the source extension among the library's entries
    const char* sourceExtension;
    // Null for the source groups, whose entries are looked up by the source extension alone.
    const char* compiledExtension;
};
constexpr DirectoryGroupKind kTypedGroups[] = {
    {"Application", QXVM_CLASS_APPLICATION, ".sra", ".apl"}, {"RowSheet", QXVM_CLASS_ROWSHEET, ".srr", ".rso"},
    {"Function", QXVM_CLASS_FUNCTION_OBJECT, ".srf", ".fun"},
    {"Menu", QXVM_CLASS_MENU, ".srm", ".men"}, {"Structure", QXVM_CLASS_STRUCTURE, ".srs", ".str"},
    {"UserObject", QXVM_CLASS_USEROBJECT, ".sru", ".udo"},
    {"Proxy", QXVM_CLASS_PROXY, ".srx", ".xxy"}, {"Window", QXVM_CLASS_WINDOW, ".srw", ".win"},
};
// An extension added here must also go into kListed in PW_PrintLibDirEnum, or its names are not
// collected and the group is skipped as empty.
constexpr DirectoryGroupKind kSourceGroups[] = {
    {"Data Pipeline", 0, ".srp", nullptr}, {"Project", 0, ".srt", nullptr}, {"Query", 0, ".srq", nullptr}};

// The report's state besides the group in hand, set at its start.
struct DirectoryState {
    QXVM_LIBRARY library = nullptr;
    // The time and size columns are offsets from this one, so they move with it.
    LONG dateColumn = 0;
    LONG nameColumn = 0;
    // Raised by PW_PrintDirPageHeader when it begins a page; the first page keeps 1.
    LONG pageNumber = 1;
    LONG pageWidth = 0;
    char dateText[16] = {};
    char timeText[16] = {};
};

DirectoryGroup g_directoryGroup{};
DirectoryState g_directory;

// Leaves Job and LibraryPath alone, as they hold for the whole run.
void SetGroup(const DirectoryGroupKind& kind) {
    g_directoryGroup.Title = kind.title;
    g_directoryGroup.SourceExtension = kind.sourceExtension;
    g_directoryGroup.TypeCode = kind.typeCode;
}

bool Aborted() { return g_reportRun.AbortFlag != 0; }

void PrintLine(const std::string& text) { QXVM_PrintTextLine(g_directoryGroup.Job, text.c_str()); }

// The date, time and size of the entry at their columns of the current line.
void PrintEntryFacts(const LibEntryCommentRecord& found) {
    QXVM_PRINTJOB job = g_directoryGroup.Job;
    const __time64_t moment = found.Modified;
    std::tm parts{};
    _localtime64_s(&parts, &moment);
    // The tm fields go over unconverted, with years counted from 1900 and months from 0: March
    // 2024 gives 124 and 2.
    const QXVM_DateTime value{-1, static_cast<WORD>(parts.tm_year), static_cast<BYTE>(parts.tm_mon), static_cast<BYTE>(parts.tm_mday),
                              static_cast<BYTE>(parts.tm_hour), static_cast<BYTE>(parts.tm_min), static_cast<BYTE>(parts.tm_sec), 0};
    struct Column {
        const char* format;
        LONG offset;
    };
    for (const Column& column : {Column{"[GENERAL]", 0}, Column{"hh:mm:ss", kTimeColumnOffset}}) {
        char prepared[64] = {};
        char text[121] = {};
        QXVM_PrepareDateFormat(prepared, column.format, sizeof prepared);
        QXVM_FormatDateTime(text, sizeof text, prepared, &value, 0);
        QXVM_PrintTextOnLine(job, g_directory.dateColumn + column.offset, text, QXVM_PRINT_KEEP_POSITION);
    }
    const std::string size = PW_FormatText("(%u)", static_cast<unsigned>(found.Size));
    QXVM_PrintTextOnLine(job, g_directory.dateColumn + kSizeColumnOffset, size.c_str(), QXVM_PRINT_KEEP_POSITION);
}

// The comment trimmed, in pieces of at most 60 bytes that never split a character, under one
// another.
void PrintComment(const char* stored) {
    std::string comment = stored;
    QXVM_TextOp5164(comment.data(), ' ');
    // The trim works inside the string's buffer and cannot change its size, so the size is set to
    // the new terminator here. A comment of blanks becomes empty and prints nothing.
    comment.resize(std::strlen(comment.c_str()));
    if (comment.empty()) return;
    std::string text = "\r\n    Comments: ";
    for (size_t at = 0; at < comment.size();) {
        size_t length = 0;
        // Grows the piece by whole characters. After 59 single bytes a double-byte character would
        // make 61, so the piece ends at 59 and the character opens the next one; 130 single bytes
        // give pieces of 60, 60 and 10. A character is at most 2 bytes, so each piece takes at
        // least one and the outer loop moves on.
        while (at + length < comment.size()) {
            const size_t next = QX_MbsByteType(comment.c_str(), static_cast<int>(at + length)) == 1 ? 2 : 1;
            if (length + next > kCommentPiece) break;
            length += next;
        }
        text += (at > 0 ? std::string("\r\n") + kCommentIndent : std::string()) + comment.substr(at, length);
        at += length;
    }
    PrintLine(text);
}

// In a class table group the date, time and size come from the compiled entry and the comment from
// the source entry: for the window w_main, w_main.win and then w_main.srw. A name with no entry
// under the suffix is printed alone, without facts or comment.
void PrintEntryLine(const char* name, const char* suffix, bool commentFromSource) {
    QXVM_PRINTJOB job = g_directoryGroup.Job;
    if (PW_CheckPageBreak(job, REPORT_PAGE_NONE, kEntryLines, "", 0) == 1) PW_PrintDirPageHeader(job);
    QXVM_PrintTextOnLine(job, g_directory.nameColumn, name, QXVM_PRINT_KEEP_POSITION);
    LibEntryCommentRecord found{};
    bool present = QXVM_LibEntryComment(g_directory.library, (std::string(name) + suffix).c_str(), &found) == 0;
    if (present) PrintEntryFacts(found);
    // This look-up fills the same record again, so the facts have to be printed before it.
    if (present && commentFromSource)
        present = QXVM_LibEntryComment(g_directory.library, (name + g_directoryGroup.SourceExtension).c_str(), &found) == 0;
    if (present && found.Comment[0] != '\0') PrintComment(found.Comment);
    PrintLine("\r\n");
}

void PrintGroupHeading() {
    QXVM_PRINTJOB job = g_directoryGroup.Job;
    if (PW_CheckPageBreak(job, REPORT_PAGE_NONE, kGroupHeadingLines, "", 0) == 1) PW_PrintDirPageHeader(job);
    PrintLine(std::string("\r\n\n") + kStarLine + "\r\n" + g_directoryGroup.Title + " entries.\r\n" + kStarLine + "\r\n");
    // Read once, behind the box, so that all the column headings stand at the same height.
    const LONG y = QXVM_PrintGetY(job);
    struct Heading {
        const char* text;
        LONG x;
    };
    const Heading headings[] = {{"Name", g_directory.nameColumn},
                                {"Date", g_directory.dateColumn},
                                {"Time", g_directory.dateColumn + kTimeColumnOffset},
                                {"Size", g_directory.dateColumn + kSizeColumnOffset}};
    for (const Heading& heading : headings) QXVM_PrintTextAt(job, heading.text, heading.x, y, QXVM_PRINT_KEEP_POSITION);
    PrintLine("\r\n");
}

// The names of the list whose extension is the group's, cut before it.
std::vector<std::string> NamesOfGroup(QXVM_LIST names, const char* extension) {
    std::vector<std::string> found;
    for (void* item = QXVM_ListFirst(names); item != nullptr; item = QXVM_ListNext(names)) {
        const char* name = static_cast<const char*>(item);
        // The extension starts at the first period, so a.b.srp has the extension .b.srp and
        // belongs to no group. PW_PrintLibDirEnum cuts names the same way.
        const char* period = QX_MbsChr(name, '.');
        if (period != nullptr && QX_StrICmp(period, extension) == 0) found.emplace_back(name, static_cast<size_t>(period - name));
    }
    return found;
}

void PrintSourceGroups(ContextRecord* context, HWND owner, const char* libraryPath, QXVM_LIST names) {
    for (const DirectoryGroupKind& kind : kSourceGroups) {
        if (Aborted()) return;
        const std::vector<std::string> found = NamesOfGroup(names, kind.sourceExtension);
        if (found.empty()) continue;
        // The pointers lead into the strings of found, which is complete by now and outlives the
        // call. PW_PrintDirGroup reorders these pointers, not the strings.
        std::vector<const char*> pointers;
        for (const std::string& name : found) pointers.push_back(name.c_str());
        SetGroup(kind);
        PW_PrintDirGroup(context, owner, libraryPath, pointers.data(), static_cast<DWORD>(pointers.size()), nullptr);
    }
}

// Gives the exported callback, which returns nothing and takes a typed context, the form
// QXVM_LibEnumEntries is called with. The answer is TRUE whether the entry was kept or not.
BOOL CollectName(const LibEntryRecord* entry, void* context) {
    PW_PrintLibDirEnum(entry, static_cast<DirectoryEnumContext*>(context));
    return TRUE;
}

}  // namespace

void PW_SortNames(const char** names, DWORD count) {
    // Asked once, so that the whole sort uses one comparison. The pointers are sorted in place,
    // which changes the caller's array.
    const bool multiByte = QX_IsMultiByteCodePage() != FALSE;
    std::stable_sort(names, names + count, [multiByte](const char* a, const char* b) {
        return multiByte ? _mbscmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b)) < 0
                         : std::strcmp(a, b) < 0;
    });
}

// Turns the page only when something already stands on it; at the top of a fresh page it prints
// the header and leaves the number as it is. The page text ends at the right edge, since its x is
// the page width less its own width.
void PW_PrintDirPageHeader(QXVM_PRINTJOB job) {
    if (QXVM_PrintGetY(job) > 0) {
        QXVM_PrintNewPage(job);
        ++g_directory.pageNumber;
    }
    QXVM_PrintTextAt(job, "Directory Report.", 0, 0, 0);
    const std::string page = PW_FormatText("Page:  %i", static_cast<int>(g_directory.pageNumber));
    QXVM_PrintTextAt(job, page.c_str(), g_directory.pageWidth - QXVM_PrintTextWidth(job, page.c_str()), 0, 0);
    PrintLine(PW_FormatText("\r\nLibrary: %s\r\n", g_directoryGroup.LibraryPath));
    PrintLine(PW_FormatText("Date:  %s    Time:  %s\r\n\r\n", g_directory.dateText, g_directory.timeText));
}

// Without names, the count passed in is replaced by the class table's, and compiledExtension must
// not be null because the suffix is built from it. With names, count must be their number and
// compiledExtension is not used. A group without entries prints no heading.
void PW_PrintDirGroup(ContextRecord* context, HWND, const char* libraryPath, const char** names, DWORD count,
                      const char* compiledExtension) {
    const bool fromClassTable = names == nullptr;
    const char** tableNames = fromClassTable ? QXVM_ClassOp2127(context->ClassTable, g_directoryGroup.TypeCode, &count, libraryPath) : nullptr;
    const char** shown = fromClassTable ? tableNames : names;
    const std::string suffix = fromClassTable ? compiledExtension : g_directoryGroup.SourceExtension;
    if (shown != nullptr && count > 0 && !Aborted()) {
        PW_SortNames(shown, count);
        PrintGroupHeading();
        for (DWORD at = 0; at < count && !Aborted(); ++at) PrintEntryLine(shown[at], suffix.c_str(), fromClassTable);
    }
    // Released also when the group was empty or the run aborted. Names that were passed in stay
    // with the caller.
    if (tableNames != nullptr) QXVM_ContextFree(context->ClassTable, tableNames);
}

void WINAPI PW_PrintLibDirEnum(const LibEntryRecord* entry, DirectoryEnumContext* context) {
    const char* period = QX_MbsChr(entry->Name, '.');
    if (period == nullptr) return;
    static const char* const kListed[] = {".srt", ".srp", ".srq"};
    if (std::ranges::none_of(kListed, [period](const char* extension) { return QX_StrICmp(period, extension) == 0; })) return;
    // The copy comes from the heap on which PW_PrintDirectory later frees it. If it cannot be
    // made, the name is left out of the report.
    char* name = QXVM_HeapStrDup(context->Context->Heap, entry->Name, 0);
    if (name != nullptr) QXVM_ListAppend(context->Names, name);
}

void PW_PrintDirectory(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, const char* libraryPath) {
    g_directory = DirectoryState{};
    // Gives the names, which start at 0, the width of 40 capital W before the date.
    g_directory.dateColumn = QXVM_PrintTextWidth(job, std::string(40, 'W').c_str());
    g_directory.pageWidth = QXVM_PrintGetPageMetric(job, QXVM_PRINT_METRIC_WIDTH);
    g_directoryGroup = DirectoryGroup{};
    g_directoryGroup.Job = job;
    g_directoryGroup.LibraryPath = libraryPath;
    QXVM_GetDateTimeText(g_directory.dateText, g_directory.timeText);
    // Done here so that the first header finds the position at the top. Otherwise
    // PW_PrintDirPageHeader would turn the page itself and number the first page 2.
    if (QXVM_PrintGetY(job) != 0) QXVM_PrintNewPage(job);
    g_directory.library = QXVM_LibOpen(context->Heap, libraryPath, QXVM_LIB_READ, 0);
    if (g_directory.library == nullptr) return;
    PW_PrintDirPageHeader(job);
    for (const DirectoryGroupKind& kind : kTypedGroups) {
        // Leaves the loop and not the function, so that the library is still closed below;
        // PrintSourceGroups sees the same flag and prints nothing.
        if (Aborted()) break;
        SetGroup(kind);
        PW_PrintDirGroup(context, owner, libraryPath, nullptr, 0, kind.compiledExtension);
    }
    DirectoryEnumContext collected{QXVM_ListCreate(context->Heap, 0), context};
    if (collected.Names != nullptr) {
        QXVM_LibEnumEntries(g_directory.library, ".*", CollectName, &collected);
        PrintSourceGroups(context, owner, libraryPath, collected.Names);
        // The names are reached through the list, so they are freed before it is destroyed.
        for (void* name = QXVM_ListFirst(collected.Names); name != nullptr; name = QXVM_ListNext(collected.Names))
            QXVM_HeapFree(context->Heap, name);
        QXVM_ListDestroy(collected.Names);
    }
    QXVM_LibClose(g_directory.library);
    g_directory.library = nullptr;
}
