/*
 * Prints one menu's report on a print job, from the page header through the declarations to the
 * whole tree of items. PW_PrintMenu fills a MenuReportRecord that the lower steps read for the
 * job, the name and the class. PrintLevel and PW_PrintMenuItems call each other to go down the
 * tree, a level at a time. The option bits in g_reportRun decide whether declarations and scripts,
 * and whether attributes, are printed. The routine and structure printers take a class instead of
 * the record, so they also work for classes that are not menus.
 */
#include "reports/menu_report.h"

#include <span>
#include <string>

#include "platform/qxvm/type_codes.h"
#include "reports/declaration_sections.h"
#include "reports/report_layout.h"
#include "reports/report_run.h"
#include "reports/report_text.h"
#include "reports/script_section.h"

namespace {

constexpr int kMenuPageKind = REPORT_PAGE_MENU;
// Index of the array attribute that holds the sub-items. It is read from the menu's own instance
// and from each item's alike, which lets one function print every level.
constexpr UINT kItemsAttribute = 9;

// The menu item attributes the report reads.
enum MenuItemAttribute : UINT {
    // These numbers are passed as they stand to the run-time's attribute getters, so they are
    // indexes and not a free order.
    kTag = 1, kVisible = 2, kText = 4, kEnabled = 5, kChecked = 6, kShortcut = 8, kMicroHelp = 11,
    kToolBarItemVisible = 12, kToolBarItemName = 13, kToolBarItemDownName = 14, kToolBarItemText = 15,
    kToolBarItemOrder = 17, kToolBarItemSpace = 18, kToolBarItemDown = 19,
};

// The attribute texts printed behind an item's text line, in their order: a flag's or a
// number's text when it is not 0, a text's when it is not empty; each behind its separator.
enum class ItemValue { Flag, Number, Text };
// The format must suit the kind: Text takes one %s, Number one %i, and Flag none, because a flag's
// format is printed as it stands.
struct ItemAttributeLine {
    UINT index;
    ItemValue kind;
    const char* separator;
    const char* format;
};
constexpr ItemAttributeLine kLeadingLines[] = {
    {kVisible, ItemValue::Flag, "", "Visible = true "},
    {kEnabled, ItemValue::Flag, "    ", "Enabled = true "},
    {kChecked, ItemValue::Flag, "    ", "Checked = true "},
    {kMicroHelp, ItemValue::Text, "", "\r\nMicroHelp = \"%s\""},
};
// Only for an item with a tool bar item name.
constexpr ItemAttributeLine kToolBarLines[] = {
    {kToolBarItemName, ItemValue::Text, "", "\r\nToolBarItemName = \"%s\""},
    {kToolBarItemVisible, ItemValue::Flag, "    ", "ToolBarItemVisible = true "},
    {kToolBarItemDown, ItemValue::Flag, "    ", "ToolBarItemDown = true "},
    {kToolBarItemDownName, ItemValue::Text, "", "\r\nToolBarItemDownName = \"%s\""},
    {kToolBarItemText, ItemValue::Text, "", "\r\nToolBarItemText = \"%s\""},
    {kToolBarItemOrder, ItemValue::Number, "    ", "ToolBarItemOrder = %i"},
    {kToolBarItemSpace, ItemValue::Number, "    ", "ToolBarItemSpace = %i"},
};
// Tag begins a line of its own, while Shortcut continues the line that is open. An item without a
// tag therefore shows its shortcut behind whatever was printed last.
constexpr ItemAttributeLine kTrailingLines[] = {
    {kTag, ItemValue::Text, "    ", "\r\nTag = \"%s\""},
    {kShortcut, ItemValue::Number, "    ", "Shortcut = %i"},
};

void Print(QXVM_PRINTJOB job, const std::string& text) { QXVM_PrintTextLine(job, text.c_str()); }

// Turns a missing text into an empty one, so that callers can look at the first character or build
// a string without a null check.
const char* TextOf(ClassTableRecord* table, RuntimeInstance* instance, UINT index) {
    const char* text = QXVM_GetAttrString(table, instance, index);
    return text != nullptr ? text : "";
}

void PrintItemAttributes(ClassTableRecord* table, RuntimeInstance* instance, QXVM_PRINTJOB job,
                         std::span<const ItemAttributeLine> lines) {
    // A skipped attribute leaves out its separator too, so no gap remains: an item that is visible
    // and checked but not enabled prints "Visible = true", the four blanks and then "Checked =
    // true".
    for (const ItemAttributeLine& line : lines) {
        std::string text;
        if (line.kind == ItemValue::Text) {
            const char* value = TextOf(table, instance, line.index);
            if (*value == '\0') continue;
            text = PW_FormatText(line.format, value);
        } else {
            const INT value = QXVM_GetAttrInt(table, instance, line.index);
            if (value == 0) continue;
            text = line.kind == ItemValue::Flag ? std::string(line.format) : PW_FormatText(line.format, value);
        }
        Print(job, line.separator);
        Print(job, text);
    }
}

// The item's text as its line shows it: with a shortcut, the shortcut's name stands apart by
// four blanks in place of the first "~t" before it (the run-time keeps that pair as a tab).
std::string ShownItemText(const char* text, INT shortcut) {
    std::string shown = text;
    if (shortcut == 0) return shown;
    const size_t tilde = shown.find('~');
    const size_t tab = shown.find('\t');
    // Position npos is the largest value, so this also holds when there is a tab and no tilde, and
    // fails when there is neither. "Open", a tab and "Ctrl+O" become "Open    Ctrl+O"; the one tab
    // character is replaced here, the two characters "~t" below.
    if (tab < tilde) return shown.replace(tab, 1, "    ");
    if (tilde != std::string::npos && tilde + 1 < shown.size() && shown[tilde + 1] == 't') shown.replace(tilde, 2, "    ");
    return shown;
}

// "NAME", or "HOLDER::NAME" for an item inherited from an ancestor menu.
std::string InheritedName(ClassTableRecord* table, TypeId classId, const char* name) {
    // An empty holder means the item is not taken from an ancestor menu, and its plain name is
    // enough.
    const std::string holder = PW_AncestorHolderName(table, classId);
    return holder.empty() ? std::string(name) : holder + "::" + name;
}

// Both passes over a level of items: first each item, then the block of each one's sub-items.
void PrintLevel(ContextRecord* context, HWND owner, RuntimeInstance* parent, const MenuReportRecord* menu) {
    // With items File (holding New and Open) and Edit, the output is File, Edit, then the block
    // "MenuItems for File" with New and Open, then whatever Edit holds. The recursion ends at
    // items whose array is empty.
    const std::vector<RuntimeInstance*> items = PW_ArrayInstances(context->ClassTable, parent, kItemsAttribute);
    for (RuntimeInstance* instance : items) {
        MenuItemRecord item{};
        PW_ReadMenuItem(context, instance, &item);
        PW_PrintMenuItem(context, owner, &item, menu);
    }
    // The records of the first pass were local to its loop, so each item is read again. Merging
    // the two loops would put sub-items between the items of one level.
    for (RuntimeInstance* instance : items) {
        MenuItemRecord item{};
        PW_ReadMenuItem(context, instance, &item);
        PW_PrintMenuItems(context, owner, &item, menu);
    }
}

}  // namespace

