// CQXSCR_ScriptSelector: the band above a script editor with three drop-down lists: the objects
// (the painted object, its controls, "(Functions)" and the declare sections its letters offer),
// the chosen object's scripts (its events from the third on, a "*" after one the object has a
// script for; or its functions) and the chosen object's ancestors. A person's pick asks the
// site; an answer "not allowed" puts the lists back as they were. Nothing else calls back.
//
// Ownership: the creator's reference is the view's; the object owns its window and the three
// lists in it; the site and the editor are borrowed.
#pragma once

#include <string>
#include <vector>

#include "platform/ole/ole.h"
#include "platform/qxscr/script_services.h"

class CQXSCR_ScriptSelector final : public CQX_ComObject<IQXSCR_ScriptSelector> {
public:
    enum List { kObjects, kScripts, kAncestors, kListCount };

    explicit CQXSCR_ScriptSelector(ContextRecord* context) : context_(context) {}
    ~CQXSCR_ScriptSelector() override;
    HRESULT CreateWindowIn(HWND parent, const QXSCR_SelectorSetting& setting);
    HWND Window() const { return window_; }
    HWND ListWindow(List list) const { return lists_[list]; }
    const QXSCR_SelectorSetting& Setting() const { return setting_; }
    DWORD ScriptFlags() const { return scriptFlags_; }

    HRESULT SetSite(IQXWS_SelectorSite* site) override;
    HRESULT SetContext(const QXSCR_SelectorSetting* setting) override;
    HRESULT LoadClass(DWORD classId) override;
    HRESULT SetObjectClass(DWORD classId) override;
    HRESULT SetCurrentClass(DWORD classId) override;
    HRESULT ReloadObjects() override;
    HRESULT ShowItem(DWORD classId, WORD routine, const char* kindName, const char* routineName) override;
    HRESULT ShowNoScript() override;
    HRESULT ShowEvent(DWORD classId, WORD routine) override { return ShowItem(classId, routine, nullptr, nullptr); }
    HRESULT ShowFunction(DWORD classId, WORD routine) override;
    HRESULT SetCurrentRoutine(WORD routine) override;
    HRESULT ResetRoutines() override;
    HRESULT RefreshRoutines() override;
    HRESULT RefreshLists() override;
    HRESULT Refresh() override { return RefreshLists(); }
    HRESULT Resync() override { return RefreshLists(); }
    HRESULT RemoveScriptMark(DWORD classId, WORD routine) override;
    HRESULT UpdateScriptMarks(BOOL events, DWORD classId) override;
    HRESULT SetScriptFlags(DWORD flags) override;
    HRESULT Enable(BOOL enable) override;
    HRESULT SetListMode(DWORD mode) override;
    HRESULT GetMode(DWORD* mode) override;
    HRESULT SetMode(DWORD mode) override;
    HRESULT GetLayoutState(char* state, DWORD size) override;
    HRESULT SetLayoutState(const char* state) override;
    HRESULT Layout(RECT rect, LONG* height) override;
    HRESULT CloseDropDowns() override;
    HRESULT RenewStaleObjects() override;
    HRESULT SelectAncestor(DWORD classId, LONG* depth) override;
    HRESULT SetShownClass(DWORD classId) override;
    HRESULT DropDown(const char* name) override;

private:
    // An entry of the objects list: a class, or a section or "(Functions)" by its name.
    struct ObjectEntry {
        DWORD classId;
        std::string section;  // empty for a class
    };
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void OnPick(List list);
    void FillObjects();
    void FillObjectsWhenSeen();
    HRESULT ShowShown();  // ShowItem of the script last shown
    void FillScripts();
    void FillAncestors();
    void ClearList(List list);
    int AddEntry(List list, const std::string& text);
    int Chosen(List list) const;
    void Choose(List list, int index);
    int ObjectIndexOf(DWORD classId, const char* section) const;
    int ObjectShowing(DWORD classId, const char* section) const;
    DWORD ChosenClass() const;
    bool ShowsFunctions() const;
    bool Offers(char letter) const;

    ContextRecord* context_;
    HWND window_ = nullptr;
    HWND lists_[kListCount] = {};
    QXSCR_SelectorSetting setting_;
    std::string kindName_;  // setting_'s texts point into these copies
    std::string letters_;
    IQXWS_SelectorSite* site_ = nullptr;
    std::vector<ObjectEntry> objects_;
    bool objectsStale_ = false;  // the controls changed while the lists were covered
    std::vector<WORD> routines_;  // the routine of each entry of the scripts list
    std::vector<DWORD> ancestors_;  // the class of each entry of the ancestors list, nearest first
    // The script the lists show as chosen (ShowItem, or a pick the site allowed): a refused pick
    // puts them back to it.
    DWORD shownClass_ = QXVM_NONE_ID;
    WORD shownRoutine_ = 0xFFFF;
    std::string shownSection_;
    unsigned showCount_ = 0;  // ShowItem calls, so that a pick knows whether its site showed one
    DWORD mainClass_ = 0;
    DWORD currentClass_ = 0;
    DWORD scriptFlags_ = 0;
    DWORD listMode_ = 0;
    DWORD mode_ = 0;
    int shares_[kListCount] = {40, 40, 20};
    LONG bandHeight_ = 0;  // the height of a list's field
};
