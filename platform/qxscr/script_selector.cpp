/*
 * Runs a band of three drop-down lists (objects, scripts, ancestors) for choosing a script, and
 * keeps them in step with the script on display. The chosen object decides what the other two
 * lists hold, so the path is to fill the objects, choose one, then fill scripts and ancestors.
 * Beside the lists stand objects_, routines_ and ancestors_, whose indexes match the list entries
 * and turn a choice into a class or routine. A user's pick runs from WindowProc to OnPick, which
 * asks the site and then notes the new script or restores the old one. Filling the objects may be
 * put off while the band is covered; objectsStale_ marks that.
 */
#include "platform/qxscr/script_selector.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/qxscr/service_windows.h"
#include "platform/qxvm/qxvm.h"

namespace {

// Serves both as the text in the list and as the section value in objects_. ShowsFunctions
// compares the two exactly, so every functions entry must be added with this constant.
constexpr char kFunctionsEntry[] = "(Functions)";
// Appended to the names of routines in the scripts list, so an entry's text is not always the bare
// name; OnPick cuts the text at the first mark before it asks the site.
constexpr char kScriptMark[] = "*";
constexpr DWORD kEventsSkipped = 2;  // create and destroy, which the selector does not offer
constexpr int kListGap = 2;
constexpr int kDropHeight = 200;

// One declare section and the letter in the setting that offers it. The name is also the section's
// identity: it is stored in objects_, handed to the site and looked up again by ObjectIndexOf.
struct SectionOffer {
    char letter;
    const char* name;
};
// The order here is the order in the list, and one letter can bring several entries. With the
// letters "OEG" the list holds the main class, its nested classes, "(Functions)", "Global
// Variables" and "Global External Functions".
constexpr SectionOffer kSections[] = {
    {'G', "Global Variables"},   {'G', "Global External Functions"}, {'I', "Shared Variables"},
    {'I', "Instance Variables"}, {'I', "Local External Functions"},
};


// A class by the name its source gives it: a nested class (an ancestor window's control) after
// its outer classes, "w_base`cb_1".
std::string QualifiedClassName(ClassTableRecord* table, DWORD classId) {
    // The name grows from the inside out, each outer class being put in front. For cb_1 inside
    // tab_1 inside w_base it goes from "cb_1" to "tab_1`cb_1" to "w_base`tab_1`cb_1". A class
    // without a name counts as empty text, so its separator still stands.
    const char* own = QXVM_GetClassName(table, classId);
    std::string name = own != nullptr ? own : "";
    for (DWORD outer = QXVM_GetOuterClass(table, classId); !QXVM_IsNoneClass(outer); outer = QXVM_GetOuterClass(table, outer)) {
        const char* outerName = QXVM_GetClassName(table, outer);
        name = std::string(outerName != nullptr ? outerName : "") + "`" + name;
    }
    return name;
}

}  // namespace

CQXSCR_ScriptSelector::~CQXSCR_ScriptSelector() { qxscr::DestroyServiceWindow(&window_); }

// The setting is copied before the window is made, because mainClass_ and the first filling of the
// objects read the copy. On a failure the windows made so far stay with the object, and its
// destructor takes them down.
HRESULT CQXSCR_ScriptSelector::CreateWindowIn(HWND parent, const QXSCR_SelectorSetting& setting) {
    SetContext(&setting);
    window_ = qxscr::CreateServiceWindow(kQXSCR_SelectorClass, WindowProc, parent, this, WS_CLIPCHILDREN);
    if (window_ == nullptr) return E_OUTOFMEMORY;
    for (int list = 0; list < kListCount; ++list) {
        // The control id is the list's number plus one, which WindowProc takes off again. There is
        // no CBS_SORT, so entries stay where they are added; a sorted list would no longer match
        // the indexes of objects_, routines_ and ancestors_.
        lists_[list] = CreateWindowExA(0, "ComboBox", "", WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0, 0,
                                       kDropHeight, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(list + 1)),
                                       nullptr, nullptr);
        if (lists_[list] == nullptr) return E_OUTOFMEMORY;
    }
    RECT field{};
    GetWindowRect(lists_[kObjects], &field);
    bandHeight_ = field.bottom - field.top;
    mainClass_ = currentClass_ = setting_.classId;
    FillObjectsWhenSeen();
    return S_OK;
}

