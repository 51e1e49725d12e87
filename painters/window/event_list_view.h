// CQXWS_EventListView: the "Event List" view (code and family "WSEL"): the events of the listed
// class (the painted object or the script view's current object) from the third entry of its
// event table on, each with its prototype, event id and script image. Everything it shares with
// the function list is the routine list recorder's; here are the events' own rows, their
// removal, the records that open and drag them, and the save notifications that find the
// listed class again under its new id.
#pragma once

#include <string>

#include "painters/window/routine_list_recorder.h"

class CQXWS_EventListView final : public CQXWS_RoutineListRecorder {
public:
    CQXWS_EventListView(IQXWS_ServiceContainer* container, IQXWS_ViewPane* pane);

    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL savedClassFlag = TRUE;  // the last save concerned the listed class
    std::string savedClassName;  // the listed class's name when it did not

protected:
    std::vector<RoutineListItem> ListedRoutines() override;
    bool RemoveRoutine(const RoutineListItem& item, RoutineRemoval how) override;
    EntryLocation OpenLocation(const RoutineListItem& item, std::string* text) override;
    bool DragLocation(const RoutineListItem& item, std::string* text, EntryLocation* location) override;
    PFNLVCOMPARE SortCallback() const override { return QXWS_EventCompare; }
};
