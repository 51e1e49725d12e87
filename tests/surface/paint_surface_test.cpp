/*
 * Opens window painters on classes built into the context's class table and checks what
 * QXWS_CreatePaintSurface leaves behind: the painted object, the control list, group locks, the
 * applied layout, messages and undo-free initial state. OpenWith puts a recording layout manager
 * into the painter before the surface is created and CloseWith puts the real one back before
 * closing, so the two calls belong together. A refused or failed opening is expected to leave
 * PaintedObject null and a WM_CLOSE waiting for the frame. Locks are examined under a different
 * lock owner, as another painter would see them.
 */
#include "surface/paint_surface.h"

#include "framework/commands/design_commands.h"
#include "framework/painter/default_layouts.h"
#include "platform/qxdev/layout_manager.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/class_builder.h"
#include "platform/qxvm/type_codes.h"
#include "platform/win32/headless.h"
#include "surface/objects/nonvisual_container.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/visual_object.h"
#include "surface/objects/window_object.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using qxvm::ClassBuilder;

// Takes the place of the painter's layout manager and keeps the texts it is handed.
class RecordingLayoutManager final : public qxtest::TestObject<IQXWS_LayoutManager> {
public:
    HRESULT SetViewFactory(IQXWS_ViewFactory*) override { return S_OK; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    HRESULT ShowView(IQXVM_String*, LONG, IQXWS_ViewPane**) override { return E_NOTIMPL; }
    // Copies the characters, so the record does not depend on the string after the call; a null
    // text is kept as an empty one.
    HRESULT ApplyLayout(IQXVM_String* text) override {
        const char* chars = nullptr;
        text->GetText(&chars);
        texts.emplace_back(chars != nullptr ? chars : "");
        return S_OK;
    }
    HRESULT GetLayout(IQXVM_String**) override { return E_FAIL; }
    BOOL PreTranslateMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT HoldsView(IQXWS_View*, BOOL* holds) override {
        *holds = FALSE;
        return S_OK;
    }
    HRESULT SetDefaultLayout(IQXVM_String*, IQXVM_String*) override { return S_OK; }

    // One element for each ApplyLayout call, in call order, so the size also shows whether a
    // layout was applied more than once.
    std::vector<std::string> texts;
};

// A window painter in a frame of the host opening classes built into the context's class table;
// the user object and tab classes are stood in by plain visual objects.
class PaintSurfaceTest : public qxtest::ControlsPainterTest {
protected:
    // The overrides belong to the fixture, so they are in place before a test opens its first
    // painter and stay until the fixture ends.
    PaintSurfaceTest() {
        for (WORD type : {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB})
            overrides_.push_back(std::make_unique<qxws::ObjectCreatorOverride>(type, &QXWS_MakeObject<CQXWS_VisualObject>));
    }

    // The meaning of argument depends on the mode: a class name for opening or inheriting, a type
    // code for a new object. The library is a writable buffer because inheriting stores the
    // ancestor's library in it; a new object passes null.
    qxtest::TestControlsPainter* OpenWith(UINT mode, LPARAM argument, char* library) {
        qxtest::TestControlsPainter* painter = Open(QXWS_PAINTER_WINDOW);
        layouts_.push_back(std::make_unique<RecordingLayoutManager>());
        layout_ = layouts_.back().get();
        // Keeps a reference to the real manager before its place in the painter is taken.
        real_ = painter->layoutManager;
        painter->layoutManager.Attach(layout_);
        QXWS_CreatePaintSurface(painter, mode, argument, library);
        return painter;
    }
    // The painter is touched only while its window exists. The real layout manager is put back
    // before Close, and the pump at the end handles the messages still waiting.
    void CloseWith(qxtest::TestControlsPainter* painter) {
        if (IsWindow(window_)) painter->layoutManager = real_;
        real_.Reset();
        if (IsWindow(window_)) Close();
        qxwin::Pump();
    }
    ClassTableRecord* Table() { return Context()->ClassTable; }
    // The lock checks of a painter other than the one that opened the object.
    template <typename Check>
    BOOL AsAnotherPainter(Check check) {
        // Locks are judged by the table's current owner, so changing it makes the check see this
        // painter's locks as foreign. A lock taken inside the call belongs to the other owner, and
        // must be released through this helper as well.
        DWORD_PTR saved = Table()->LockOwner;
        Table()->LockOwner = 0x5151;
        BOOL answer = check();
        Table()->LockOwner = saved;
        return answer;
    }
    // The names in list order. In the tests the controls come first and the painted object last.
    static std::vector<std::string> Names(CQXWS_ControlPainter* painter) {
        std::vector<std::string> names;
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            names.emplace_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }
    static bool ClosePosted(HWND frame) {
        // PM_NOREMOVE leaves the message in the queue, so looking does not keep the frame from
        // closing later.
        MSG message{};
        return PeekMessageA(&message, frame, WM_CLOSE, WM_CLOSE, PM_NOREMOVE) != 0;
    }

