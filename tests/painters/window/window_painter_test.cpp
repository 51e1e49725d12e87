#include "painters/window/window_painter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "framework/controls/go_to_location.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxlib/library_dialogs.h"
#include "tests/painters/window/window_painter_fixture.h"
#include "tests/support/test_object.h"

namespace {

using qxtest::StrictResponder;

class WindowPainterOpen : public qxtest::WindowPainterTest {};

TEST_F(WindowPainterOpen, AMissingLibraryIsReportedAndLeavesNothing) {
    StrictResponder responder;
    const std::string missing = (directory / "gone.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenPainter(0, "w_main", missing.c_str()), nullptr);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Library Does Not Exist");
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
    ExpectNothingLeft();
}

TEST_F(WindowPainterOpen, ANewWindowIsUntitledAndUnmodified) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(frame);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name(), std::string());
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_EQ(painter->PendingRequest, nullptr);
    EXPECT_EQ(Caption(frame), "(Untitled) - Window");
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

// Other modes open nothing and leave the painter as it is.
TEST_F(WindowPainterOpen, AnUnknownModeLeavesAnEmptyPainterOpen) {
    StrictResponder responder;
    HWND frame = OpenPainter(3);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsWindow(frame));
    EXPECT_EQ(PainterOf(frame)->PaintedObject, nullptr);
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

TEST_F(WindowPainterOpen, ASavedWindowOpensAgainByName) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    AnswerSaveAs(responder, "w_main");
    Command(frame, QXWS_CMD_SAVE_WINDOW);
    EXPECT_EQ(PainterOf(frame)->PaintedObject->Name(), std::string("w_main"));
    EXPECT_EQ(PainterOf(frame)->Modified, 0u);
    Command(frame, QXWS_CMD_CLOSE);
    EXPECT_FALSE(IsWindow(frame));

    HWND again = OpenPainter(0, "w_main");
    ASSERT_NE(again, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(again);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name(), std::string("w_main"));
    EXPECT_EQ(painter->Modified, 0u);
    Command(again, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

// The property source a painter answers with is counted: whoever holds it (the property list
// view) may keep it past the painter, and then its edits are refused instead of reaching the
// gone painter, and its last release frees it once.
TEST_F(WindowPainterOpen, ItsPropertySourceOutlivesThePainterAndRefusesEdits) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(frame);
    void* painted = nullptr;
    ASSERT_EQ(painter->PaintedObject->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &painted), S_OK);
    auto collection = CQX_IfacePtr<IUnknown>::Adopt(static_cast<IUnknown*>(painted));
    auto list = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    IQXWS_PropertyCollection* objects[] = {static_cast<IQXWS_PropertyCollection*>(painted), nullptr};
    PropertyRequest request{objects, list.Get(), nullptr};
    painter->bus->Broadcast(nullptr, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
    ASSERT_NE(request.answer, nullptr);
    CQX_IfacePtr<IQXWS_PropertySource> source(request.answer);
    IQXVM_String* name = nullptr;
    QXVM_NewString("Title", &name);
    auto heldName = CQX_IfacePtr<IQXVM_String>::Adopt(name);
    IQXWS_PropertyEntry* entry = nullptr;
    ASSERT_EQ(list->AddProperty(name, name, &entry), S_OK);
    auto held = CQX_IfacePtr<IQXWS_PropertyEntry>::Adopt(entry);
    collection.Reset();
    Command(frame, QXWS_CMD_CLOSE);
    ASSERT_FALSE(IsWindow(frame));

    const size_t badFrees = qxvm::BadFreeCount();
    EXPECT_EQ(source->ApplyProperty(entry), E_FAIL);
    PropertyEditRequest edit{};
    EXPECT_EQ(source->EditProperty(entry, QXDEV_EDIT_BUTTON, &edit), E_FAIL);
    held.Reset();
    heldName.Reset();
    source.Reset();
    list.Reset();
    EXPECT_EQ(qxvm::BadFreeCount(), badFrees);
    ExpectNothingLeft();
}

}  // namespace

namespace {

// The host's File > New Window goes to the active window painter, which replaces its window.
TEST_F(WindowPainterOpen, TheHostsNewWindowCommandGoesToTheActiveWindowPainter) {
    StrictResponder responder;
    HWND frame = OpenPainter(1);
    ASSERT_NE(frame, nullptr);
    PainterOf(frame)->PaintedObject->SetName("w_marked");  // what the new window does not have
    SendMessageA(Context()->FrameWindow, WM_COMMAND, qxhost::kCommandNewWindow, 0);
    qxwin::Pump();
    ASSERT_NE(PainterOf(frame)->PaintedObject, nullptr);
    EXPECT_EQ(PainterOf(frame)->PaintedObject->Name(), std::string());
    EXPECT_EQ(GetWindow(frame, GW_HWNDNEXT), nullptr);  // no second painter frame
    SendMessageA(frame, WM_CLOSE, 0, 0);
    qxwin::Pump();
    ExpectNothingLeft();
}

}  // namespace

namespace {

// What the script views were asked to show; answers so that nothing is asked twice.
class ShownRoutines final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != QXWSN_OPENOBJECT || wParam == 0) return S_OK;
        const auto* record = reinterpret_cast<const EntryLocation*>(wParam);
        shown.push_back({record->ClassId, record->RoutineKind});
        if (lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<std::pair<TypeId, DWORD>> shown;
};

