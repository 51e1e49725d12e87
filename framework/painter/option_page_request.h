// What QXWSN_OPTIONPAGES carries while a painter's Options sheet is built: the next free page
// record of the sheet and which of the environment's pages (0, 1 or 2) is asked for. A receiver
// that fills the record sets the flag that the message's lParam points to.
#pragma once

#include "platform/win32/windows.h"

struct OptionPageRequest {
    PROPSHEETPAGEA* Page;
    DWORD Number;
};
