// CQXWS_PrototypeView: the declaration pane of a script view, which shows and edits the
// prototype of the routine the script view shows. The script view calls the operations below;
// until the pane is built, the script view makes none (its field stays null) and every call on
// it goes through the view's one guard (CQXWS_ScriptView::WithPrototype).
#pragma once

#include "platform/win32/windows.h"

struct EntryLocation;

class CQXWS_PrototypeView {
public:
    HWND Window() const;
    void ShowRequest(const EntryLocation* locator);
    BOOL IsDeclarationChanged();
    BOOL CommitDeclaration();  // 0: the compile of the declaration failed
    BOOL GetShowLabels();
    void SetShowLabels(BOOL show);
};
