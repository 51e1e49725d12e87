/*
 * Drives a window painter through construction, opening, window messages, undo, clipboard use and
 * destruction, and checks what its menus, its bus, the status line and the host frame show for it.
 * The fixture attaches the module before a test and detaches it afterwards. A painter that was
 * opened ends with its frame window, while one that was only constructed is deleted by the test.
 * Bus listeners and the replacement layout manager stand on the test's stack, so they are
 * disconnected before they leave scope. Several tests compare live block counts from before and
 * after to show that nothing stays allocated.
 */
#include <gtest/gtest.h>

#include "tests/support/test_object.h"

#include <string>
#include <utility>
#include <vector>

#include "framework/painter/bus_messages.h"
#include "framework/painter/command_groups.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/list_clipboard.h"
#include "framework/module/module_startup.h"
#include "framework/painter/painter.h"
#include "framework/painter/painter_factory.h"
#include "framework/types/type_info_service.h"
#include "platform/qxsys/qxsys.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "tests/support/host_fixture.h"
#include "tests/support/painter_walk.h"

namespace {

// A made-up module handle that is never dereferenced here. Attach and detach must be given the
// same value, so both take it from this function.
HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7800)); }

// A painter that opens its window with the window painter's menu.
class TestPainter final : public CQXWS_Painter {
public:
    using CQXWS_Painter::CQXWS_Painter;
    // Returns the painter window, which is a child of the frame the system services create around
    // it. Tests reach that frame with GetParent.
    HWND Open() {
        PainterWindowDesc desc{};
        desc.MenuId = QXWS_MENU_WINDOW_PAINTER;
        desc.AcceleratorsId = QXWS_ACCELERATORS_WINDOW_PAINTER;
        desc.FirstFlags = 12;
        desc.WindowProc = QX_WndProc;
        desc.Instance = g_qxwsProcess.workspaceInstance;
        desc.PainterWindowId = 1037;
        // Must come directly before the creation call: QX_WndProc binds the pending object to the
        // window at its first message, so a window created in between would take windowPart
        // instead.
        CQX_Wnd::SetPendingObject(&windowPart);
        return QXSYS_CreatePainterWindow(context, &desc);
    }
};

// Hears the painter's bus.
class Listener final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // For QXWSN_EXECCOMMAND, wParam points to the sender's record. The id is copied out here, so
    // the list can still be read after the broadcast has returned and the record is gone.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        messages.push_back(message);
        if (message == QXWSN_EXECCOMMAND) commands.push_back(reinterpret_cast<const ExecCommandRecord*>(wParam)->commandId);
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<UINT> messages;
    std::vector<UINT> commands;
};

class PainterTest : public qxtest::HostTest {
protected:
    // The HostTest base is constructed first, so the host already exists when the module attaches.
    // A constructor cannot use the ASSERT macros, which return from the function, hence EXPECT.
    PainterTest() { EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr)); }
    // Runs before the HostTest destructor, so the module detaches while the host is still there.
    // The clipboard is reset ahead of the detach so that its contents do not reach the next test.
    ~PainterTest() override {
        qxwin::ResetClipboard();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }
    // The caller must not delete the result: once open, the painter is kept by its window, and a
    // test ends it by destroying the window's parent.
    TestPainter* OpenPainter() {
        auto* painter = new TestPainter(Context());
        EXPECT_NE(painter->Open(), nullptr);
        return painter;
    }
    // Gives an empty string when the menu has no item with this id, because the buffer starts
    // zeroed. Texts longer than 259 characters are cut to leave room for the terminator.
    std::string ItemText(HMENU menu, UINT id) {
        char text[260] = {};
        GetMenuStringA(menu, id, text, sizeof text, MF_BYCOMMAND);
        return text;
    }
};