    // Keeps each recorder until the fixture ends, because a test may open several painters and
    // read a recorder's texts late.
    std::vector<std::unique_ptr<RecordingLayoutManager>> layouts_;
    // The recorder of the painter opened last, borrowed from layouts_.
    RecordingLayoutManager* layout_ = nullptr;
    // The real manager of the painter opened last, held between OpenWith and CloseWith.
    CQX_IfacePtr<IQXWS_LayoutManager> real_;
    std::vector<std::unique_ptr<qxws::ObjectCreatorOverride>> overrides_;
};

// Opens a window with a user object on it and then the same window again. The first painter locks
// the window's group for writing and the user object's group only for reading; the second must be
// refused and build nothing.
TEST_F(PaintSurfaceTest, OpeningLocksTheGroupsAndASecondPainterIsRefused) {
    qxtest::StrictResponder responder;  // for the whole test: its end resets the window manager
    ClassBuilder box(Table(), "locks.qxl", "u_box", QXVM_CLASS_USEROBJECT);
    ClassBuilder w(Table(), "locks.qxl", "w_locked", QXVM_CLASS_WINDOW);
    // The control's class derives from u_box, and that is what brings the second group into the
    // locking.
    w.AddInheritedControl("uo_1", box.Main(), w.Main());
    w.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    char library[MAX_PATH] = "locks.qxl";

    qxtest::TestControlsPainter* first = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_locked"), library);
    HWND firstWindow = window_;
    ASSERT_NE(first->PaintedObject, nullptr);
    EXPECT_EQ(Names(first), (std::vector<std::string>{"uo_1", "cb_ok", "w_locked"}));
    EXPECT_TRUE(AsAnotherPainter([&] { return QXVM_IsGroupLocked(Table(), w.Group()); }));
    EXPECT_TRUE(AsAnotherPainter([&] { return QXVM_IsGroupReadLocked(Table(), box.Group()); }));
    // Not locked for writing, although the line above found it locked for reading: others may
    // still open the user object, but not change it.
    EXPECT_FALSE(AsAnotherPainter([&] { return QXVM_IsGroupLocked(Table(), box.Group()); }));
    EXPECT_FALSE(ClosePosted(GetParent(firstWindow)));

    {
        responder.AnswerMessageBox(IDOK);
        // OpenWith overwrites layout_, real_ and window_, so the first painter's values are saved
        // and put back; the final CloseWith would otherwise work on the second painter's.
        RecordingLayoutManager* firstLayout = layout_;
        CQX_IfacePtr<IQXWS_LayoutManager> firstReal = real_;
        qxtest::TestControlsPainter* second = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_locked"), library);
        ASSERT_FALSE(qxwin::ShownModals().empty());
        EXPECT_EQ(qxwin::ShownModals().back().text,
                  "Window w_locked, or one of its ancestors or descendants, is already open in another Window Painter "
                  "and cannot be modified.");
        EXPECT_EQ(second->PaintedObject, nullptr);
        EXPECT_TRUE(ClosePosted(GetParent(window_)));
        CloseWith(second);
        layout_ = firstLayout;
        real_ = firstReal;
        window_ = firstWindow;
    }

    // Deleting the controls is enough to release the locks on both groups, before the painter
    // closes.
    QXWS_DeleteAllControls(first);
    EXPECT_FALSE(AsAnotherPainter([&] { return QXVM_IsGroupReadLocked(Table(), w.Group()); }));
    EXPECT_FALSE(AsAnotherPainter([&] { return QXVM_IsGroupReadLocked(Table(), box.Group()); }));
    CloseWith(first);
}

// A window whose surface holds a user object open for writing in another painter is refused,
// whichever of its controls leads there: the controls before it share the window's own group,
// which is asked once, and the chain past that group still reaches the user object's.
TEST_F(PaintSurfaceTest, AUserObjectOpenElsewhereOnTheSurfaceRefusesTheWindow) {
    qxtest::StrictResponder responder;  // for the whole test: its end resets the window manager
    ClassBuilder box(Table(), "uolock.qxl", "u_held", QXVM_CLASS_USEROBJECT);
    ClassBuilder w(Table(), "uolock.qxl", "w_holder", QXVM_CLASS_WINDOW);
    w.AddControl("cb_first", QXVM_CLASS_COMMANDBUTTON);
    w.AddControl("cb_second", QXVM_CLASS_COMMANDBUTTON);
    w.AddInheritedControl("uo_held", box.Main(), w.Main());
    // Taken under the other owner and kept after the helper returns, so the painter opened below
    // meets a foreign lock.
    ASSERT_TRUE(AsAnotherPainter([&] { return QXVM_LockGroup(Table(), box.Group(), 1); }));
    char library[MAX_PATH] = "uolock.qxl";

    responder.AnswerMessageBox(IDOK);
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_holder"), library);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().text,
              "Window w_holder cannot be modified because a User Object on its surface is already open in another "
              "User Object Painter.");
    EXPECT_EQ(painter->PaintedObject, nullptr);
    // Released under the owner that took it, since the helper has restored the painter's own owner
    // in the meantime.
    AsAnotherPainter([&] {
        QXVM_UnlockGroup(Table(), box.Group());
        return TRUE;
    });
    CloseWith(painter);
}

