/*
 * Lets the user choose the one action a button's clicked script performs, from built-in calls and
 * the public functions of the painted window's ancestors. Both lists live in the painter;
 * PF_DlgActionInit loads them on first use, fills the list box and selects the action the present
 * script calls. An action can be accepted once it has a callText, which comes from loading, from
 * the existing script or from the parameters dialog. PF_DlgActionOK wraps that text into a script,
 * compiles it and stores its body. QXWS_EventScriptText is a separate lookup of an event's script
 * by control and event name.
 */
#include "painters/form/action_scripts.h"

#include <cctype>
#include <cstring>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/form/action_parameters.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_painter_pending.h"
#include "painters/form/form_utilities.h"
#include "painters/script/script_scanner.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/dialog_operations.h"
#include "platform/qxvm/event_text.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "resources/action_strings.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"

namespace {

constexpr int kTextCapacity = 260;
constexpr const char* kClickedEvent = "clicked";

struct Builtin {
    UINT nameId;
    const char* callText;
};
// PF_DlgActionInit finds a script's action again by the name before its "(", so the loaded name
// string has to match the function name in callText.
constexpr Builtin kBuiltins[] = {{QXWS_IDS_ACTION_CLOSE, "Close( parent )"}, {QXWS_IDS_ACTION_PRINT_SETUP, "PrintSetup()"}};

char* HeapCopy(CQXWS_FormPainter* painter, const std::string& text) {
    return QXVM_HeapStrDup(painter->Heap, text.c_str(), painter->AllocationGroup);
}

// Name and call text are copied, but arguments is taken over as it is: the action owns it on
// success, and the caller still owns it when null is returned.
FormAction* NewAction(CQXWS_FormPainter* painter, LONG count, const std::string& name, const char* callText, ArgumentRecord* arguments) {
    auto* action = static_cast<FormAction*>(QXVM_HeapAlloc(painter->Heap, sizeof(FormAction), painter->AllocationGroup));
    if (action == nullptr) return nullptr;
    *action = FormAction{count, HeapCopy(painter, name), callText != nullptr ? HeapCopy(painter, callText) : nullptr, arguments};
    return action;
}

void FreeAction(CQXWS_FormPainter* painter, FormAction* action) {
    QXVM_HeapFree(painter->Heap, action->name);
    if (action->callText != nullptr) QXVM_HeapFree(painter->Heap, action->callText);
    // The argument records came from the class table's context and go back there, not to the
    // painter's heap.
    if (action->arguments != nullptr) QXVM_ContextFree(painter->Context->ClassTable, action->arguments);
    QXVM_HeapFree(painter->Heap, action);
}

// The actions of a list in order, until visit answers true; none of a list not made.
template <class Visit>
FormAction* FirstAction(QXVM_LIST list, Visit visit) {
    if (list == nullptr) return nullptr;
    // QXVM_ListNext gets only the list, so the position of the walk is kept there. A visitor may
    // free its item when it answers false, but must not start another walk over the same list.
    for (void* item = QXVM_ListFirst(list); item != nullptr; item = QXVM_ListNext(list))
        if (visit(static_cast<FormAction*>(item))) return static_cast<FormAction*>(item);
    return nullptr;
}

void FreeList(CQXWS_FormPainter* painter, QXVM_LIST& list) {
    if (list == nullptr) return;
    // Answering false each time takes the walk through the whole list. The actions go first, as
    // they could not be reached once the list is destroyed.
    FirstAction(list, [painter](FormAction* action) {
        FreeAction(painter, action);
        return false;
    });
    QXVM_ListDestroy(list);
    // The null lets the matching load function build the list again.
    list = nullptr;
}

FormAction* FindIn(QXVM_LIST list, const char* name) {
    // Case counts here: "close" does not find "Close".
    return FirstAction(list, [name](const FormAction* action) { return std::strcmp(action->name, name) == 0; });
}

// A window class of that name; none (high word 0xC000) for a name that is no window.
TypeId WindowClassNamed(ClassTableRecord* table, const char* name) {
    WORD group = 0;
    return QXVM_ClassOp2313(table, name, &group, QXVM_CLASS_WINDOW);
}

// The functions a class declares that are public, as actions.
void AppendFunctions(CQXWS_FormPainter* painter, ClassTableRecord* table, TypeId id) {
    DWORD count = 0;
    WORD* functions = QXVM_GetFunctionList(table, id, 0, 0, &count);
    for (DWORD i = 0; i < count; ++i) {
        DWORD arguments = 0, access = 0;
        const char* returnType = nullptr;
        ArgumentRecord* records = QXVM_GetRoutineArguments(table, id, functions[i], &arguments, &returnType, &access);
        // The parameters dialog has ten rows: a function taking more is not offered.
        if (access != 0 || arguments > QXWS_ACTION_MAX_ARGUMENTS) {
            if (records != nullptr) QXVM_ContextFree(table, records);
            continue;
        }
        const std::string name = PF_ActionName(QXVM_ClassOp2219(table, id, functions[i]));
        const std::string call = name + "()";
        // A function without arguments gets its finished call now. One with arguments has none
        // until the parameters dialog or an existing script supplies it.
        FormAction* action = NewAction(painter, LONG(arguments), name, arguments == 0 ? call.c_str() : nullptr, records);
        if (action != nullptr) QXVM_ListAppend(painter->FunctionActions, action);
        else if (records != nullptr) QXVM_ContextFree(table, records);
    }
    if (functions != nullptr) QXVM_ContextFree(table, functions);
}

std::string ListText(HWND list, LRESULT index) {
    // LB_GETTEXTLEN leaves out the terminator, hence the added 1. LB_ERR is -1 and is raised to 0,
    // so a failure ends as an empty text.
    std::string text(size_t(std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXTLEN, WPARAM(index), 0))) + 1, '\0');
    text.resize(size_t(std::max<LRESULT>(0, SendMessageA(list, LB_GETTEXT, WPARAM(index), reinterpret_cast<LPARAM>(text.data())))));
    return text;
}