// An unknown kind must be refused before anything is allocated, so the live block count has to be
// the same after five refused creations. The function kinds share one entry, and so do the
// structure kinds.
TEST_F(PainterTest, KindCodesOutsideTheTableConstructNothing) {
    size_t live = qxvm::LiveBlockCount();
    for (WORD kind : {1016, 1025, 1011, 1028, 0})
        EXPECT_EQ(QXWS_Create(0, kind, 0, nullptr, Context()), nullptr) << kind;
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
    EXPECT_EQ(QXWS_FindPainterEntry(QXWS_KIND_GLOBAL_FUNCTION), &QXWS_OpenFunctionPainter);
    EXPECT_EQ(QXWS_FindPainterEntry(QXWS_KIND_OBJECT_FUNCTION), &QXWS_OpenFunctionPainter);
    EXPECT_EQ(QXWS_FindPainterEntry(QXWS_KIND_GLOBAL_STRUCTURE), &QXWS_OpenStructurePainter);
    EXPECT_EQ(QXWS_FindPainterEntry(QXWS_KIND_OBJECT_STRUCTURE), &QXWS_OpenStructurePainter);
    EXPECT_EQ(QXWS_FindPainterEntry(1016), nullptr);
}

TEST_F(PainterTest, TheContainerAnswersTheFiveServicesAndAllGoWithThePainter) {
    size_t live = qxvm::LiveBlockCount();
    auto* painter = new TestPainter(Context());
    const IID* services[] = {&IID_IQXWS_Painter, &IID_IQXWS_NotifyBus, &IID_IQXWS_DragDropService,
                             &IID_IQXWS_UndoManager, &IID_IQXWS_TypeInfoService};
    // A successful query hands out a reference. It is released at once, since a reference left
    // over would keep the service alive past the painter and spoil the block count at the end.
    for (const IID* id : services) {
        IUnknown* service = nullptr;
        EXPECT_EQ(painter->serviceContainer->QueryService(*id, reinterpret_cast<void**>(&service)), S_OK);
        if (service != nullptr) service->Release();
    }
    // The layout manager belongs to the painter but is not offered as a service, so this query has
    // to be refused although the other five succeed.
    IUnknown* none = nullptr;
    EXPECT_NE(painter->serviceContainer->QueryService(IID_IQXWS_LayoutManager, reinterpret_cast<void**>(&none)), S_OK);
    // No window was opened, so no window reference exists and the test ends the painter itself.
    delete painter;
    EXPECT_EQ(CQXWS_Painter::LivePainterCount(), 0);
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
}

// A painter that cannot make its container or one of its services is refused, and takes
// every service it made with it.
TEST_F(PainterTest, ANewPainterIsWholeOrRefused) {
    // The lambda makes a fresh painter from the same context whenever the walk calls it, so an
    // attempt does not depend on the one before.
    qxtest::WalkPainterCreation("painter base", [&] { return new TestPainter(Context()); });
}

TEST_F(PainterTest, ThePainterKnowsEachListClipboardFormatByItsName) {
    auto* painter = new TestPainter(Context());
    const QXWS_PainterClipFormats& formats = CQXWS_Painter::ClipFormats();
    const struct {
        UINT format;
        const char* name;
    } kFormats[] = {
        {formats.eventList, "EVENTLISTCLIP90"},
        {formats.functionList, "FUNCTIONLISTCLIP90"},
        {formats.structureList, "STRUCTURELISTCLIP90"},
        {formats.controls, "CONTROLSCLIP90"},
    };
    // GetClipboardFormatNameA returns 0 for predefined or unregistered formats, so a positive
    // length also proves that the value came from registering a name.
    for (const auto& f : kFormats) {
        char name[64] = "";
        EXPECT_GT(GetClipboardFormatNameA(f.format, name, sizeof name), 0) << f.name;
        EXPECT_STREQ(name, f.name);
    }
    delete painter;
}

TEST_F(PainterTest, ThePainterLivesAsLongAsItsWindow) {
    size_t live = qxvm::LiveBlockCount();
    TestPainter* painter = OpenPainter();
    HWND window = painter->Window();
    ASSERT_NE(window, nullptr);
    EXPECT_NE(painter->layoutManager, nullptr);
    // Reads the reference count without changing it: AddRef raises 3 to 4, and Release returns the
    // 3 that remain.
    painter->AddRef();
    EXPECT_EQ(painter->Release(), 3u);  // construction, the container, the window
    // Destroying the frame takes the painter window with it, and the painter goes too. From here
    // on the painter pointer is dangling, so the checks use only the saved window handle and the
    // global counts.
    DestroyWindow(GetParent(window));
    EXPECT_FALSE(IsWindow(window));
    EXPECT_EQ(CQXWS_Painter::LivePainterCount(), 0);
    EXPECT_EQ(qxvm::LiveBlockCount(), live);
}

