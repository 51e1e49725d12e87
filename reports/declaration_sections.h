// The declaration sections of the object reports: the shared variables of an object's group,
// and the instance variables and external function prototypes of its class, each printed from
// the run-time's declaration block without its keyword lines, between a heading and an end line
// ("Shared Variables" … "End of Shared Variables"). A block that is empty prints nothing.
#pragma once

#include <string>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/object_report_record.h"

enum class DeclarationSection { SharedVariables, InstanceVariables, TypePrototypes };

// Prints the section from its declaration block (null or empty: nothing) on pages of that kind
// named by the page name: the body starts behind the block's keyword line when the keyword
// (" variables", " prototypes") stands in its first 16 characters, and ends before the trailer
// ("end variables", "end prototypes") when that starts in its last 16.
void PW_PrintDeclarationSection(ContextRecord* context, DeclarationSection section, const char* block,
                                QXVM_PRINTJOB job, const char* pageName, int font, int pageKind);

// Where the keywords of a declaration block are looked for: the header keyword at each of its
// first places, the trailer backwards from the last place it fits over that many places (the
// body's first character one of them or not).
struct DeclarationSearch {
    size_t headerPlaces;
    size_t trailerPlaces;
    bool trailerAtBodyStart;
};
// The block's body: from one character behind its header keyword (the whole block without one)
// up to its trailer (to its end without one).
std::string PW_DeclarationBody(const char* block, const char* headerKeyword, const char* trailerKeyword,
                               const DeclarationSearch& search);

// The shared variables of the group, then the instance variables and type prototypes of the class.
void PW_PrintDeclarations(ContextRecord* context, WORD group, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                          int font, int pageKind);
// The shared variables of the record's group, then the instance variables and type prototypes
// of its class, in its body font.
void PW_PrintSharedVariables(ContextRecord* context, const ObjectReportRecord* record, QXVM_PRINTJOB job, int pageKind);
void PW_PrintInstanceVariables(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                               int font, int pageKind);
void PW_PrintTypePrototypes(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName, int font,
                            int pageKind);
