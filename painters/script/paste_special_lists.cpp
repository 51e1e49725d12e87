// The Paste Special lists: the names a person may paste into the script (global, shared and
// instance variables, arguments, objects, windows and functions), gathered from the class table
// with their exclusions, shown in a sorted popup list beside the caret, and the flags that tell
// the paste commands whether a list has anything to offer. An empty source opens no list.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/painter/command_ids.h"
#include "painters/script/script_view.h"
#include "platform/qxdev/popup_host.h"

namespace {

constexpr DWORD kPasteListStyle = 0x56300143;
constexpr DWORD kPasteListFlags = 25;
constexpr int kVisibleRows = 10;
constexpr int kWidthLimitInCharacters = 50;
constexpr int kHorizontalExtentMargin = 10;
constexpr WORD kArrayFlag = 0x2000;

enum PasteKind : DWORD { kGlobalList = 1, kSharedList, kInstanceList, kArgumentList, kObjectList, kWindowList, kFunctionList };

// The run-time's own names begin with byte 1.
bool IsRuntimeName(const char* name) { return name == nullptr || name[0] == '\x01'; }

// "TYPE NAME" or "TYPE NAME[]"; empty for a variable that is not listed. A shared or instance
// variable whose type is its own name (a control, a menu item) is not offered as a variable.
std::string VariableItem(const QXVM_GlobalVariableRecord& variable, bool dropOwnType) {
    if (IsRuntimeName(variable.Name) || IsRuntimeName(variable.ClassName)) return {};
    if (dropOwnType && lstrcmpiA(variable.Name, variable.ClassName) == 0) return {};
    std::string item = std::string(variable.ClassName) + " " + variable.Name;
    if ((variable.Flags & kArrayFlag) != 0) item += "[]";
    return item;
}

void AddVariableItems(ClassTableRecord* table, QXVM_GlobalVariableRecord* variables, DWORD count, bool dropOwnType,
                      size_t most, std::vector<std::string>& items) {
    for (DWORD i = 0; i < count && items.size() < most; ++i)
        if (std::string item = VariableItem(variables[i], dropOwnType); !item.empty()) items.push_back(std::move(item));
    if (variables != nullptr) QXVM_ContextFree(table, variables);
}

// A deleted control's name begins with byte 7; the frame's client area is "MDI_1".
bool IsHiddenObjectName(const char* name) {
    return name == nullptr || name[0] == '\x07' || lstrcmpiA(name, "MDI_1") == 0;
}

// A name the painter gave and nobody changed: the kind's letter followed by digits only.
bool IsTemporaryName(const char* name, DWORD objectKind) {
    const char letter = objectKind == QXWS_SCRIPT_WINDOW ? 'w' : objectKind == QXWS_SCRIPT_MENU ? 'm' : 'u';
    if (name == nullptr || (name[0] | 0x20) != letter || name[1] == '\0') return false;
    for (const char* at = name + 1; *at != '\0'; ++at)
        if (*at < '0' || *at > '9') return false;
    return true;
}

}  // namespace

CQXWS_ScriptView::PasteAvailability CQXWS_ScriptView::pasteAvailability;

TypeId CQXWS_ScriptView::GroupMainClass(TypeId id) const {
    ClassTableRecord* table = context->ClassTable;
    const WORD group = QXVM_GroupWord(id);
    return QXVM_FindClassInGroup(table, group, QXVM_GetGroupName(table, group));
}

TypeId CQXWS_ScriptView::ApplicationClass() const {
    return context->Application != nullptr ? context->Application->ClassId : QXVM_NONE_ID;
}

std::vector<std::string> CQXWS_ScriptView::GlobalVariableItems(size_t most) {
    std::vector<std::string> items;
    DWORD count = 0;
    QXVM_GlobalVariableRecord* variables = QXVM_ClassOp2177(context->ClassTable, ApplicationClass(), 0, 1, &count);
    AddVariableItems(context->ClassTable, variables, count, false, most, items);
    return items;
}

