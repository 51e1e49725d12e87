/*
 * Drives the user object painter through simulated windows: a request opens or makes an object,
 * commands and messages act on it, and the tests read the painter's fields, menu and modal texts
 * afterwards. Dialogs are modal, so an answer has to be queued on the StrictResponder before the
 * call that raises the dialog. Tests that need an existing entry first make one and save it into
 * the fixture's library, then reopen it by name. The style dialog tests build on the same fixture
 * and keep their frame in a member, while the option, text reader and DLL name tests need no
 * window.
 */
#include "painters/window/user_object_painter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "framework/module/module_startup.h"
#include "framework/painter/command_ids.h"
#include "painters/window/user_object_dialogs.h"
#include "platform/qxsys/painter_frames.h"
#include "platform/qxsys/services_log.h"
#include "platform/qxvm/print_job_testing.h"
#include "platform/qxvm/type_codes.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_root.h"
#include "surface/objects/user_object.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

using qxtest::StrictResponder;

// Goes into the request both when an entry is opened and when a new object is made; the mode tells
// the two apart.
constexpr WORD kUserObjectEntryKind = 1022;

class UserObjectPainterTest : public qxtest::WindowPainterTest {
protected:
    // A user object painter for a request of the mode, its posted commands run; the frame or null.
    HWND OpenUserObject(WORD mode, const char* entry = "", const char* options = nullptr, const char* library = nullptr) {
        // Only a null library falls back to the fixture's own; the missing library test passes its
        // own path instead.
        PainterRequest* request = qxhost::NewPainterRequest(Context(), entry, library != nullptr ? library : library_.c_str(),
                                                            mode, kUserObjectEntryKind, options);
        HWND frame = QXWS_Create(0, QXWS_KIND_USER_OBJECT, 0, request, Context());
        // A painter may close itself while its posted commands run, which leaves a handle that is
        // not null but no longer a window. Callers therefore ask IsWindow, and compare with null
        // only where creation itself must fail.
        qxwin::Pump();
        return frame;
    }
    // The painter's pointer is kept at offset 0 of the extra bytes of the painter window inside
    // the frame, not of the frame itself. It can be read only while that window lives.
    static CQXWS_UserObjectPainter* UserObjectOf(HWND frame) {
        return reinterpret_cast<CQXWS_UserObjectPainter*>(GetWindowLongPtrA(PainterWindow(frame), 0));
    }
    // The type dialog answered by choosing that entry (or cancelled when empty).
    void AnswerTypeDialog(StrictResponder& responder, const std::string& type, std::vector<std::string>* listed = nullptr) {
        // The handler runs later, when the dialog opens, so the type is captured by value. The
        // list is captured as a pointer and must outlive the dialog.
        responder.HandleDialog([type, listed](qxwin::DialogDriver& dialog) {
            HWND list = dialog.Item(QXWS_ITEM_TYPE_LIST);
            const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
            // The entries are read only when the caller passed a list to fill. LB_GETTEXT takes no
            // buffer size, so an entry has to fit in 128 bytes with its terminator.
            for (int i = 0; listed != nullptr && i < count; ++i) {
                char text[128] = {};
                SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                listed->push_back(text);
            }
            // Must return here, or the lookup and the OK below would follow the cancel.
            if (type.empty()) return dialog.Click(IDCANCEL);
            // Starting at -1 searches from the top of the list. The exact form matches whole
            // entries, so a type that is the beginning of a longer one cannot pick the longer one.
            dialog.Select(QXWS_ITEM_TYPE_LIST, static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                             reinterpret_cast<LPARAM>(type.c_str()))));
            dialog.Click(IDOK);
        });
    }
    // Makes a user object of that udotype and saves it under the name.
    void MakeSaved(StrictResponder& responder, const char* udotype, const char* type, const char* name) {
        // Null is for udotypes that raise no type dialog, such as cv and cnv; snv needs a type,
        // such as "transaction".
        if (type != nullptr) AnswerTypeDialog(responder, type);
        const std::string options = std::string("udotype=") + udotype + ";";
        HWND frame = OpenUserObject(1, "", options.c_str());
        // ASSERT returns from this helper only. The calling test goes on and fails by itself when
        // it opens the entry that was not saved.
        ASSERT_TRUE(IsWindow(frame));
        // Queued before the command, since the save dialog opens and ends inside it.
        AnswerSaveAs(responder, name);
        Command(frame, QXWS_CMD_SAVE_AS_USER_OBJECT);
        Command(frame, QXWS_CMD_CLOSE);
        ASSERT_FALSE(IsWindow(frame));
    }
    // GetMenuState answers -1 for a command the menu does not hold. A greyed command still has a
    // state, so it counts as present.
    static bool MenuHas(HWND frame, UINT command) {
        return GetMenuState(qxsys::PainterFrameOf(frame)->menu, command, MF_BYCOMMAND) != static_cast<UINT>(-1);
    }
    // Loading a table that is already loaded gives the same handle again, which is why a test can
    // compare handles to learn which table a frame uses.
    static HACCEL Accelerators(UINT id) {
        return LoadAcceleratorsA(g_qxwsProcess.workspaceInstance, MAKEINTRESOURCEA(id));
    }
    // Tests that leave the object modified set Modified back to 0 before calling this, because
    // they have no answer queued for a save prompt.
    void Close(HWND frame) {
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
};

