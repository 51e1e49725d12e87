/*
 * Runs painter commands directly against a test surface: placing user objects and OLE controls,
 * the OLE dialogs of the current control, and opening a rowsheet's data object. A test first sets
 * the painter's state and gives the responder its answers, because a modal dialog runs inside the
 * command call and must find its answer ready. It then reads the outcome from the painter's
 * fields, the list of shown modals and the recorded open requests. Those two lists gather entries
 * across commands, so the table-driven loops clear them before each case.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/painter/command_ids.h"
#include "painters/window/view_group_commands.h"
#include "platform/qxlib/library_dialogs.h"
#include "platform/qxrsp/rowsheet_painter_testing.h"
#include "platform/qxvm/qxvm.h"
#include "tests/support/surface_fixture.h"

namespace {

// A window painter's surface with two libraries on the search list and a current control of
// the class under test.
class ViewGroupCommands : public qxtest::SurfaceTest {
protected:
    // The member initializers of first and second have already run here, so both paths are set.
    // The list order matters: app.qxl is searched before shared.qxl, which the rowsheet test
    // relies on.
    ViewGroupCommands() {
        for (const std::string& path : {first, second}) QXVM_LibCreate(nullptr, path.c_str(), 0);
        const char* list[] = {first.c_str(), second.c_str()};
        QXVM_SetLibraryList(Context()->ClassTable, list, 2);
        qxrsp::Reset();
    }
    ~ViewGroupCommands() override { qxrsp::Reset(); }

    // The name carries its extension, as in "d_orders.srr". A failed ASSERT leaves only this
    // helper, not the calling test.
    void AddEntry(const std::string& library, const char* name) {
        QXVM_LIBRARY opened = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_WRITE, 0);
        ASSERT_NE(opened, nullptr);
        QXVM_LibEntryOpen(opened, name, QXVM_LIB_WRITE, 0);
        QXVM_LibEntryWrite(opened, "x", 1);
        QXVM_LibEntryClose(opened);
        QXVM_LibClose(opened);
    }

    // Each call adds another control and moves CurrentControl to it; controls from earlier calls
    // stay on the surface.
    CQXWS_Object* Current(WORD typeCode, const char* name = "c_1") {
        CQXWS_Object* control = AddControl(typeCode, RECT{10, 10, 60, 40});
        control->SetName(name);
        painter->CurrentControl = control;
        return control;
    }

    // A rowsheet control naming the object in its definition.
    void CurrentRowsheet(const char* dataObject) {
        dataObjectName_ = dataObject;
        // Taken again after every assignment, since the string may have moved its buffer.
        dataObjectText_ = dataObjectName_.data();
        // The definition gets the address of a pointer, not the text, so pointer and string are
        // fixture members that outlive this call.
        Current(QXVM_CLASS_ROWSHEET)->Definition->Extension1 = &dataObjectText_;
    }

    // The user types the name into the Select User Object dialog and presses OK.
    void PickUserObject(const char* name) {
        // The lambda keeps only the pointer, so the name must live until the command has shown its
        // dialog.
        responder.HandleDialog([name](qxwin::DialogDriver& dialog) {
            dialog.Type(QXLIB_ITEM_NAME, name);
            dialog.PressEnter();
        });
    }

    // Leaves out dialogs: a refused name shows the selection dialog and one message box, and
    // yields one text.
    std::vector<std::string> ShownTexts() {
        std::vector<std::string> texts;
        for (const auto& modal : qxwin::ShownModals())
            if (modal.kind == qxwin::ModalKind::MessageBox) texts.push_back(modal.text);
        return texts;
    }

    std::string first = (directory / "app.qxl").string();
    std::string second = (directory / "shared.qxl").string();

private:
    std::string dataObjectName_;
    char* dataObjectText_ = nullptr;
};

TEST_F(ViewGroupCommands, PlacingAUserObjectRefusesTheNameOfAControlInAnyCase) {
    Current(QXVM_CLASS_COMMANDBUTTON, "u_Pick");
    // "U_PICK" differs from the control "u_Pick" only in case, so it is refused: pointer tool,
    // idle mouse, no name kept. "u_other" matches nothing and is kept for placing.
    const struct {
        const char* typed;
        LONG mode;
        UINT tool;
        const char* kept;
        size_t messages;
    } cases[] = {
        {"U_PICK", QXWS_MOUSE_IDLE, QXWS_CMD_TOOL_SELECTION, "", 1},
        {"u_other", QXWS_MOUSE_PLACING, QXWS_CMD_TOOL_USER_OBJECT, "u_other", 0},
    };
    for (const auto& c : cases) {
        qxwin::ClearShownModals();
        // Neither expected tool may be left over from the case before; the command itself has to
        // set it.
        painter->CurrentTool = 0;
        PickUserObject(c.typed);
        if (c.messages != 0) responder.AnswerMessageBox(IDOK);
        QXWS_UtilPlaceUserObject(painter);
        EXPECT_EQ(painter->MouseMode, c.mode) << c.typed;
        EXPECT_EQ(painter->CurrentTool, c.tool) << c.typed;
        EXPECT_STREQ(painter->PlacingUserObject, c.kept) << c.typed;
        std::vector<std::string> texts = ShownTexts();
        ASSERT_EQ(texts.size(), c.messages) << c.typed;
        if (c.messages != 0) {
            EXPECT_NE(texts[0].find("conflicts with an existing control"), std::string::npos);
        }
    }
}

TEST_F(ViewGroupCommands, APaintedObjectOfThatNameIsNoConflictAndACancelReturnsToThePointer) {
    main->SetName("u_pick");
    PickUserObject("u_pick");
    QXWS_UtilPlaceUserObject(painter);
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_USER_OBJECT);

    // The call above left the painter placing "u_pick", so this cancel has to undo a placement
    // under way.
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    QXWS_UtilPlaceUserObject(painter);
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_IDLE);
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_SELECTION);
    EXPECT_STREQ(painter->PlacingUserObject, "");
}

// Unlike a cancelled user object, a cancel here still leaves the OLE tool chosen and the mouse in
// placing mode.
TEST_F(ViewGroupCommands, ACancelledInsertObjectDialogStillPlacesAnOleControlWithNothingPending) {
    // Non-null beforehand, so the null check below proves that the command cleared it.
    painter->PendingOleStorage = static_cast<QXVM_OlePending*>(QXVM_New(sizeof(QXVM_OlePending)));
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
    QXWS_UtilSelectOLE(painter);
    EXPECT_EQ(painter->PendingOleStorage, nullptr);
    EXPECT_EQ(painter->CurrentTool, QXWS_CMD_TOOL_OLE);
    EXPECT_EQ(painter->MouseMode, QXWS_MOUSE_PLACING);
    ASSERT_EQ(qxwin::ShownModals().size(), 1u);
    EXPECT_EQ(qxwin::ShownModals()[0].caption, "Insert Object");
}

// Each OLE command runs its dialog only on the classes it serves; the stand-in's dialogs
// choose nothing, so nothing is marked modified.
TEST_F(ViewGroupCommands, OleCommandsActOnlyOnTheirOleClasses) {
    using Command = void (*)(CQXWS_ControlPainter*);
    const struct {
        Command command;
        WORD typeCode;
        const char* dialog;  // null: the command does nothing
    } cases[] = {
        {QXWS_UtilOleOpen, QXVM_CLASS_OLECONTROL, "Open"},
        {QXWS_UtilOleOpen, QXVM_CLASS_OLECUSTOMCONTROL, "Open"},
        {QXWS_UtilOleInsert, QXVM_CLASS_OLECONTROL, "Insert"},
        {QXWS_UtilOleInsert, QXVM_CLASS_OLECUSTOMCONTROL, nullptr},
        {QXWS_UtilOlePasteSpecial, QXVM_CLASS_OLECONTROL, "Paste Special"},
        {QXWS_UtilOlePasteSpecial, QXVM_CLASS_COMMANDBUTTON, nullptr},
        {QXWS_UtilOleClear, QXVM_CLASS_OLECUSTOMCONTROL, nullptr},
        {QXWS_UtilOleOpen, QXVM_CLASS_COMMANDBUTTON, nullptr},
    };
    for (const auto& c : cases) {
        qxwin::ClearShownModals();
        Current(c.typeCode);
        if (c.dialog != nullptr) responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.PressEscape(); });
        c.command(painter);
        std::vector<std::string> captions;
        for (const auto& modal : qxwin::ShownModals()) captions.push_back(modal.caption);
        // Compares the whole list, so an extra dialog fails as well as a missing one.
        EXPECT_EQ(captions, c.dialog != nullptr ? std::vector<std::string>{c.dialog} : std::vector<std::string>{})
            << c.typeCode;
        EXPECT_EQ(painter->Modified, 0u);
    }
    // The last case shows no dialog, so the list is still empty here without another clear; a case
    // with a dialog placed last would break the check below.
    painter->CurrentControl = nullptr;
    QXWS_UtilOleOpen(painter);
    EXPECT_TRUE(qxwin::ShownModals().empty());
}

TEST_F(ViewGroupCommands, ModifyRowsheetOpensOnTheFirstLibraryHoldingTheObjectThenSaysItIsNotAvailable) {
    // d_orders is only in the second library, so the search must go past the first; d_both is in
    // both, and the first wins.
    AddEntry(second, "d_orders.srr");
    AddEntry(first, "d_both.srr");
    AddEntry(second, "d_both.srr");
    const struct {
        const char* dataObject;
        const char* entryName;
        std::string library;
    } cases[] = {
        {"d_orders", "d_orders", second},
        {"d_both", "d_both", first},
        {"d_missing", "", ""},
        {"", "", ""},
        {"d_a_name_far_too_long_for_any_library_entry_name", "", ""},
    };
    for (const auto& c : cases) {
        qxrsp::Reset();
        qxwin::ClearShownModals();
        CurrentRowsheet(c.dataObject);
        responder.AnswerMessageBox(IDOK);
        QXWS_UtilEditRSObject(painter);
        std::vector<qxrsp::OpenedRequest> opened = qxrsp::OpenRequests();
        // Missing, empty and overlong names also open exactly one request, with entry name and
        // library both empty.
        ASSERT_EQ(opened.size(), 1u) << c.dataObject;
        EXPECT_EQ(opened[0].entryName, c.entryName);
        EXPECT_EQ(opened[0].libraryPath, c.library);
        EXPECT_EQ(ShownTexts(), std::vector<std::string>{"This command is not available yet."});
    }
}

}  // namespace
