/*
 * Turns string table entries into message boxes and status line texts, logs status and help calls,
 * and prepares painter dialogs. Both text calls hand their variable arguments to
 * FillResourceString. Dialog set-up also stores the context as a window property, from which
 * ReadMeasurementSetting later answers the run-time library's question about units.
 */
#include "platform/qxsys/messages.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "platform/host/context_record.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxsys/settings.h"
#include "platform/qxvm/measurement_units.h"

namespace {

// Counts the terminating null, so LoadStringA cuts a longer string to 1023 characters.
constexpr int kResourceTextSize = 1024;
constexpr int kFilledTextSize = 1024;  // wsprintfA's own limit

// The string of the module's table (empty when the module lacks it), filled with the inserts.
std::string FillResourceString(HINSTANCE instance, UINT stringId, va_list inserts) {
    char format[kResourceTextSize] = "";
    if (LoadStringA(instance, stringId, format, kResourceTextSize) <= 0) format[0] = '\0';
    char text[kFilledTextSize];
    qxwin::FormatV(text, sizeof text, format, inserts);
    return text;
}

// The context a dialog was set up for, so that the run-time library's measurement conversion
// reads the user's setting of that context.
constexpr char kDialogContext[] = "QXSYS.Context";

// False, with value untouched, for a window that carries no context property.
bool ReadMeasurementSetting(HWND window, char* value, DWORD size) {
    auto* context = static_cast<ContextRecord*>(GetPropA(window, kDialogContext));
    if (context == nullptr) return false;
    QXSYS_GetProfileString(context, "row sheet", "units", "", value, size);
    return true;
}
// The comma expression registers the reader during static initialisation and then yields true,
// which QXSYS_InitDialog tests before it sets the property.
const bool kMeasurementSettingRead = (qxvm::SetMeasurementSettingReader(ReadMeasurementSetting), true);

// Error is tested first, so flags with both bits set (0x60000000) are logged as an error.
const char* StatusKind(DWORD flags) {
    if (flags & kStatusError) return "status (error): ";
    if (flags & kStatusClosing) return "status (closing): ";
    return "status: ";
}

}  // namespace

int QXSYS_MessageBoxFmt(ContextRecord*, HWND owner, LPCSTR title, UINT style, HINSTANCE instance, UINT stringId,
                        ...) {
    va_list inserts;
    va_start(inserts, stringId);
    std::string text = FillResourceString(instance, stringId, inserts);
    va_end(inserts);
    return MessageBoxA(owner, text.c_str(), title, style);
}

void QXSYS_StatusMessage(ContextRecord* context, HINSTANCE instance, UINT stringId, DWORD flags, ...) {
    va_list inserts;
    va_start(inserts, flags);
    std::string text = FillResourceString(instance, stringId, inserts);
    va_end(inserts);
    // Without a context or status line the text still reaches the log.
    if (context != nullptr && context->StatusLine != nullptr) SetWindowTextA(context->StatusLine, text.c_str());
    qxsys::LogService(StatusKind(flags) + text);
}

void QXSYS_ShowHelp(ContextRecord*, DWORD helpContextId) {
    qxsys::LogService("help: context " + std::to_string(helpContextId));
}

void QXSYS_InitDialog(ContextRecord* context, HWND dialog) {
    // The property holds the bare pointer, not a copy, so the context must stay alive while the
    // dialog may ask for the setting.
    if (context != nullptr && kMeasurementSettingRead) SetPropA(dialog, kDialogContext, context);
    HWND owner = GetWindow(dialog, GW_OWNER);
    if (owner == nullptr && context != nullptr) owner = context->FrameWindow;
    RECT box, over;
    // With no owner or an unreadable rectangle the dialog stays where it was created.
    if (owner == nullptr || !GetWindowRect(dialog, &box) || !GetWindowRect(owner, &over)) return;
    int width = box.right - box.left, height = box.bottom - box.top;
    // An owner from 100 to 900 and a dialog 300 wide give a left edge of 100 + (800 - 300) / 2 =
    // 350. A dialog wider than its owner gets a negative offset and sticks out equally on both
    // sides.
    SetWindowPos(dialog, nullptr, over.left + (over.right - over.left - width) / 2,
                 over.top + (over.bottom - over.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}