std::vector<std::string> CQXWS_ScriptView::SharedVariableItems(size_t most) {
    std::vector<std::string> items;
    DWORD count = 0;
    QXVM_GlobalVariableRecord* variables = QXVM_ClassOp2177(context->ClassTable, currentClassId, 1, 0, &count);
    AddVariableItems(context->ClassTable, variables, count, true, most, items);
    return items;
}

// The instance variables (visited one at a time, never copied into a block) of the group's main
// class and its user ancestors, then those of the shown class and its ancestors (a control's
// own). When the shown class is the main one, the second walk would only repeat the first one's
// items (which the list drops), so it is left out.
std::vector<std::string> CQXWS_ScriptView::InstanceVariableItems(size_t most) {
    ClassTableRecord* table = context->ClassTable;
    std::vector<std::string> items;
    auto walkFrom = [&](TypeId start) {
        for (TypeId walk = start; !QXVM_IsNoneClass(walk) && items.size() < most; walk = QXVM_GetAncestorClass(table, walk)) {
            const char* name = QXVM_GetClassName(table, walk);
            if (name == nullptr || name[0] == '\0' || QXVM_ClassOp2289(table, name)) break;
            qxvm::VisitInstanceVariables(table, walk, [&](const QXVM_GlobalVariableRecord& variable) {
                if (std::string item = VariableItem(variable, true); !item.empty()) items.push_back(std::move(item));
                return items.size() < most;
            });
        }
    };
    const TypeId main = GroupMainClass(currentClassId);
    walkFrom(main);
    if (!QXVM_SameTypeId(main, currentClassId)) walkFrom(currentClassId);
    return items;
}

std::vector<std::string> CQXWS_ScriptView::ArgumentItems() {
    std::vector<std::string> items;
    if (QXVM_IsNoneClass(currentClassId) || currentRoutine == QXWS_NO_ROUTINE) return items;
    DWORD count = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineArguments(context->ClassTable, currentClassId, currentRoutine, &count, nullptr, nullptr);
    ArgumentBlock* block = QXWS_BuildArgumentBlock(context, arguments, count);
    if (block == nullptr) return items;
    for (DWORD i = 0; i < block->Count; ++i) {
        const ArgumentDisplayEntry& entry = block->Entries()[i];
        if (entry.TypeName[0] != '\0') items.push_back(std::string(entry.TypeName) + " " + entry.Name);
    }
    QXVM_HeapFree(context->Heap, block);
    return items;
}

std::vector<std::string> CQXWS_ScriptView::WindowItems() {
    std::vector<std::string> items;
    DWORD count = 0;
    GroupClassEntry* windows = QXVM_GetClassesOfType(context->ClassTable, QXVM_CLASS_WINDOW, &count);
    for (DWORD i = 0; i < count; ++i) items.emplace_back(windows[i].Name);
    if (windows != nullptr) QXVM_ContextFree(context->ClassTable, windows);
    return items;
}

// A control inside a control that is itself inside one (a tab page's) is named through each of
// them: "tab_1.tabpage_1.cb_1".
std::string CQXWS_ScriptView::QualifyControlName(TypeId id) {
    ClassTableRecord* table = context->ClassTable;
    const char* own = QXVM_GetClassName(table, id);
    std::string name = own != nullptr ? own : "";
    for (TypeId outer = QXVM_GetOuterClass(table, id); !QXVM_IsNoneClass(outer) && !QXVM_IsNoneClass(QXVM_GetOuterClass(table, outer));
         outer = QXVM_GetOuterClass(table, outer)) {
        const char* outerName = QXVM_GetClassName(table, outer);
        if (IsHiddenObjectName(outerName)) break;
        name = std::string(outerName) + "." + name;
    }
    return name;
}

