// CQXWS_FunctionListView: the "Function List" view (code and family "WSFL"): the object
// functions of the listed class, each with its prototype and script image, without hidden ones,
// private ones of an ancestor and system functions named "__…". Its items keep the whole
// formatted prototype beside the shown text, so that Delete, Cut and a drag find a function
// whose prototype is longer than the list shows. The rest is the routine list recorder's.
#pragma once

#include <string>

#include "painters/window/routine_list_recorder.h"

class CQXWS_FunctionListView final : public CQXWS_RoutineListRecorder {
public:
    CQXWS_FunctionListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    std::vector<RoutineListItem> ListedRoutines() override;
    bool RemoveRoutine(const RoutineListItem& item, RoutineRemoval how) override;
    EntryLocation OpenLocation(const RoutineListItem& item, std::string* text) override;
    bool DragLocation(const RoutineListItem& item, std::string* text, EntryLocation* location) override;
    DWORD ListStyle() const override { return LVS_SORTASCENDING; }
    PFNLVCOMPARE SortCallback() const override { return QXWS_FunctionCompare; }
    void AfterPaste() override;

private:
    // Whether the function's stored text in the listed class has a body.
    bool HasBody(WORD routine) const;
    // The listed function whose whole prototype is the item's; QXWS_NO_ROUTINE when none is.
    WORD RoutineOfItem(const RoutineListItem& item);
    // A "__" function met in a system class on the walk up from the listed class.
    bool IsSystemFunction(WORD routine, const char* name) const;
};
