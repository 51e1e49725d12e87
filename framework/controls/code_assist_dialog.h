// CQXWS_CodeAssistDialog: the list of a category's code assistants that the Add and Remove
// commands of the code assistant host show (templates "Add" and "Remove"), each entry with its
// name and glyph. OK or a double click accepts the selected entry, whose CLSID and name the run
// answers; OK with nothing selected ends as Cancel. Every entry of the category is listed in both
// modes.
//
// Ownership: made on the stack of the command that runs it. It holds the context's parent
// service provider for its life and, while its window exists, a reference on each listed entry;
// the category enumerator is borrowed.
#pragma once

#include "framework/module/dialog_base.h"
#include "platform/host/code_assist_catalog.h"
#include "platform/ole/com_object.h"

class CQXWS_CodeAssistDialog final : public CQX_Dialog {
public:
    // Nonzero mode: Add; 0: Remove.
    CQXWS_CodeAssistDialog(ContextRecord* context, IEnumUnknown* entries, int mode);
    ~CQXWS_CodeAssistDialog() override;

    // Runs the dialog: S_OK with the accepted entry's CLSID and a new string of its name, E_FAIL
    // when it was cancelled or there is no place for the name.
    HRESULT RunAdd(CLSID* clsid, IQXVM_String** name);
    HRESULT RunRemove(CLSID* clsid, IQXVM_String** name);

    BOOL DialogProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    HRESULT Run(CLSID* clsid, IQXVM_String** name);
    void FillList();
    void ReleaseListedEntries();
    void Accept();

    CQX_IfacePtr<IQXWS_ServiceProvider> services_;
    HWND list_ = nullptr;
    int mode_;
    IEnumUnknown* entries_;
    CLSID chosenClsid_{};
    CQX_IfacePtr<IQXVM_String> chosenName_;
};
