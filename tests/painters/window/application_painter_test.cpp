/*
 * Drives the application painter through its window, its property sheet and its menu commands, and
 * checks what reaches its record, its source text and the library. A painter test writes an
 * application entry, makes it current, opens it in a frame and reaches the painter object behind
 * the window to read or change its Record directly. Answers to message boxes, dialogs and sheets
 * are queued in a StrictResponder before the call that shows them, since that call returns only
 * after the modal window is gone. Painter tests close their frame with Modified at 0, then check
 * that nothing is left. The last test needs no window and covers the text form of a font.
 */
#include "painters/window/application_painter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/painter/command_ids.h"
#include "painters/window/application_properties.h"
#include "platform/host/source_import.h"
#include "platform/qxdev/qxdev.h"
#include "platform/qxvm/property_pages.h"
#include "resources/resource_ids.h"
#include "surface/saving_pieces.h"
#include "surface/source_pieces.h"
#include "platform/qxvm/print_job_testing.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

using qxtest::StrictResponder;

constexpr WORD kApplicationEntryKind = 1000;

class ApplicationPainterTest : public qxtest::WindowPainterTest {
protected:
    // Only writes the entry into the library and leaves the current application as it was. A
    // failed ASSERT here ends this helper, not the test that called it.
    void MakeApplication(const char* name) {
        bool created = false;
        std::string error;
        ASSERT_TRUE(qxhost::NewApplication(library_, name, &created, &error)) << error;
    }
    // The entry is made first because the switch is refused for a name the library does not hold.
    void MakeCurrent(const char* name) {
        MakeApplication(name);
        ASSERT_EQ(QXDEV_SetCurrentApplication(Context(), name, library_.c_str(), 0, 0, 0), 0);
    }
    // Returns the frame unchecked, null when the open is refused, so that tests can expect
    // refusals. Pumping lets messages posted during creation run before the caller looks at the
    // painter.
    HWND OpenApplication(const char* name, WORD mode = 0) {
        PainterRequest* request = qxhost::NewPainterRequest(Context(), name, library_.c_str(), mode, kApplicationEntryKind);
        HWND frame = QXWS_Create(0, QXWS_KIND_APPLICATION, 0, request, Context());
        qxwin::Pump();
        return frame;
    }
    // The painter window keeps its object pointer in its extra window bytes at offset 0. The cast
    // checks nothing, so pass only the frame of an open application painter.
    static CQXWS_ApplicationPainter* ApplicationOf(HWND frame) {
        return reinterpret_cast<CQXWS_ApplicationPainter*>(GetWindowLongPtrA(PainterWindow(frame), 0));
    }
    void Close(HWND frame) {
        SendMessageA(frame, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
    // Makes a standard class of transaction in the library.
    void MakeTransactionClass(StrictResponder& responder, const char* name) {
        // The handler is queued before QXWS_Create because the list of types is shown during that
        // call.
        responder.HandleDialog([](qxwin::DialogDriver& dialog) {
            HWND list = dialog.Item(QXWS_ITEM_TYPE_LIST);
            // A start index of -1 makes the list box search from its first item, and the exact
            // form matches the whole string, so a longer name that merely begins with
            // "transaction" is not picked.
            dialog.Select(QXWS_ITEM_TYPE_LIST, static_cast<int>(SendMessageA(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                                             reinterpret_cast<LPARAM>("transaction"))));
            dialog.Click(IDOK);
        });
        PainterRequest* request = qxhost::NewPainterRequest(Context(), "", library_.c_str(), 1, 1022, "udotype=snv;");
        HWND frame = QXWS_Create(0, QXWS_KIND_USER_OBJECT, 0, request, Context());
        qxwin::Pump();
        // The answer for the Save As dialog must be waiting before the command that opens it.
        AnswerSaveAs(responder, name);
        Command(frame, QXWS_CMD_SAVE_AS_USER_OBJECT);
        Command(frame, QXWS_CMD_CLOSE);
    }
};

TEST_F(ApplicationPainterTest, OpensOnlyTheCurrentApplicationInModeZero) {
    StrictResponder responder;
    MakeApplication("a_other");
    // Both entries have to exist or fail on their own terms: here only a_other has been written,
    // and writing it did not make it current.
    EXPECT_EQ(OpenApplication("a_app"), nullptr);  // no current application
    MakeCurrent("a_app");
    EXPECT_EQ(OpenApplication("a_app", 1), nullptr);  // only an open is served
    EXPECT_EQ(OpenApplication("a_gone"), nullptr);    // the switch is refused: no such entry
    EXPECT_EQ(std::string(Context()->Application->Name), "a_app");

    // The three refusals above must leave no painter behind, or this open would be refused as
    // well.
    HWND frame = OpenApplication("a_app");
    ASSERT_TRUE(IsWindow(frame));
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    EXPECT_EQ(painter->PainterKind, static_cast<UINT>(QXWS_PAINTER_APPLICATION));
    EXPECT_EQ(painter->PainterKindCode, QXWS_KIND_CODE_APPLICATION);
    EXPECT_EQ(GetDlgCtrlID(PainterWindow(frame)), 1003);
    ASSERT_NE(painter->Record, nullptr);
    EXPECT_EQ(std::string(painter->Record->SqlcaClass), "transaction");  // no declarations: the defaults
    EXPECT_EQ(std::string(painter->Record->MessageClass), "message");

    // While it is open another application is refused with a message; the same one opens.
    responder.AnswerMessageBox(IDOK);
    EXPECT_EQ(OpenApplication("a_other"), nullptr);
    EXPECT_EQ(LastModalText(), "Cannot change the application or create a new one when another painter is open");
    EXPECT_EQ(std::string(Context()->Application->Name), "a_app");
    // The same one goes on to open; its entry, held by the open painter, is not opened twice.
    responder.AnswerMessageBox(IDOK);
    // Counted after the first refusal, so the next open has to add exactly one message box.
    const size_t shown = qxwin::ShownModals().size();
    OpenApplication("a_app");
    ASSERT_EQ(qxwin::ShownModals().size(), shown + 1);
    EXPECT_NE(LastModalText().find("is already open in another Application Painter"), std::string::npos);
    Close(frame);
    ExpectNothingLeft();
}

TEST_F(ApplicationPainterTest, TheSourceIsWrittenFromTheRecord) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    // Only this class is changed, so the texts show where the record is used: n_tr appears in the
    // declaration and in the create line, while the destroy script names variables and stays the
    // same for any class. Writing the field directly leaves Modified at 0, so Close needs no
    // queued answer.
    lstrcpynA(painter->Record->SqlcaClass, "n_tr", kGlobalClassSize);
    std::string globals;
    std::string create;
    std::string destroy;
    ASSERT_TRUE(QXWS_WriteApplicationGlobals(painter, globals));
    ASSERT_TRUE(QXWS_WriteApplicationCreateScript(painter, create));
    ASSERT_TRUE(QXWS_WriteApplicationDestroyScript(painter, destroy));
    EXPECT_EQ(globals,
              "global n_tr sqlca\r\nglobal dynamicdescriptionarea sqlda\r\nglobal dynamicstagingarea sqlsa\r\n"
              "global error error\r\nglobal message message\r\n");
    // The order differs from the declarations: message is declared last but created first, and it
    // is destroyed last.
    EXPECT_EQ(create,
              "on a_app.create\r\nappname=\"a_app\"\r\nmessage=create message\r\nsqlca=create n_tr\r\n"
              "sqlda=create dynamicdescriptionarea\r\nsqlsa=create dynamicstagingarea\r\nerror=create error\r\nend on\r\n");
    EXPECT_EQ(destroy,
              "on a_app.destroy\r\ndestroy(sqlca)\r\ndestroy(sqlda)\r\ndestroy(sqlsa)\r\ndestroy(error)\r\n"
              "destroy(message)\r\nend on\r\n");
    // The host's new application is the text of the default record.
    EXPECT_NE(qxhost::NewApplicationSource("a_app").find("global transaction sqlca\r\n"), std::string::npos);
    Close(frame);
    ExpectNothingLeft();
}

// A saved application keeps its record: a custom sqlca class comes back from its declarations.
TEST_F(ApplicationPainterTest, ASavedApplicationReopensWithItsGlobalsAndFonts) {
    StrictResponder responder;
    MakeTransactionClass(responder, "n_tr");
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    lstrcpynA(painter->Record->SqlcaClass, "n_tr", kGlobalClassSize);
    painter->Record->Fonts[kApplicationHeaderFont] = {-10, FW_BOLD, 1, 0, ANSI_CHARSET, FF_ROMAN, "Courier"};
    // Direct writes to the record do not touch Modified, so it is set by hand. The 0 expected
    // after the command then shows that the save cleared it.
    painter->Modified = 1;
    Command(frame, QXWS_CMD_SAVE_USER_OBJECT);
    EXPECT_EQ(painter->Modified, 0u);
    Close(frame);

    HWND again = OpenApplication("a_app");
    ASSERT_TRUE(IsWindow(again));
    // Read through the second frame's painter, so the values come from the saved entry and not
    // from the record edited above.
    const ApplicationRecord& record = *ApplicationOf(again)->Record;
    EXPECT_EQ(std::string(record.SqlcaClass), "n_tr");
    EXPECT_EQ(std::string(record.Fonts[kApplicationHeaderFont].FaceName), "Courier");
    EXPECT_EQ(record.Fonts[kApplicationHeaderFont].Weight, FW_BOLD);
    // The session's current application has to carry the same font as the painter's record.
    EXPECT_EQ(std::string(Context()->Application->Fonts[kApplicationHeaderFont].FaceName), "Courier");
    Close(again);
    ExpectNothingLeft();
}

// The variable types page: checked in order, the first failure reported, nothing stored.
TEST_F(ApplicationPainterTest, TheVariableTypesAreCheckedBeforeAnyIsStored) {
    StrictResponder responder;
    // The sqlca check accepts only a defined descendant of transaction, so n_tr must exist before
    // the page is tried.
    MakeTransactionClass(responder, "n_tr");
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    struct Case {
        const char* sqlca;
        const char* sqlda;
        const char* error;
        const char* refusal;  // null: stored
        UINT focused;
    };
    // The order matters because the cases share one record. Both refusals expect the default
    // "transaction" to be still there, so the case that stores n_tr comes last.
    const Case cases[] = {
        {"n_tr", "foo", "error",
         "Illegal type specification for 'sqlda'. 'foo' must be defined and must also be a descendant of type "
         "'dynamicdescriptionarea'.",
         QXWS_ITEM_SQLDA_CLASS},
        {"error", "dynamicdescriptionarea", "error",
         "Illegal type specification for 'sqlca'. 'error' must be defined and must also be a descendant of type 'transaction'.",
         QXWS_ITEM_SQLCA_CLASS},
        {"n_tr", "dynamicdescriptionarea", "error", nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sqlca);
        bool stored = false;
        UINT focused = 0;
        DWORD selection = 0;
        responder.HandleSheet([&](qxwin::SheetDriver& sheet) {
            ASSERT_TRUE(sheet.SelectPage(5));
            qxwin::DialogDriver page = sheet.Page();
            page.Type(QXWS_ITEM_SQLCA_CLASS, c.sqlca);
            page.Type(QXWS_ITEM_SQLDA_CLASS, c.sqlda);
            page.Type(QXWS_ITEM_ERROR_CLASS, c.error);
            if (c.refusal != nullptr) responder.AnswerMessageBox(IDOK);
            // Apply is called directly on the page to catch its result. Focus and selection are
            // read next, while the controls still exist, and Cancel then closes the sheet.
            stored = QXWS_AppApplyVariableTypes(painter, page.Dialog()) != 0;
            focused = static_cast<UINT>(GetDlgCtrlID(GetFocus()));
            selection = static_cast<DWORD>(SendMessageA(page.Item(QXWS_ITEM_SQLDA_CLASS), EM_GETSEL, 0, 0));
            sheet.PressCancel();
        });
        QXWS_ShowApplicationProperties(painter, 0, -1);
        EXPECT_EQ(stored, c.refusal == nullptr);
        if (c.refusal != nullptr) {
            EXPECT_EQ(LastModalText(), c.refusal);
            EXPECT_EQ(focused, c.focused);
            // In the first case n_tr passes its own check and only sqlda fails, so finding
            // "transaction" here proves that the valid name was held back too.
            EXPECT_EQ(std::string(painter->Record->SqlcaClass), "transaction");
        } else {
            EXPECT_EQ(std::string(painter->Record->SqlcaClass), "n_tr");
        }
        if (c.focused == QXWS_ITEM_SQLDA_CLASS) {
            // EM_GETSEL returns the start in the low word and the end in the high word, so 0 and 3
            // cover the three letters of "foo".
            EXPECT_EQ(selection, static_cast<DWORD>(MAKELONG(0, 3)));  // "foo" selected whole
        }
    }
    // Clearing the mark lets the frame close without a save prompt, for which no answer is queued.
    painter->Modified = 0;
    Close(frame);
    ExpectNothingLeft();
}

TEST_F(ApplicationPainterTest, FontPagesApplyTheirEntryAndTheLastColours) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    // A zeroed entry separates the two sources of the page's font: what comes from the record
    // reads as 0 or empty, and the rest must match the stock font.
    painter->Record->Fonts[kApplicationLabelFont] = ApplicationFont{};
    QXWS_AppFontPage label = QXWS_MakeFontPage(painter, kApplicationLabelFont);
    LOGFONTA fixed{};
    GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof fixed, &fixed);
    // The fields the record does not keep are ANSI_FIXED_FONT's; an all-zero entry gives zeros.
    EXPECT_EQ(label.font.lfHeight, 0);
    EXPECT_EQ(label.font.lfWeight, 0);
    EXPECT_EQ(std::string(label.font.lfFaceName), "");
    EXPECT_EQ(label.font.lfWidth, fixed.lfWidth);
    EXPECT_EQ(label.font.lfQuality, fixed.lfQuality);
    EXPECT_EQ(label.font.lfOutPrecision, fixed.lfOutPrecision);
    EXPECT_EQ(label.record.PageOptions, 0x86u);
    // 0x9E is 0x86 with the bits 0x18 added, so the text page has two option bits that the label
    // page lacks.
    EXPECT_EQ(QXWS_MakeFontPage(painter, kApplicationTextFont).record.PageOptions, 0x9Eu);

    struct Applied {
        size_t index;
        DWORD text, back;
    };
    for (const Applied& applied : {Applied{kApplicationTextFont, 0x0000FF, 0x00FF00}, Applied{kApplicationColumnFont, 0x111111, 0x222222}}) {
        QXWS_AppFontPage page = QXWS_MakeFontPage(painter, applied.index);
        // The page is a local value, so its record is pointed at this copy's own font and owner.
        // Apply receives only the record and reaches both through these pointers.
        page.record.Font = &page.font;
        page.record.Owner = &page.owner;
        page.font.lfWeight = FW_BOLD;
        page.record.TextColor = applied.text;
        page.record.BackColor = applied.back;
        QXWS_AppFontPageApply(&page.record);
        EXPECT_EQ(painter->Record->Fonts[applied.index].Weight, FW_BOLD);
    }
    // Weights are kept per font entry, but the record has a single pair of default colours. The
    // column page is applied second, so its 0x111111 and 0x222222 replace the text page's pair.
    EXPECT_EQ(painter->Record->DefaultTextColor, 0x111111u);
    EXPECT_EQ(painter->Record->DefaultBackColor, 0x222222u);
    EXPECT_EQ(painter->Modified, 1u);
    painter->Modified = 0;
    Close(frame);
    ExpectNothingLeft();
}