TEST_F(PainterTest, MenuTextsFollowTheUndoStackAndTheClipboard) {
    TestPainter* painter = OpenPainter();
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_WINDOW_PAINTER));
    ASSERT_NE(menu, nullptr);
    // Called directly with a separately loaded menu, so the texts can be checked without opening a
    // menu on screen.
    painter->OnInitMenu(menu);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_UNDO), "Can't &Undo\tCtrl+Z");
    // Both bits are compared, so an item that is merely disabled without being grayed does not
    // pass.
    EXPECT_EQ(GetMenuState(menu, QXWS_CMD_UNDO, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED), UINT(MF_GRAYED | MF_DISABLED));
    EXPECT_EQ(ItemText(menu, QXWS_CMD_REDO), "Can't &Redo\tCtrl+Y");
    // The first menu always writes the Paste text.
    EXPECT_EQ(ItemText(menu, QXWS_CMD_PASTE), "&Paste (Unknown Format)\tCtrl+V");

    // Opening with the painter's window and then emptying makes that window the clipboard owner.
    // The null handles that follow only announce formats, which Windows allows to an owner that
    // would render them later.
    ASSERT_TRUE(OpenClipboard(painter->Window()));
    EmptyClipboard();
    // Plain text is put down before the controls format, yet the menu must offer the controls: the
    // painter goes by its own preference and not by the order of placement.
    SetClipboardData(CF_TEXT, nullptr);
    SetClipboardData(CQXWS_Painter::ClipFormats().controls, nullptr);
    CloseClipboard();
    painter->OnInitMenu(menu);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_PASTE), "&Paste Controls\tCtrl+V");
    // A text set by someone else stays while the best format is the same.
    ModifyMenuA(menu, QXWS_CMD_PASTE, MF_BYCOMMAND | MF_STRING, QXWS_CMD_PASTE, "other");
    painter->OnInitMenu(menu);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_PASTE), "other");

    // A menu without undo, redo and paste items must pass through unchanged. The count staying at
    // 1 shows that missing items are not added.
    HMENU bare = CreateMenu();
    AppendMenuA(bare, MF_STRING, 5, "Five");
    painter->OnInitMenu(bare);
    EXPECT_EQ(GetMenuItemCount(bare), 1);
    DestroyMenu(bare);
    DestroyMenu(menu);
    DestroyWindow(GetParent(painter->Window()));
}

// A new Paste text leaves the item as enabled or grayed as it was.
TEST_F(PainterTest, ThePasteTextChangesWithoutTouchingTheItemsState) {
    TestPainter* painter = OpenPainter();
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_WINDOW_PAINTER));
    ASSERT_NE(menu, nullptr);
    const UINT grayed = MF_GRAYED | MF_DISABLED;
    // Paired by index with the formats below. Neighbouring entries differ in both tables, so each
    // round forces a new Paste text while the item is in a state the previous round did not leave.
    const UINT states[] = {grayed, MF_ENABLED, grayed};
    const UINT formats[] = {CF_TEXT, CQXWS_Painter::ClipFormats().controls, CQXWS_Painter::ClipFormats().eventList};
    for (size_t i = 0; i < std::size(states); ++i) {
        // The state is set before OnInitMenu, so whatever is read afterwards has survived the text
        // change. Changing an item's text with ModifyMenu flags alone would also reset its state
        // to enabled.
        EnableMenuItem(menu, QXWS_CMD_PASTE, MF_BYCOMMAND | states[i]);
        ASSERT_TRUE(OpenClipboard(painter->Window()));
        EmptyClipboard();
        SetClipboardData(formats[i], nullptr);
        CloseClipboard();
        std::string before = ItemText(menu, QXWS_CMD_PASTE);
        painter->OnInitMenu(menu);
        EXPECT_NE(ItemText(menu, QXWS_CMD_PASTE), before);
        // MF_ENABLED is 0, so in round 1 neither the grayed nor the disabled bit may be set, while
        // rounds 0 and 2 need both.
        EXPECT_EQ(GetMenuState(menu, QXWS_CMD_PASTE, MF_BYCOMMAND) & grayed, states[i]) << i;
    }
    DestroyMenu(menu);
    DestroyWindow(GetParent(painter->Window()));
}