// A menu script offers the menu's items; other scripts the group's controls and non-visual
// objects, with the drawing objects when the whole list is asked for (the flag counts without
// them). Then the object itself, once it has a name of its own.
std::vector<std::string> CQXWS_ScriptView::ObjectItems(bool whole, size_t most) {
    ClassTableRecord* table = context->ClassTable;
    std::vector<std::string> items;
    if (QXVM_IsNoneClass(currentClassId)) return items;
    const WORD group = QXVM_GroupWord(currentClassId);
    const char* groupName = QXVM_GetGroupName(table, group);
    const bool menu = objectKind == QXWS_SCRIPT_MENU;
    std::vector<WORD> types = menu ? std::vector<WORD>{QXVM_CLASS_MENU} : std::vector<WORD>{QXVM_CLASS_DRAGCONTROL, QXVM_CLASS_NONVISUALOBJECT};
    if (whole && !menu) types.push_back(QXVM_CLASS_DRAWINGOBJECT);
    for (WORD type : types) {
        if (items.size() >= most) break;
        DWORD count = 0;
        GroupClassEntry* classes = QXVM_GetGroupClassesOfType(table, group, type, &count);
        for (DWORD i = 0; i < count && items.size() < most; ++i) {
            const char* name = classes[i].Name;
            if (IsHiddenObjectName(name) || (groupName != nullptr && lstrcmpiA(name, groupName) == 0)) continue;
            items.push_back(whole ? QualifyControlName(classes[i].ClassId) : name);
        }
        if (classes != nullptr) QXVM_ContextFree(table, classes);
    }
    if (whole && groupName != nullptr && !IsTemporaryName(groupName, objectKind)) items.emplace_back(groupName);
    return items;
}

// Built once a view: every public name of the system classes' functions, without the
// run-time's own (those with "_" in them).
const std::vector<std::string>& CQXWS_ScriptView::BuiltInFunctionNames() {
    if (builtInFunctionsGathered) return builtInFunctionNames;
    builtInFunctionsGathered = TRUE;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    GroupClassEntry* classes = QXVM_GetGroupClassesOfType(table, QXVM_SYSTEM_GROUP, QXVM_CLASS_BASEOBJECT, &count);
    std::vector<TypeId> ids;
    for (DWORD i = 0; i < count; ++i) ids.push_back(classes[i].ClassId);
    if (classes != nullptr) QXVM_ContextFree(table, classes);
    ids.push_back(QXVM_MakeTypeId(QXVM_SYSTEM_GROUP, QXVM_CLASS_SYSTEMFUNCTIONS));
    for (TypeId id : ids) {
        DWORD functions = 0;
        WORD* numbers = QXVM_GetFunctionList(table, id, 1, 1, &functions);
        for (DWORD i = 0; i < functions; ++i) {
            const char* name = QXVM_ClassOp2656(table, id, numbers[i]);
            if (name == nullptr || std::strchr(name, '_') != nullptr) continue;
            if (std::find(builtInFunctionNames.begin(), builtInFunctionNames.end(), name) == builtInFunctionNames.end())
                builtInFunctionNames.emplace_back(name);
        }
        if (numbers != nullptr) QXVM_ContextFree(table, numbers);
    }
    return builtInFunctionNames;
}