// Only choices made by the user arrive here as CBN_SELCHANGE. Windows does not send it for
// CB_SETCURSEL, so Choose can be called from within OnPick without starting another pick.
LRESULT CALLBACK CQXSCR_ScriptSelector::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* selector = qxscr::ObjectOf<CQXSCR_ScriptSelector>(window, message, lParam);
    if (selector != nullptr && message == WM_COMMAND && HIWORD(wParam) == CBN_SELCHANGE) {
        const int list = LOWORD(wParam) - 1;
        if (list >= 0 && list < kListCount) selector->OnPick(static_cast<List>(list));
        return 0;
    }
    // CBN_DROPDOWN comes before the list becomes visible, so a stale objects list can still be
    // refilled in time for the user to see the current entries.
    if (selector != nullptr && message == WM_COMMAND && HIWORD(wParam) == CBN_DROPDOWN && LOWORD(wParam) == kObjects + 1) {
        selector->RenewStaleObjects();
        return 0;
    }
    // Windows destroys a child window along with its parent, possibly before this object goes.
    // Dropping the handle here keeps the destructor from working with a window that is gone.
    if (selector != nullptr && message == WM_NCDESTROY) selector->window_ = nullptr;
    return DefWindowProcA(window, message, wParam, lParam);
}

// The comparison minds case. The letter must not be zero, since strchr also finds the end of the
// string and would report it as offered.
bool CQXSCR_ScriptSelector::Offers(char letter) const { return std::strchr(letters_.c_str(), letter) != nullptr; }

// The index of the chosen entry, or -1 (CB_ERR) when nothing is chosen; callers test for it before
// they index a vector.
int CQXSCR_ScriptSelector::Chosen(List list) const {
    return static_cast<int>(SendMessageA(lists_[list], CB_GETCURSEL, 0, 0));
}

// An index of -1 clears the choice, which callers use when a lookup finds no entry.
void CQXSCR_ScriptSelector::Choose(List list, int index) { SendMessageA(lists_[list], CB_SETCURSEL, static_cast<WPARAM>(index), 0); }

int CQXSCR_ScriptSelector::AddEntry(List list, const std::string& text) {
    return static_cast<int>(SendMessageA(lists_[list], CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text.c_str())));
}

void CQXSCR_ScriptSelector::ClearList(List list) { SendMessageA(lists_[list], CB_RESETCONTENT, 0, 0); }

// The class whose scripts and ancestors are to be listed. With no object chosen, as after the list
// is emptied, currentClass_ stands in. For the functions entry and the declare sections it is the
// main class, because their entries carry that id.
DWORD CQXSCR_ScriptSelector::ChosenClass() const {
    const int chosen = Chosen(kObjects);
    if (chosen >= 0 && static_cast<size_t>(chosen) < objects_.size()) return objects_[chosen].classId;
    return currentClass_;
}

// With no object chosen the setting decides between functions and events; otherwise the chosen
// entry does.
bool CQXSCR_ScriptSelector::ShowsFunctions() const {
    const int chosen = Chosen(kObjects);
    if (chosen >= 0 && static_cast<size_t>(chosen) < objects_.size()) return objects_[chosen].section == kFunctionsEntry;
    return setting_.functionScripts != FALSE;
}

// With a section the name alone decides, without regard to case, and classId is ignored; section
// entries all belong to the main class. Without one, only entries with an empty section match,
// because a section entry carries the main class's id too and would otherwise be taken for the
// object.
int CQXSCR_ScriptSelector::ObjectIndexOf(DWORD classId, const char* section) const {
    for (size_t index = 0; index < objects_.size(); ++index) {
        const ObjectEntry& entry = objects_[index];
        if (section != nullptr ? _stricmp(entry.section.c_str(), section) == 0
                               : entry.section.empty() && entry.classId == classId)
            return static_cast<int>(index);
    }
    return -1;
}