// The icon page's Browse: a cancelled choice leaves the edit; a file chosen fills it, and apply
// stores it in the record.
TEST_F(ApplicationPainterTest, TheIconPageBrowsesForTheIconFile) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    const std::string icon = (directory / "app.ico").string();
    // Creates an empty file so that the chosen path names something that exists; the checks
    // compare only the path.
    std::FILE* made = std::fopen(icon.c_str(), "w");
    ASSERT_NE(made, nullptr);
    std::fclose(made);
    std::string shown;
    responder.HandleSheet([&](qxwin::SheetDriver& sheet) {
        ASSERT_TRUE(sheet.SelectPage(4));
        qxwin::DialogDriver page = sheet.Page();
        responder.AnswerFile("");
        page.Click(QXVM_ITEM_ICON_BROWSE);
        EXPECT_EQ(page.Text(QXVM_ITEM_ICON_FILE), "");
        responder.AnswerFile(icon);
        page.Click(QXVM_ITEM_ICON_BROWSE);
        // Copied before OK is pressed, because the edit control goes away with the sheet.
        shown = page.Text(QXVM_ITEM_ICON_FILE);
        sheet.PressOk();
    });
    QXWS_ShowApplicationProperties(painter, 0, -1);
    EXPECT_EQ(shown, icon);
    EXPECT_EQ(std::string(painter->Record->IconFile), icon);
    painter->Modified = 0;
    Close(frame);
    ExpectNothingLeft();
}