// User-defined: the global functions and the object's own; external: the application's global
// external functions and the shown class's external ones.
std::vector<std::string> CQXWS_ScriptView::UserFunctionItems(BOOL userDefined) {
    ClassTableRecord* table = context->ClassTable;
    std::vector<std::string> items;
    auto addFunctions = [&](TypeId id, bool externalOnly) {
        DWORD count = 0;
        WORD* numbers = QXVM_GetFunctionList(table, id, userDefined ? 0 : 1, 1, &count);
        for (DWORD i = 0; i < count; ++i) {
            const char* name = nullptr;
            DWORD external = 0;
            ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, id, numbers[i], nullptr, &name, nullptr, nullptr, nullptr,
                                                            nullptr, nullptr, nullptr, &external);
            if (name != nullptr && (!externalOnly || external != 0)) items.emplace_back(name);
            if (arguments != nullptr) QXVM_ContextFree(table, arguments);
        }
        if (numbers != nullptr) QXVM_ContextFree(table, numbers);
    };
    if (userDefined) {
        DWORD count = 0;
        GroupClassEntry* globals = QXVM_GetClassesOfType(table, QXVM_CLASS_FUNCTION_OBJECT, &count);
        for (DWORD i = 0; i < count; ++i) items.emplace_back(globals[i].Name);
        if (globals != nullptr) QXVM_ContextFree(table, globals);
        if (!QXVM_IsNoneClass(currentClassId)) addFunctions(GroupMainClass(currentClassId), false);
        return items;
    }
    DWORD count = 0;
    const char** externals = QXVM_ClassOp2278(table, ApplicationClass(), &count);
    for (DWORD i = 0; i < count; ++i) items.emplace_back(externals[i]);
    if (externals != nullptr) QXVM_ContextFree(table, externals);
    if (!QXVM_IsNoneClass(currentClassId)) addFunctions(currentClassId, true);
    return items;
}

BOOL CQXWS_ScriptView::CreatePasteList() { return CreatePopupListWindow(kPasteListStyle); }

// One list of that kind with the items (duplicates dropped); nothing when there are none.
LONG CQXWS_ScriptView::ShowPasteList(DWORD kind, const std::vector<std::string>& items) {
    if (items.empty() || editor == nullptr) return 1;
    if (popupListWindow != nullptr) SendMessageA(GetParent(popupListWindow), WM_CLOSE, 0, 0);
    if (!CreatePasteList()) return 1;
    popupKind = kind;
    for (const std::string& item : items) AddPopupItem(item.c_str(), nullptr);
    PlacePasteList();
    return 1;
}

BOOL CQXWS_ScriptView::ShowPasteListOf(UINT commandId) {
    switch (commandId) {
    case QXWS_CMD_PASTE_GLOBAL: return ShowGlobalVariableList();
    case QXWS_CMD_PASTE_SHARED: return ShowSharedVariableList();
    case QXWS_CMD_PASTE_INSTANCE: return ShowInstanceVariableList();
    case QXWS_CMD_PASTE_WINDOW: return ShowWindowList();
    case QXWS_CMD_PASTE_OBJECT: return ShowObjectList();
    case QXWS_CMD_PASTE_ARGUMENT: return ShowArgumentList();
    case QXWS_CMD_PASTE_BUILT_IN_FUNCTION: return ShowBuiltInFunctionList();
    case QXWS_CMD_PASTE_USER_FUNCTION: return ShowUserFunctionList(TRUE);
    case QXWS_CMD_PASTE_EXTERNAL_FUNCTION: return ShowUserFunctionList(FALSE);
    default: return FALSE;
    }
}

LONG CQXWS_ScriptView::ShowGlobalVariableList() { return ShowPasteList(kGlobalList, GlobalVariableItems()); }
LONG CQXWS_ScriptView::ShowSharedVariableList() { return ShowPasteList(kSharedList, SharedVariableItems()); }
LONG CQXWS_ScriptView::ShowInstanceVariableList() { return ShowPasteList(kInstanceList, InstanceVariableItems()); }
LONG CQXWS_ScriptView::ShowArgumentList() { return ShowPasteList(kArgumentList, ArgumentItems()); }
LONG CQXWS_ScriptView::ShowObjectList() { return ShowPasteList(kObjectList, ObjectItems(true)); }
LONG CQXWS_ScriptView::ShowWindowList() { return ShowPasteList(kWindowList, WindowItems()); }
LONG CQXWS_ScriptView::ShowBuiltInFunctionList() { return ShowPasteList(kFunctionList, BuiltInFunctionNames()); }
LONG CQXWS_ScriptView::ShowUserFunctionList(BOOL userDefined) { return ShowPasteList(kFunctionList, UserFunctionItems(userDefined)); }

