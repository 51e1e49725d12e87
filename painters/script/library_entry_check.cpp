// Before the global external functions are opened for editing, the library is asked whether the
// application's entry may be changed; an entry source control holds elsewhere, or not checked
// out, is opened only when the person answers Yes.
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/module/module_strings.h"
#include "painters/script/script_view.h"
#include "platform/qxlib/source_control.h"
#include "resources/string_ids.h"

DWORD CQXWS_ScriptView::CheckEntryModifiable(HWND owner, const char* title) {
    const ApplicationRecord* application = context->Application;
    const char* name = application != nullptr ? application->Name : "";
    const LONG state = QXLIB_CheckEntryModifiable(application != nullptr ? application->LibraryPath : "", name);
    UINT question = 0;
    if (state == QXLIB_ENTRY_NOT_CHECKED_OUT) question = QXWS_IDS_ENTRY_NOT_CHECKED_OUT;
    if (state == QXLIB_ENTRY_CHECKED_OUT_ELSEWHERE) question = QXWS_IDS_ENTRY_CHECKED_OUT_ELSEWHERE;
    if (question == 0) return MAKELONG(0, IDYES);
    const std::string format = QXWS_LoadModuleString(question, 512);
    std::vector<char> text(format.size() + std::strlen(name) + 1);
    std::snprintf(text.data(), text.size(), format.c_str(), name);
    const int answer = MessageBoxA(owner, text.data(), title, MB_YESNO | MB_ICONQUESTION);
    return MAKELONG(static_cast<WORD>(state), static_cast<WORD>(answer));
}
