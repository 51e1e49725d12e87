// The application report is not built yet: it prints nothing, so an entry of its kind takes
// no page of its own beyond the one its run started for it.
#include "reports/object_reports.h"

void PW_WriteApplicationReport(ContextRecord*, HWND, const char*, const char*, QXVM_PRINTJOB) {}