// The layout handed over is the stored text, or the kind's default when none is stored.
// kFloatingLayoutText is appended only when the window has a graph and the stored text has no
// layout view.
TEST_F(PaintSurfaceTest, LayoutIsTheStoredTextOrTheKindsDefaultWithTheGraphRule) {
    struct Case {
        const char* label;
        const char* stored;  // null: no value stored
        bool graph;
        std::string expected;
    };
    // The two texts differ in the WSL part, the layout view whose presence decides whether the
    // floating text is added.
    const std::string plain = "QXTV{0 QXPL{0 0}30 }";
    const std::string withView = "QXTV{0 WSL{0 }70 QXPL{0 0}30 }";
    const Case cases[] = {
        {"nothing stored", nullptr, false, QXWS_FindDefaultLayout("Window")->text},
        {"stored without a layout view, no graph", plain.c_str(), false, plain},
        {"stored without a layout view, a graph", plain.c_str(), true, plain + kFloatingLayoutText},
        {"stored with a layout view, a graph", withView.c_str(), true, withView},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // A new name for each case, w_layout0 to w_layout3, as all the classes go into the same
        // table.
        const std::string name = "w_layout" + std::to_string(index++);
        ClassBuilder w(Table(), "layout.qxl", name.c_str(), QXVM_CLASS_WINDOW);
        if (c.graph) w.AddControl("gr_1", QXVM_CLASS_GRAPH);
        // Each case overwrites the value of the one before it; null stands for no stored value.
        QXSYS_SetKeyValue(Context(), kLayoutKeyPath, "Window", c.stored);
        char library[MAX_PATH] = "layout.qxl";
        qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(name.c_str()), library);
        ASSERT_EQ(layout_->texts.size(), 1u);
        EXPECT_EQ(layout_->texts[0], c.expected);
        CloseWith(painter);
    }
}

TEST_F(PaintSurfaceTest, LongStoredLayoutStillGetsTheFloatingView) {
    ClassBuilder w(Table(), "layout.qxl", "w_long", QXVM_CLASS_WINDOW);
    w.AddControl("gr_1", QXVM_CLASS_GRAPH);
    // The layout itself has 20 characters and the blanks fill it up to 2047. The appended view
    // makes the result longer than that, and the comparison below fails if any of it is cut off.
    const std::string stored = "QXTV{0 QXPL{0 0}30 }" + std::string(2047 - 20, ' ');
    ASSERT_EQ(stored.size(), 2047u);
    QXSYS_SetKeyValue(Context(), kLayoutKeyPath, "Window", stored.c_str());
    char library[MAX_PATH] = "layout.qxl";
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_long"), library);
    ASSERT_EQ(layout_->texts.size(), 1u);
    EXPECT_EQ(layout_->texts[0], stored + kFloatingLayoutText);
    CloseWith(painter);
}

TEST_F(PaintSurfaceTest, NewWindowIsUntitledUnmodifiedAndOfTheDefaultSize) {
    // A new object has no class name to open, so the argument is the type code itself and there is
    // no library buffer.
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_NEW, QXVM_CLASS_WINDOW, nullptr);
    CQXWS_Object* main = painter->PaintedObject;
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(painter->SurfaceMode, UINT(QXWS_OPEN_NEW));
    EXPECT_STREQ(main->Name(), "");
    // A new window counts as unmodified until it is edited, unlike an inherited one, which starts
    // as modified.
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_STREQ(main->Texts().Title, "Untitled");
    // Compared in pixels, as the record holds them: a screen 1024 wide gives 554.
    EXPECT_EQ(main->Definition->Width, GetSystemMetrics(SM_CXSCREEN) * 13 / 24);
    EXPECT_EQ(main->Definition->Height, GetSystemMetrics(SM_CYSCREEN) * 11 / 24);
    ASSERT_NE(main->LinkedControl, nullptr);
    // With no ancestor of its own, the window is linked to the control named after the system
    // class.
    EXPECT_STREQ(main->LinkedControl->Name(), "window");
    EXPECT_FALSE(ClosePosted(GetParent(window_)));
    CloseWith(painter);
}

