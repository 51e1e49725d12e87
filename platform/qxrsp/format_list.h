// The connection's display formats as the rowsheet painter library offers them for a choice:
// the menu text of an edit-menu entry ("Style=EditMenu\tItems=NAME|…\tValues=FORMAT|…") of the
// formats of one kind of data, and the library's entry "shGetFormats", which answers that menu
// for a rowsheet data type code. The library is found as the loadable module "qxrsp90.dll".
#pragma once

#include <string>

#include "platform/host/context_record.h"

namespace qxrsp {

// The formats of the kind (80 text, 81 number, 82 date, 83 time, 84 date and time) in the
// table's order, the current format listed last when the connection lacks it; the current
// format and "[General]" (or "[General]" alone) when the connection has none of the kind or its
// formats cannot be read. The table is loaded on first use.
std::string DisplayFormatMenu(DbTransaction* transaction, DWORD kind, const char* current);

// The kind of data of a rowsheet value type code (1 char, 2 number, 3 datetime …); 0 for none.
DWORD FormatKindOfValueType(LONG valueType);

}  // namespace qxrsp

extern "C" {
// The menu of the running environment's connection for the data type's kind, a text on the
// environment's heap that the caller frees with QXVM_HeapFree; null without an environment or
// memory. The window and the title are the owner and caption of messages, and none is shown.
char* shGetFormats(HWND window, const char* title, LONG dataType);
}
