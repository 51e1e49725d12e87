// Action scripts: instead of a script view, a form's CommandButton or PictureButton gets its
// clicked script from a list of actions, the built-in Close and Print_Setup and the functions
// of the window the form inherits from and of that window's ancestors. "Select Action" writes
// the button's clicked script as one call.
//
// Ownership: the form painter owns both action lists and every FormAction in them (painter
// heap); the argument array of a function action is the run-time library's, freed with the
// record.
#pragma once

#include <string>

#include "framework/module/exports.h"
#include "platform/qxvm/argument_record.h"
#include "platform/win32/windows.h"

class CQXWS_FormPainter;

// The most arguments a function offered as an action takes: the parameters dialog has ten rows.
inline constexpr DWORD QXWS_ACTION_MAX_ARGUMENTS = 10;

struct FormAction {
    LONG argumentCount;
    char* name;
    char* callText;  // none while a function with arguments was given no parameters
    ArgumentRecord* arguments;
};

// The action name of a function name: its first character and each one after a "_" upper-cased.
std::string PF_ActionName(const char* functionName);
// The action named exactly so, the built-in ones first; none.
FormAction* PF_ActionFind(CQXWS_FormPainter* painter, const char* name);
void PF_ActionLoadBuiltins(CQXWS_FormPainter* painter);
void PF_ActionLoadFunctions(CQXWS_FormPainter* painter);
void PF_ActionFreeBuiltins(CQXWS_FormPainter* painter);
void PF_ActionFreeFunctions(CQXWS_FormPainter* painter);
// Where the text of a call goes on after a comment that starts at position (a block comment may
// hold others; a line comment ends after its line feed), read as the script editor reads them:
// position itself when no comment starts there, the end of the text for one that does not end.
const char* PF_ActionSkipComment(const char* position);
// The first character c from position on that lies outside comments and string literals (in
// which "~" escapes the character after it); null when there is none.
const char* PF_ActionFindOutside(const char* position, char c);
// The action a clicked script calls, the text after its first ";" (blanks, line ends and comments
// before it passed over) up to the first "(" with the blanks around it trimmed, and its call, from
// the name to the script's last ")" (empty when no ")" follows the "("); both empty when the
// script holds no "(" after a ";". Parentheses inside comments and string literals do not count.
struct PF_ScriptAction {
    std::string name;
    std::string call;
};
PF_ScriptAction PF_ActionOfScript(const std::string& script);
// Whether the clicked script holding that call compiles against the painter's current object.
BOOL PF_ActionCompileCall(CQXWS_FormPainter* painter, const char* call);

// The stored script of the event of that name of the control of that name (the painted object
// without one) in a controls painter, as its class keeps it; null when it has none.
QXWS_EXPORT const char* QXWS_EventScriptText(HWND painterWindow, const char* controlName, const char* eventName);
QXWS_EXPORT INT_PTR CALLBACK PF_DlgActionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PF_DlgActionInit(HWND dialog, CQXWS_FormPainter* painter);
void PF_DlgActionOK(HWND dialog, CQXWS_FormPainter* painter);
