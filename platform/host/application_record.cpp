/*
 * Fills application records with the built-in defaults and with the class names an application
 * declares for its five globals. One table ties each variable name to its field, and both the
 * lookup by name and the read from the class table go through it.
 */
#include "platform/host/application_record.h"

#include <cstring>

#include "platform/qxvm/class_operations.h"
#include "platform/qxvm/control_windows.h"
#include "platform/qxvm/type_id.h"

namespace {

// The member pointer lets one loop serve all five fields; it fits only arrays of exactly
// kGlobalClassSize characters.
struct GlobalClass {
    const char* variable;
    char (ApplicationRecord::*field)[kGlobalClassSize];
};
constexpr GlobalClass kGlobalClasses[] = {
    {"error", &ApplicationRecord::ErrorClass}, {"message", &ApplicationRecord::MessageClass},
    {"sqlca", &ApplicationRecord::SqlcaClass}, {"sqlda", &ApplicationRecord::SqldaClass},
    {"sqlsa", &ApplicationRecord::SqlsaClass},
};

}  // namespace

char* ApplicationGlobalClass(ApplicationRecord* record, const char* variable) {
    for (const GlobalClass& global : kGlobalClasses)
        if (variable != nullptr && lstrcmpiA(global.variable, variable) == 0) return record->*global.field;
    return nullptr;
}

void ReadApplicationGlobals(ClassTableRecord* table, DWORD applicationClass, ApplicationRecord* record) {
    DWORD count = 0;
    QXVM_GlobalVariableRecord* globals = QXVM_ClassOp2177(table, applicationClass, 0, 1, &count);
    // Other globals have no field and are passed over. A field whose variable is not listed keeps
    // its text, so defaults set beforehand survive. A class name over 40 characters is cut to
    // leave room for the terminator.
    for (DWORD i = 0; i < count; ++i)
        if (char* field = ApplicationGlobalClass(record, globals[i].Name)) lstrcpynA(field, globals[i].ClassName, kGlobalClassSize);
    if (globals != nullptr) QXVM_ContextFree(table, globals);
}

void SetDefaultGlobalClasses(ApplicationRecord* record) {
    lstrcpynA(record->ErrorClass, "error", kGlobalClassSize);
    lstrcpynA(record->MessageClass, "message", kGlobalClassSize);
    lstrcpynA(record->SqlcaClass, "transaction", kGlobalClassSize);
    lstrcpynA(record->SqldaClass, "dynamicdescriptionarea", kGlobalClassSize);
    lstrcpynA(record->SqlsaClass, "dynamicstagingarea", kGlobalClassSize);
}

ApplicationRecord DefaultApplicationRecord() {
    ApplicationRecord record{};
    const ApplicationFont arial{-12, FW_NORMAL, 0, 0, ANSI_CHARSET, VARIABLE_PITCH | FF_SWISS, "Arial"};
    for (ApplicationFont& font : record.Fonts) font = arial;
    record.DefaultTextColor = QXVM_COLOR_WINDOW_TEXT;
    record.DefaultBackColor = QXVM_COLOR_WINDOW_BACKGROUND;
    record.ClassId = QXVM_NONE_ID;
    SetDefaultGlobalClasses(&record);
    return record;
}