FormAction* SelectedAction(HWND dialog, CQXWS_FormPainter* painter) {
    HWND list = GetDlgItem(dialog, QXWS_ITEM_ACTION_LIST);
    const LRESULT selected = SendMessageA(list, LB_GETCURSEL, 0, 0);
    // The action is looked up by its text, so the order of the list box does not matter.
    // LB_GETCURSEL answers -1 when nothing is selected.
    return selected < 0 ? nullptr : PF_ActionFind(painter, ListText(list, selected).c_str());
}

// OK while the action has a call; Parameters... while it has arguments.
void EnableButtons(HWND dialog, CQXWS_FormPainter* painter) {
    const FormAction* action = SelectedAction(dialog, painter);
    EnableWindow(GetDlgItem(dialog, IDOK), action != nullptr && action->callText != nullptr);
    EnableWindow(GetDlgItem(dialog, QXWS_ITEM_ACTION_PARAMETERS), action != nullptr && action->argumentCount > 0);
}

// The selected action's parameters asked in Specify Action Parameters; OK follows its call.
void AskParameters(HWND dialog, CQXWS_FormPainter* painter) {
    FormAction* action = SelectedAction(dialog, painter);
    if (action == nullptr) return;
    // PF_DlgParmProc receives only the painter, so the action has to be set here before the dialog
    // opens.
    painter->CurrentAction = action;
    const INT_PTR result = QXVM_DialogBoxParam(g_qxwsProcess.workspaceInstance, QXWS_DIALOG_ACTION_PARAMETERS, dialog, PF_DlgParmProc,
                                               reinterpret_cast<LPARAM>(painter));
    // After Cancel the call text is unchanged, so OK keeps its state.
    if (result == IDOK) EnableWindow(GetDlgItem(dialog, IDOK), action->callText != nullptr);
}

std::string ClickedScript(const char* call) {
    return QXWS_LoadModuleString(QXWS_IDS_ACTION_SCRIPT_HEAD, kTextCapacity) + call + QXWS_LoadModuleString(QXWS_IDS_ACTION_SCRIPT_END, kTextCapacity);
}

// The script compiled against the button's class, the compiler's messages dropped.
int CompileScript(CQXWS_FormPainter* painter, const std::string& script) {
    CQXWS_Object* button = painter->CurrentControl;
    // 0 counts as a failed compile, so PF_ActionCompileCall refuses every call while no button is
    // current.
    if (button == nullptr) return 0;
    // The callback captures nothing, so the compiler reads its characters through this shared
    // setting. The pointer is valid only while script lives and is cleared afterwards; a second
    // compile must not start in between.
    PF_UtilSetCompileSource(script.c_str());
    const int result = QXCMP_CompileText(painter->Context->Compiler, button->ClassId, [] { return char(PF_UtilCompileNextChar()); });
    QXCMP_ResetErrors(painter->Context->Compiler);
    PF_UtilSetCompileSource(nullptr);
    return result;
}

