#include "framework/module/module_startup.h"

#include <cstdio>
#include <string>

#include "resources/module_resources.h"
#include "surface/surface_window.h"

QXWS_ProcessValues g_qxwsProcess{};

namespace {

// The system check mark sizes the selection handles; a 12 by 20 check mark counts as 14 by 14.
void MeasureSelectionHandles() {
    BITMAP check{};
    HBITMAP bitmap = LoadBitmapA(nullptr, MAKEINTRESOURCEA(OBM_CHECK));
    GetObjectA(bitmap, sizeof check, &check);
    DeleteObject(bitmap);
    bool oldCheckMark = check.bmWidth == 12 && check.bmHeight == 20;
    g_qxwsProcess.handleWidth = oldCheckMark ? 14 : check.bmWidth;
    g_qxwsProcess.handleHeight = oldCheckMark ? 14 : check.bmHeight;
}

// A failed registration is not reported: the surface window simply cannot be created later.
void RegisterSurfaceClass(HINSTANCE instance) {
    WNDCLASSA surface{};
    surface.style = CS_DBLCLKS;
    surface.lpfnWndProc = QXWS_SurfaceProc;
    surface.hInstance = instance;
    surface.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    surface.lpszClassName = kSurfaceClassName;
    RegisterClassA(&surface);
}

}  // namespace

BOOL QXWS_ProcessAttach(HINSTANCE instance) {
    g_qxwsProcess.workspaceInstance = instance;
    g_qxwsProcess.formInstance = instance;
    g_qxwsProcess.userObjectInstance = instance;
    g_qxwsProcess.reportsInstance = instance;
    g_qxwsProcess.newShell = LOBYTE(LOWORD(GetVersion())) >= 4;
    g_qxwsProcess.borderWidth = GetSystemMetrics(SM_CXBORDER);
    g_qxwsProcess.borderHeight = GetSystemMetrics(SM_CYBORDER);
    MeasureSelectionHandles();
    RegisterSurfaceClass(instance);
    g_qxwsProcess.blackBrush = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    g_qxwsProcess.blackPen = static_cast<HPEN>(GetStockObject(BLACK_PEN));
    g_qxwsProcess.controlClip = nullptr;
    return TRUE;
}

// Only the two classes go: the view classes, atoms, clipboard formats and name atoms belong to
// their users. No part of the module registers the painter class; it is unregistered anyway.
void QXWS_ProcessDetach(DWORD reserved) {
    if (reserved != 0) return;
    UnregisterClassA(kPainterClassName, g_qxwsProcess.workspaceInstance);
    UnregisterClassA(kSurfaceClassName, g_qxwsProcess.workspaceInstance);
}

// The resources stand for the module image's own: they are there before the attach and until
// after the detach. A module whose resources cannot be read does not load, and says why.
BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        std::string failure = QXWS_RegisterModuleResources(instance);
        if (!failure.empty()) {
            std::fprintf(stderr, "qxws90: %s\n", failure.c_str());
            return FALSE;
        }
        QXWS_ProcessAttach(instance);
    } else if (reason == DLL_PROCESS_DETACH) {
        QXWS_ProcessDetach(0);
        QXWS_UnregisterModuleResources(instance);
    }
    return TRUE;
}

void WINAPI WEP(DWORD) {}