// Painters opened for stored windows: w_main is saved first.
class WindowPainterStored : public qxtest::WindowPainterTest {
protected:
    void SetUp() override {
        HWND frame = OpenPainter(1);
        ASSERT_NE(frame, nullptr);
        AnswerSaveAs(responder, "w_main");
        Command(frame, QXWS_CMD_SAVE_WINDOW);
        mainClass_ = PainterOf(frame)->PaintedObject->ClassId;
        Command(frame, QXWS_CMD_CLOSE);
        ASSERT_FALSE(IsWindow(frame));
    }
    static std::vector<HWND> Frames(ContextRecord* context) {
        std::vector<HWND> frames;
        for (HWND child = GetWindow(context->MdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
            frames.push_back(child);
        return frames;
    }
    static void AnswerEntryDialog(qxwin::Responder& responder, const char* name, int button) {
        responder.HandleDialog([name, button](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.Click(button);
        });
    }
    qxtest::StrictResponder responder;  // one for the whole test: it resets the window manager when it ends
    TypeId mainClass_ = 0;
};

// Mode 0 opens the entry and then goes to the request's location; mode 6 inherits from it.
TEST_F(WindowPainterStored, ARequestOpensItsEntryAndGoesToItsLocationOrInheritsFromIt) {
    PainterRequest* request = qxhost::NewPainterRequest(Context(), "w_main", library_.c_str(), 0, 1002, "view=Instance");
    HWND frame = QXWS_Create(0, QXWS_KIND_WINDOW, 0, request, Context());
    ASSERT_NE(frame, nullptr);
    ShownRoutines listener;
    PainterOf(frame)->bus->Advise(&listener);  // before the posted Open runs
    qxwin::Pump();
    EXPECT_EQ(Caption(frame), "w_main - Window");
    ASSERT_NE(PainterOf(frame)->PaintedObject, nullptr);
    EXPECT_EQ(PainterOf(frame)->PaintedObject->ClassId, mainClass_);
    // The layout's script view is first given the window's own script, then the location.
    EXPECT_EQ(listener.shown,
              (std::vector<std::pair<TypeId, DWORD>>{{mainClass_, QXWS_ENTRY_EVENT}, {mainClass_, QXWS_ROUTINE_INSTANCE_VIEW}}));
    PainterOf(frame)->bus->Unadvise(&listener);
    Command(frame, QXWS_CMD_CLOSE);

    HWND inherited = OpenPainter(6, "w_main");
    ASSERT_NE(inherited, nullptr);
    CQXWS_WindowPainter* painter = PainterOf(inherited);
    ASSERT_NE(painter->PaintedObject, nullptr);
    EXPECT_EQ(painter->PaintedObject->Name(), std::string());
    EXPECT_NE(painter->PaintedObject->ClassId, mainClass_);
    EXPECT_EQ(Caption(inherited), "(Untitled) * inherited from w_main - Window");  // not saved yet
    responder.AnswerMessageBox(IDNO);
    Command(inherited, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

// Cancelling the open dialog closes a painter that never showed a window and leaves one that
// shows a window as it was.
TEST_F(WindowPainterStored, ACancelledOpenClosesOnlyAPainterWithoutAWindow) {
    AnswerEntryDialog(responder, "", IDCANCEL);
    HWND empty = QXWS_Create(0, QXWS_KIND_WINDOW, 0, nullptr, Context());
    ASSERT_NE(empty, nullptr);
    qxwin::Pump();
    EXPECT_FALSE(IsWindow(empty));

    HWND shown = OpenPainter(0, "w_main");
    ASSERT_NE(shown, nullptr);
    CQXWS_Object* object = PainterOf(shown)->PaintedObject;
    AnswerEntryDialog(responder, "", IDCANCEL);
    Command(shown, QXWS_CMD_OPEN_WINDOW);
    EXPECT_TRUE(IsWindow(shown));
    EXPECT_EQ(PainterOf(shown)->PaintedObject, object);
    EXPECT_EQ(Caption(shown), "w_main - Window");
    Command(shown, QXWS_CMD_CLOSE);
    ExpectNothingLeft();
}

// The host's File menu: New, Open and Inherit go to the active window painter; with none, a
// window painter is opened for them (Open and Inherit ask for the entry in it).
TEST_F(WindowPainterStored, TheHostsWindowCommandsGoToTheActiveWindowPainterElseOpenOne) {
    struct Case {
        const char* name;
        UINT command;
        bool withPainter;
        int dialogButton;  // 0: no dialog
        const char* caption;
        bool modified;  // an inherited window is new: closing it asks
    };
    const Case cases[] = {
        {"new, none open", qxhost::kCommandNewWindow, false, 0, "(Untitled) - Window", false},
        {"open, none open", qxhost::kCommandOpenWindow, false, IDOK, "w_main - Window", false},
        {"inherit, none open", qxhost::kCommandInheritWindow, false, IDOK, "(Untitled) * inherited from w_main - Window", true},
        {"open in the active painter", qxhost::kCommandOpenWindow, true, IDOK, "w_main - Window", false},
        {"inherit in the active painter", qxhost::kCommandInheritWindow, true, IDOK,
         "(Untitled) * inherited from w_main - Window", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND active = c.withPainter ? OpenPainter(1) : nullptr;
        if (c.dialogButton != 0) AnswerEntryDialog(responder, "w_main", c.dialogButton);
        SendMessageA(Context()->FrameWindow, WM_COMMAND, c.command, 0);
        qxwin::Pump();
        const std::vector<HWND> frames = Frames(Context());
        ASSERT_EQ(frames.size(), 1u);
        if (c.withPainter) {
            EXPECT_EQ(frames[0], active);
        }
        EXPECT_EQ(Caption(frames[0]), c.caption);
        if (c.modified) responder.AnswerMessageBox(IDNO);
        Command(frames[0], QXWS_CMD_CLOSE);
    }
    ExpectNothingLeft();
}

}  // namespace