void ClearFunctionCalls(CQXWS_FormPainter* painter) {
    FirstAction(painter->FunctionActions, [painter](FormAction* action) {
        // Only calls with arguments are dropped. The others were made when the list was loaded,
        // and loading does not run again while the list exists. The exchange leaves null behind,
        // so FreeAction does not free the text twice.
        if (action->argumentCount > 0 && action->callText != nullptr) QXVM_HeapFree(painter->Heap, std::exchange(action->callText, nullptr));
        return false;
    });
}

}  // namespace

std::string PF_ActionName(const char* functionName) {
    std::string name = functionName != nullptr ? functionName : "";
    // of_save_all becomes Of_Save_All; the underscores stay, unlike in PF_ParmLabel.
    for (size_t i = 0; i < name.size(); ++i)
        if (i == 0 || name[i - 1] == '_') name[i] = char(std::toupper(static_cast<unsigned char>(name[i])));
    return name;
}

const char* PF_ActionSkipComment(const char* p) {
    const CQXWS_ScriptScanner scanner;
    const char* after = p;
    if (p[0] == '/' && p[1] == '*') after = scanner.SkipBlockComment(p + 2);
    else if (p[0] == '/' && p[1] == '/') after = scanner.SkipLineComment(p + 2);
    // A null from the scanner becomes the end of the text, so callers can go on from the result
    // without a test. A result equal to p means that no comment starts there.
    return after != nullptr ? after : p + std::strlen(p);
}

const char* PF_ActionFindOutside(const char* p, char c) {
    const CQXWS_ScriptScanner scanner;
    while (*p != '\0' && *p != c) {
        if (*p == '"' || *p == '\'') p = scanner.SkipString(p + 1, *p == '"');
        else if (const char* after = PF_ActionSkipComment(p); after != p) p = after;
        else ++p;
    }
    return *p != '\0' ? p : nullptr;
}

PF_ScriptAction PF_ActionOfScript(const std::string& script) {
    const char* text = script.c_str();
    // The first ";" is taken as the end of the head that ClickedScript puts before the call.
    // Without one there is nothing to read, and both fields stay empty.
    const char* semicolon = std::strchr(text, ';');
    if (semicolon == nullptr) return {};
    const char* start = semicolon + 1;
    // Moves start over blanks, line ends and comments, so that the name begins at its first
    // character.
    for (const char* after = start; (after = PF_ActionSkipComment(start + std::strspn(start, " \t\r\n"))) != start;) start = after;
    const char* open = PF_ActionFindOutside(start, '(');
    if (open == nullptr) return {};
    PF_ScriptAction found{std::string(start, open), {}};
    // "Close (" gives the name "Close".
    found.name.erase(found.name.find_last_not_of(' ') + 1);
    const char* close = nullptr;
    // Keeps the last ")" outside strings and comments, so that a nested call stays whole: "Open(
    // f(1) )" is not cut after "f(1)".
    for (const char* at = open; (at = PF_ActionFindOutside(at + 1, ')')) != nullptr;) close = at;
    // Without a ")" the name is still answered and call stays empty; PF_DlgActionInit then selects
    // the action but leaves its call text alone.
    if (close != nullptr) found.call.assign(start, close + 1);
    return found;
}

BOOL PF_ActionCompileCall(CQXWS_FormPainter* painter, const char* call) {
    // The call is compiled inside the same generated script that PF_DlgActionOK stores, so it is
    // checked in the place where it will stand.
    return call != nullptr && CompileScript(painter, ClickedScript(call)) != 0 ? TRUE : FALSE;
}

FormAction* PF_ActionFind(CQXWS_FormPainter* painter, const char* name) {
    if (name == nullptr) return nullptr;
    // A built-in action hides a function of the same name.
    if (FormAction* builtin = FindIn(painter->BuiltinActions, name)) return builtin;
    return FindIn(painter->FunctionActions, name);
}