// The entry of the objects list that shows a class's script: its own, or for an ancestor's
// class (an ancestor's script on display) the object that inherits from it, so that its events
// stand in the scripts list and a pick there leaves the display.
int CQXSCR_ScriptSelector::ObjectShowing(DWORD classId, const char* section) const {
    // Tried in turn are the section, the class's own entry and the first object that has the class
    // among its ancestors. If b_ok inherits from b_base and only b_ok is listed, asking for b_base
    // gives the entry of b_ok. The result is -1 if none fits.
    int object = section != nullptr ? ObjectIndexOf(classId, section) : -1;
    if (object < 0) object = ObjectIndexOf(classId, nullptr);
    ClassTableRecord* table = context_->ClassTable;
    for (size_t index = 0; index < objects_.size() && object < 0; ++index) {
        if (!objects_[index].section.empty()) continue;
        for (DWORD ancestor = QXVM_GetAncestorClass(table, objects_[index].classId); !QXVM_IsNoneClass(ancestor) && object < 0;
             ancestor = QXVM_GetAncestorClass(table, ancestor))
            if (ancestor == classId) object = static_cast<int>(index);
    }
    return object;
}

// The lists are sorted by nothing: the entries stand in the order they are added.
void CQXSCR_ScriptSelector::FillObjects() {
    // The mark is cleared first, so that a ShowItem following this filling neither fills again nor
    // puts the work off. Filling also clears the choice, and the caller has to choose an entry
    // afterwards.
    objectsStale_ = false;
    ClearList(kObjects);
    objects_.clear();
    ClassTableRecord* table = context_->ClassTable;
    if (QXVM_IsNoneClass(mainClass_)) return;
    const char* name = QXVM_GetClassName(table, mainClass_);
    // Each entry goes into objects_ and into the list together, here and below; adding to just one
    // of them would shift every later index.
    objects_.push_back({mainClass_, ""});
    AddEntry(kObjects, name != nullptr ? name : "");
    // The nested classes at every depth (a menu's items under their bar items, the controls of
    // a tab page), each followed by its own.
    if (Offers('O')) {
        DWORD count = 0;
        GroupClassEntry* nested = QXVM_GetNestedClassTree(table, mainClass_, &count);
        for (DWORD index = 0; index < count; ++index) {
            objects_.push_back({nested[index].ClassId, ""});
            AddEntry(kObjects, nested[index].Name != nullptr ? nested[index].Name : "");
        }
        // The array belongs to the caller and is released through the class table it came from.
        // The names in it are copied into the list before that.
        if (nested != nullptr) QXVM_ContextFree(table, nested);
    }
    auto addSection = [&](const char* section) {
        objects_.push_back({mainClass_, section});
        AddEntry(kObjects, section);
    };
    if (Offers('E')) addSection(kFunctionsEntry);
    for (const SectionOffer& offer : kSections)
        if (Offers(offer.letter)) addSection(offer.name);
}

// A covered selector fills its objects list when it is first seen (RenewStaleObjects): at open
// the script view lies behind the layout view's tab, and the list is as long as the controls.
void CQXSCR_ScriptSelector::FillObjectsWhenSeen() {
    if (!qxscr::IsCovered(window_)) return FillObjects();
    ClearList(kObjects);
    objects_.clear();
    objectsStale_ = true;
}

// Lists the functions or the events of the chosen object, so the object must be chosen first. For
// a declare section or a none class the list stays empty.
void CQXSCR_ScriptSelector::FillScripts() {
    // The choice is kept by position, not by routine, and has to be read before the list is
    // cleared. That suits a refresh of the same object; after a change of object the callers that
    // need a particular script choose it themselves.
    const int keep = Chosen(kScripts);
    ClearList(kScripts);
    routines_.clear();
    ClassTableRecord* table = context_->ClassTable;
    const DWORD classId = ChosenClass();
    const int chosenObject = Chosen(kObjects);
    const bool section = chosenObject >= 0 && !objects_[chosenObject].section.empty() && !ShowsFunctions();
    if (QXVM_IsNoneClass(classId) || section) return;
    auto add = [&](const char* name, WORD routine) {
        std::string text = name != nullptr ? name : "";
        if (QXVM_ClassOp2271(table, classId, routine)) text += kScriptMark;
        routines_.push_back(routine);
        AddEntry(kScripts, text);
    };
    DWORD count = 0;
    if (ShowsFunctions()) {
        WORD* functions = QXVM_GetFunctionList(table, classId, 1, 0, &count);
        for (DWORD index = 0; index < count; ++index) add(QXVM_FindEvent(table, classId, functions[index]), functions[index]);
        if (functions != nullptr) QXVM_ContextFree(table, functions);
    } else {
        EventTableEntry* events = QXVM_ClassOp2161(table, classId, &count);
        // Starting at the third entry also covers short tables: with a count of 0, 1 or 2 nothing
        // is added.
        for (DWORD index = kEventsSkipped; index < count; ++index) add(events[index].Name, events[index].RoutineNumber);
        if (events != nullptr) QXVM_ContextFree(table, events);
    }
    if (keep >= 0 && static_cast<size_t>(keep) < routines_.size()) Choose(kScripts, keep);
}

