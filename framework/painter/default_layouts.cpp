/*
 * Keeps a table of built-in layout texts and moves layouts between the key store and a layout
 * manager. A painter kind is first turned into a value name, and that name finds the table row.
 * Applying a layout prefers the text saved under the name and falls back to the row's own; storing
 * writes the manager's current layout under the same name, where a later apply looks for it.
 */
#include "framework/painter/default_layouts.h"

#include <cstring>
#include <string>

#include "framework/module/com_helpers.h"
#include "platform/qxsys/qxsys.h"

namespace {

constexpr char kControlsLayout[] =
    "QXTV{0 QXTB{1 WSL{0 }WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 "
    "QXTB{1 QXPL{0 0}WSCL{0 }WSNC{0 }0 }30 }";
// The controls layout without its WSL and WSCL entries.
constexpr char kNonVisualLayout[] =
    "QXTV{0 QXTB{1 WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }WSV{0 40%40%20 33 33 0 2 1}0 }70 "
    "QXTB{1 QXPL{0 0}WSNC{0 }0 }30 }";

constexpr QXWS_DefaultLayout kLayouts[] = {
    {"Window", "Layout\\Window", kControlsLayout},
    {"UserObject", "Layout\\UserObject", kControlsLayout},
    {"UserObjectNV", "Layout\\UserObjectNV", kNonVisualLayout},
    {"Application", "Layout\\Application", kNonVisualLayout},
    {"Form", "Layout\\Form", "QXTV{0 QXTR{0 WSL{0 }100 }70 QXPL{0 0}30 }"},
    {"Menu", "Layout\\Menu",
     "QXTV{0 QXTR{0 QXTV{0 WSTM{1 }30 WSBM{0 }70 }70 QXTB{1 WSS{0 40%40%20 33 33 0 0 1}WSEL{0 }WSFL{0 }0 }30 }70 "
     "QXPL{1 0}30 }"},
    {"Function", "Layout\\Function",
     "QXTR{0 QXTB{1 WSS{0 40%40%20 33 33 1 0 1}WSV{0 40%40%20 33 33 0 2 1}0 }100 }"},
    {"Structure", "Layout\\Default", "QXTV{0 WSX{0 }100}"},
};

// Painter kind and user object kind -> value name, the first row that fits; a row of any user
// object kind fits whatever the user object kind.
constexpr int kAnyObjectKind = 0;
struct PainterKindLayout {
    int painterKind;
    int userObjectKind;
    const char* valueName;
};
// Order matters, since the first fitting row wins: kind 1 with object kind 2 gives "UserObjectNV",
// while kind 1 with object kind 5 passes the first row and gives "UserObject". Swapped, the
// non-visual row would never be reached.
constexpr PainterKindLayout kPainterKinds[] = {
    {1, 2, "UserObjectNV"}, {1, kAnyObjectKind, "UserObject"}, {2, kAnyObjectKind, "Window"},
    {3, kAnyObjectKind, "Form"}, {4, kAnyObjectKind, "Application"}, {5, kAnyObjectKind, "Menu"},
};

}  // namespace

const QXWS_DefaultLayout* QXWS_FindDefaultLayout(const char* valueName) {
    // The match is exact and case-sensitive; valueName must not be null, because strcmp reads it.
    for (const QXWS_DefaultLayout& entry : kLayouts)
        if (std::strcmp(entry.valueName, valueName) == 0) return &entry;
    return nullptr;
}

const QXWS_DefaultLayout* QXWS_DefaultLayoutOfPainterKind(int painterKind, int userObjectKind) {
    for (const PainterKindLayout& row : kPainterKinds)
        if (row.painterKind == painterKind &&
            (row.userObjectKind == kAnyObjectKind || row.userObjectKind == userObjectKind))
            return QXWS_FindDefaultLayout(row.valueName);
    return nullptr;
}

void QXWS_FillDefaultLayout(const QXWS_DefaultLayout* entry, CQX_String* layoutName, CQX_String* text) {
    if (entry == nullptr) return;
    *layoutName = CQX_String(entry->layoutName);
    *text = CQX_String(entry->text);
}

void QXWS_ApplyStoredLayout(ContextRecord* context, IQXWS_LayoutManager* layoutManager, const char* valueName) {
    const QXWS_DefaultLayout* builtIn = QXWS_FindDefaultLayout(valueName);
    // A name without a table row ends here, so a text saved under such a name is not applied.
    if (layoutManager == nullptr || builtIn == nullptr) return;
    char stored[2048] = {};
    const int length = QXSYS_GetKeyValue(context, kLayoutKeyPath, valueName, "", stored, sizeof stored);
    CQX_StringPtr name = QX_MakeString(builtIn->layoutName);
    CQX_StringPtr builtInText = QX_MakeString(builtIn->text);
    // The default handed over is the built-in text even when a stored one is applied below.
    layoutManager->SetDefaultLayout(name.Get(), builtInText.Get());
    CQX_StringPtr layout = QX_MakeString(length > 0 && stored[0] != '\0' ? stored : builtIn->text);
    layoutManager->ApplyLayout(layout.Get());
}

void QXWS_StoreLayout(ContextRecord* context, IQXWS_LayoutManager* layoutManager, const char* valueName) {
    if (layoutManager == nullptr) return;
    IQXVM_String* layout = nullptr;
    if (FAILED(layoutManager->GetLayout(&layout))) layout = nullptr;
    // The adopted holder is a temporary that ends with this statement; the std::string keeps the
    // characters for the write below.
    const std::string text = QX_TextOf(QX_Adopt(layout).Get());
    QXSYS_SetKeyValue(context, kLayoutKeyPath, valueName, text.c_str());
}