TEST_F(ApplicationPainterTest, SaveAsPutsTheNewLibraryOnTheListOnce) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    const std::string other = (directory / "b.qxl").string();
    struct Case {
        std::string list;
        std::string expected;
    };
    std::string upper = other;
    // The cast to unsigned char is needed because toupper is undefined for negative char values,
    // which a path with non-ASCII letters can hold.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The cases cover a list without a trailing semicolon, one with it, which must not end up with
    // two, and one that already names the library in capitals, which must count as the same file.
    const Case cases[] = {
        {library_, library_ + ";" + other},
        {library_ + ";", library_ + ";" + other},
        {library_ + ";" + upper, library_ + ";" + upper},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.list);
        // Clears what the previous case stored for the new library; otherwise the last case, which
        // expects nothing to be set, would read the old list.
        QXDEV_SetLibraryList(Context(), other.c_str(), "a_app", "");
        ASSERT_TRUE(QXDEV_SetLibraryList(Context(), library_.c_str(), "a_app", c.list.c_str()));
        QXWS_AddToLibraryList(painter, "a_app", library_.c_str(), "a_app", other.c_str());
        char* list = QXDEV_GetLibraryList(Context(), other.c_str(), "a_app");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(std::string(list), c.expected == c.list ? "" : c.expected);  // "": nothing set for it
        // The returned list belongs to the caller and goes back to the context's heap.
        QXVM_HeapFree(Context()->Heap, list);
    }
    // A library that can be neither opened nor made stops the save with a message.
    responder.AnswerMessageBox(IDOK);
    // The parent folders do not exist, so the library can be neither opened nor created.
    EXPECT_FALSE(QXWS_EnsureLibraryExists(painter, (directory / "no" / "such" / "c.qxl").string().c_str()));
    EXPECT_EQ(LastModalText(), "Creation of library failed. Possible causes:\n 1 - Invalid library name\n 2 - Out of disk space");
    EXPECT_TRUE(QXWS_EnsureLibraryExists(painter, other.c_str()));
    Close(frame);
    ExpectNothingLeft();
}