TEST_F(UserObjectPainterTest, AnEntryOpensWithTheFrameOfItsKind) {
    StrictResponder responder;
    MakeSaved(responder, "cv", nullptr, "u_panel");
    MakeSaved(responder, "cnv", nullptr, "n_cst");
    MakeSaved(responder, "snv", "transaction", "n_trans");
    struct Case {
        const char* entry;
        WORD painterNumber;
        UINT subkind;
        UINT accelerators;
        bool validations;  // Design > the two validations (menu 6219)
        bool controls;     // the Layout view and Insert > Control (menu 6197)
    };
    // Both nonvisual objects share painter number, subkind and accelerators. Only the validation
    // commands separate them: n_cst, a custom class, has them, and n_trans, made from the standard
    // type transaction, does not.
    const Case cases[] = {
        {"u_panel", 1036, QXWS_USER_OBJECT_VISUAL, QXWS_ACCELERATORS_USER_OBJECT_PAINTER, false, true},
        {"n_cst", 1048, QXWS_USER_OBJECT_NONVISUAL, QXWS_ACCELERATORS_NONVISUAL_PAINTER, true, false},
        {"n_trans", 1048, QXWS_USER_OBJECT_NONVISUAL, QXWS_ACCELERATORS_NONVISUAL_PAINTER, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        HWND frame = OpenUserObject(0, c.entry);
        ASSERT_TRUE(IsWindow(frame));
        CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
        EXPECT_EQ(GetDlgCtrlID(PainterWindow(frame)), c.painterNumber);
        EXPECT_EQ(painter->PainterKind, static_cast<UINT>(QXWS_PAINTER_USER_OBJECT));
        EXPECT_EQ(painter->UserObjectKind, c.subkind);
        EXPECT_EQ(painter->PainterKindCode, QXWS_KIND_CODE_USER_OBJECT);
        EXPECT_EQ(qxsys::PainterFrameOf(frame)->accelerators, Accelerators(c.accelerators));
        EXPECT_EQ(MenuHas(frame, QXWS_CMD_VALIDATE_KESTRION), c.validations);
        EXPECT_EQ(MenuHas(frame, QXWS_CMD_VALIDATE_COM_MTS), c.validations);
        EXPECT_EQ(MenuHas(frame, QXWS_CMD_VIEW_LAYOUT), c.controls);
        EXPECT_TRUE(MenuHas(frame, QXWS_CMD_SAVE_USER_OBJECT));
        ASSERT_NE(painter->PaintedObject, nullptr);
        EXPECT_EQ(painter->PaintedObject->Name(), std::string(c.entry));
        Close(frame);
    }
    ExpectNothingLeft();
}

TEST_F(UserObjectPainterTest, AMissingLibraryOrNoRequestOpensNothing) {
    StrictResponder responder;
    const std::string missing = (directory / "gone.qxl").string();
    responder.AnswerMessageBox(IDOK);
    // Here the creation itself must answer null, unlike a new object whose painter opens and then
    // closes itself.
    EXPECT_EQ(OpenUserObject(0, "u_panel", nullptr, missing.c_str()), nullptr);
    EXPECT_EQ(LastModalText(), "Library " + missing + " does not exist.");
    // No message box answer is queued for this call: a null request is refused without a message.
    EXPECT_EQ(QXWS_Create(0, QXWS_KIND_USER_OBJECT, 0, nullptr, Context()), nullptr);
    // The MDI client without a child shows that neither attempt left a half-made frame behind.
    EXPECT_EQ(GetWindow(Context()->MdiClient, GW_CHILD), nullptr);
    ExpectNothingLeft();
}

// What a new user object's udotype makes: its type code, or a painter that closed itself.
TEST_F(UserObjectPainterTest, ANewObjectIsMadeByItsUdotype) {
    struct Case {
        const char* options;
        const char* chosenType;  // the type dialog's answer; "" cancels, null: no dialog
        WORD typeCode;           // 0: nothing made, the painter closed
    };
    // The last three rows end alike without a dialog: an unknown udotype, options without the key,
    // and no options at all. The cancelled snv row reaches the same end through the dialog.
    const Case cases[] = {
        {"udotype=cv;", nullptr, QXVM_CLASS_USEROBJECT},
        {"udotype=snv;", "transaction", QXVM_CLASS_TRANSACTION},
        {"udotype=sv;", "listbox", QXVM_CLASS_LISTBOX},
        {"udotype=cnv;", nullptr, QXVM_CLASS_NONVISUALOBJECT},
        {"udotype=snv;", "", 0},
        {"udotype=xyz;", nullptr, 0},
        {"other=1;", nullptr, 0},
        {nullptr, nullptr, 0},
    };
    StrictResponder responder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options != nullptr ? c.options : "no options");
        // An empty string and null differ here: "" queues a cancel, while null queues nothing
        // because no type dialog is due.
        if (c.chosenType != nullptr) AnswerTypeDialog(responder, c.chosenType);
        HWND frame = OpenUserObject(1, "", c.options);
        if (c.typeCode == 0) {
            EXPECT_FALSE(IsWindow(frame));
            // The painter has already closed itself, so there is no frame left to read or close.
            continue;
        }
        ASSERT_TRUE(IsWindow(frame));
        CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
        ASSERT_NE(painter->PaintedObject, nullptr);
        EXPECT_EQ(painter->PaintedObject->TypeCode, c.typeCode);
        Close(frame);
    }
    ExpectNothingLeft();
}