// The heap copies of a list block are freed when the clipboard is emptied only when the painter
// put the block there itself; another program's block under a list format, whatever its size,
// is neither read nor freed.
TEST_F(PainterTest, EmptyingTheClipboardFreesTheHeapCopiesOfThePaintersOwnListBlock) {
    struct Case {
        const char* what;
        // A pointer to member, so that a row names the format and the registered value is looked
        // up only when the case runs.
        UINT QXWS_PainterClipFormats::*format;
        std::vector<int> words;  // words that get a heap copy
        bool setByPainter;
        SIZE_T size;
        bool freed;
        UINT QXWS_PainterClipFormats::*alongside = nullptr;  // another program's 4-byte block
    };
    const SIZE_T full = sizeof(QXWS_ListClipBlock);
    const Case cases[] = {
        {"own function block", &QXWS_PainterClipFormats::functionList, {0, 1, 2, 6, 9, 11}, true, full, true},
        {"own event block", &QXWS_PainterClipFormats::eventList, {0, 1, 2, 4, 6}, true, full, true},
        {"own structure block", &QXWS_PainterClipFormats::structureList, {0}, true, full, true},
        {"another program's block", &QXWS_PainterClipFormats::functionList, {0, 1, 2, 6}, false, full, false},
        {"another program's 4-byte block", &QXWS_PainterClipFormats::functionList, {}, false, 4, false},
        {"own event block beside another program's function block", &QXWS_PainterClipFormats::eventList,
         {0, 1, 2, 4, 6}, true, full, true, &QXWS_PainterClipFormats::functionList},
    };
    TestPainter* painter = OpenPainter();
    QXVM_HEAP heap = Context()->Heap;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both baselines are taken afresh for each case and before its copies are allocated, so
        // one case cannot shift the numbers of the next.
        const size_t blocksBefore = qxvm::HeapBlockCount(heap);
        const size_t badFreesBefore = qxvm::BadFreeCount();
        ASSERT_TRUE(OpenClipboard(painter->Window()));
        EmptyClipboard();  // the painter owns the clipboard
        // GHND gives movable memory filled with zeros, so the words that get no heap copy stay
        // null in the block.
        HGLOBAL data = GlobalAlloc(GHND, c.size);
        std::vector<void*> copies;
        // The 4-byte block has no room for the structure. It is left as it is and copies stays
        // empty, so the expected heap count equals the baseline.
        if (c.size >= full) {
            auto* block = static_cast<QXWS_ListClipBlock*>(GlobalLock(data));
            for (int word : c.words) copies.push_back(block->word[word] = QXVM_HeapAlloc(heap, 16, 0));
            // Written in the other program's full-size case as well. The process id in the block
            // therefore cannot be what tells the painter that a block is its own.
            block->processId = GetCurrentProcessId();
            GlobalUnlock(data);
        }
        UINT format = CQXWS_Painter::ClipFormats().*c.format;
        // This call is the whole difference between the two kinds of case: SetListClipboardData
        // puts the block there through the painter, while SetClipboardData goes past it. Both
        // return the handle on success.
        EXPECT_EQ(c.setByPainter ? painter->SetListClipboardData(format, data) : SetClipboardData(format, data), data);
        // Puts a block too small for the structure beside the painter's own one. Freeing the event
        // block's copies must not lead the painter to read this one as a list block too.
        if (c.alongside != nullptr) SetClipboardData(CQXWS_Painter::ClipFormats().*c.alongside, GlobalAlloc(GHND, 4));
        CloseClipboard();

        // The clipboard is still open after this call, hence the CloseClipboard that follows.
        ASSERT_TRUE(qxwin::EmptyClipboardFromAnotherProgram());
        CloseClipboard();
        // The own function block has six copies, and all must be gone, which brings the count back
        // to the baseline. The other program's full block has four, and baseline plus 4 must
        // remain.
        EXPECT_EQ(qxvm::HeapBlockCount(heap), c.freed ? blocksBefore : blocksBefore + copies.size());
        // The block count alone would not show a free of something that was never a heap block, so
        // bad frees are counted separately.
        EXPECT_EQ(qxvm::BadFreeCount(), badFreesBefore);
        // Copies the painter rightly left alone still belong to the test, which gives them back
        // here.
        if (!c.freed)
            for (void* copy : copies) QXVM_HeapFree(heap, copy);
    }
    DestroyWindow(GetParent(painter->Window()));
}

