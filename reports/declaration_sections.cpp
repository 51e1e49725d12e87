#include "reports/declaration_sections.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "reports/report_layout.h"
#include "reports/report_run.h"

namespace {

constexpr int kSectionPageBreakLines = 4;
constexpr size_t kKeywordSearchPositions = 16;

struct SectionTexts {
    DeclarationSection section;
    const char* headerKeyword;
    const char* trailerKeyword;
    const char* heading;
    const char* endLine;
};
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
    return kSections[0];
}

// Where the body starts: one character behind the header keyword found in the first positions
// (never past the text's end), else at the start.
size_t BodyStart(const std::string& text, const char* keyword) {
    const int length = int(std::strlen(keyword));
    for (size_t at = 0; at < kKeywordSearchPositions && at < text.size(); ++at)
        if (PW_MatchKeyword(text.c_str() + at, keyword, length) >= 0)
            return std::min(text.size(), at + 1 + size_t(length));
    return 0;
}

// Where the body ends: at the trailer keyword found going back from the last place it fits,
// over at most 16 places and never at the body's first character; else at its end.
size_t BodyEnd(const char* body, const char* keyword) {
    const size_t length = std::strlen(body);
    const size_t keywordLength = std::strlen(keyword);
    if (length <= keywordLength) return length;
    const size_t last = length - keywordLength;
    for (size_t back = 0; back < kKeywordSearchPositions && back < last; ++back)
        if (PW_MatchKeyword(body + (last - back), keyword, int(keywordLength)) >= 0) return last - back;
    return length;
}

}  // namespace

void PW_PrintDeclarationSection(ContextRecord* context, DeclarationSection section, const char* block,
                                QXVM_PRINTJOB job, const char* pageName, int font, int pageKind) {
    g_reportRun.ColumnMode = FALSE;
    if (block == nullptr || *block == '\0') return;
    const SectionTexts& texts = TextsOf(section);
    std::string copy = block;
    char* body = copy.data() + BodyStart(copy, texts.headerKeyword);
    body[BodyEnd(body, texts.trailerKeyword)] = '\0';
    PW_CheckPageBreak(job, pageKind, kSectionPageBreakLines, pageName, font);
    QXVM_PrintTextLine(job, texts.heading);
    PW_PrintText(context->FrameWindow, job, body, pageKind, pageName, font);
    QXVM_PrintTextLine(job, texts.endLine);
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
