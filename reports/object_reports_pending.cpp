// The application and function reports are not built yet: each prints nothing, so
// an entry of its kind takes no page of its own beyond the one its run started for it.
#include "reports/object_reports.h"

void PW_WriteApplicationReport(ContextRecord*, HWND, const char*, const char*, QXVM_PRINTJOB) {}
void PW_WriteFunctionReport(ContextRecord*, HWND, const char*, const char*, QXVM_PRINTJOB) {}