// Print of a modified application asks with the library alone; No prints nothing, Yes saves first.
TEST_F(ApplicationPainterTest, PrintOfAModifiedApplicationAsksWithItsLibrary) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    painter->Modified = 1;
    responder.AnswerMessageBox(IDNO);
    const size_t shown = qxwin::ShownModals().size();
    Command(frame, QXWS_CMD_PRINT_WINDOW);
    ASSERT_EQ(qxwin::ShownModals().size(), shown + 1);
    EXPECT_EQ(qxwin::ShownModals().back().caption, "Application");
    EXPECT_EQ(LastModalText(), "Save changes to " + library_ + "?");
    // Answering No must leave the mark set, and the second print relies on it to ask again.
    EXPECT_EQ(painter->Modified, 1u);
    qxvm::KeepPrintJobsInMemory(true);
    responder.AnswerMessageBox(IDYES);
    Command(frame, QXWS_CMD_PRINT_WINDOW);
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_NE(qxvm::LastPrintRecord(), nullptr);
    // The setting is not tied to this fixture, so it is switched off again before later tests
    // print.
    qxvm::KeepPrintJobsInMemory(false);
    Close(frame);
    ExpectNothingLeft();
}

// The end of the painter opened from the application (its remembered child painter window)
// refreshes the record's class id and marks the application modified; a message naming another
// window changes nothing.
TEST_F(ApplicationPainterTest, TheEndOfItsChildPainterRefreshesTheRecord) {
    StrictResponder responder;
    MakeCurrent("a_app");
    HWND frame = OpenApplication("a_app");
    CQXWS_ApplicationPainter* painter = ApplicationOf(frame);
    ASSERT_NE(painter->Record, nullptr);
    // Saved before the loop, which overwrites the field with QXVM_NONE_ID on each pass to make a
    // refresh visible.
    const TypeId classId = painter->Record->ClassId;
    HWND child = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const struct {
        HWND named;
        bool ends;
    } cases[] = {{other, false}, {nullptr, false}, {child, true}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.ends);
        // The state is set anew for each case, so no case depends on the one before it.
        painter->SqlPainterWindow = child;
        painter->Modified = 0;
        painter->Record->ClassId = QXVM_NONE_ID;
        SendMessageA(PainterWindow(frame), QXWS_REQ_SQL_PAINTER_CLOSED, reinterpret_cast<WPARAM>(test.named), 0);
        EXPECT_EQ(painter->SqlPainterWindow, test.ends ? nullptr : child);
        EXPECT_EQ(painter->Modified, test.ends ? 1u : 0u);
        EXPECT_EQ(painter->Record->ClassId, test.ends ? classId : QXVM_NONE_ID);
    }
    painter->Modified = 0;
    // The test made these windows and must destroy them. The last case has already reset the
    // remembered handle to null, so the painter holds no dead window when it closes.
    DestroyWindow(child);
    DestroyWindow(other);
    Close(frame);
    ExpectNothingLeft();
}

TEST(ApplicationFontSetting, ReadsWhatItWritesAndRefusesTheRest) {
    const ApplicationFont font{-12, 700, 1, 0, 0, 34, "DejaVu Sans"};
    ApplicationFont read{};
    ASSERT_TRUE(qxdev::ReadFontSetting(qxdev::FontSettingText(font), &read));
    EXPECT_EQ(qxdev::FontSettingText(read), "-12,700,1,0,0,34,DejaVu Sans");
    // In order: empty text, too few fields, a height that is not a number, no face name, a weight
    // of 4000, a fifth number of 256 that does not fit a byte, and a face name of 35 characters
    // where 31 is the limit.
    const char* refused[] = {"", "1,2,3", "a,400,0,0,0,34,Arial", "-12,400,0,0,0,34", "-12,4000,0,0,0,34,Arial",
                             "-12,400,0,0,256,34,Arial", "-12,400,0,0,0,34,An extremely long face name over 31"};
    for (const char* text : refused) EXPECT_FALSE(qxdev::ReadFontSetting(text, &read)) << text;
}

}  // namespace