void PW_PrintMenu(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group,
                  TypeId classId) {
    // Set before the header is printed, so that each menu's pages count from 1 again.
    g_reportRun.PageNumber = 1;
    MenuReportRecord menu{};
    PW_CopyReportName(menu.name, QXVM_GetGroupName(context->ClassTable, group));
    menu.instance = instance;
    menu.group = group;
    menu.classId = classId;
    menu.job = job;
    PW_PrintMenuHeader(job, menu.name);
    // When the abort flag is set by the time the header is done, the body is left out. The record
    // lives on this stack frame, so the functions below may use it only during the call.
    if (g_reportRun.AbortFlag == 0) PW_PrintMenuBody(context, owner, &menu);
}

void PW_PrintMenuBody(ContextRecord* context, HWND owner, const MenuReportRecord* menu) {
    ClassTableRecord* table = context->ClassTable;
    QXVM_PRINTJOB job = menu->job;
    // The scripts option also governs the declarations: without it the report goes straight to the
    // "Menu =" line and the items.
    if (g_reportRun.Options & REPORT_MENU_SCRIPTS) {
        PW_PrintMenuSharedVariables(context, menu, job);
        PW_CheckPageBreak(job, kMenuPageKind, 5, menu->name, 0);
        PW_PrintRoutinePrototypes(context, menu->classId, job, menu->name, kMenuPageKind);
        PW_PrintClassStructures(context, menu->classId, job, menu->name, kMenuPageKind);
    }
    PW_CheckPageBreak(job, kMenuPageKind, 5, menu->name, 0);
    if (QXVM_IsInheritedClass(table, menu->classId))
        Print(job, PW_FormatText("\r\n\nMenu = %s inherited from %s\r\n", menu->name,
                                 QXVM_GetClassName(table, QXVM_GetAncestorClass(table, menu->classId))));
    else
        Print(job, PW_FormatText("\r\n\nMenu = %s\r\n", menu->name));
    PrintLevel(context, owner, menu->instance, menu);
}

