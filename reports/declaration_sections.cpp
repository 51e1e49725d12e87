/*
 * Prints the declarations of an object as report sections, each a heading, the declaration text
 * and an end line. PW_PrintDeclarations and the thin functions beside it fetch a block from the
 * class table, by group for the shared variables and by class for the other two, and hand it to
 * PW_PrintDeclarationSection. That picks the section's texts, has PW_DeclarationBody cut the
 * keyword lines from a copy of the block, and prints what is left.
 */
#include "reports/declaration_sections.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "reports/report_layout.h"
#include "reports/report_run.h"

namespace {

constexpr int kSectionPageBreakLines = 4;
// With the last member false the body's first character is not tried for the trailer, so a match
// leaves at least one character of body.
constexpr DeclarationSearch kObjectBlockSearch{16, 16, false};

struct SectionTexts {
    DeclarationSection section;
    const char* headerKeyword;
    const char* trailerKeyword;
    const char* heading;
    const char* endLine;
};
// The header keywords begin with a blank and leave out the word before it, so a block may open
// with any short scope word.
constexpr SectionTexts kSections[] = {
    {DeclarationSection::SharedVariables, " variables", "end variables", "\r\n\nShared Variables\r\n",
     "\r\nEnd of Shared Variables\r\n"},
    {DeclarationSection::InstanceVariables, " variables", "end variables", "\r\n\nInstance Variables\r\n",
     "\r\nEnd of Instance Variables\r\n"},
    {DeclarationSection::TypePrototypes, " prototypes", "end prototypes", "\r\n\nType Prototypes\r\n",
     "\r\nEnd of Type Prototypes\r\n"},
};

const SectionTexts& TextsOf(DeclarationSection section) {
    for (const SectionTexts& texts : kSections)
        if (texts.section == section) return texts;
    // Reached just when an enum value has no row in kSections; it would then print under the
    // shared variables' texts.
    return kSections[0];
}

}  // namespace

void PW_PrintDeclarationSection(ContextRecord* context, DeclarationSection section, const char* block,
                                QXVM_PRINTJOB job, const char* pageName, int font, int pageKind) {
    // Set before the empty check, so a section that prints nothing still leaves column mode off
    // for what follows.
    g_reportRun.ColumnMode = FALSE;
    if (block == nullptr || *block == '\0') return;
    const SectionTexts& texts = TextsOf(section);
    std::string body = PW_DeclarationBody(block, texts.headerKeyword, texts.trailerKeyword, kObjectBlockSearch);
    PW_CheckPageBreak(job, pageKind, kSectionPageBreakLines, pageName, font);
    QXVM_PrintTextLine(job, texts.heading);
    // PW_PrintText takes a writable pointer, so it gets the local copy and not the class table's
    // block.
    PW_PrintText(context->FrameWindow, job, body.data(), pageKind, pageName, font);
    QXVM_PrintTextLine(job, texts.endLine);
}

// For "shared variables\r\nint a\r\nend variables" the header keyword matches at 6, so the body
// starts at 6 + 1 + 10 = 17, behind the '\r'. The body then has 21 characters, the trailer 13; the
// search starts at 8, matches there at once and leaves "\nint a\r\n".
std::string PW_DeclarationBody(const char* block, const char* headerKeyword, const char* trailerKeyword,
                               const DeclarationSearch& search) {
    const std::string text = block;
    // The body starts one character behind the header keyword (never past the text's end).
    size_t start = 0;
    const int headerLength = int(std::strlen(headerKeyword));
    for (size_t at = 0; at < search.headerPlaces && at < text.size(); ++at)
        if (PW_MatchKeyword(text.c_str() + at, headerKeyword, headerLength) >= 0) {
            start = std::min(text.size(), at + 1 + size_t(headerLength));
            break;
        }
    std::string body = text.substr(start);
    const size_t trailerLength = std::strlen(trailerKeyword);
    // Must come before the subtraction, which is unsigned and would wrap for a body shorter than
    // the trailer; such a body is returned whole.
    if (body.size() <= trailerLength) return body;
    const size_t last = body.size() - trailerLength;
    for (size_t back = 0; back < search.trailerPlaces && (back < last || (search.trailerAtBodyStart && back == last)); ++back)
        if (PW_MatchKeyword(body.c_str() + (last - back), trailerKeyword, int(trailerLength)) >= 0) {
            body.resize(last - back);
            break;
        }
    return body;
}

void PW_PrintDeclarations(ContextRecord* context, WORD group, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                          int font, int pageKind) {
    PW_PrintDeclarationSection(context, DeclarationSection::SharedVariables,
                               QXVM_ClassOp2175(context->ClassTable, group, nullptr), job, pageName, font, pageKind);
    PW_PrintInstanceVariables(context, classId, job, pageName, font, pageKind);
    PW_PrintTypePrototypes(context, classId, job, pageName, font, pageKind);
}

void PW_PrintSharedVariables(ContextRecord* context, const ObjectReportRecord* record, QXVM_PRINTJOB job, int pageKind) {
    PW_PrintDeclarations(context, record->group, record->classId, job, record->name, int(record->bodyFont), pageKind);
}

void PW_PrintInstanceVariables(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                               int font, int pageKind) {
    PW_PrintDeclarationSection(context, DeclarationSection::InstanceVariables,
                               QXVM_ClassOp2268(context->ClassTable, classId), job, pageName, font, pageKind);
}

void PW_PrintTypePrototypes(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName, int font,
                            int pageKind) {
    PW_PrintDeclarationSection(context, DeclarationSection::TypePrototypes,
                               QXVM_ClassOp2266(context->ClassTable, classId), job, pageName, font, pageKind);
}