// Walks from the chosen object's class upwards, so the nearest ancestor is entry 0 and is chosen
// at first. The chain is read anew from the chosen object on every call, which is why the object
// must be chosen before.
void CQXSCR_ScriptSelector::FillAncestors() {
    ClearList(kAncestors);
    ancestors_.clear();
    if (!Offers('A')) return;
    ClassTableRecord* table = context_->ClassTable;
    for (DWORD ancestor = QXVM_GetAncestorClass(table, ChosenClass()); !QXVM_IsNoneClass(ancestor);
         ancestor = QXVM_GetAncestorClass(table, ancestor)) {
        AddEntry(kAncestors, QualifiedClassName(table, ancestor));
        ancestors_.push_back(ancestor);
    }
    if (SendMessageA(lists_[kAncestors], CB_GETCOUNT, 0, 0) > 0) Choose(kAncestors, 0);
}

// The depth counts from one: the nearest ancestor gives 1, the next 2, and 0 means the class is
// not in the list. In that last case the choice stays as it was, and the result is still S_OK.
HRESULT CQXSCR_ScriptSelector::SelectAncestor(DWORD classId, LONG* depth) {
    LONG found = 0;
    for (size_t index = 0; index < ancestors_.size() && found == 0; ++index)
        if (ancestors_[index] == classId) found = static_cast<LONG>(index) + 1;
    if (found > 0) Choose(kAncestors, static_cast<int>(found) - 1);
    if (depth != nullptr) *depth = found;
    return S_OK;
}

// The lists show the script last shown as that class's: an ancestor's the object inheriting it.
HRESULT CQXSCR_ScriptSelector::SetShownClass(DWORD classId) {
    currentClass_ = classId;
    return ShowItem(classId, shownRoutine_, shownSection_.empty() ? nullptr : shownSection_.c_str(), nullptr);
}

// Takes two kinds of name. "Control", "Script" and "Ancestor" open that list; "Functions" and
// "Events" open nothing but move the objects list to a fitting entry. S_FALSE tells that no such
// entry is in the list, E_INVALIDARG that the name is unknown.
HRESULT CQXSCR_ScriptSelector::DropDown(const char* name) {
    static constexpr const char* kListNames[kListCount] = {"Control", "Script", "Ancestor"};
    if (name == nullptr) return E_INVALIDARG;
    for (int list = 0; list < kListCount; ++list)
        if (std::strcmp(name, kListNames[list]) == 0) return SendMessageA(lists_[list], CB_SHOWDROPDOWN, TRUE, 0) ? S_OK : E_FAIL;
    const bool functions = std::strcmp(name, "Functions") == 0;
    if (!functions && std::strcmp(name, "Events") != 0) return E_INVALIDARG;
    RenewStaleObjects();
    const int chosen = Chosen(kObjects);
    if (!functions && chosen >= 0 && objects_[static_cast<size_t>(chosen)].section.empty()) return S_OK;  // an object's events
    // From the functions or a declare section: the events of the object last shown, else the
    // painted object's.
    int entry = functions ? ObjectIndexOf(mainClass_, kFunctionsEntry) : ObjectIndexOf(shownClass_, nullptr);
    if (entry < 0 && !functions) entry = ObjectIndexOf(mainClass_, nullptr);
    if (entry < 0) return S_FALSE;
    // Only a real change refills the other lists. The site is not asked and the shown script stays
    // noted as it was, so a later refusal in OnPick still returns to it.
    if (entry != Chosen(kObjects)) {
        Choose(kObjects, entry);
        FillScripts();
        FillAncestors();
    }
    return S_OK;
}