void PW_PrintMenuSharedVariables(ContextRecord* context, const MenuReportRecord* menu, QXVM_PRINTJOB job) {
    PW_PrintDeclarations(context, menu->group, menu->classId, job, menu->name, 0, kMenuPageKind);
}

// The name is a copy cut to the field's size, but the text stays a borrowed pointer, so the record
// must not outlive the run-time's text. The text is never null, which ShownItemText relies on when
// it builds a string from it.
void PW_ReadMenuItem(ContextRecord* context, RuntimeInstance* item, MenuItemRecord* record) {
    ClassTableRecord* table = context->ClassTable;
    record->instance = item;
    record->classId = QXVM_GetInstanceClass(table, item);
    PW_CopyReportName(record->name, QXVM_GetClassName(table, record->classId));
    record->text = TextOf(table, item, kText);
}

void PW_PrintMenuItem(ContextRecord* context, HWND, const MenuItemRecord* item, const MenuReportRecord* menu) {
    ClassTableRecord* table = context->ClassTable;
    QXVM_PRINTJOB job = menu->job;
    const std::string heading = "MenuItem = " + InheritedName(table, item->classId, item->name);
    PW_CheckPageBreak(job, kMenuPageKind, 4, menu->name, 0);
    // The heading has no line end, because the item's text follows on the same line when
    // attributes are wanted: MenuItem = m_file    "File". Without attributes, the line stays open
    // for the scripts or the closing line ends.
    Print(job, heading);
    const INT shortcut = QXVM_GetAttrInt(table, item->instance, kShortcut);
    if (g_reportRun.Options & REPORT_MENU_ATTRIBUTES) {
        Print(job, PW_FormatText("    \"%s\"\r\n", ShownItemText(item->text, shortcut).c_str()));
        PrintItemAttributes(table, item->instance, job, kLeadingLines);
        // The tool bar item name decides for the whole group: an item without one prints none of
        // the other tool bar attributes, even if they are set.
        if (*TextOf(table, item->instance, kToolBarItemName) != '\0')
            PrintItemAttributes(table, item->instance, job, kToolBarLines);
        PrintItemAttributes(table, item->instance, job, kTrailingLines);
    }
    if (g_reportRun.Options & REPORT_MENU_SCRIPTS)
        PW_PrintEventScripts(context, item->classId, job, menu->name, kMenuPageKind);
    PW_CheckPageBreak(job, kMenuPageKind, 3, menu->name, 0);
    Print(job, "\r\n\n");
}

