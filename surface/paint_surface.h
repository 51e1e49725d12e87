// Opening a painted object: a controls painter asks for a new object, an inherited one or an
// existing library entry, and gets the design-time objects of its class (the painted object
// last in the control list, every control paired with its ancestor's counterpart), the class
// groups locked against other painters, its caption, style bar and command states set and the
// views of its object kind laid out. A failure closes the painter's frame.
//
// The modes: 1 new window or custom visual user object (the argument is the type code), 2 new
// standard visual user object, 3 new external visual user object, 4 new custom class, 5 new
// standard class (types as argument for 2 and 5), 6 inherit (the ancestor's entry name and its
// library, which may be empty), 7 open and 8 open then build (the entry's name and library).
//
// Ownership: the painter's control list holds a reference on each design-time object made, until
// QXWS_DeleteAllControls releases them; the painted object holds the lock of its own group
// (LockedGroup), given back when it is deleted. The temporary instances of the classes are
// destroyed before the opening returns.
#pragma once

#include "framework/controls/controls_painter.h"
#include "framework/module/exports.h"
#include "platform/qxvm/qxvm.h"

class CQXWS_Object;

enum QXWS_PaintSurfaceMode : UINT {
    QXWS_OPEN_NEW = 1,
    QXWS_OPEN_NEW_STANDARD_VISUAL = 2,
    QXWS_OPEN_NEW_EXTERNAL_VISUAL = 3,
    QXWS_OPEN_NEW_CUSTOM_CLASS = 4,
    QXWS_OPEN_NEW_STANDARD_CLASS = 5,
    QXWS_OPEN_INHERIT = 6,
    QXWS_OPEN_ENTRY = 7,
    QXWS_OPEN_ENTRY_AND_BUILD = 8,
};

// The class or entry argument: a type code for the new modes (replaced by the temporary class
// name), the entry name otherwise. The library path is read for modes 6 to 8; mode 6 fills an
// empty one with the ancestor's library.
QXWS_EXPORT void QXWS_CreatePaintSurface(CQXWS_ControlPainter* painter, UINT mode, LPARAM classOrEntry,
                                         char* libraryPath);
// The client size of the painted window: its frame height and width less the frame, caption,
// scroll bars, menu bar and client edge its styles give.
QXWS_EXPORT void QXWS_GetMainObjectSize(CQXWS_Object* mainObject, LONG* height, LONG* width);

// The steps that find the class of the three kinds of opening; nonzero on success. The name
// buffers hold QXVM_MAX_NAME + 1 bytes, the library buffer MAX_PATH.
BOOL QXWS_CreatePaintedClass(CQXWS_ControlPainter* painter, const char* libraryPath, TypeId* classId, WORD* group,
                             char* name);
BOOL QXWS_InheritPaintedClass(CQXWS_ControlPainter* painter, const char* ancestorName, char* libraryPath,
                              TypeId* classId, WORD* group, char* name);
BOOL QXWS_OpenPaintedClass(CQXWS_ControlPainter* painter, const char* entryName, const char* libraryPath,
                           TypeId* classId, WORD* group);

// Nonzero when another painter locks the class's group or an ancestor's ('R': any lock, else a
// write lock).
BOOL QXWS_IsClassChainLocked(ClassTableRecord* table, TypeId classId, UINT letter);
BOOL QXWS_IsClassLocked(ClassTableRecord* table, TypeId classId, UINT letter);

// A temporary class name ("u" for a user object painter, "w" otherwise, then a number from the
// tick count) that names no class and no entry of the library; 0 when none was found.
BOOL QXWS_UtilTempName(CQXWS_ControlPainter* painter, const char* libraryPath, char* name);
