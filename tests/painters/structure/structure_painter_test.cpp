/*
 * Opens structure painters inside a test host by a creation request, and checks what they show,
 * store and refuse. The fixture attaches the module, makes a library file, and closes leftover
 * painters before it detaches. A test fills the view's grid, queues the answer to a dialog before
 * the call that shows it, then reads captions, painter fields and the source stored in the
 * library. Windows may finish opening or closing through queued messages, so the queue is pumped
 * before such results are read.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "painters/structure/structure_open_dialog.h"
#include "painters/structure/structure_painter.h"
#include "painters/structure/structure_view.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/painter_walk.h"
#include "tests/support/host_fixture.h"
#include "tests/support/library_entries.h"
#include "tests/support/strict_responder.h"

namespace {

using Members = std::vector<std::pair<std::string, std::string>>;

class StructurePainter : public qxtest::HostTest {
protected:
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

    // The module is attached before a library is made, and the library file exists before the host
    // is told of it. EXPECT is used because the ASSERT macros return from the function and cannot
    // stand in a constructor.
    StructurePainter() {
        EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
        QXVM_LibCreate(nullptr, Library().c_str(), 0);
        host.SetLibraries({Library(), Library(), ""});
    }
    ~StructurePainter() override {
        // Takes the first child again on each pass, as a closed frame drops out of the list. A
        // frame that survives WM_CLOSE is destroyed outright, or the loop would meet it again
        // without end. The tests send wParam 1 where a changed painter must go without a save
        // question.
        while (HWND child = GetWindow(Context()->MdiClient, GW_CHILD)) {
            SendMessageA(child, WM_CLOSE, 1, 0);
            if (IsWindow(child)) DestroyWindow(child);
        }
        qxwin::Pump();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    std::string Library() const { return (directory / "s.qxl").string(); }

    // Mode 1 new, 0 open; null when no painter stayed open.
    CQXWS_StructurePainter* Open(WORD mode, const char* name = "", std::string library = "", DWORD opener = 0) {
        // A default argument cannot call a member function, so an empty path stands for the
        // fixture's library.
        if (library.empty()) library = Library();
        PainterRequest* request = qxhost::NewPainterRequest(Context(), name, library.c_str(), mode, QXWS_STRUCTURE_ENTRY_KIND);
        HWND frame = QXWS_Create(0, QXWS_KIND_GLOBAL_STRUCTURE, opener, request, Context());
        qxwin::Pump();
        // The handle alone proves nothing: a painter that fails to load its entry may have made a
        // frame and closed it again by the end of the pump.
        if (frame == nullptr || !IsWindow(frame)) return nullptr;
        HWND window = GetWindow(frame, GW_CHILD);
        // The frame's first child maps to a WindowPart, which points to the painter. The last cast
        // holds because the request above asked for the global structure kind.
        auto* part = static_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(window));
        return part != nullptr ? static_cast<CQXWS_StructurePainter*>(part->painter) : nullptr;
    }
    static HWND FindView(HWND parent) {
        // Searches depth first, a child's own subtree before its next sibling, so a view nested
        // below other panes is found.
        for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
            char name[64] = {};
            GetClassNameA(child, name, sizeof name);
            if (std::string(name) == "CQXWS_StructureView") return child;
            if (HWND found = FindView(child)) return found;
        }
        return nullptr;
    }
    static CQXWS_StructureView* View(CQXWS_StructurePainter* painter) {
        HWND window = FindView(painter->Window());
        return window != nullptr ? static_cast<CQXWS_StructureView*>(CQX_Wnd::FromWindow(window)) : nullptr;
    }
    // Types the members into the view's grid before its new-member row; the view reports the change.
    static void Fill(CQXWS_StructurePainter* painter, const Members& members) {
        CQXWS_StructureView* view = View(painter);
        ASSERT_NE(view, nullptr);
        for (const auto& [type, name] : members) {
            // lastRow is the index of the new-member row, and a row inserted before it pushes it
            // down by one. From lastRow 1, the first member becomes row 1 and the new-member row
            // is 2, which the increment below records.
            const LONG row = LONG(SendMessageA(view->gridWindow, QXRSE_GRID_INSERT_ROW, 0, view->lastRow));
            ++view->lastRow;
            QXRSE_SetItemString(view->gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, type.c_str());
            QXRSE_SetItemString(view->gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, name.c_str());
        }
        // The cells were set by calls rather than typed, so the change is flagged by hand; the
        // broadcast then carries it to the painter, whose caption gains its star.
        view->modified = 1;
        view->BroadcastModified();
    }
    static Members Shown(CQXWS_StructurePainter* painter) {
        CQXWS_StructureView* view = View(painter);
        Members members;
        MemberRowRecord row;
        // Rows count from 1 and the last one is the new-member row, so of three rows 1 and 2 are
        // read. Without a view the result is empty.
        for (LONG at = 1; view != nullptr && at < view->RowCount(); ++at)
            if (view->ReadMemberRow(&row, at)) members.emplace_back(row.Type, row.Name);
        return members;
    }
    static std::string Caption(CQXWS_StructurePainter* painter) {
        char text[256] = {};
        GetWindowTextA(painter->Frame(), text, sizeof text);
        return text;
    }
    void Command(CQXWS_StructurePainter* painter, UINT id) {
        SendMessageA(painter->Window(), WM_COMMAND, id, 0);
        qxwin::Pump();
    }
    // Only queues the answer: the lambda runs when the dialog appears. It keeps the bare pointer,
    // so the name has to live until then, as the string literals passed here do.
    void AnswerSaveAs(const char* name) {
        responder.HandleDialog([name](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.Click(IDOK);
        });
    }
    std::string StoredSource(const char* entry) { return qxtest::LibraryEntryText(Library(), entry); }
    static std::string LastModalText() {
        const auto& modals = qxwin::ShownModals();
        return modals.empty() ? "" : modals.back().text;
    }
    static size_t FrameCount(ContextRecord* context) {
        size_t count = 0;
        // Counts the client's direct children, so 0 after a refused open shows that no frame was
        // left behind.
        for (HWND child = GetWindow(context->MdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        return count;
    }
    // Stores s_point with two members through a new painter, and closes it.
    void StorePoint() {
        CQXWS_StructurePainter* painter = Open(1);
        ASSERT_NE(painter, nullptr);
        Fill(painter, {{"long", "x"}, {"decimal{2}", "price"}});
        AnswerSaveAs("s_point");
        ASSERT_EQ(painter->Save(FALSE, painter->untitled), 1);
        SendMessageA(painter->Frame(), WM_CLOSE, 0, 0);
        qxwin::Pump();
    }

    qxtest::StrictResponder responder;
};

// A new structure is untitled and modified; Save As names it and stores its members as the
// structure's source, and it reopens with them under its name.
TEST_F(StructurePainter, ANewStructureIsSavedAndReopens) {
    CQXWS_StructurePainter* painter = Open(1);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Caption(painter), "(Untitled) * - Structure");
    EXPECT_EQ(painter->untitled, 1u);
    Fill(painter, {{"long", "x"}, {"decimal{2}", "price"}});
    AnswerSaveAs("s_point");
    EXPECT_EQ(painter->Save(FALSE, painter->untitled), 1);
    EXPECT_EQ(Caption(painter), "s_point - Structure");
    EXPECT_EQ(painter->modified, 0u);
    // A member is stored as a tab, its type, two tabs and its name, ended by CR LF. The type is
    // the text typed, decimal{2}, not the spaced form that the reopened view shows.
    EXPECT_EQ(StoredSource("s_point.srs"), "global type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n");
    SendMessageA(painter->Frame(), WM_CLOSE, 0, 0);
    qxwin::Pump();
    painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    // A stored decimal shows by the type text rule.
    EXPECT_EQ(Shown(painter), (Members{{"long", "x"}, {"decimal { 2 }", "price"}}));
    EXPECT_EQ(Caption(painter), "s_point - Structure");
}

// The caption: the title with the modified star, the environment's text and the library, or
// without the environment's caption service the title alone.
TEST_F(StructurePainter, TheCaptionShowsTheEnvironmentsTextAndTheLibrary) {
    StorePoint();
    host.SetCaptionContext("T");
    CQXWS_StructurePainter* painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(Caption(painter), "s_point (T) (" + Library() + ") - Structure");
    Fill(painter, {{"string", "label"}});
    // The star belongs to the title: it goes between s_point and the environment's text, not at
    // the end.
    EXPECT_EQ(Caption(painter), "s_point * (T) (" + Library() + ") - Structure");
    host.SetCaptionContext(std::nullopt);
    painter->modified = 0;
    painter->SetCaption(painter->name.c_str());
    EXPECT_EQ(Caption(painter), "s_point - Structure");
    // The flag was cleared above, so New replaces the structure without a save question. The
    // untitled caption below names no library, though the environment's text is back.
    painter->New();
    host.SetCaptionContext("T");
    painter->SetCaption(nullptr);
    EXPECT_EQ(Caption(painter), "(Untitled) * (T) - Structure");
}

// Both failures report and leave no painter. The answer is queued before each open because the
// message box is shown during it.
TEST_F(StructurePainter, AMissingLibraryOrEntryIsReported) {
    const std::string missing = (directory / "none.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(Open(0, "s_point", missing), nullptr);
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    EXPECT_EQ(FrameCount(Context()), 0u);
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(Open(0, "s_x"), nullptr);
    // back() on an empty list is undefined, so the test must stop here if no box was shown.
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Open Structure");
    EXPECT_EQ(LastModalText(), "Error loading structure s_x.");
    EXPECT_EQ(FrameCount(Context()), 0u);
}

// Save without changes stores nothing; Save As without changes asks for the name and stores the
// members under it.
TEST_F(StructurePainter, SaveAsWithoutChangesStoresUnderTheNewName) {
    StorePoint();
    CQXWS_StructurePainter* painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    const size_t modals = qxwin::ShownModals().size();
    Command(painter, QXWS_CMD_SAVE_STRUCTURE);
    EXPECT_EQ(qxwin::ShownModals().size(), modals);
    AnswerSaveAs("s_copy");
    Command(painter, QXWS_CMD_SAVE_AS_STRUCTURE);
    // The reopened rows show the type as decimal { 2 }, and the save writes what the rows show, so
    // the copy differs from s_point's own source in its spacing.
    EXPECT_EQ(StoredSource("s_copy.srs"), "global type s_copy from structure\r\n\tlong\t\tx\r\n\tdecimal { 2 }\t\tprice\r\nend type\r\n");
    EXPECT_EQ(painter->name, "s_copy");
}

// A first save the view refuses (no member to declare) leaves the structure untitled, without a
// class and in group 0, and opens no other painter; a refused Save As puts back what it had.
TEST_F(StructurePainter, ARefusedSaveLeavesTheStructureAsItWas) {
    CQXWS_StructurePainter* painter = Open(1);
    ASSERT_NE(painter, nullptr);
    AnswerSaveAs("s_empty");
    // The dialog gives a name, then the view finds no member to declare, so the save answers 0
    // after the naming has begun. The checks below make sure that nothing of it stays behind, down
    // to the group in the class table.
    EXPECT_EQ(painter->Save(TRUE, painter->untitled), 0);
    EXPECT_EQ(painter->untitled, 1u);
    EXPECT_TRUE(QXVM_IsNoneClass(painter->classId));
    EXPECT_EQ(painter->group, 0);
    EXPECT_EQ(FrameCount(Context()), 1u);
    EXPECT_EQ(QXVM_FindGroup(Context()->ClassTable, Library().c_str(), "s_empty", QXVM_CLASS_STRUCTURE), QXVM_NO_GROUP);
    // The refused structure is still untitled and changed; wParam 1 closes it without a question,
    // for which no answer is queued.
    SendMessageA(painter->Frame(), WM_CLOSE, 1, 0);
    qxwin::Pump();

    StorePoint();
    painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    const TypeId stored = painter->classId;
    Fill(painter, {{"s_other", "s_other"}});  // a member typed like the new name refuses the compile
    AnswerSaveAs("s_other");
    EXPECT_EQ(painter->Save(FALSE, painter->untitled), 0);
    EXPECT_EQ(painter->name, "s_point");
    EXPECT_EQ(painter->libraryPath, Library());
    EXPECT_EQ(painter->classId, stored);
    EXPECT_EQ(QXVM_FindGroup(Context()->ClassTable, Library().c_str(), "s_other", QXVM_CLASS_STRUCTURE), QXVM_NO_GROUP);
}

// Closing unchanged asks nothing; changed, No closes unsaved and Cancel keeps the painter. New
// on a changed structure asks first, and Cancel keeps the structure.
TEST_F(StructurePainter, ClosingAndNewAskToSaveAChangedStructure) {
    StorePoint();
    CQXWS_StructurePainter* painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    Fill(painter, {{"string", "label"}});
    responder.AnswerMessageBox(IDCANCEL);
    Command(painter, QXWS_CMD_NEW_STRUCTURE);
    EXPECT_EQ(LastModalText(), "Save changes to \n" + Library() + "(s_point)?");
    EXPECT_EQ(painter->name, "s_point");
    EXPECT_EQ(painter->modified, 1u);
    responder.AnswerMessageBox(IDCANCEL);
    // Sent to the painter's window, WM_CLOSE only asks: 1 keeps the painter and 0 lets it go, but
    // it is still open after either answer. The frame's own close follows with wParam 1, so that
    // the question already answered with No is not put again.
    EXPECT_EQ(SendMessageA(painter->Window(), WM_CLOSE, 0, 0), 1);
    responder.AnswerMessageBox(IDNO);
    EXPECT_EQ(SendMessageA(painter->Window(), WM_CLOSE, 0, 0), 0);
    SendMessageA(painter->Frame(), WM_CLOSE, 1, 0);
    qxwin::Pump();
    EXPECT_EQ(StoredSource("s_point.srs"), "global type s_point from structure\r\n\tlong\t\tx\r\n\tdecimal{2}\t\tprice\r\nend type\r\n");
    painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    const size_t modals = qxwin::ShownModals().size();
    EXPECT_EQ(SendMessageA(painter->Window(), WM_CLOSE, 0, 0), 0);
    EXPECT_EQ(qxwin::ShownModals().size(), modals);
}

// 1080 activates the painter for its entry in any letter case; 1054 kind 17 gives the Return
// button of the opener's kind, Close for any other.
TEST_F(StructurePainter, ItAnswersTheHostsRequests) {
    StorePoint();
    CQXWS_StructurePainter* painter = Open(0, "s_point");
    ASSERT_NE(painter, nullptr);
    PainterRequest request{};
    lstrcpyA(request.EntryName, "S_POINT");
    lstrcpyA(request.LibraryPath, Library().c_str());
    request.EntryKind = QXWS_STRUCTURE_ENTRY_KIND;
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_ACTIVATE, 0, reinterpret_cast<LPARAM>(&request)),
              reinterpret_cast<LRESULT>(painter->Frame()));
    lstrcpyA(request.EntryName, "s_other");
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_ACTIVATE, 0, reinterpret_cast<LPARAM>(&request)), 0);
    const std::pair<DWORD,
    WORD> returns[] = {{1013, 1282}, {1014, 1284}, {1018, 1310}, {1024, 1286}, {1019, QXWS_CMD_CLOSE_STRUCTURE}};
    // 1019 stands for the other kinds, which get the Close button. The list has one entry, so the
    // answer is 1 and one WORD receives it.
    for (const auto& [opener, button] : returns) {
        painter->openerKind = opener;
        WORD entry = 0;
        EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_TOOLBAR_LIST, 17, reinterpret_cast<LPARAM>(&entry)), 1);
        EXPECT_EQ(entry, button) << opener;
    }
    // The message carries no buffer size, so the array must hold the whole list; the answer is the
    // number of entries, 13.
    WORD toolbar[13] = {};
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_TOOLBAR_LIST, 0, reinterpret_cast<LPARAM>(toolbar)), 13);
    EXPECT_EQ(toolbar[0], QXWS_CMD_SAVE_STRUCTURE);
    EXPECT_EQ(toolbar[12], QXWS_CMD_CLOSE_STRUCTURE);
}

// The open dialog carries out the library dialog's choice on its painter: Cancel closes the
// painter and answers 0, a structure that cannot be loaded is reported and closes the painter
// (1), New leaves an untitled structure (1).
TEST_F(StructurePainter, TheOpenDialogCarriesOutTheChoice) {
    struct Case {
        const char* name;
        int button;
        const char* entry;
        LONG answer;
        bool staysOpen;
    };
    const Case cases[] = {
        {"cancel", IDCANCEL, "", 0, false},
        {"a structure that is not there", IDOK, "s_x", 1, false},
        {"new", QXLIB_ITEM_NEW, "", 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQXWS_StructurePainter* painter = Open(1);
        ASSERT_NE(painter, nullptr);
        // A new painter starts out changed; clearing the flag keeps a save question from coming up
        // around the library dialog.
        painter->modified = 0;
        // Taken before the dialog runs: in two of the cases the painter is closed by it and must
        // not be asked for its frame afterwards.
        HWND frame = painter->Frame();
        responder.HandleDialog([&c](qxwin::DialogDriver& dialog) {
            if (c.entry[0] != '\0') dialog.Type(QXLIB_ITEM_NAME, c.entry);
            dialog.Click(c.button);
        });
        if (c.button == IDOK) responder.AnswerMessageBox(IDOK);
        CQXWS_StructureOpenDialog dialog(painter);
        EXPECT_EQ(dialog.OpenEntry(), c.answer);
        qxwin::Pump();
        EXPECT_EQ(IsWindow(frame) != FALSE, c.staysOpen);
        if (c.button == IDOK) {
            EXPECT_EQ(LastModalText(), "Error loading structure s_x.");
        }
        if (!c.staysOpen) continue;
        EXPECT_EQ(painter->untitled, 1u);
        EXPECT_EQ(Caption(painter), "(Untitled) * - Structure");
        SendMessageA(frame, WM_CLOSE, 1, 0);
        qxwin::Pump();
    }
}

// Each allocation of the painter's making fails in turn: it is refused whole or made.
TEST_F(StructurePainter, APainterThatCannotAllocateIsRefusedWhole) {
    qxtest::WalkPainterCreation("structure painter", [&]() { return new CQXWS_StructurePainter(Context()); });
}

}  // namespace
