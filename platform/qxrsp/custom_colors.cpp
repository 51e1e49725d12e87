/*
 * Tells the user that the command is unavailable and reports no change.
 */
#include "platform/qxrsp/custom_colors.h"

BOOL QXRSP_EditCustomColors(HWND owner) {
    MessageBoxA(owner, "This command is not available yet.", "Custom Colors", MB_OK | MB_ICONINFORMATION);
    return FALSE;
}