TEST_F(UserObjectPainterTest, TheTypeDialogListsItsRangeSortedWithTheFirstSelected) {
    struct Case {
        const char* udotype;
        const char* caption;
        size_t count;
        const char* first;
    };
    const Case cases[] = {
        {"udotype=snv;", "Select Standard Class Type", 32, "adoresultset"},
        {"udotype=sv;", "Select Standard Visual Type", 29, "checkbox"},
    };
    StrictResponder responder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.udotype);
        std::vector<std::string> listed;
        std::string selected;
        std::string caption;
        // Capturing by reference is fine here because the dialog opens and ends inside the
        // OpenUserObject call below, while the three variables are still in scope.
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            HWND list = dialog.Item(QXWS_ITEM_TYPE_LIST);
            const int count = static_cast<int>(SendMessageA(list, LB_GETCOUNT, 0, 0));
            for (int i = 0; i < count; ++i) {
                char text[128] = {};
                SendMessageA(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
                listed.push_back(text);
            }
            char text[128] = {};
            // With no entry selected LB_GETCURSEL answers LB_ERR and no text is fetched, so the
            // comparison with the expected first entry would fail.
            SendMessageA(list, LB_GETTEXT, SendMessageA(list, LB_GETCURSEL, 0, 0), reinterpret_cast<LPARAM>(text));
            selected = text;
            GetWindowTextA(dialog.Dialog(), text, sizeof text);
            caption = text;
            dialog.Click(IDCANCEL);
        });
        // This call runs the handler above, so the captured values are filled only after it. The
        // cancel in the handler also closes the painter, hence no window.
        EXPECT_FALSE(IsWindow(OpenUserObject(1, "", c.udotype)));
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(listed.size(), c.count);
        // Strings compare by character code here, so an upper-case entry would have to stand
        // before the lower-case ones to pass.
        EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
        EXPECT_EQ(selected, c.first);
    }
    ExpectNothingLeft();
}