// A pick in the ancestors list is just reported, together with the object it was made for. A pick
// of an object or a script is a request, which the site allows or refuses through the BOOL it is
// handed.
void CQXSCR_ScriptSelector::OnPick(List list) {
    if (list == kAncestors) {
        const int chosen = Chosen(kAncestors);
        if (site_ != nullptr && chosen >= 0 && static_cast<size_t>(chosen) < ancestors_.size())
            site_->OnAncestorChosen(ancestors_[static_cast<size_t>(chosen)], ChosenClass());
        return;
    }
    const int object = Chosen(kObjects);
    if (object < 0 || static_cast<size_t>(object) >= objects_.size()) return;
    if (list == kObjects) {
        FillScripts();
        FillAncestors();
        // FillScripts may have kept the position from the object before, so a newly picked object
        // starts at its first script. A declare section has no routines and is requested with
        // 0xFFFF and no name.
        if (!routines_.empty()) Choose(kScripts, 0);
    }
    const ObjectEntry& entry = objects_[object];
    const int script = Chosen(kScripts);
    const WORD routine = script >= 0 && static_cast<size_t>(script) < routines_.size() ? routines_[script] : 0xFFFF;
    char routineName[256] = {};
    if (script >= 0) SendMessageA(lists_[kScripts], CB_GETLBTEXT, static_cast<WPARAM>(script), reinterpret_cast<LPARAM>(routineName));
    if (char* mark = std::strstr(routineName, kScriptMark)) *mark = '\0';
    DWORD result = 0;
    BOOL allowed = FALSE;
    // ShowItem raises showCount_ on each call, so a different number after the request means the
    // site showed a script while it answered. Noting the pick over that would leave the fields at
    // odds with the lists. On a refusal the shown fields already hold what the site showed, so the
    // restore below keeps it.
    const unsigned shownBefore = showCount_;
    if (site_ != nullptr)
        site_->OnSelectorRequest(entry.section.empty() ? nullptr : entry.section.c_str(), entry.classId, routine,
                                 routineName[0] != '\0' ? routineName : nullptr, &result, &allowed);
    // A site that showed another script as chosen while it answered keeps what it showed.
    if (allowed && showCount_ != shownBefore) return;
    if (allowed) {
        currentClass_ = shownClass_ = entry.classId;
        shownRoutine_ = routine;
        shownSection_ = entry.section;
        return;
    }
    // Refused: the lists go back to the script shown before the pick.
    ShowItem(shownClass_, shownRoutine_, shownSection_.empty() ? nullptr : shownSection_.c_str(), nullptr);
}

// Without a site there is no one to allow a pick, so a picked object or script goes straight back
// to the one shown before.
HRESULT CQXSCR_ScriptSelector::SetSite(IQXWS_SelectorSite* site) {
    site_ = site;
    return S_OK;
}

// The two strings are copied and the pointers in setting_ turned to the copies, so the caller's
// setting and its text need not outlive the call. The lists are not refilled here.
HRESULT CQXSCR_ScriptSelector::SetContext(const QXSCR_SelectorSetting* setting) {
    if (setting == nullptr) return E_POINTER;
    setting_ = *setting;
    kindName_ = setting->objectKindName != nullptr ? setting->objectKindName : "";
    letters_ = setting->letters != nullptr ? setting->letters : "";
    setting_.objectKindName = kindName_.c_str();
    setting_.letters = letters_.c_str();
    return S_OK;
}

// The objects come first, then everything chosen is cleared, so a freshly loaded class stands with
// its objects listed but no script shown.
HRESULT CQXSCR_ScriptSelector::LoadClass(DWORD classId) {
    mainClass_ = currentClass_ = classId;
    FillObjectsWhenSeen();
    ShowNoScript();
    return S_OK;
}

// Moves the lists to an object without touching the shown script. The stale list is renewed first,
// since it may be empty and the lookup would then find nothing. For a class not in the list the
// choice is cleared.
HRESULT CQXSCR_ScriptSelector::SetObjectClass(DWORD classId) {
    RenewStaleObjects();
    Choose(kObjects, ObjectIndexOf(classId, nullptr));
    FillScripts();
    FillAncestors();
    return S_OK;
}

// Only noted: it takes effect when a list is next filled while no object is chosen.
HRESULT CQXSCR_ScriptSelector::SetCurrentClass(DWORD classId) {
    currentClass_ = classId;
    return S_OK;
}

