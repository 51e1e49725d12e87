/*
 * Copies the multibyte flag and the measurements kept in g_qxwsProcess into the caller's record; a
 * null record is ignored.
 */
#include "framework/module/load_state.h"

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"

void WINAPI QXWS_QueryLoadState(QXWS_LoadState* state) {
    if (state == nullptr) return;
    *state = QXWS_LoadState{QX_IsMultiByteCodePage(), g_qxwsProcess.newShell,    g_qxwsProcess.borderWidth,
                            g_qxwsProcess.borderHeight, g_qxwsProcess.handleWidth, g_qxwsProcess.handleHeight};
}