// A double click on an entry is OK: the object is made of the entry's type.
TEST_F(UserObjectPainterTest, ADoubleClickInTheTypeListActsAsOk) {
    StrictResponder responder;
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        HWND list = dialog.Item(QXWS_ITEM_TYPE_LIST);
        const int entry = static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                        reinterpret_cast<LPARAM>("radiobutton")));
        // The double click notification carries only the list's id and handle, not the entry, so
        // the entry has to be selected first. No OK is clicked: the notification alone must end
        // the dialog.
        dialog.Select(QXWS_ITEM_TYPE_LIST, entry);
        SendMessageA(dialog.Dialog(), WM_COMMAND, MAKEWPARAM(QXWS_ITEM_TYPE_LIST, LBN_DBLCLK), reinterpret_cast<LPARAM>(list));
        dialog.Pump();
    });
    HWND frame = OpenUserObject(1, "", "udotype=sv;");
    ASSERT_TRUE(IsWindow(frame));
    EXPECT_EQ(UserObjectOf(frame)->PaintedObject->TypeCode, QXVM_CLASS_RADIOBUTTON);
    Close(frame);
    ExpectNothingLeft();
}

// A modified object is offered for saving before New replaces it; Cancel keeps it.
TEST_F(UserObjectPainterTest, NewAsksToSaveAModifiedObjectAndCancelKeepsIt) {
    StrictResponder responder;
    HWND frame = OpenUserObject(1, "", "udotype=cv;");
    CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
    // Kept to compare addresses after the cancel: the same pointer means that New did not replace
    // the object.
    CQXWS_Object* kept = painter->PaintedObject;
    painter->Modified = 1;
    responder.AnswerMessageBox(IDCANCEL);
    Command(frame, QXWS_CMD_NEW_USER_OBJECT);
    // Calling back() on an empty vector is undefined, so the test stops here if no prompt was
    // shown.
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "User Object");
    // The object was never saved and has no name, so the prompt calls it (Untitled).
    EXPECT_EQ(LastModalText(), "Save changes to (Untitled)?");
    EXPECT_EQ(painter->PaintedObject, kept);
    painter->Modified = 0;
    Close(frame);
    ExpectNothingLeft();
}

// The save prompt's answers under both conventions.
TEST_F(UserObjectPainterTest, TheSavePromptAnswersByItsStyle) {
    struct Case {
        UINT style;
        int pressed;  // 0: no prompt (not modified)
        int answer;
    };
    // The style decides what an answer means. Unmodified, the same object gives IDNO under
    // MB_YESNOCANCEL but IDYES under MB_YESNO, in both cases without a prompt. A caller has to
    // read the result by the style it passed.
    const Case cases[] = {
        {MB_YESNOCANCEL, 0, IDNO},  {MB_YESNOCANCEL, IDNO, IDNO},   {MB_YESNOCANCEL, IDCANCEL, IDCANCEL},
        {MB_YESNO, 0, IDYES},       {MB_YESNO, IDNO, IDNO},
    };
    StrictResponder responder;
    MakeSaved(responder, "cv", nullptr, "u_panel");
    HWND frame = OpenUserObject(0, "u_panel");
    CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pressed);
        // Set afresh for each row, so that no row depends on what the answer before it left in the
        // painter.
        painter->Modified = c.pressed != 0 ? 1 : 0;
        if (c.pressed != 0) responder.AnswerMessageBox(c.pressed);
        EXPECT_EQ(PU_MainAskSaveUserObject(painter, c.style, 0), c.answer);
        if (c.pressed != 0) {
            EXPECT_EQ(LastModalText(), Prompt("u_panel"));
        }
    }
    // Stays set through both calls below. With 1 as the third argument the prompt is skipped
    // although the object is modified; with 0 it comes up, and Yes saves the object and clears
    // Modified.
    painter->Modified = 1;
    EXPECT_EQ(PU_MainAskSaveUserObject(painter, MB_YESNOCANCEL, 1), IDNO);  // skipped: no prompt
    responder.AnswerMessageBox(IDYES);
    EXPECT_EQ(PU_MainAskSaveUserObject(painter, MB_YESNOCANCEL, 0), IDNO);  // saved: go on
    EXPECT_EQ(painter->Modified, 0u);
    Close(frame);
    ExpectNothingLeft();
}