void PW_PrintMenuItems(ContextRecord* context, HWND owner, const MenuItemRecord* parent, const MenuReportRecord* menu) {
    ClassTableRecord* table = context->ClassTable;
    PW_CheckPageBreak(menu->job, kMenuPageKind, 5, menu->name, 0);
    // Tested before the heading, so an item without sub-items gets no empty "MenuItems for" block.
    // This is also where the descent through the tree stops.
    if (PW_ArrayInstances(table, parent->instance, kItemsAttribute).empty()) return;
    Print(menu->job, "MenuItems for " + InheritedName(table, parent->classId, parent->name) + "\r\n");
    PrintLevel(context, owner, parent->instance, menu);
}

void PW_PrintRoutinePrototypes(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* name, int pageKind) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    WORD* routines = QXVM_GetFunctionList(table, classId, 0, 0, &count);
    // The list holds only routine numbers; the text is fetched for each one, and a null text is
    // passed over by PW_PrintRoutinePrototype. The list itself is released after the loop through
    // the same context.
    for (DWORD n = 0; routines != nullptr && n < count; ++n)
        PW_PrintRoutinePrototype(context, QXVM_GetRoutineDeclText(table, classId, routines[n]), job, name, pageKind);
    if (routines != nullptr) QXVM_ContextFree(table, routines);
}

void PW_PrintRoutinePrototype(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name,
                              int pageKind) {
    if (text == nullptr) return;
    PW_CheckPageBreak(job, pageKind, 5, name, 0);
    // The text is split in place, so it needs a copy of its own that can be written to.
    std::string copy = text;
    Print(job, "\r\n\n");
    PW_CheckPageBreak(job, pageKind, 5, name, 0);
    const size_t semicolon = copy.find(';');
    // The NUL turns one buffer into two C strings: "integer f (); return 1" prints as "integer f
    // ()", a line end and then " return 1". The semicolon itself is not printed, and a text
    // without one is printed whole.
    if (semicolon != std::string::npos) copy[semicolon] = '\0';
    PW_PrintText(context->FrameWindow, job, copy.data(), pageKind, name, 0);
    if (semicolon != std::string::npos) {
        Print(job, "\r\n");
        PW_PrintText(context->FrameWindow, job, copy.data() + semicolon + 1, pageKind, name, 0);
    }
    Print(job, "\r\n");
}

void PW_PrintClassStructures(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char*, int) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    // The lookup goes by the group of the class, so it yields the structures declared anywhere in
    // that group, not just those of the one class.
    GroupClassEntry* entries = QXVM_GetGroupClassesOfType(table, QXVM_GroupWord(classId), QXVM_CLASS_STRUCTURE, &count);
    for (DWORD n = 0; entries != nullptr && n < count; ++n) PW_PrintStructure(context, &entries[n], job);
    if (entries != nullptr) QXVM_ContextFree(table, entries);
}

void PW_PrintStructure(ContextRecord* context, const GroupClassEntry* entry, QXVM_PRINTJOB job) {
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0;
    VariableRecord* members = QXVM_GetStructMembers(table, entry->ClassId, &count);
    if (members == nullptr || count == 0) return;
    Print(job, PW_FormatText("\r\n\nStructure  %s\r\n", entry->Name != nullptr ? entry->Name : ""));
    // A null type or member name is replaced by an empty text, since %s must not be given a null
    // pointer.
    for (DWORD n = 0; n < count; ++n)
        Print(job, PW_FormatText("   %s  %s\r\n", members[n].TypeName != nullptr ? members[n].TypeName : "",
                                 members[n].Name != nullptr ? members[n].Name : ""));
    Print(job, "End of Structure\r\n");
    QXVM_ContextFree(table, members);
}
