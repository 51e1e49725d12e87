/*
 * Prints an application's report from its source and, when asked, from the tree of objects it
 * refers to. PW_WriteApplicationReport loads the source split into sections, prints the header and
 * then hands the same source to one printer after another, the options in g_reportRun choosing the
 * parts. The printers pick their sections by kind, check for a page break before a block and write
 * to the print job. The references do not come from the source: their tree is obtained from the
 * class table and given back once printed.
 */
#include "reports/application_report.h"

#include <cstring>
#include <span>
#include <string_view>

#include "framework/module/multibyte_strings.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/type_codes.h"
#include "reports/declaration_sections.h"
#include "reports/function_report.h"
#include "reports/object_reports.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "reports/script_section.h"

namespace {

constexpr int kPageKind = REPORT_PAGE_APPLICATION;
constexpr char kFunctionKeyword[] = "function ";

// A declaration block kind: the starts it accepts with the label of each, its keywords and the
// lines around its body.
struct BlockStart {
    const char* start;
    const char* label;
};
struct DeclarationBlockKind {
    std::span<const BlockStart> starts;  // tested in this order
    const char* headerKeyword;
    const char* trailerKeyword;
    const char* heading;
    const char* closing;
};
// A text beginning "type prototypes" also begins with "type ", so these starts cannot tell the two
// blocks apart; PrintDeclarations does so by section kind.
constexpr BlockStart kVariableStarts[] = {{"global ", "Global"}, {"shared ", "Shared"}, {"type ", "Instance"}};
constexpr BlockStart kPrototypeStarts[] = {{"type prototypes", "Type"}};
constexpr DeclarationBlockKind kVariablesBlock = {kVariableStarts, " variables", "end variables",
                                                  "\r\n\n%s Variables\r\n", "\r\nEnd of %s Variables\r\n\n"};
constexpr DeclarationBlockKind kPrototypesBlock = {kPrototypeStarts, " prototypes", "end prototypes",
                                                   "\r\n\n%s Prototypes\r\n", "\r\nEnd of %s Prototypes\r\n\n"};
constexpr DeclarationSearch kBlockSearch{32, 24, true};

struct ReferenceKind {
    DWORD typeCode;
    const char* text;
};
constexpr ReferenceKind kReferenceKinds[] = {
    {QXVM_CLASS_FUNCTION_OBJECT, "Function"}, {QXVM_CLASS_ROWSHEET, "RowSheet"}, {QXVM_CLASS_WINDOW, "Window "},
    {QXVM_CLASS_MENU, "Menu "},               {0xC000, "** Undeclared **"},
};
// Added to a node's indent: a head at indent 0 has its name at 2200, a nested head at 300 has it
// at 2500. Child lines use the two fixed columns below instead, whatever their parent's indent.
constexpr LONG kReferenceNameOffset = 2200;
constexpr LONG kChildKindColumn = 600;
constexpr LONG kChildNameColumn = 2800;
constexpr LONG kNestedHeadIndent = 300;

void Print(QXVM_PRINTJOB job, const std::string& text) { QXVM_PrintTextLine(job, text.c_str()); }

// A result of 0 is a match too, with no blanks before the keyword; only a negative one means no
// match.
bool Begins(const char* text, const char* keyword) { return PW_MatchKeyword(text, keyword, int(std::strlen(keyword))) >= 0; }

void PrintDeclarationBlock(ContextRecord* context, const DeclarationBlockKind& kind, const char* text, QXVM_PRINTJOB job,
                           const char* name, int pageKind) {
    // The loop runs through all the starts, but a label once set is not replaced, so the first
    // match in table order wins.
    const char* label = nullptr;
    for (const BlockStart& start : kind.starts)
        if (label == nullptr && Begins(text, start.start)) label = start.label;
    if (label == nullptr) return;
    std::string body = PW_DeclarationBody(text, kind.headerKeyword, kind.trailerKeyword, kBlockSearch);
    PW_CheckPageBreak(job, pageKind, 4, name, 0);
    Print(job, PW_FormatText(kind.heading, label));
    PW_PrintText(context->FrameWindow, job, body.data(), pageKind, name, 0);
    Print(job, PW_FormatText(kind.closing, label));
}

// Skips blanks but not tabs, and gives an empty view for a text of blanks alone. The result points
// into the caller's text, which has to outlive it.
std::string_view TrimmedLeft(std::string_view text) {
    const size_t start = text.find_first_not_of(' ');
    return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

// A script section in the form PW_PrintScript reads: a saved source's "event NAME;…end event"
// becomes "on NAME;…end on"; any other text is taken as it stands.
std::string ScriptSectionText(const std::string& section) {
    if (!qxvm::IsWholeEventText(section)) return section;
    // For "event open;" followed by a body, the header becomes "event open" and then "open". The
    // substr below would throw for a header without a blank or tab, so this relies on
    // IsWholeEventText having accepted the section.
    std::string_view header = std::string_view(section).substr(0, section.find(';'));
    header = TrimmedLeft(header.substr(header.find_first_of(" \t")));
    return PW_ScriptText(header, qxvm::EventBodyOf(section));
}

// The application the report prints is the table's current one: the tree describes no other.
bool IsCurrentApplication(ContextRecord* context, const char* libraryPath, const std::string& name) {
    // Name and library path must both match, since another library can hold an application of the
    // same name. With no current application the answer is false.
    const ApplicationRecord* current = context->Application;
    return current != nullptr && QX_StrICmp(current->Name, name.c_str()) == 0 &&
           QX_StrICmp(current->LibraryPath, libraryPath) == 0;
}

void PrintDeclarations(ContextRecord* context, const EntrySource& source, QXVM_PRINTJOB job, const char* name) {
    // A negative index stands for a missing section and is skipped below. With variables at 1 and
    // 3, the instance search starts at 4; with fewer than two such sections it starts at 0 again,
    // which does no harm because it looks for another kind.
    const int first = PW_FindSection(source, 0, QXVM_SECTION_VARIABLES);
    const int second = first < 0 ? -1 : PW_FindSection(source, first + 1, QXVM_SECTION_VARIABLES);
    const int instance = PW_FindSection(source, second < 0 ? 0 : second + 1, QXVM_SECTION_INSTANCE_VARIABLES);
    for (int index : {first, second, instance})
        if (index >= 0) PW_PrintVariablesBlock(context, source.Text(size_t(index)).c_str(), job, name, kPageKind);
    // The prototypes are searched from the start, so they print after the variables wherever they
    // stand in the source.
    const int prototypes = PW_FindSection(source, 0, QXVM_SECTION_PROTOTYPES);
    if (prototypes >= 0) PW_PrintPrototypesBlock(context, source.Text(size_t(prototypes)).c_str(), job, name, kPageKind);
}

void PrintScripts(ContextRecord* context, const EntrySource& source, QXVM_PRINTJOB job, const char* name) {
    for (int n = PW_FindSection(source, 0, QXVM_SECTION_SCRIPT); n >= 0; n = PW_FindSection(source, n + 1, QXVM_SECTION_SCRIPT)) {
        const std::string section = source.Text(size_t(n));
        // Without a semicolon there is no header to part from a body, so the section is passed
        // over.
        if (section.find(';') == std::string::npos) continue;
        std::string script = ScriptSectionText(section);
        PW_PrintScript(context, script.data(), job, name, kPageKind);
    }
}

void PrintFunctions(ContextRecord* context, const EntrySource& source, QXVM_PRINTJOB job, const char* name) {
    PW_CheckPageBreak(job, kPageKind, 6, name, 0);
    Print(job, "\r\n");
    const std::span<const SourceSectionRecord> sections = source.Sections();
    for (size_t n = 0; n < sections.size(); ++n) {
        // Functions and subroutines share one loop, so they print mixed, in the order of the
        // source.
        if (sections[n].Kind != QXVM_SECTION_FUNCTION && sections[n].Kind != QXVM_SECTION_SUBROUTINE) continue;
        PW_CheckPageBreak(job, kPageKind, 5, name, 0);
        const std::string text = source.Text(n);
        const size_t semicolon = text.find(';');
        // The text up to the first semicolon is the declaration, the rest the body. With no
        // semicolon substr takes the whole section and the body stays empty.
        const std::string declaration = text.substr(0, semicolon);
        std::string body = semicolon == std::string::npos ? std::string() : text.substr(semicolon + 1);
        // A declaration that does not begin with "function ", such as a subroutine's, is refused
        // with nothing printed yet, so it can still be printed whole here.
        if (!PW_PrintFunctionDeclaration(job, declaration, name)) {
            // A declaration as it stands ends its line, so that the body's first line is not
            // printed behind it.
            Print(job, "\r\n" + declaration);
            if (!body.empty() && body[0] != '\r' && body[0] != '\n') Print(job, "\r\n");
        }
        if (!body.empty()) PW_PrintText(context->FrameWindow, job, body.data(), kPageKind, name, 0);
        Print(job, "\r\n");
    }
}

// A node's kind at its column and its name at its own; its library, when it has one, on a line
// of its own below the name, so that the next line's texts never print over it.
void PrintReferenceLine(QXVM_PRINTJOB job, const QXVM_ReferenceNode& node, LONG kindColumn, LONG nameColumn) {
    QXVM_PrintTextOnLine(job, kindColumn, PW_ReferenceKindText(node), 0);
    QXVM_PrintTextOnLine(job, nameColumn, node.Name != nullptr ? node.Name : "", 0);
    Print(job, "\r\n");
    if (node.SecondText == nullptr) return;
    QXVM_PrintTextOnLine(job, nameColumn, node.SecondText, 0);
    Print(job, "\r\n");
}

std::span<const QXVM_ReferenceNode> ChildrenOf(const QXVM_ReferenceNode& node) {
    // A null Children gives an empty span whatever ChildCount says, so the loops over children
    // need no test of their own.
    return node.Children == nullptr ? std::span<const QXVM_ReferenceNode>() : std::span(node.Children, node.ChildCount);
}

void PrintReferences(ContextRecord* context, QXVM_PRINTJOB job, const char* name) {
    QXVM_ReferenceTree* tree = QXVM_ClassOp2275(context->ClassTable);
    if (tree == nullptr) return;
    PW_CheckPageBreak(job, kPageKind, 10, name, 0);
    Print(job, "\r\n\nApplication References\r\n");
    // The root itself gets no line; its children are the heads at indent 0.
    for (const QXVM_ReferenceNode& node : ChildrenOf(tree->Root)) PW_PrintReferenceNode(node, job, 0, name);
    PW_CheckPageBreak(job, kPageKind, 2, name, 0);
    Print(job, "\r\nEnd of Application References\r\n");
    // The nodes and their names are read straight from the tree while printing, so this call has
    // to stay behind the last use of them.
    QXVM_ClassOp2276(context->ClassTable, tree);
}

}  // namespace

void PW_PrintVariablesBlock(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name, int pageKind) {
    PrintDeclarationBlock(context, kVariablesBlock, text, job, name, pageKind);
}

void PW_PrintPrototypesBlock(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name, int pageKind) {
    PrintDeclarationBlock(context, kPrototypesBlock, text, job, name, pageKind);
}

bool PW_PrintFunctionDeclaration(QXVM_PRINTJOB job, const std::string& declaration, const char* name) {
    // The result is used as the number of blanks before the keyword, which places the search for
    // the type right behind it.
    const int blanks = PW_MatchKeyword(declaration.c_str(), kFunctionKeyword, int(std::strlen(kFunctionKeyword)));
    if (blanks < 0) return false;
    // Each search starts where the one before ended, and a failure is carried on as npos, so the
    // single test of closing covers them all. In "function integer f_add (integer a, long b)" the
    // type starts at 9 and ends at 16, the name starts at 17 and the parentheses are at 23 and 41.
    const size_t typeStart = declaration.find_first_not_of(' ', size_t(blanks) + std::strlen(kFunctionKeyword));
    const size_t typeEnd = typeStart == std::string::npos ? std::string::npos : declaration.find(' ', typeStart);
    const size_t opening = typeEnd == std::string::npos ? std::string::npos : declaration.find('(', typeEnd);
    const size_t closing = opening == std::string::npos ? std::string::npos : declaration.find(')', opening);
    // Without the blank behind the return type or either parenthesis it is printed as it stands.
    if (closing == std::string::npos) return false;
    // This always finds something, since the opening parenthesis itself lies behind typeEnd; with
    // no name before it the printed name is empty.
    const size_t nameStart = declaration.find_first_not_of(' ', typeEnd);
    Print(job, "\r\n\nFunction    :  " + declaration.substr(nameStart, opening - nameStart) + "\r\n");
    Print(job, "Return Type :  " + declaration.substr(typeStart, typeEnd - typeStart) + "\r\n");
    Print(job, "Arguments   :\r\n");
    const std::string arguments = declaration.substr(opening + 1, closing - opening - 1);
    // Splits at each comma, so the example above prints "integer a" and "long b". An empty list
    // still goes round once and prints a line holding just the indent.
    for (size_t start = 0;;) {
        const size_t comma = arguments.find(',', start);
        PW_CheckPageBreak(job, kPageKind, 4, name, 0);
        // For the last argument comma is npos; the huge count that results is cut by substr to
        // what is left.
        Print(job, "    " + std::string(TrimmedLeft(std::string_view(arguments).substr(start, comma - start))) + "\r\n");
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    Print(job, "End of Arguments\r\n\n");
    return true;
}

const char* PW_ReferenceKindText(const QXVM_ReferenceNode& node) {
    for (const ReferenceKind& kind : kReferenceKinds)
        if (kind.typeCode == node.TypeCode) return kind.text;
    // A type code that is not in the table gives one blank, so the result is neither null nor
    // empty.
    return " ";
}

// Works in two passes: first a line for each child, then a block of its own for each child that
// has children. Such a child therefore prints twice, once in its parent's list and once as a head.
// The recursion has no depth limit or record of visited nodes, so it ends only because the nodes
// form a tree.
void PW_PrintReferenceNode(const QXVM_ReferenceNode& node, QXVM_PRINTJOB job, LONG indent, const char* name) {
    PW_CheckPageBreak(job, kPageKind, 6, name, 0);
    Print(job, "\r\n");
    PrintReferenceLine(job, node, indent, indent + kReferenceNameOffset);
    for (const QXVM_ReferenceNode& child : ChildrenOf(node)) {
        PW_CheckPageBreak(job, kPageKind, 3, name, 0);
        PrintReferenceLine(job, child, kChildKindColumn, kChildNameColumn);
    }
    // Nested heads get the same indent at any depth; it marks them off from the top heads and does
    // not show how deep they are.
    for (const QXVM_ReferenceNode& child : ChildrenOf(node))
        if (child.ChildCount > 0) PW_PrintReferenceNode(child, job, kNestedHeadIndent, name);
}

void PW_WriteApplicationReport(ContextRecord* context, HWND, const char* libraryPath, const char* entryName,
                               QXVM_PRINTJOB job) {
    EntrySource source;
    // An entry whose source cannot be loaded leaves the job untouched, without even a header.
    if (!PW_LoadEntrySource(context, libraryPath, entryName, source)) return;
    const std::string name = PW_EntryDisplayName(entryName);
    PW_PrintApplicationHeader(job, name.c_str());
    // The flag is shared by the whole run; when it is set by now, the report ends with its header.
    if (g_reportRun.AbortFlag != 0) return;
    Print(job, "\r\nApplication: " + name + "\r\n");
    if (g_reportRun.Options & REPORT_APPLICATION_SCRIPTS) {
        PrintDeclarations(context, source, job, name.c_str());
        PrintScripts(context, source, job, name.c_str());
        PrintFunctions(context, source, job, name.c_str());
        PW_PrintLocalStructures(context, source, job, kPageKind, name);
    }
    // The two options are independent, so the references can be printed without the scripts.
    if ((g_reportRun.Options & REPORT_APPLICATION_EXPLOSION) && IsCurrentApplication(context, libraryPath, name))
        PrintReferences(context, job, name.c_str());
}