// Stops the messages it is told to, before the painter sees them.
class StoppingLayoutManager final : public qxtest::TestObject<IQXWS_LayoutManager> {
public:
    HRESULT SetViewFactory(IQXWS_ViewFactory*) override { return S_OK; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    // Logs the view code followed directly by the mode, so code WSL with mode 1 becomes "WSL1".
    HRESULT ShowView(IQXVM_String* code, LONG mode, IQXWS_ViewPane**) override {
        shown.push_back(qxdev::TextOf(code) + std::to_string(mode));
        return S_OK;
    }
    HRESULT ApplyLayout(IQXVM_String*) override { return S_OK; }
    HRESULT GetLayout(IQXVM_String**) override { return E_NOTIMPL; }
    // Returning TRUE ends the handling, and the value put in result becomes what the painter's
    // WindowProc returns. The 42 is unlikely to come from the painter's own handling, so it marks
    // a stopped message.
    BOOL PreTranslateMessage(UINT message, WPARAM, LPARAM, LRESULT* result) override {
        if (message != stop) return FALSE;
        *result = 42;
        return TRUE;
    }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT HoldsView(IQXWS_View*, BOOL*) override { return E_NOTIMPL; }
    HRESULT SetDefaultLayout(IQXVM_String*, IQXVM_String*) override { return S_OK; }
    // Message 0 is WM_NULL, which the test does not send, so a value of 0 lets every message of
    // the test through.
    UINT stop = 0;
    std::vector<std::string> shown;
};

TEST_F(PainterTest, TheLayoutManagerSeesEachMessageFirst) {
    auto* painter = new TestPainter(Context());
    StoppingLayoutManager manager;
    // Puts the test's manager in place without opening a window. A WM_CREATE that got through
    // would replace it, which the pointer comparison below would show.
    painter->layoutManager = CQX_IfacePtr<IQXWS_LayoutManager>(&manager);
    manager.stop = WM_CREATE;
    EXPECT_EQ(painter->WindowProc(WM_CREATE, 0, 0), 42);
    EXPECT_EQ(painter->layoutManager.Get(), &manager);  // OnCreateWindow did not run

    Listener listener;
    painter->bus->Advise(&listener);
    manager.stop = WM_COMMAND;
    EXPECT_EQ(painter->WindowProc(WM_COMMAND, QXWS_CMD_FORM_CRITERIA_REQUIRED, 0), 42);
    EXPECT_TRUE(listener.commands.empty());

    manager.stop = 0;
    struct Case {
        UINT command;
        const char* shown;
    } views[] = {{QXWS_CMD_VIEW_LAYOUT, "WSL1"},
                 {QXWS_CMD_VIEW_PROPERTIES, "QXPL2"},
                 {QXWS_CMD_VIEW_SCRIPT, "WSS3"},
                 {QXWS_CMD_VIEW_VARIABLE, "WSV3"},
                 {QXWS_CMD_VIEW_NONVISUAL_LIST, "WSNC3"}};
    for (const Case& c : views) {
        // Emptied for each command, so the comparison also fails when a command shows more than
        // one view.
        manager.shown.clear();
        EXPECT_EQ(painter->WindowProc(WM_COMMAND, c.command, 0), 0);
        EXPECT_EQ(manager.shown, std::vector<std::string>{c.shown});
    }
    // The high word of WM_COMMAND's wParam holds a notification code, here 3. The bus must hear
    // the bare command id from the low word.
    EXPECT_EQ(painter->WindowProc(WM_COMMAND, MAKEWPARAM(QXWS_CMD_FORM_CRITERIA_REQUIRED, 3), 0), 0);
    EXPECT_EQ(listener.commands, std::vector<UINT>{QXWS_CMD_FORM_CRITERIA_REQUIRED});
    // Selecting a popup, marked by MF_POPUP in the high word, has to be announced to the views as
    // QXWSN_MENUPOPUP.
    painter->WindowProc(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP), 0);
    EXPECT_EQ(listener.messages.back(), QXWSN_MENUPOPUP);

