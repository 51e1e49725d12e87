/*
 * Opens, names, saves and closes function painters against library files in a test directory, then
 * checks captions, boxes, status text and the stored source. A painter is created from a request,
 * or without one asks which function to open; after that it is driven by window messages, and
 * changes are announced by a broadcast on its bus. The answer to a box or dialog must be queued on
 * the responder before the step that shows it. The fixture attaches the module before any painter
 * exists and detaches it after the last frame has gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/module/module_startup.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/painter_factory.h"
#include "painters/function/function_painter.h"
#include "painters/script/prototype_view.h"
#include "painters/structure/structure_painter.h"
#include "platform/qxlib/qxlib.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/qxvm.h"
#include "platform/win32/headless.h"
#include "tests/support/host_fixture.h"
#include "tests/support/library_entries.h"
#include "tests/support/strict_responder.h"

namespace {

// Saved entries are compared with this text character by character, so its spacing and line ends
// must stay as the save writes them.
constexpr char kAddSource[] =
    "global type f_add from function_object\r\nend type\r\n"
    "global function long f_add (integer ai_a, integer ai_b);return ai_a + ai_b\r\nend function\r\n";

class FunctionPainter : public qxtest::HostTest {
protected:
    // A made-up module handle; attach and detach have to pass the same one.
    static HINSTANCE TestInstance() { return reinterpret_cast<HINSTANCE>(static_cast<INT_PTR>(0x7A00)); }

    // EXPECT is used because ASSERT cannot return out of a constructor. The search list names
    // f.qxl and not g.qxl, which is what makes the saving test's second library lie outside the
    // path.
    FunctionPainter() {
        EXPECT_TRUE(DllMain(TestInstance(), DLL_PROCESS_ATTACH, nullptr));
        QXVM_LibCreate(nullptr, Library().c_str(), 0);
        host.SetLibraries({Library(), Library(), ""});
    }
    ~FunctionPainter() override {
        // Takes the first child afresh on each turn, since closing removes it from the list. A
        // frame that survives WM_CLOSE is destroyed, otherwise the loop would meet it again and
        // never end.
        while (HWND child = GetWindow(Context()->MdiClient, GW_CHILD)) {
            SendMessageA(child, WM_CLOSE, 1, 0);
            if (IsWindow(child)) DestroyWindow(child);
        }
        // Messages still queued are delivered while the module is attached.
        qxwin::Pump();
        DllMain(TestInstance(), DLL_PROCESS_DETACH, nullptr);
    }

    std::string Library() const { return (directory / "f.qxl").string(); }

    // Writes one entry, closing the entry before its library. An empty library name means the
    // fixture's own. The length is the string's size, so no terminating zero is stored.
    void StoreEntry(const char* entry, const std::string& source, std::string library = "") {
        if (library.empty()) library = Library();
        QXVM_LIBRARY file = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_EQ(QXVM_LibEntryOpen(file, entry, QXVM_LIB_WRITE, 0), 0);
        QXVM_LibEntryWrite(file, source.data(), DWORD(source.size()));
        QXVM_LibEntryClose(file);
        QXVM_LibClose(file);
    }

    // Mode 1 new, 0 open; null when no painter stayed open.
    CQXWS_FunctionPainter* Open(WORD mode, const char* name = "", std::string library = "") {
        if (library.empty()) library = Library();
        PainterRequest* request = qxhost::NewPainterRequest(Context(), name, library.c_str(), mode, QXWS_FUNCTION_ENTRY_KIND);
        HWND frame = QXWS_Create(0, QXWS_KIND_GLOBAL_FUNCTION, 0, request, Context());
        // A painter that cannot open its function may go away while posted messages run, so the
        // handle is tested with IsWindow after the pump and not just for null.
        qxwin::Pump();
        if (frame == nullptr || !IsWindow(frame)) return nullptr;
        // The painter is not a window itself: the frame's first child maps to a WindowPart, whose
        // painter member leads to it. The casts are unchecked, so the frame must belong to a
        // function painter.
        auto* part = static_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(GetWindow(frame, GW_CHILD)));
        return part != nullptr ? static_cast<CQXWS_FunctionPainter*>(part->painter) : nullptr;
    }
    static std::string Caption(CQXWS_FunctionPainter* painter) {
        char text[256] = {};
        GetWindowTextA(painter->Frame(), text, sizeof text);
        return text;
    }
    // Text of the latest box or dialog shown, or an empty string when there has been none.
    static std::string LastModalText() {
        const auto& modals = qxwin::ShownModals();
        return modals.empty() ? "" : modals.back().text;
    }
    // Counts the direct children of the MDI client by walking their sibling chain.
    size_t FrameCount() {
        size_t count = 0;
        for (HWND child = GetWindow(Context()->MdiClient, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) ++count;
        return count;
    }

    // Members are destroyed after the destructor's body has run, so the responder is still in
    // place while leftover frames are closed.
    qxtest::StrictResponder responder;
};

// Both failures show a box and leave no frame behind. The first names a library that was never
// created, the second a function that is not in the existing one.
TEST_F(FunctionPainter, AMissingLibraryOrFunctionOpensNoPainter) {
    const std::string missing = (directory / "none.qxl").string();
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(Open(0, "f_add", missing), nullptr);
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(Open(0, "f_none"), nullptr);
    EXPECT_NE(LastModalText().find("f_none"), std::string::npos);
    EXPECT_EQ(FrameCount(), 0u);
}

// A new function is untitled until a declaration is applied; saving it before asks for one on
// the status line and stores nothing.
TEST_F(FunctionPainter, ANewFunctionNeedsAPrototypeBeforeItSaves) {
    CQXWS_FunctionPainter* painter = Open(1);
    ASSERT_NE(painter, nullptr);
    EXPECT_EQ(painter->untitled, 1u);
    EXPECT_EQ(painter->routineNumber, QXWS_NO_ROUTINE);
    EXPECT_EQ(Caption(painter), "(Untitled) - Function");
    // Remembering the count lets the test show that neither save command opened a box; the demand
    // for a prototype appears on the status line alone.
    const size_t modals = qxwin::ShownModals().size();
    for (UINT command : {QXWS_CMD_SAVE_WINDOW, QXWS_CMD_SAVE_AS_FUNCTION}) {
        SendMessageA(painter->Window(), WM_COMMAND, command, 0);
        qxwin::Pump();
        char status[256] = {};
        GetWindowTextA(Context()->StatusLine, status, sizeof status);
        EXPECT_STREQ(status, "A prototype is needed for this script.");
    }
    EXPECT_EQ(qxwin::ShownModals().size(), modals);
    host.SetCaptionContext("T");
    // The caption is rebuilt by hand so that it picks up the new context.
    painter->SetCaption();
    EXPECT_EQ(Caption(painter), "(Untitled) (T) - Function");
    host.SetCaptionContext(std::nullopt);
    // Closing it asks first; No keeps the painter.
    responder.AnswerMessageBox(IDNO);
    // An untitled function asks even though nothing was typed. The question is about discarding,
    // so No leaves the frame open, and the fixture's destructor closes it later.
    SendMessageA(painter->Frame(), WM_CLOSE, 0, 0);
    EXPECT_EQ(LastModalText(), "Discard changes and close?");
    EXPECT_EQ(FrameCount(), 1u);
}

// A stored function opens locked, with its prototype as the caption; a change shows the star,
// the environment's text and the library.
TEST_F(FunctionPainter, AStoredFunctionOpensWithItsPrototype) {
    // The entry is stored with its .srf extension, while the painter is asked for the bare name
    // f_add.
    StoreEntry("f_add.srf", kAddSource);
    CQXWS_FunctionPainter* painter = Open(0, "f_add");
    ASSERT_NE(painter, nullptr);
    EXPECT_NE(painter->routineNumber, QXWS_NO_ROUTINE);
    EXPECT_EQ(painter->name, "f_add");
    EXPECT_EQ(painter->returnType, "long");
    EXPECT_EQ(Caption(painter), "f_add(integer ai_a, integer ai_b) returns long - Function");
    // A group other than QXVM_NO_GROUP means this painter holds the lock, which the second painter
    // below then cannot get.
    EXPECT_NE(painter->lockedGroup, QXVM_NO_GROUP);
    host.SetCaptionContext("T");
    DWORD answer = 0;
    // Stands in for a view reporting a change. lParam carries the address of an answer, so it must
    // point to a live DWORD.
    painter->bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
    EXPECT_EQ(Caption(painter), "f_add(integer ai_a, integer ai_b) returns long * (T ) (" + Library() + ") - Function");
    host.SetCaptionContext(std::nullopt);
    // Another painter cannot open it.
    responder.AnswerMessageBox(IDOK);
    // The second painter does stay open after the box, on the same routine as the first, but
    // without a lock.
    CQXWS_FunctionPainter* second = Open(0, "f_add");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(LastModalText(), "Function f_add is already open in another Function Painter and cannot be modified.");
    EXPECT_EQ(second->routineNumber, painter->routineNumber);
    EXPECT_EQ(second->lockedGroup, QXVM_NO_GROUP);
}

// Opened without a request, the painter asks for a function with the library's Open dialog: the
// one typed opens, New starts an untitled one, Cancel closes the painter.
TEST_F(FunctionPainter, APainterWithoutAFunctionAsksForOne) {
    StoreEntry("f_add.srf", kAddSource);
    // Each row gives the button pressed, the name typed if there is one, and whether a painter
    // should remain, with its untitled flag and name.
    const struct {
        int button;
        const char* typed;
        bool open;
        DWORD untitled;
        const char* name;
    } kCases[] = {
        {IDOK, "f_add", true, 0, "f_add"},
        {QXLIB_ITEM_NEW, "", true, 1, ""},
        {IDCANCEL, "", false, 0, ""},
    };
    for (const auto& c : kCases) {
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            if (c.typed[0] != '\0') dialog.Type(QXLIB_ITEM_NAME, c.typed);
            dialog.Click(c.button);
        });
        // With no request the handle is non-null in all three cases, Cancel too; whether the
        // painter stayed is known only after the pump.
        HWND frame = QXWS_Create(0, QXWS_KIND_GLOBAL_FUNCTION, 0, nullptr, Context());
        ASSERT_NE(frame, nullptr);
        qxwin::Pump();
        EXPECT_EQ(qxwin::ShownModals().back().templateId, QXLIB_DIALOG_ENTRY);
        ASSERT_EQ(IsWindow(frame) != FALSE, c.open) << c.button;
        if (!c.open) continue;
        auto* painter = static_cast<CQXWS_FunctionPainter*>(
            static_cast<CQXWS_Painter::WindowPart*>(CQX_Wnd::FromWindow(GetWindow(frame, GW_CHILD)))->painter);
        EXPECT_EQ(painter->untitled, c.untitled);
        EXPECT_EQ(painter->name, c.name);
        // Holding a function, Open is the views' again: no dialog.
        const size_t modals = qxwin::ShownModals().size();
        // An untitled painter counts as holding a function as well, so the command brings up no
        // dialog in either of the remaining cases.
        SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_OPEN_FUNCTION, 0);
        EXPECT_EQ(qxwin::ShownModals().size(), modals);
        // Yes agrees to discard the untitled function. The stored one is unchanged and closes
        // without a question, so no answer is queued for it.
        if (c.untitled) responder.AnswerMessageBox(IDYES);
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
}

// wParam selects what the toolbar request does: kinds 0, 16 and 17 fill the array and return the
// number of entries, while 18 takes a command id in lParam and returns the command it maps to, or
// 0 for an unknown one such as 9999.
TEST_F(FunctionPainter, TheHostsRequestsAreAnswered) {
    StoreEntry("f_add.srf", kAddSource);
    CQXWS_FunctionPainter* painter = Open(0, "f_add");
    ASSERT_NE(painter, nullptr);
    // Needs room for the longest list, the 31 entries of kind 0, whose last one is read at index
    // 30.
    WORD entries[40] = {};
    struct ListCase {
        WPARAM kind;
        LRESULT count;
        WORD last;
    };
    for (const ListCase& c : {ListCase{0, 31, 1}, ListCase{16, 30, 1}, ListCase{17, 1, QXWS_CMD_RETURN_UPDATING}}) {
        EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_TOOLBAR_LIST, c.kind, reinterpret_cast<LPARAM>(entries)), c.count);
        EXPECT_EQ(entries[c.count - 1], c.last);
    }
    // The buffer still holds the answer for kind 17, the last case, whose single entry sits at
    // index 0.
    EXPECT_EQ(entries[0], QXWS_CMD_RETURN_UPDATING);
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_TOOLBAR_LIST, 18, QXWS_CMD_CLOSE_FUNCTION_TIP),
              QXWS_CMD_CLOSE);
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_TOOLBAR_LIST, 18, 9999), 0);

    PainterRequest request{};
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_DESCRIBE, 0, reinterpret_cast<LPARAM>(&request)), 1);
    EXPECT_STREQ(request.EntryName, "f_add");
    EXPECT_EQ(request.EntryKind, QXWS_FUNCTION_ENTRY_KIND);
    // The same entry in other letters activates the frame; another kind of entry does not.
    lstrcpyA(request.EntryName, "F_ADD");
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_ACTIVATE, 0, reinterpret_cast<LPARAM>(&request)),
              reinterpret_cast<LRESULT>(painter->Frame()));
    // The name stays F_ADD, which matched a moment ago, so the kind alone causes the refusal.
    request.EntryKind = QXWS_STRUCTURE_ENTRY_KIND;
    EXPECT_EQ(SendMessageA(painter->Window(), QXWS_STRUCTURE_REQ_ACTIVATE, 0, reinterpret_cast<LPARAM>(&request)), 0);
}

// A Save As under another name declares the function under that name before the save: the
// new entry holds it renamed, the painter follows it, and the entry it came from stays.
TEST_F(FunctionPainter, SaveAsUnderAnotherNameStoresTheRenamedFunction) {
    StoreEntry("f_add.srf", kAddSource);
    CQXWS_FunctionPainter* painter = Open(0, "f_add");
    ASSERT_NE(painter, nullptr);
    DWORD answer = 0;
    // Marks the function changed first, so that modified reading 0 further down is the work of the
    // save.
    painter->bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Type(QXLIB_ITEM_NAME, "f_sum");
        dialog.Click(IDOK);
    });
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_SAVE_AS_FUNCTION, 0);
    qxwin::Pump();
    // The latest modal must still be the Save As dialog, which has no text here; an error box
    // after it would have left its message.
    EXPECT_EQ(LastModalText(), "");
    EXPECT_EQ(painter->name, "f_sum");
    EXPECT_EQ(painter->modified, 0u);
    EXPECT_NE(painter->lockedGroup, QXVM_NO_GROUP);
    // The new name has to appear in both the type line and the function declaration, with the
    // parameters and body unchanged.
    EXPECT_EQ(qxtest::LibraryEntryText(Library(), "f_sum.srf"),
              "global type f_sum from function_object\r\nend type\r\n"
              "global function long f_sum (integer ai_a, integer ai_b);return ai_a + ai_b\r\nend function\r\n");
    EXPECT_EQ(qxtest::LibraryEntryText(Library(), "f_add.srf"), kAddSource);
}

// Save As under the same name and library is a plain save; a library outside the search list
// asks first and No saves nothing; closing a changed function asks with its library and name.
TEST_F(FunctionPainter, SavingAsksWhatTheLibraryAndTheChangesNeed) {
    StoreEntry("f_add.srf", kAddSource);
    CQXWS_FunctionPainter* painter = Open(0, "f_add");
    ASSERT_NE(painter, nullptr);
    DWORD answer = 0;
    painter->bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
    // OK is pressed without typing, so the dialog's proposed name and library are taken as they
    // stand.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_SAVE_AS_FUNCTION, 0);
    qxwin::Pump();
    EXPECT_EQ(painter->name, "f_add");
    EXPECT_EQ(painter->modified, 0u);
    EXPECT_NE(painter->lockedGroup, QXVM_NO_GROUP);
    // The text stored by the save equals the one first loaded, so a load and save round trip
    // alters nothing.
    EXPECT_EQ(qxtest::LibraryEntryText(Library(), "f_add.srf"), kAddSource);
    // The save cleared the modified mark, so this close needs no answer. It also ends the first
    // painter before the pointer is reused.
    SendMessageA(painter->Frame(), WM_CLOSE, 0, 0);
    qxwin::Pump();

    // f_add now exists in both libraries; passing the library to Open picks the copy that is
    // outside the search list.
    const std::string other = (directory / "g.qxl").string();
    QXVM_LibCreate(nullptr, other.c_str(), 0);
    StoreEntry("f_add.srf", kAddSource, other);
    painter = Open(0, "f_add", other);
    ASSERT_NE(painter, nullptr);
    painter->bus->Broadcast(nullptr, QXWSN_MODIFIED, 0, reinterpret_cast<LPARAM>(&answer));
    responder.AnswerMessageBox(IDNO);
    SendMessageA(painter->Window(), WM_COMMAND, QXWS_CMD_SAVE_WINDOW, 0);
    EXPECT_EQ(LastModalText(), "Library " + other + "\r\nnot in search path, OK to Save As?");
    // No at the search path question abandons the save, so the change is still pending and the
    // close below has something to ask about.
    EXPECT_EQ(painter->modified, 1u);
    // Here No means close without saving, and the frame goes. For an untitled function the
    // question is put the other way round and No keeps the painter.
    responder.AnswerMessageBox(IDNO);
    SendMessageA(painter->Frame(), WM_CLOSE, 0, 0);
    qxwin::Pump();
    EXPECT_EQ(LastModalText(), "Save changes to\r\n" + other + "(f_add)?");
    EXPECT_EQ(FrameCount(), 0u);
}

}  // namespace

namespace {

// The class save stores only a text that compiles: a function whose class holds a refused body
// (whatever road it came by) is not written, says so, and stays modified.
TEST_F(FunctionPainter, ASaveStoresNothingTheClassDoesNotCompile) {
    StoreEntry("f_add.srf", kAddSource);
    CQXWS_FunctionPainter* painter = Open(0, "f_add");
    ASSERT_NE(painter, nullptr);
    // The if block has no end if, so this body cannot compile.
    const char broken[] = "global function long f_add (integer ai_a, integer ai_b);if ai_a > 0 then\r\nreturn ai_a\r\nend function\r\n";
    // Puts the body straight into the class table under the painter's class and routine, past the
    // views. sizeof counts the terminating zero as well.
    ASSERT_TRUE(QXVM_ClassOp2223(Context()->ClassTable, painter->classId, painter->routineNumber, broken, sizeof broken));
    // Writing to the class table directly sends no change broadcast, so the mark is set by hand;
    // it must still be 1 after the failed save.
    painter->modified = 1;
    painter->saving = 0;  // as for a save that asks the views for nothing more
    responder.AnswerMessageBox(IDOK);
    // Called directly and not through a command, so the result can be checked: 0 reports the
    // failure, and the library keeps the earlier source.
    EXPECT_EQ(painter->SaveClass(FALSE, FALSE), 0);
    EXPECT_EQ(LastModalText(), "Save of function failed.");
    EXPECT_EQ(painter->modified, 1u);
    EXPECT_EQ(qxtest::LibraryEntryText(Library(), "f_add.srf"), kAddSource);
}

}  // namespace