void PF_ActionLoadBuiltins(CQXWS_FormPainter* painter) {
    // Returns when the list exists already or cannot be made, so calling this at each opening of
    // the dialog keeps the first list and its call texts.
    if (painter->BuiltinActions != nullptr || (painter->BuiltinActions = QXVM_ListCreate(painter->Heap, painter->AllocationGroup)) == nullptr)
        return;
    for (const Builtin& builtin : kBuiltins)
        if (FormAction* action = NewAction(painter, 0, QXWS_LoadModuleString(builtin.nameId, kTextCapacity), builtin.callText, nullptr))
            QXVM_ListAppend(painter->BuiltinActions, action);
}

void PF_ActionLoadFunctions(CQXWS_FormPainter* painter) {
    if (painter->FunctionActions != nullptr || (painter->FunctionActions = QXVM_ListCreate(painter->Heap, painter->AllocationGroup)) == nullptr)
        return;
    ClassTableRecord* table = painter->Context->ClassTable;
    const char* ancestor = painter->PaintedObject != nullptr ? painter->PaintedObject->AncestorName.Text() : nullptr;
    // Starts at the painted window's ancestor, so functions of the window itself are not listed,
    // and goes up one ancestor at a time. It ends at a name that is no window class or at a class
    // for which QXVM_ClassOp2289 answers nonzero. The nearest ancestor comes first, so its
    // function is the one PF_ActionFind returns when a name occurs twice.
    for (TypeId id = WindowClassNamed(table, ancestor); !QXVM_IsNoneClass(id) && !QXVM_ClassOp2289(table, QXVM_GetClassName(table, id));
         id = WindowClassNamed(table, QXVM_GetClassName(table, QXVM_GetAncestorClass(table, id))))
        AppendFunctions(painter, table, id);
}

void PF_ActionFreeBuiltins(CQXWS_FormPainter* painter) { FreeList(painter, painter->BuiltinActions); }
void PF_ActionFreeFunctions(CQXWS_FormPainter* painter) { FreeList(painter, painter->FunctionActions); }