    painter->bus->Unadvise(&listener);
    // The manager is a local object, so the painter's pointer to it is dropped before the painter
    // is deleted and the manager leaves scope.
    painter->layoutManager.Reset();
    delete painter;
}

TEST_F(PainterTest, UndoTellsTheViewsBeforeTheUndoManagerRuns) {
    TestPainter* painter = OpenPainter();
    Listener listener;
    painter->bus->Advise(&listener);
    EXPECT_EQ(SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_UNDO, 0), 0);
    // The stack is empty, yet the views are still told first. The exact comparison also shows that
    // Undo is not passed on as a QXWSN_EXECCOMMAND.
    EXPECT_EQ(listener.messages, std::vector<UINT>{QXWSN_BEFOREUNDO});
    painter->bus->Unadvise(&listener);
    DestroyWindow(GetParent(painter->Window()));
}

// An undo unit with a fixed description whose Undo answers what it is told to.
class ScriptedUnit final : public qxtest::TestObject<IQXWS_UndoUnit> {
public:
    // Keeps the description pointer without copying the text, so it has to outlive the unit; the
    // tests pass string literals.
    ScriptedUnit(const char* description, HRESULT undoResult) : description_(description), undoResult_(undoResult) {}
    HRESULT Undo() override {
        // Counted before the result is returned, so a failing Undo is seen as attempted too.
        ++undone;
        return undoResult_;
    }
    HRESULT Redo() override { return S_OK; }
    HRESULT GetDescription(IQXVM_String** description) override { return QXVM_NewString(description_, description); }
    int undone = 0;

private:
    const char* description_;
    HRESULT undoResult_;
};

TEST_F(PainterTest, TheUndoItemNamesTheNextStepAndRedoFollowsIt) {
    TestPainter* painter = OpenPainter();
    ScriptedUnit unit("Size/Move", S_OK);
    ASSERT_EQ(painter->undoManager->Add(&unit), S_OK);
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_WINDOW_PAINTER));
    painter->OnInitMenu(menu);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_UNDO), "&Undo Size/Move\tCtrl+Z");
    EXPECT_EQ(GetMenuState(menu, QXWS_CMD_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);

    // A successful undo moves the unit to the redo side, so the same description must turn up in
    // the Redo text at the next menu update.
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_UNDO, 0);
    EXPECT_EQ(unit.undone, 1);
    painter->OnInitMenu(menu);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_UNDO), "Can't &Undo\tCtrl+Z");
    EXPECT_EQ(ItemText(menu, QXWS_CMD_REDO), "&Redo Size/Move\tCtrl+Y");
    DestroyMenu(menu);
    DestroyWindow(GetParent(painter->Window()));
}

// A view that holds an edit back until the menu opens, as the script view holds typing.
class CommittingView final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    CommittingView(IQXWS_UndoManager* manager, IQXWS_UndoUnit* pending) : manager_(manager), pending_(pending) {}
    HRESULT OnNotify(UINT message, WPARAM, LPARAM) override {
        // The exchange clears pending_ before Add runs, so the edit is added once, even if a
        // further QXWSN_MENUPOPUP arrives.
        if (message == QXWSN_MENUPOPUP && pending_ != nullptr) manager_->Add(std::exchange(pending_, nullptr));
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }

private:
    IQXWS_UndoManager* manager_;
    IQXWS_UndoUnit* pending_;
};