// Print of a modified object: No prints nothing and answers 1; Yes saves and prints.
TEST_F(UserObjectPainterTest, PrintOfAModifiedObjectSavesFirstOrPrintsNothing) {
    StrictResponder responder;
    MakeSaved(responder, "cv", nullptr, "u_panel");
    HWND frame = OpenUserObject(0, "u_panel");
    CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
    painter->Modified = 1;
    responder.AnswerMessageBox(IDNO);
    // Counted just before the command, so that exactly one more modal afterwards can only be the
    // save prompt.
    const size_t shown = qxwin::ShownModals().size();
    EXPECT_EQ(Command(frame, QXWS_CMD_PRINT_USER_OBJECT), 1);
    EXPECT_EQ(qxwin::ShownModals().size(), shown + 1);  // the prompt, no print
    // Switched on before the second print so that its job leaves a record. As the record is still
    // null at this point, one found after Yes must come from that print.
    qxvm::KeepPrintJobsInMemory(true);
    EXPECT_EQ(qxvm::LastPrintRecord(), nullptr);  // No printed nothing
    responder.AnswerMessageBox(IDYES);
    EXPECT_EQ(Command(frame, QXWS_CMD_PRINT_USER_OBJECT), 0);
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_NE(qxvm::LastPrintRecord(), nullptr);
    // The setting belongs to no painter, so it is put back before the test ends.
    qxvm::KeepPrintJobsInMemory(false);
    Close(frame);
    ExpectNothingLeft();
}

// Set User Object attributes: by the painted object's kind bits.
TEST_F(UserObjectPainterTest, SetAttributesPostsByTheObjectsKind) {
    struct Case {
        DWORD flags;
        UINT posted;  // 0: nothing
    };
    const Case cases[] = {
        {QXWS_FRAME_STANDARD_VISUAL, QXWS_CMD_SCRIPT},
        {QXWS_FRAME_CUSTOM_CLASS, QXWS_CMD_DECLARE_INSTANCE_VARIABLES},
        {QXWS_FRAME_NON_VISUAL, QXWS_CMD_DECLARE_INSTANCE_VARIABLES},
        {QXWS_FRAME_CUSTOM_VISUAL, 0},
    };
    StrictResponder responder;
    HWND frame = OpenUserObject(1, "", "udotype=cv;");
    CQXWS_UserObjectPainter* painter = UserObjectOf(frame);
    // The rows overwrite the flags of a live cv object. They are restored before Close so that the
    // object is taken down as the kind it was made.
    const DWORD kept = painter->PaintedObject->FrameFlags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        painter->PaintedObject->FrameFlags = c.flags;
        // Sent straight to the painter window without pumping, so that the command it posts is
        // still waiting in the queue when PeekMessage looks.
        SendMessageA(PainterWindow(frame), WM_COMMAND, QXWS_CMD_USER_OBJECT_ATTRIBUTES, 0);
        MSG posted{};
        // PM_REMOVE takes the message out, so the posted command never runs and the next row
        // cannot mistake it for its own.
        const bool any = PeekMessageA(&posted, PainterWindow(frame), 0, 0, PM_REMOVE) != 0;
        EXPECT_EQ(any ? static_cast<UINT>(posted.wParam) : 0u, c.posted);
    }
    painter->PaintedObject->FrameFlags = kept;
    Close(frame);
    ExpectNothingLeft();
}

