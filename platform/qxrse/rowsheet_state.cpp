/*
 * Keeps one RowsheetWindow for each known HWND in a single map, where each entry owns one
 * reference to its object. AttachWindow takes that reference and DetachWindow gives it back, so
 * entries should come and go through these two. The functions for tests work on the same map, and
 * Reset empties it.
 */
#include "platform/qxrse/rowsheet_state.h"

#include "platform/qxrse/rowsheet_testing.h"

namespace qxrse {

namespace {
std::unordered_map<HWND, RowsheetWindow>& Windows() {
    // An unordered_map keeps its elements in place when it grows, so a pointer from
    // FindWindowState holds until that window is detached or attached anew.
    static std::unordered_map<HWND, RowsheetWindow> windows;
    return windows;
}
}  // namespace

void RowsheetWindow::RecordModify(const char* text) {
    // With 64 texts kept, the 65th pushes out the first.
    if (modifyTexts.size() == kModifyTextsKept) modifyTexts.pop_front();
    modifyTexts.emplace_back(text);
}

RowsheetWindow* FindWindowState(HWND window) {
    auto found = Windows().find(window);
    return found != Windows().end() ? &found->second : nullptr;
}

RowsheetWindow& AttachWindow(HWND window, RowsheetObject* object) {
    // Detaching first gives the window a fresh state with all fields at their defaults. It also
    // releases the old reference before the new one is taken, so the caller must hold its own
    // reference to the object during the call.
    DetachWindow(window);
    object->AddRef();
    RowsheetWindow& state = Windows()[window];
    state.object = object;
    return state;
}

void DetachWindow(HWND window) {
    auto found = Windows().find(window);
    if (found == Windows().end()) return;
    found->second.object->Release();
    Windows().erase(found);
}

// What tests reach: a window known without being made, holding objects by name.
void AddObject(HWND rowsheet, const std::string& name) {
    RowsheetWindow* state = FindWindowState(rowsheet);
    if (state == nullptr) {
        RowsheetObject* empty = RowsheetObject::Empty();
        state = &AttachWindow(rowsheet, empty);
        // The entry holds its own reference by now, so the one from Empty is given back.
        empty->Release();
    }
    auto item = std::make_unique<FormItem>();
    item->kind = ObjectKindOf("text");
    item->attributes = {{"name", Value::Bare(name)}, {"band", Value::Bare("header")}};
    state->object->Add(std::move(item));
}

std::vector<std::string> Objects(HWND rowsheet) {
    std::vector<std::string> names;
    if (RowsheetWindow* state = FindWindowState(rowsheet))
        for (const auto& item : state->object->Objects()) names.push_back(item->Name());
    return names;
}

std::vector<std::string> ModifyTexts(HWND rowsheet) {
    RowsheetWindow* state = FindWindowState(rowsheet);
    return state != nullptr ? std::vector<std::string>(state->modifyTexts.begin(), state->modifyTexts.end()) : std::vector<std::string>{};
}

bool SetSyntax(HWND rowsheet, const std::string& syntax) {
    std::string error;
    // The syntax is read before the window is touched, so a faulty text leaves the window's state
    // as it was.
    RowsheetObject* object = RowsheetObject::FromSyntax(syntax, error);
    if (object == nullptr) return false;
    AttachWindow(rowsheet, object);
    object->Release();
    return true;
}

// Each pass asks for begin() again, because DetachWindow erases the entry and ends its iterator.
void Reset() {
    while (!Windows().empty()) DetachWindow(Windows().begin()->first);
}

}  // namespace qxrse