TEST_F(PaintSurfaceTest, InheritStartsModifiedUnnamedWithTheAncestorsLibraryAndLinkedControls) {
    ClassBuilder anc(Table(), "ancestors.qxl", "w_anc", QXVM_CLASS_WINDOW);
    anc.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    anc.AddControl("sle_1", QXVM_CLASS_SINGLELINEEDIT);
    // Passed in empty; the opening has to find the ancestor and write its library name here.
    char library[MAX_PATH] = "";
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_INHERIT, reinterpret_cast<LPARAM>("w_anc"), library);
    CQXWS_Object* main = painter->PaintedObject;
    ASSERT_NE(main, nullptr);
    EXPECT_STREQ(library, "ancestors.qxl");
    EXPECT_EQ(painter->Modified, 1u);
    EXPECT_STREQ(main->Name(), "");
    EXPECT_STREQ(main->AncestorName, "w_anc");
    // The controls keep their ancestor's names, while the window itself stands last with an empty
    // name, as it has not been saved under one.
    EXPECT_EQ(Names(painter), (std::vector<std::string>{"cb_1", "sle_1", ""}));
    // Every object in the list needs a linked control, the window included; the window's must be
    // the ancestor w_anc.
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next) {
        auto* control = static_cast<CQXWS_Object*>(node->item);
        ASSERT_NE(control->LinkedControl, nullptr) << control->Name();
    }
    EXPECT_STREQ(main->LinkedControl->Name(), "w_anc");
    EXPECT_NE(main->BindingFlags & QXWS_BIND_INHERITED, 0u);
    // The ancestor's group is locked for reading while the descendant is open, and deleting the
    // controls gives the lock back.
    EXPECT_TRUE(AsAnotherPainter([&] { return QXVM_IsGroupReadLocked(Table(), anc.Group()); }));
    QXWS_DeleteAllControls(painter);
    EXPECT_FALSE(AsAnotherPainter([&] { return QXVM_IsGroupReadLocked(Table(), anc.Group()); }));
    CloseWith(painter);
}

// Neither failure may leave an object or a control behind, and both must post a close to the
// frame. A mode out of range is turned down without a message and leaves SurfaceMode at 0; a
// missing ancestor shows one message and keeps the mode.
TEST_F(PaintSurfaceTest, FailuresBuildNothingAndCloseTheFrame) {
    qxtest::StrictResponder responder;
    struct Case {
        const char* label;
        UINT mode;
        const char* entry;
        bool message;
        UINT keptMode;  // OpenMode afterwards
    };
    const Case cases[] = {
        {"mode outside 1 to 8", 9, nullptr, false, 0},
        {"inherit of a missing ancestor", QXWS_OPEN_INHERIT, "w_missing", true, QXWS_OPEN_INHERIT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The answer must be queued before the opening, because the message box appears during it.
        if (c.message) responder.AnswerMessageBox(IDOK);
        // The list of shown messages grows from case to case, so only the difference is compared.
        const size_t shown = qxwin::ShownModals().size();
        char library[MAX_PATH] = "";
        qxtest::TestControlsPainter* painter = OpenWith(c.mode, reinterpret_cast<LPARAM>(c.entry), library);
        EXPECT_EQ(painter->PaintedObject, nullptr);
        EXPECT_EQ(painter->ControlList->count, 0u);
        EXPECT_EQ(painter->SurfaceMode, c.keptMode);
        EXPECT_TRUE(ClosePosted(GetParent(window_)));
        EXPECT_EQ(qxwin::ShownModals().size(), shown + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(qxwin::ShownModals().back().caption, "Inherit Failed");
            // A result of 0 means that the text starts with this sentence; what follows it is left
            // open.
            EXPECT_EQ(qxwin::ShownModals().back().text.rfind("Inherit of w_missing failed.", 0), 0u);
        }
        CloseWith(painter);
    }
}

TEST_F(PaintSurfaceTest, AnAncestorOfAnotherKindGivesOnlyTheLibrarysReport) {
    qxtest::StrictResponder responder;
    responder.AnswerMessageBox(IDOK);
    // The same name stands for a user object in one library and for a window in the other, and the
    // window's library is the one passed in.
    ClassBuilder first(Table(), "first.qxl", "x_twice", QXVM_CLASS_USEROBJECT);
    ClassBuilder second(Table(), "second.qxl", "x_twice", QXVM_CLASS_WINDOW);
    const size_t shown = qxwin::ShownModals().size();
    char library[MAX_PATH] = "second.qxl";
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_INHERIT, reinterpret_cast<LPARAM>("x_twice"), library);
    EXPECT_EQ(painter->PaintedObject, nullptr);
    // Exactly one message may appear. Its caption must differ from "Inherit Failed", so the
    // painter adds no report of its own to the one already given.
    ASSERT_EQ(qxwin::ShownModals().size(), shown + 1);
    EXPECT_NE(qxwin::ShownModals().back().caption, "Inherit Failed");
    EXPECT_EQ(qxwin::ShownModals().back().text.rfind("x_twice ", 0), 0u) << qxwin::ShownModals().back().text;
    EXPECT_TRUE(ClosePosted(GetParent(window_)));
    CloseWith(painter);
}

