// The menu report: a menu entry's declarations (shared and instance variables, type
// prototypes, its functions' prototypes and its structures) and the tree of its items, each
// with its text, attributes and scripts; all items of one level first, then the block of each
// one's sub-items in turn, depth first. Also the class sections the window and user object
// reports share with it: the routine prototypes and the structures of a class.
#pragma once

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/object_report_record.h"

struct MenuReportRecord {
    char name[kReportNameSize];  // the name of the menu's group
    RuntimeInstance* instance;
    WORD group;
    TypeId classId;
    QXVM_PRINTJOB job;
};

struct MenuItemRecord {
    char name[kReportNameSize];  // the class name of the item's class
    RuntimeInstance* instance;
    TypeId classId;
    const char* text;            // the item's Text, the run-time's
};

void PW_PrintMenu(ContextRecord* context, HWND owner, QXVM_PRINTJOB job, RuntimeInstance* instance, WORD group,
                  TypeId classId);
void PW_PrintMenuBody(ContextRecord* context, HWND owner, const MenuReportRecord* menu);
void PW_PrintMenuSharedVariables(ContextRecord* context, const MenuReportRecord* menu, QXVM_PRINTJOB job);
void PW_ReadMenuItem(ContextRecord* context, RuntimeInstance* item, MenuItemRecord* record);
void PW_PrintMenuItem(ContextRecord* context, HWND owner, const MenuItemRecord* item, const MenuReportRecord* menu);
void PW_PrintMenuItems(ContextRecord* context, HWND owner, const MenuItemRecord* parent, const MenuReportRecord* menu);

// The prototypes of the class's own functions, each from its declaration text.
void PW_PrintRoutinePrototypes(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* name, int pageKind);
void PW_PrintRoutinePrototype(ContextRecord* context, const char* text, QXVM_PRINTJOB job, const char* name,
                              int pageKind);
// The structures of the class's group with their members ("Structure  NAME", "   TYPE  NAME").
void PW_PrintClassStructures(ContextRecord* context, TypeId classId, QXVM_PRINTJOB job, const char* name, int pageKind);
void PW_PrintStructure(ContextRecord* context, const GroupClassEntry* entry, QXVM_PRINTJOB job);
