// Module load and unload, and the process-wide values that load sets up for the whole module.
#pragma once

#include "framework/module/exports.h"
#include "platform/win32/windows.h"

struct ClipHeader;  // the control clipboard's process-wide clip

// Fixed for the life of the process once the module is attached, except controlClip, which
// the control clipboard keeps.
struct QXWS_ProcessValues {
    HINSTANCE workspaceInstance;   // each painter group loads its resources through its own copy
    HINSTANCE formInstance;
    HINSTANCE userObjectInstance;
    HINSTANCE reportsInstance;
    BOOL newShell;                 // the Windows version is 4 or later
    int borderWidth;
    int borderHeight;
    int handleWidth;               // selection handles: the size of the system check mark
    int handleHeight;
    HBRUSH blackBrush;
    HPEN blackPen;
    ClipHeader* controlClip;
};
extern QXWS_ProcessValues g_qxwsProcess;

inline constexpr const char kSurfaceClassName[] = "qxwssurface90";
inline constexpr const char kPainterClassName[] = "qxwspainter90";

QXWS_EXPORT BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved);
QXWS_EXPORT void WINAPI WEP(DWORD reserved);

BOOL QXWS_ProcessAttach(HINSTANCE instance);
void QXWS_ProcessDetach(DWORD reserved);