// The opening only posts the command and does not run it, so the command is looked for in the
// window's queue.
TEST_F(PaintSurfaceTest, OpenAndBuildPostsTheBuildCommand) {
    ClassBuilder w(Table(), "build.qxl", "w_build", QXVM_CLASS_WINDOW);
    char library[MAX_PATH] = "build.qxl";
    qxtest::TestControlsPainter* painter =
        OpenWith(QXWS_OPEN_ENTRY_AND_BUILD, reinterpret_cast<LPARAM>("w_build"), library);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_STREQ(painter->PaintedObject->Name(), "w_build");
    std::vector<WORD> commands;
    // Takes all waiting WM_COMMAND messages out, so that closing the painter does not run the
    // build. Others may be among them, so the test searches for the command and does not expect it
    // to be the only one.
    for (MSG message{}; PeekMessageA(&message, window_, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
        commands.push_back(LOWORD(message.wParam));
    EXPECT_NE(std::find(commands.begin(), commands.end(), QXWS_CMD_RUN), commands.end());
    CloseWith(painter);
}

TEST_F(PaintSurfaceTest, TemporaryNamesAvoidExistingClassesAndTakeThePainterPrefix) {
    // The name is the prefix followed by the clock value, so a fixed clock makes it predictable.
    // w5000 is taken by the class below and the number goes up to w5001; with the user object
    // prefix, u5000 is still free.
    qxwin::SetClock(5000);
    ClassBuilder taken(Table(), "temp.qxl", "w5000", QXVM_CLASS_WINDOW);
    qxtest::TestControlsPainter* painter = Open(QXWS_PAINTER_WINDOW);
    char name[QXVM_MAX_NAME + 1] = {};
    ASSERT_TRUE(QXWS_UtilTempName(painter, "temp.qxl", name));
    EXPECT_STREQ(name, "w5001");
    painter->PainterKind = QXWS_PAINTER_USER_OBJECT;
    ASSERT_TRUE(QXWS_UtilTempName(painter, "temp.qxl", name));
    EXPECT_STREQ(name, "u5000");
    // The painter was opened as a window painter, so its kind is put back before it closes.
    painter->PainterKind = QXWS_PAINTER_WINDOW;
    Close();
    qxwin::Pump();
}

// The declared non-visual objects of the opened class are in the painter's container.
TEST_F(PaintSurfaceTest, OpeningLoadsTheNonVisualObjectsIntoThePaintersContainer) {
    ClassBuilder w(Table(), "nv.qxl", "w_nvo", QXVM_CLASS_WINDOW);
    // The descriptor marks the control as a declared non-visual object. Descriptor and script are
    // both set before the opening, which reads them from the class.
    w.SetDescriptor(w.AddControl("t_1", QXVM_CLASS_TRANSACTION), "qx_nvo", "true");
    w.SetScript(w.Main(), "create", "t_1 = create transaction\r\n");
    char library[MAX_PATH] = "nv.qxl";
    qxtest::TestControlsPainter* painter = OpenWith(QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>("w_nvo"), library);
    ASSERT_NE(painter->PaintedObject, nullptr);
    // The container is reached through the painter's service container, so this also checks that
    // the opening registered it there.
    auto container = CQXWS_NonVisualContainer::OfSite(painter->serviceContainer.Get());
    ASSERT_NE(container.Get(), nullptr);
    std::string declarations;
    container->WriteDeclarations(declarations);
    // One line for the one declared object, ended by a carriage return and a line feed.
    EXPECT_EQ(declarations, "t_1 t_1\r\n");
    CloseWith(painter);
}

}  // namespace
