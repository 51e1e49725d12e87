// The script editor's page of the Options sheets: which compiler messages the script views
// show (section "qx": CompilerWarnings, DatabaseWarnings, InformationMessages, ObsoleteMessages).
#pragma once

#include "platform/host/context_record.h"
#include "platform/win32/windows.h"

namespace qxscr {

// The message option bits, as the script views keep them.
inline constexpr DWORD kShowCompilerWarnings = 0x1;
inline constexpr DWORD kShowDatabaseWarnings = 0x2;
inline constexpr DWORD kShowInformationMessages = 0x4;
inline constexpr DWORD kShowObsoleteMessages = 0x8;

inline constexpr UINT kMessagesPage = 1120;
inline constexpr UINT kCompilerWarningsItem = 1121;
inline constexpr UINT kDatabaseWarningsItem = 1122;
inline constexpr UINT kInformationMessagesItem = 1123;
inline constexpr UINT kObsoleteMessagesItem = 1124;

// The page's data: the context whose initialization file it writes and the bits it shows. The
// page record points to it, so it must outlive the sheet (the editor keeps it).
struct MessagesPageData {
    ContextRecord* context = nullptr;
    DWORD options = 0;
};

// Fills the sheet's page record with the page; OK writes the four keys.
void FillMessagesPage(PROPSHEETPAGEA* page, MessagesPageData* data);

}  // namespace qxscr