void PF_DlgActionInit(HWND dialog, CQXWS_FormPainter* painter) {
    QXSYS_InitDialog(nullptr, dialog);
    PF_ActionLoadBuiltins(painter);
    PF_ActionLoadFunctions(painter);
    HWND list = GetDlgItem(dialog, QXWS_ITEM_ACTION_LIST);
    for (QXVM_LIST actions : {painter->BuiltinActions, painter->FunctionActions})
        FirstAction(actions, [list](const FormAction* action) {
            SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(action->name));
            return false;
        });
    LRESULT chosen = 0;
    CQXWS_Object* button = painter->CurrentControl;
    // 0xFFFF stands for no routine, here for a missing button and below as the answer tested
    // before the script is fetched.
    const WORD routine = button != nullptr ? PF_UtilEventRoutine(painter->Context->ClassTable, button->ClassId, kClickedEvent) : 0xFFFF;
    const char* script = routine != 0xFFFF ? QXVM_GetEventScript(painter->Context->ClassTable, button->ClassId, routine) : nullptr;
    if (script != nullptr) {
        // The script is kept as its body (one stored with the generated wrapper is read alike),
        // read here as the clicked script this dialog generates.
        const std::string body = PF_UtilGeneratedBody(std::string(qxvm::EventBodyOf(script)));
        const PF_ScriptAction called = PF_ActionOfScript(ClickedScript(body.c_str()));
        // Starting at -1 searches the whole list from the top. An empty name is kept from the
        // search, and LB_ERR leaves the first entry chosen.
        const LRESULT found = called.name.empty() ? LB_ERR
                                                  : SendMessageA(list, LB_FINDSTRINGEXACT, WPARAM(-1), reinterpret_cast<LPARAM>(called.name.c_str()));
        if (found >= 0) chosen = found;
        FormAction* action = found >= 0 ? PF_ActionFind(painter, called.name.c_str()) : nullptr;
        // LB_FINDSTRINGEXACT ignores case and PF_ActionFind does not, so action can be null
        // although an entry was found.
        if (action != nullptr && !called.call.empty()) {
            if (action->callText != nullptr) QXVM_HeapFree(painter->Heap, action->callText);
            // The script's own call replaces the loaded one, so Parameters... opens with the
            // values the button already uses.
            action->callText = HeapCopy(painter, called.call);
        }
    }
    SendMessageA(list, LB_SETCURSEL, WPARAM(chosen), 0);
    // LB_SETCURSEL sends no LBN_SELCHANGE, so one is posted to have EnableButtons set OK and
    // Parameters... for the first selection.
    PostMessageA(dialog, WM_COMMAND, MAKEWPARAM(QXWS_ITEM_ACTION_LIST, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void PF_DlgActionOK(HWND dialog, CQXWS_FormPainter* painter) {
    const FormAction* action = SelectedAction(dialog, painter);
    CQXWS_Object* button = painter->CurrentControl;
    // A double click posts IDOK even while the OK button is disabled, so the conditions of
    // EnableButtons are tested again here.
    if (action == nullptr || action->callText == nullptr || button == nullptr) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    const WORD routine = PF_UtilEventRoutine(table, button->ClassId, kClickedEvent);
    if (routine == 0xFFFF) return;
    const std::string script = ClickedScript(action->callText);
    CompileScript(painter, script);
    const std::string body = PF_UtilGeneratedBody(script);
    // Only the body is stored, and the length includes the terminator.
    QXVM_SetEventScript(table, button->ClassId, routine, body.c_str(), DWORD(body.size() + 1));
    painter->Modified = 1;
    EndDialog(dialog, IDOK);
}

INT_PTR CALLBACK PF_DlgActionProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        QXVM_DialogSetData(dialog, reinterpret_cast<void*>(lParam));
        PF_DlgActionInit(dialog, reinterpret_cast<CQXWS_FormPainter*>(lParam));
        return FALSE;
    }
    auto* painter = static_cast<CQXWS_FormPainter*>(QXVM_DialogGetData(dialog));
    if (painter == nullptr) return FALSE;
    if (message == WM_DESTROY) {
        // This runs after OK and Cancel alike. Without it, values entered for one button would
        // show up when the dialog is opened for another, since the lists stay in the painter.
        ClearFunctionCalls(painter);
        return FALSE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case IDOK:
        PF_DlgActionOK(dialog, painter);
        break;
    case IDCANCEL:
        EndDialog(dialog, IDCANCEL);
        break;
    case QXWS_ITEM_ACTION_HELP:
        QXSYS_ShowHelp(painter->Context, QXWS_HELP_SELECT_ACTION);
        break;
    case QXWS_ITEM_ACTION_PARAMETERS:
        AskParameters(dialog, painter);
        break;
    case QXWS_ITEM_ACTION_LIST:
        if (HIWORD(wParam) == LBN_SELCHANGE) EnableButtons(dialog, painter);
        else if (HIWORD(wParam) == LBN_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
        break;
    default:
        break;
    }
    return FALSE;
}

void PF_FormRSSetAction(CQXWS_ControlPainter* base) {
    CQXWS_FormPainter* painter = QXWS_AsFormPainter(base);
    if (painter == nullptr) return;
    // The painter passed here arrives as the lParam of WM_INITDIALOG.
    QXVM_DialogBoxParam(g_qxwsProcess.workspaceInstance, QXWS_DIALOG_SELECT_ACTION, painter->Window(), PF_DlgActionProc,
                        reinterpret_cast<LPARAM>(painter));
}

const char* QXWS_EventScriptText(HWND painterWindow, const char* controlName, const char* eventName) {
    auto* part = dynamic_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(painterWindow));
    // A window that is no painter's, or a painter of another kind, ends as null through the casts
    // and gives no script.
    auto* painter = part != nullptr ? dynamic_cast<CQXWS_ControlPainter*>(part->painter) : nullptr;
    if (painter == nullptr || eventName == nullptr) return nullptr;
    CQXWS_Object* object = painter->PaintedObject;
    if (controlName != nullptr && controlName[0] != '\0') {
        // Cleared first, so that an unknown control name answers null and not the painted object's
        // script. Without a control name the painted object itself is used.
        object = nullptr;
        for (QXVM_ListNode* node = painter->ControlList != nullptr ? painter->ControlList->first : nullptr; node != nullptr; node = node->next)
            if (lstrcmpiA(static_cast<CQXWS_Object*>(node->item)->Name(), controlName) == 0) object = static_cast<CQXWS_Object*>(node->item);
    }
    if (object == nullptr) return nullptr;
    ClassTableRecord* table = painter->Context->ClassTable;
    const WORD routine = PF_UtilEventRoutine(table, object->ClassId, eventName);
    return routine != 0xFFFF ? QXVM_GetEventScript(table, object->ClassId, routine) : nullptr;
}
