// The record that describes the window or user object a report prints: its name for the page
// headers, its run-time instance whose controls the sections walk, its class, the body font and
// the job, and the frame and bands of its picture. The controls section, the declaration
// sections and the page headers of window and user object pages take it.
#pragma once

#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/qxvm/qxvm.h"
#include "reports/report_layout.h"

constexpr size_t kReportNameSize = 41;  // up to 40 characters and the terminating NUL

struct ObjectReportRecord {
    char name[kReportNameSize];  // the name of the object's group
    RuntimeInstance* instance;   // borrowed by the nested control walks for their time
    WORD group;
    TypeId classId;
    LONG bodyFont;               // the job's font number of body text: 0 or 1
    QXVM_PRINTJOB job;
    LONG titleOffset;            // height of a window picture's title and menu bands; 0 for user objects
    DWORD style;
    const char* title;           // the window's Title, null when it has none
    const char* menuName;        // the window's MenuName, null when empty
    LONG left, top, right, bottom;  // the picture frame, in print units
};

// Copies the name into a report record's name field, cut at 40 characters.
void PW_CopyReportName(char (&field)[kReportNameSize], const char* name);

// The page kind of the object's pages: window pages for a window, user object pages otherwise.
ReportPageKind PW_ObjectPageKind(ClassTableRecord* table, const ObjectReportRecord& record);

// The page headers of window and user object pages, naming the record's object, in the font given.
void PW_PrintWindowHeader(QXVM_PRINTJOB job, const ObjectReportRecord* record, int font);
void PW_PrintUserObjectHeader(QXVM_PRINTJOB job, const ObjectReportRecord* record, int font);

// The run-time instances of an array attribute of the instance (a container's controls, a tab's
// pages, a menu's items), in array order.
std::vector<RuntimeInstance*> PW_ArrayInstances(ClassTableRecord* table, RuntimeInstance* instance, UINT index);

// The name of the object that holds the ancestor of an inherited control or menu item: its
// ancestor class's name up to the grave accent ("w_base" of "w_base`cb_1"), or the object of the
// group of a nested ancestor; empty when the class does not inherit from a nested class.
std::string PW_AncestorHolderName(ClassTableRecord* table, TypeId classId);
