// The Insert menu's commands of the controls painters: each control tool and each non-visual
// class command with its menu text and the run-time class it inserts, in menu order. The menu
// resources are built from these tables, and placing a control or inserting a non-visual object
// maps a command to its class through them.
#pragma once

#include <span>

#include "platform/win32/windows.h"

struct QXWS_InsertCommand {
    UINT command;
    const char* menuText;
    WORD typeCode;  // the OLE tool inserts this class or the custom-control one; the user-object
                    // commands insert a class the user chooses by name, derived from this one
};

std::span<const QXWS_InsertCommand> QXWS_InsertControlTools();
std::span<const QXWS_InsertCommand> QXWS_InsertObjectCommands();
// The tools that ask for what to place first (the user object by name, the OLE object through
// its dialog): the layout view runs them; every other tool only chooses what a press places.
bool QXWS_ToolAsksFirst(UINT command);
