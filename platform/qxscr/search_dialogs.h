// The editor's modal dialogs: Find ("Find what:", Match case, Find Next, Cancel), Replace (the
// same with "Replace with:", Replace and Replace All) and Go To Line ("Line:"). Each starts from
// what the editor last searched for and hands back what the person entered and which button
// ended it.
#pragma once

#include <optional>
#include <string>

#include "platform/win32/windows.h"

namespace qxscr {

inline constexpr int kSearchFindNext = IDOK;
inline constexpr int kSearchReplace = 1103;
inline constexpr int kSearchReplaceAll = 1104;
// The dialogs' items: the texts searched for and put in, Match case, the line asked for.
inline constexpr UINT kWhatItem = 1110;
inline constexpr UINT kWithItem = 1111;
inline constexpr UINT kMatchCaseItem = 1112;
inline constexpr UINT kLineItem = 1113;

struct SearchSetting {
    std::string what;
    std::string with;
    bool matchCase = false;
};

// The button that ended the dialog (kSearchFindNext, kSearchReplace, kSearchReplaceAll or
// IDCANCEL); the setting holds what the dialog showed when it ended.
int RunSearchDialog(HWND owner, bool replace, SearchSetting* setting);
// The line (from 1) the person asked for; none when cancelled or not a number from 1.
std::optional<long> RunGoToLineDialog(HWND owner, long current);

}  // namespace qxscr