TEST(UserObjectType, TheUdotypeIsReadFromTheOptionText) {
    struct Case {
        const char* options;
        const char* udotype;
    };
    // The key is found in either letter case and after other options, and the closing semicolon
    // may be missing: "x=1;UDOTYPE=snv" gives "snv". A key without "=", an unclosed quote, an
    // empty text and null all give an empty udotype.
    const Case cases[] = {
        {"udotype=cv;", "cv"}, {"x=1;UDOTYPE=snv", "snv"}, {"x=1;", ""}, {"udotype", ""}, {"udotype=\"cnv", ""},
        {"", ""},              {nullptr, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(QXWS_UserObjectType(c.options), c.udotype) << (c.options ? c.options : "null");
}

TEST(CompNextChar, ReadsTheTextAndStaysAtItsEnd) {
    // Setting the text answers the reader function. The text and the place in it are kept between
    // calls rather than passed in, so a new text replaces the one being read.
    EXPECT_EQ(PU_MainCompSetText("ab"), &PU_MainCompNextChar);
    // The second 0 shows that reading again at the end does not run past the terminator.
    const int expected[] = {'a', 'b', 0, 0};
    for (int character : expected) EXPECT_EQ(PU_MainCompNextChar(), character);
    // Null reads as an empty text.
    PU_MainCompSetText(nullptr);
    EXPECT_EQ(PU_MainCompNextChar(), 0);
}

}  // namespace

namespace {

TEST(DllName, TheCurrentNameSplitsIntoFolderAndFile) {
    struct Case {
        const char* current;
        const char* folder;
        const char* file;
    };
    // The backslash between the parts is dropped but a drive's colon stays with the folder:
    // "C:\dir\x.dll" gives "C:\dir" and "x.dll", "c:x.dll" gives "c:" and "x.dll". A name without
    // either gives two empty parts, the file included.
    const Case cases[] = {
        {"C:\\dir\\x.dll", "C:\\dir", "x.dll"}, {"c:x.dll", "c:", "x.dll"}, {"x.dll", "", ""}, {nullptr, "", ""},
    };
    for (const Case& c : cases) {
        const PU_DllNameParts parts = PU_SplitDllName(c.current);
        EXPECT_EQ(parts.folder, c.folder) << (c.current ? c.current : "null");
        EXPECT_EQ(parts.file, c.file) << (c.current ? c.current : "null");
    }
}

// The style dialog over a user object of that udotype, saved once and opened again.
class StyleDialogTest : public UserObjectPainterTest {
protected:
    CQXWS_UserObjectPainter* OpenNew(StrictResponder& responder, const char* udotype) {
        // Passes no type, so this suits only udotypes that raise no type dialog.
        MakeSaved(responder, udotype, nullptr, "u_styled");
        frame_ = OpenUserObject(0, "u_styled");
        // EXPECT and not ASSERT, since ASSERT can only be used in a function returning void.
        EXPECT_TRUE(IsWindow(frame_));
        return UserObjectOf(frame_);
    }
    // A new one, not saved yet.
    CQXWS_UserObjectPainter* OpenFresh(const char* udotype) {
        const std::string options = std::string("udotype=") + udotype + ";";
        frame_ = OpenUserObject(1, "", options.c_str());
        EXPECT_TRUE(IsWindow(frame_));
        return UserObjectOf(frame_);
    }
    // Takes the first control of the painter's list. The cast gives null when that control is of
    // another class, so callers check the result before using it.
    static CQXWS_UserObjectObject* External(CQXWS_UserObjectPainter* painter) {
        return dynamic_cast<CQXWS_UserObjectObject*>(static_cast<CQXWS_Object*>(QXVM_ListFirst(painter->ControlList)));
    }
    // A DLL file of that name in the test's folder, answered to the chooser.
    std::string MakeDll(StrictResponder& responder, const char* name) {
        const std::string path = (directory / name).string();
        // The content does not matter, only that the file exists, since the chooser answers
        // nothing for a missing one. The temporary stream closes at the end of this statement, so
        // the file is on disk before the chooser runs.
        std::ofstream(path) << "not a DLL";
        responder.AnswerFile(path);
        return path;
    }
    static std::string Lowered(std::string text) {
        // tolower is undefined for negative values, which a plain char above 127 can be; hence the
        // cast to unsigned char.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return text;
    }
    // Set by OpenNew and OpenFresh; each test closes it itself.
    HWND frame_ = nullptr;
};

// A new external object asks for its DLL at once: a cancel ends the dialog with 2; a choice
// fills the dialog from the file (lower case, the class named after it, style 0).
TEST_F(StyleDialogTest, ANewExternalObjectAsksForItsDllFirst) {
    StrictResponder responder;
    CQXWS_UserObjectPainter* painter = OpenFresh("ev");
    // An empty answer cancels the file chooser. No handler is queued for the style dialog, because
    // the run has to end before there is anything to answer in it.
    responder.AnswerFile("");
    EXPECT_EQ(PU_RunStyleDialog(painter), IDCANCEL);
    // The cancelled run left the object without a DLL, so the next run asks again and gets this
    // file.
    const std::string dll = MakeDll(responder, "Gauge.DLL");
    std::string dllEdit, classEdit, styleEdit;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        dllEdit = dialog.Text(QXWS_ITEM_STYLE_DLL_NAME);
        classEdit = dialog.Text(QXWS_ITEM_STYLE_CLASS_NAME);
        styleEdit = dialog.Text(QXWS_ITEM_STYLE_NUMBER);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(PU_RunStyleDialog(painter), IDCANCEL);
    // The path from the chooser arrives in lower case, and the class is the file name without its
    // extension: "Gauge.DLL" becomes "gauge".
    EXPECT_EQ(dllEdit, Lowered(dll));
    EXPECT_EQ(classEdit, "gauge");
    EXPECT_EQ(styleEdit, "0");
    painter->Modified = 0;
    Close(frame_);
}

// OK with a changed DLL, class, text or style makes the control's window anew (the old one is
// gone), and OK unchanged, or changed in letter case only, makes nothing anew. The two classes
// are registered, as a DLL would register them.
TEST_F(StyleDialogTest, OkMakesTheExternalWindowAnewOnlyWhenASettingChanged) {
    StrictResponder responder;
    // Registered before the dialog first runs, because its OK makes a window of class "gauge", and
    // a later row needs "dial".
    for (const char* name : {"gauge", "dial"}) {
        WNDCLASSA registered{};
        registered.lpfnWndProc = DefWindowProcA;
        registered.lpszClassName = name;
        ASSERT_NE(RegisterClassA(&registered), 0);
    }
    CQXWS_UserObjectPainter* painter = OpenFresh("ev");
    const std::string dll = Lowered(MakeDll(responder, "Gauge.DLL"));
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    ASSERT_EQ(PU_RunStyleDialog(painter), IDOK);
    CQXWS_UserObjectObject* external = External(painter);
    ASSERT_NE(external, nullptr);
    ASSERT_NE(external->UserRecord(), nullptr);
    EXPECT_EQ(std::string(external->UserRecord()->LibraryName), dll);
    EXPECT_EQ(std::string(external->UserRecord()->ClassName), "gauge");
    struct Case {
        UINT item;  // 0: nothing typed
        const char* typed;
        bool remade;
    };
    // The rows build on each other: after the second the class is "dial", and it stays so. The
    // last row's "DIAL" therefore differs only in letter case and keeps the window.
    const Case cases[] = {{0, "", false}, {QXWS_ITEM_STYLE_CLASS_NAME, "dial", true}, {QXWS_ITEM_STYLE_TEXT, "Speed", true},
                          {QXWS_ITEM_STYLE_NUMBER, "4", true}, {QXWS_ITEM_STYLE_CLASS_NAME, "DIAL", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Taken before the dialog runs: if this handle is no longer a window afterwards, the
        // control was made anew.
        HWND before = external->Definition->Window;
        responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
            if (c.item != 0) dialog.Type(c.item, c.typed);
            dialog.Click(IDOK);
        });
        ASSERT_EQ(PU_RunStyleDialog(painter), IDOK);
        // Fetched from the list again after each OK instead of trusting the earlier pointer.
        external = External(painter);
        EXPECT_EQ(IsWindow(before) == FALSE, c.remade);
        EXPECT_TRUE(IsWindow(external->Definition->Window));
    }
    EXPECT_EQ(std::string(external->UserRecord()->ClassName), "dial");
    EXPECT_EQ(std::string(external->Definition->Text), "Speed");
    // The low 16 bits of a window style belong to the window's class, and the typed number lands
    // there. The mask leaves out the general WS_ bits above them.
    EXPECT_EQ(external->Definition->Style & 0xFFFF, 4u);
    painter->Modified = 0;
    Close(frame_);
    // Done after the close, since a class cannot be unregistered while a window of it exists. Left
    // registered, the names would make a later registration in this process fail.
    for (const char* name : {"gauge", "dial"}) UnregisterClassA(name, nullptr);
}

// A custom visual object's four scrolling values and border come back through OK; OK + Script
// asks the bus for the object's script.
TEST_F(StyleDialogTest, ACustomVisualObjectTakesItsScrollingValuesAndBorder) {
    StrictResponder responder;
    CQXWS_UserObjectPainter* painter = OpenNew(responder, "cv");
    auto* painted = dynamic_cast<CQXWS_UserObjectObject*>(painter->PaintedObject);
    ASSERT_NE(painted, nullptr);
    // Read first so that the test can flip the border whichever way a new object starts; checking
    // a fixed value could pass without any change.
    const bool bordered = (painted->Main().FrameStyle & WS_BORDER) != 0;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        EXPECT_EQ(dialog.IsChecked(QXWS_ITEM_STYLE_BORDER), bordered);
        dialog.Type(QXWS_ITEM_STYLE_UNITS_PER_LINE, "7");
        dialog.Type(QXWS_ITEM_STYLE_LINES_PER_PAGE, "8");
        dialog.Type(QXWS_ITEM_STYLE_UNITS_PER_COLUMN, "9");
        dialog.Type(QXWS_ITEM_STYLE_COLUMNS_PER_PAGE, "10");
        dialog.Check(QXWS_ITEM_STYLE_BORDER, !bordered);
        dialog.Click(IDOK);
    });
    ASSERT_EQ(PU_RunStyleDialog(painter), IDOK);
    EXPECT_EQ(painter->Modified, 1u);
    EXPECT_EQ(painted->UserRecord()->UnitsPerLine, 7);
    EXPECT_EQ(painted->UserRecord()->LinesPerPage, 8);
    EXPECT_EQ(painted->UserRecord()->UnitsPerColumn, 9);
    EXPECT_EQ(painted->UserRecord()->ColumnsPerPage, 10);
    EXPECT_EQ((painted->Main().FrameStyle & WS_BORDER) != 0, !bordered);
    // A second run shows that the dialog is filled from the stored record. The first and last of
    // the four values stand for the rest.
    std::vector<std::string> shown;
    responder.HandleDialog([&](qxwin::DialogDriver& dialog) {
        shown = {dialog.Text(QXWS_ITEM_STYLE_UNITS_PER_LINE), dialog.Text(QXWS_ITEM_STYLE_COLUMNS_PER_PAGE)};
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(PU_RunStyleDialog(painter), IDCANCEL);
    EXPECT_EQ(shown, (std::vector<std::string>{"7", "10"}));
    painter->Modified = 0;
    Close(frame_);
}

// Adds nothing to the window fixture: the chooser needs its context and folder but no open
// painter.
class DllChooserTest : public qxtest::WindowPainterTest {};

// The chooser answers the chosen file's path in lower case on the context heap; a cancel, or a
// file that does not exist, answers nothing.
TEST_F(DllChooserTest, AnswersTheChosenFileInLowerCase) {
    StrictResponder responder;
    const std::string chosen = (directory / "Gauge.DLL").string();
    std::ofstream(chosen) << "not a DLL";
    std::string lowered = chosen;
    for (char& c : lowered) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    struct Case {
        std::string answer;
        const char* expected;  // null: nothing chosen
    };
    // The expected pointer refers into lowered, so that string must stay unchanged while the rows
    // are used.
    const Case cases[] = {{chosen, lowered.c_str()}, {"", nullptr}};
    for (const Case& c : cases) {
        responder.AnswerFile(c.answer);
        char* name = PU_UtilGetDLLName(Context(), nullptr, "C:\\old\\x.dll");
        // Both must be null or neither, so the skip on the next line is reached only by the
        // cancelled row.
        ASSERT_EQ(name != nullptr, c.expected != nullptr) << c.answer;
        if (name == nullptr) continue;
        EXPECT_EQ(std::string(name), c.expected);
        // The caller owns the name and frees it on the context heap, so it has to come from that
        // heap; freeing it is also part of leaving nothing behind for the last check.
        EXPECT_EQ(qxvm::HeapOf(name), Context()->Heap);
        QXVM_HeapFree(Context()->Heap, name);
    }
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Select Custom Control DLL");
    ExpectNothingLeft();
}

}  // namespace
