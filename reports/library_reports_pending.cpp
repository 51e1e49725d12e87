// The text reports of library entries are not built: printing says so and prints nothing.
#include "reports/library_reports.h"

namespace {

constexpr char kNotAvailable[] = "This command is not available yet.";

LONG ReportNotAvailable(HWND owner) {
    MessageBoxA(owner, kNotAvailable, "Print", MB_OK | MB_ICONINFORMATION);
    return 0;
}

}  // namespace

LONG PW_Print(ContextRecord*, HWND owner, QXVM_LIST, UINT) { return ReportNotAvailable(owner); }

LONG PW_DoPrintReport(ContextRecord* context, const char*, const char*, UINT, UINT) {
    return ReportNotAvailable(context != nullptr ? context->FrameWindow : nullptr);
}