// Below the caret line when the list fits there; else below it cut to the rows that fit when
// three do; else above it; else the rows that fit above, or three rows below.
void CQXWS_ScriptView::PlacePasteList() {
    if (popupListWindow == nullptr || editor == nullptr) return;
    editor->SetAutoPopup(0);
    int W = 1, H = 1;
    GetEditorFontMetrics(&W, &H);
    W = std::max(1, W);
    H = std::max(1, H);
    const int border = GetSystemMetrics(SM_CYBORDER), scrollHeight = GetSystemMetrics(SM_CYHSCROLL);
    const LRESULT count = SendMessageA(popupListWindow, LB_GETCOUNT, 0, 0);
    int height = H * static_cast<int>(std::min<LRESULT>(count, kVisibleRows));
    const int limit = kWidthLimitInCharacters * W;
    int width = std::min(widestItem, limit);
    if (widestItem != limit) {
        SendMessageA(popupListWindow, LB_SETHORIZONTALEXTENT, static_cast<WPARAM>(std::max(widestItem, limit) + kHorizontalExtentMargin), 0);
        height += scrollHeight;
    }
    const bool scrolls = widestItem > width;
    height += 2 * border;
    width += 2 * GetSystemMetrics(SM_CXBORDER) + GetSystemMetrics(SM_CXVSCROLL);
    POINT caret{};
    editor->GetCaretScreenPoint(&caret);
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    RECT place{caret.x, caret.y + H, caret.x + width, caret.y + H + height};
    if (place.bottom > desktop.bottom) {
        // The borders count too, so that a cut list ends inside the desktop.
        const int rowsBelow = (desktop.bottom - caret.y - (scrolls ? scrollHeight : 0) - H - 2 * border) / H;
        const int rowsAbove = (caret.y - H - desktop.top) / H;
        if (rowsBelow >= 3) {
            place.bottom = place.top + rowsBelow * H + 2 * border + (scrolls ? scrollHeight : 0);
        } else if (caret.y - height >= desktop.top) {
            place.top = caret.y - height;
            place.bottom = caret.y;
        } else if (rowsAbove > 2) {
            place.bottom = caret.y;
            place.top = caret.y - H - (rowsAbove * H - 2 * border);
        } else {
            place.bottom = place.top + 3 * H - 2 * border;
        }
    }
    ShowPopupListAt(place, kPasteListFlags);
    ::SetFocus(popupListWindow);
    SendMessageA(popupListWindow, LB_SETCURSEL, 0, 0);
}

// Every flag is worked out afresh; without a shown class only the global one can be set.
void CQXWS_ScriptView::UpdatePasteAvailability() {
    pasteAvailability = {};
    pasteAvailability.global = !GlobalVariableItems(1).empty();
    if (QXVM_IsNoneClass(currentClassId)) return;
    ClassTableRecord* table = context->ClassTable;
    pasteAvailability.instance = !InstanceVariableItems(1).empty();
    pasteAvailability.shared = !SharedVariableItems(1).empty();
    pasteAvailability.windows = QXVM_ClassOp2908(table, QXVM_CLASS_WINDOW, QXVM_CLASS_WINDOW);
    pasteAvailability.objects = !ObjectItems(false, 1).empty();
    DWORD count = 0;
    WORD* functions = QXVM_GetFunctionList(table, currentClassId, 1, 1, &count);
    pasteAvailability.functions = functions != nullptr;
    if (functions != nullptr) QXVM_ContextFree(table, functions);
    EventTableEntry* events = QXVM_ClassOp2161(table, currentClassId, &count);
    pasteAvailability.eventDeclarations = count > 0;
    if (events != nullptr) QXVM_ContextFree(table, events);
}
