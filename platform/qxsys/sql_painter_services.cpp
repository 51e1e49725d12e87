/*
 * Logs the window handle of a SQL painter that is handed over, and keeps nothing.
 */
#include "platform/qxsys/sql_painter_services.h"

#include <cstdio>

#include "platform/qxsys/services_log.h"

void QXSYS_Op454(ContextRecord*, HWND sqlPainterWindow) {
    char line[64];
    std::snprintf(line, sizeof line, "SQL painter %p handed over", static_cast<void*>(sqlPainterWindow));
    qxsys::LogService(line);
}
