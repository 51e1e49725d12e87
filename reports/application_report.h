// The application report (`.sra`), printed from the entry's source split into its sections:
// "Application: NAME", then with ApplicationScripts its variable blocks and type prototypes, its
// event scripts, its functions and its local structures, and with ApplicationExplosion the
// objects the application names, each with what it names in turn (the run-time's reference
// tree of the current application, printed only when that is the application reported).
#pragma once

#include <string>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/source_reports.h"

// A variable block beginning "global ", "shared " or "type " (after blanks, any case) as
// "Global Variables", "Shared Variables" or "Instance Variables"; any other text prints nothing.
void PW_PrintVariablesBlock(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name, int pageKind);
// A block beginning "type prototypes" as "Type Prototypes"; any other text prints nothing.
void PW_PrintPrototypesBlock(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name, int pageKind);

// A declaration "function TYPE NAME (ARGUMENTS)" as its name, return type and arguments, one a
// line; false, nothing printed, for a declaration of another form.
bool PW_PrintFunctionDeclaration(QXVM_PRINTJOB job, const std::string& declaration, const char* name);

// The kind of a reference as the report prints it, by its type code.
const char* PW_ReferenceKindText(const QXVM_ReferenceNode& node);
// The node's kind and name, its library below them, then its children the same way, and again
// each child that has children of its own with them.
void PW_PrintReferenceNode(const QXVM_ReferenceNode& node, QXVM_PRINTJOB job, LONG indent, const char* name);