// A change of the controls while no one can see the lists leaves them as they are until they
// are seen again (RenewStaleObjects): on a large window the list is as long as its controls, and
// the painter tells of a change at every placing.
HRESULT CQXSCR_ScriptSelector::ReloadObjects() {
    if (qxscr::IsCovered(window_)) {
        objectsStale_ = true;
        return S_OK;
    }
    FillObjects();
    return ShowShown();
}

// A list dropped down is seen, whatever covers the band. With no script shown the lists stay as
// a load leaves them, nothing chosen.
HRESULT CQXSCR_ScriptSelector::RenewStaleObjects() {
    // FillObjects clears the stale mark, so the ShowItem reached through ShowShown really sets the
    // lists, even when the band still counts as covered.
    if (!objectsStale_) return S_OK;
    FillObjects();
    return QXVM_IsNoneClass(shownClass_) ? ShowNoScript() : ShowShown();
}

HRESULT CQXSCR_ScriptSelector::ShowShown() {
    return ShowItem(shownClass_, shownRoutine_, shownSection_.empty() ? nullptr : shownSection_.c_str(), nullptr);
}

// While the objects list waits to be renewed the script is only noted: the renewal shows it.
HRESULT CQXSCR_ScriptSelector::ShowItem(DWORD classId, WORD routine, const char* kindName, const char* routineName) {
    ++showCount_;
    shownClass_ = classId;
    shownRoutine_ = routine;
    shownSection_ = kindName != nullptr ? kindName : "";
    if (objectsStale_ && qxscr::IsCovered(window_)) return S_OK;
    if (objectsStale_) FillObjects();
    // The object is chosen first because both fillings read it. FillAncestors then chooses the
    // nearest ancestor, and SelectAncestor moves that choice only if classId is itself an ancestor
    // of the object.
    Choose(kObjects, ObjectShowing(classId, kindName));
    FillScripts();
    FillAncestors();
    SelectAncestor(classId, nullptr);
    int script = -1;
    for (size_t index = 0; index < routines_.size() && script < 0; ++index)
        if (routines_[index] == routine) script = static_cast<int>(index);
    // The routine number goes first; the name is tried only when no listed routine has that
    // number. If neither fits, the scripts list ends with nothing chosen.
    if (script < 0 && routineName != nullptr)
        script = static_cast<int>(SendMessageA(lists_[kScripts], CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                               reinterpret_cast<LPARAM>(routineName)));
    Choose(kScripts, script);
    return S_OK;
}