TEST_F(PainterTest, TheMenuOffersToUndoAnEditCommittedAsItOpens) {
    TestPainter* painter = OpenPainter();
    ScriptedUnit typing("Script Change", S_OK);
    CommittingView view(painter->undoManager.Get(), &typing);
    painter->bus->Advise(&view);
    HMENU menu = LoadMenuA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(QXWS_MENU_WINDOW_PAINTER));
    // Sent as a window message instead of calling OnInitMenu. The Undo text can name the script
    // change only if the views hear QXWSN_MENUPOPUP before the texts are written.
    SendMessageA(painter->Window(), WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
    EXPECT_EQ(ItemText(menu, QXWS_CMD_UNDO), "&Undo Script Change\tCtrl+Z");
    EXPECT_EQ(GetMenuState(menu, QXWS_CMD_UNDO, MF_BYCOMMAND) & MF_GRAYED, 0u);
    painter->bus->Unadvise(&view);
    DestroyMenu(menu);
    DestroyWindow(GetParent(painter->Window()));
}

TEST_F(PainterTest, AFailedUndoShowsWhyAndClearsTheStack) {
    TestPainter* painter = OpenPainter();
    ScriptedUnit gone("Control Delete", E_FAIL);
    ScriptedUnit earlier("Property Change", S_OK);
    painter->undoManager->Add(&earlier);
    // Added last, so it is the next to be undone. Its E_FAIL has to clear the stack without the
    // earlier unit being tried.
    painter->undoManager->Add(&gone);
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_UNDO, 0);
    EXPECT_EQ(gone.undone, 1);
    EXPECT_EQ(earlier.undone, 0);
    // Both start as TRUE, so a FALSE afterwards must have been written by the undo manager.
    BOOL canUndo = TRUE, canRedo = TRUE;
    painter->undoManager->CanUndo(&canUndo);
    painter->undoManager->CanRedo(&canRedo);
    EXPECT_FALSE(canUndo);
    EXPECT_FALSE(canRedo);
    char status[200] = {};
    GetWindowTextA(Context()->StatusLine, status, sizeof status);
    EXPECT_STREQ(status, "Cannot undo/redo item - view no longer exists.");
    DestroyWindow(GetParent(painter->Window()));
}

TEST_F(PainterTest, AnUndoOrRedoWithNothingToDoShowsNothing) {
    TestPainter* painter = OpenPainter();
    // Empties the line first, so any text found afterwards was written by one of the two commands.
    SetWindowTextA(Context()->StatusLine, "");
    for (UINT command : {QXWS_CMD_UNDO, QXWS_CMD_REDO}) SendMessageA(painter->Window(), WM_COMMAND, command, 0);
    char status[200] = {};
    GetWindowTextA(Context()->StatusLine, status, sizeof status);
    EXPECT_STREQ(status, "");
    DestroyWindow(GetParent(painter->Window()));
}

// Records the commands the host frame receives.
std::vector<WPARAM> g_frameCommands;
// The frame's own procedure, kept so that messages can be passed on and the frame restored after
// the test.
WNDPROC g_frameProcedure = nullptr;
LRESULT CALLBACK RecordingFrameProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) g_frameCommands.push_back(wParam);
    // Everything is passed on, recorded commands included, so the frame behaves as it would
    // without the recorder.
    return CallWindowProcA(g_frameProcedure, window, message, wParam, lParam);
}

TEST_F(PainterTest, SaveAllGoesToTheHostFrameAndNotOnTheBus) {
    TestPainter* painter = OpenPainter();
    Listener listener;
    painter->bus->Advise(&listener);
    HWND frame = Context()->FrameWindow;
    // The list is global and outlives a test, so entries from an earlier run are dropped first.
    g_frameCommands.clear();
    g_frameProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&RecordingFrameProc)));
    SendMessageA(painter->Window(), WM_COMMAND, qxhost::kCommandSaveAll, 0);
    // The frame belongs to the host, so its procedure is put back before the checks and before the
    // painter's windows are destroyed.
    SetWindowLongPtrA(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_frameProcedure));
    EXPECT_EQ(g_frameCommands, std::vector<WPARAM>{qxhost::kCommandSaveAll});
    EXPECT_TRUE(listener.commands.empty());
    painter->bus->Unadvise(&listener);
    DestroyWindow(GetParent(painter->Window()));
}

}  // namespace
