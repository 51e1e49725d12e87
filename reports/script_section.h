// The script sections of the object reports: one event script printed under its heading
// "Script for: EVENT  event" with its closing "end on" line cut and "End of Script" after it,
// and the scripts of a class's events, from the third of its event list on (the first two, the
// constructor and destructor every class has, are never printed).
#pragma once

#include <string>
#include <string_view>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"

// Prints a script text "on EVENT;BODY…end on" as its section on pages of that kind; the text
// is changed. A text without a ";" behind its third character prints whole under the event "?".
void PW_PrintScript(ContextRecord* context, char* script, QXVM_PRINTJOB job, const char* pageName, int pageKind);

// "on EVENT;", the body (its lone line feeds made CR LF, a line end added when it has none) and
// a closing "end on" line: the form PW_PrintScript reads. Empty for an empty body.
std::string PW_ScriptText(std::string_view event, std::string_view body);

// The script of one event of the class in the form PW_PrintScript reads: "on EVENT;", the body
// the run-time keeps (its lines ended by CR LF) and a closing "end on" line. Empty when the
// event has no script or an empty one.
std::string PW_EventScriptText(ClassTableRecord* table, TypeId classId, WORD event);

// The sections of every script the class has for its events, from the third of its list on.
void PW_PrintEventScripts(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* pageName,
                          int pageKind);