// The objects keep their entries and lose only the choice, while the two lists that depend on it
// are emptied along with their vectors. 0xFFFF stands for no routine, as in OnPick.
HRESULT CQXSCR_ScriptSelector::ShowNoScript() {
    shownClass_ = QXVM_NONE_ID;
    shownRoutine_ = 0xFFFF;
    shownSection_.clear();
    for (int list = 0; list < kListCount; ++list) Choose(static_cast<List>(list), -1);
    ClearList(kScripts);
    ClearList(kAncestors);
    ancestors_.clear();
    routines_.clear();
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::ShowFunction(DWORD classId, WORD routine) {
    return ShowItem(classId, routine, kFunctionsEntry, nullptr);
}

// Changes the routine within the lists as they stand: nothing is refilled, and a routine that is
// not listed clears the choice.
HRESULT CQXSCR_ScriptSelector::SetCurrentRoutine(WORD routine) {
    shownRoutine_ = routine;
    int script = -1;
    for (size_t index = 0; index < routines_.size() && script < 0; ++index)
        if (routines_[index] == routine) script = static_cast<int>(index);
    Choose(kScripts, script);
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::ResetRoutines() {
    ClearList(kScripts);
    routines_.clear();
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::RefreshRoutines() {
    FillScripts();
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::RefreshLists() { return ReloadObjects(); }

// Marks are not edited one by one. Refilling asks the class table again for each routine, so the
// change must already be in the table when this is called.
HRESULT CQXSCR_ScriptSelector::RemoveScriptMark(DWORD, WORD) { return RefreshRoutines(); }

HRESULT CQXSCR_ScriptSelector::UpdateScriptMarks(BOOL, DWORD) { return RefreshRoutines(); }

HRESULT CQXSCR_ScriptSelector::SetScriptFlags(DWORD flags) {
    scriptFlags_ = flags;
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::Enable(BOOL enable) {
    for (HWND list : lists_) EnableWindow(list, enable);
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::SetListMode(DWORD mode) {
    listMode_ = mode;
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::GetMode(DWORD* mode) {
    if (mode == nullptr) return E_POINTER;
    *mode = mode_;
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::SetMode(DWORD mode) {
    mode_ = mode;
    return S_OK;
}

// The percentages are parted by percent signs with none at the end: shares of 40, 40 and 20 give
// "40%40%20". A buffer too small gets a shortened but terminated text.
HRESULT CQXSCR_ScriptSelector::GetLayoutState(char* state, DWORD size) {
    if (state == nullptr || size == 0) return E_POINTER;
    std::snprintf(state, size, "%d%%%d%%%d", shares_[kObjects], shares_[kScripts], shares_[kAncestors]);
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::SetLayoutState(const char* state) {
    int shares[kListCount] = {};
    char end = 0;
    // The extra %c catches anything after the third number: "40%40%20" reads three values and
    // passes, "40%40%20%" reads four and is refused.
    if (state == nullptr || std::sscanf(state, "%d%%%d%%%d%c", &shares[0], &shares[1], &shares[2], &end) != 3)
        return E_INVALIDARG;
    for (int share : shares)
        if (share < 0 || share > 100) return E_INVALIDARG;
    // Copied only after all three are within 0 to 100, so a refused state leaves the old shares
    // whole. Their sum is not checked, and the windows move at the next Layout.
    std::copy(std::begin(shares), std::end(shares), shares_);
    return S_OK;
}

// The band is as high as a list's field (the lists are made that high; the height they are
// given afterwards includes their drop-down); the lists share its width by their percentages.
HRESULT CQXSCR_ScriptSelector::Layout(RECT rect, LONG* height) {
    const LONG bandHeight = bandHeight_;
    const LONG width = std::max<LONG>(0, rect.right - rect.left);
    MoveWindow(window_, rect.left, rect.top, width, bandHeight, TRUE);
    LONG x = 0;
    for (int index = 0; index < kListCount; ++index) {
        // The last list takes what is left, so rounding loses no pixels. With a width of 401 and
        // shares of 33, 33 and 34 the first two get 132 each and the last 137, each drawn 2
        // narrower for the gap. If the first two pass 100 together the remainder is negative, and
        // the width is held at 0.
        const LONG share = index == kListCount - 1 ? width - x : width * shares_[index] / 100;
        MoveWindow(lists_[index], x, 0, std::max<LONG>(0, share - kListGap), kDropHeight, TRUE);
        x += share;
    }
    if (height != nullptr) *height = bandHeight;
    return S_OK;
}

HRESULT CQXSCR_ScriptSelector::CloseDropDowns() {
    for (HWND list : lists_) SendMessageA(list, CB_SHOWDROPDOWN, FALSE, 0);
    return S_OK;
}

HRESULT QXSCR_CreateScriptSelector(ContextRecord* context, BOOL eventScripts, BOOL functionScripts, BOOL menu,
                                   const char* objectKindName, const char* letters, HWND parent, DWORD classId,
                                   WORD routine, BOOL application, BOOL objectFunctions, BOOL globalFunction,
                                   IQXSCR_Editor*, IQXSCR_ScriptSelector** selector) {
    if (selector == nullptr) return E_POINTER;
    *selector = nullptr;
    // The values go in by position, so their order must follow the fields of
    // QXSCR_SelectorSetting. This setting ends with the call; CreateWindowIn makes the selector's
    // own copy.
    const QXSCR_SelectorSetting setting{eventScripts, functionScripts, menu,  objectKindName, letters,
                                        classId,      routine,         application, objectFunctions, globalFunction};
    auto* made = new CQXSCR_ScriptSelector(context);
    if (made == nullptr) return E_OUTOFMEMORY;
    HRESULT result = made->CreateWindowIn(parent, setting);
    // The output was set to null before, so a caller sees either a finished selector or none. On
    // success the reference passes to the caller, who has to release it.
    if (FAILED(result)) {
        made->Release();
        return result;
    }
    *selector = made;
    return S_OK;
}
