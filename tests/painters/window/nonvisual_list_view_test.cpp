/*
 * Tests the list a painter shows for the non-visual objects of its class, driving it through
 * window messages, commands and notifications. The fixture opens a painter on a class built for
 * the test, then finds the list control and the view object that is its parent. Tests insert,
 * delete, duplicate or rename instances through the view and compare rows, command states, undo
 * text and message boxes with what they expect. OpenWindow has to come first, because the other
 * helpers work on the painter, list and view it sets.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "painters/window/nonvisual_list_view.h"
#include "platform/qxdev/property_list.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/common_control_actions.h"
#include "platform/win32/headless.h"
#include "surface/paint_surface.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

using qxvm::ClassBuilder;

// Callback for EnumChildWindows: TRUE goes on to the next child, FALSE stops at the first match.
// The class name alone would accept a list control of some other view, so the parent's type is
// checked too; dynamic_cast turns a null parent into null, which counts as no match. Without a
// match the handle behind found stays untouched, so the caller has to start it at null.
BOOL CALLBACK FindListWindow(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, WC_LISTVIEWA) != 0 ||
        dynamic_cast<CQXWS_NonVisualObjectListView*>(CQX_Wnd::FromWindow(GetParent(window))) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A window painter opened on a window class of the class table, its layout holding the
// non-visual object list.
class NonVisualListViewTest : public qxtest::ControlsPainterTest {
protected:
    // A test that closes the painter itself must set painter to null, or Close would run a second
    // time here. This body runs before the members are destroyed, so the painter is closed while
    // windowClass_ still exists.
    ~NonVisualListViewTest() override {
        if (painter != nullptr) Close();
        qxwin::Pump();
    }

    // The ASSERT at the end leaves just this helper, not the calling test; if the list isn't
    // found, view keeps its former value.
    void OpenWindow(const char* name, WORD systemClass = QXVM_CLASS_WINDOW, UINT kind = QXWS_PAINTER_WINDOW,
                    UINT userObjectKind = 0) {
        windowClass_ = std::make_unique<ClassBuilder>(Context()->ClassTable, "nv.qxl", name, systemClass);
        // A visual control that takes up a name in the window without getting a row in the list;
        // the rename test relies on that.
        if (systemClass == QXVM_CLASS_WINDOW) windowClass_->AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
        painter = Open(kind, userObjectKind);
        char library[MAX_PATH] = "nv.qxl";
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(name), library);
        qxwin::Pump();
        EnumChildWindows(painter->PainterWindow, FindListWindow, reinterpret_cast<LPARAM>(&list));
        ASSERT_NE(list, nullptr);
        // The static_cast holds because FindListWindow accepts a list only when its parent is of
        // this type.
        view = static_cast<CQXWS_NonVisualObjectListView*>(CQX_Wnd::FromWindow(GetParent(list)));
    }

    int Count() { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    // Column 0 holds the name and column 1 the ancestor. The text is cut at 127 characters plus
    // the terminator.
    std::string Text(int index, int column = 0) {
        char text[128] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    // Each item as "name ancestor", with " *" for a selected one.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int i = 0; i < Count(); ++i)
            rows.push_back(Text(i) + " " + Text(i, 1) +
                           (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) ? " *" : ""));
        return rows;
    }
    // Searches the states the view reports for the command and gives 0 if it isn't among them,
    // which differs from the 2 the tests expect for a command that is off and the 1 for Delete
    // with a selection.
    LONG EditState(UINT command) {
        CommandStateList states{};
        view->GetEditCommandStates(&states);
        for (LONG i = 0; i < states.count; ++i)
            if (static_cast<UINT>(states.id[i]) == command) return states.state[i];
        return 0;
    }
    // The row's lParam carries the collection pointer. No reference is added here, so callers must
    // not release it. The item starts zeroed, so a failed LVM_GETITEM gives null.
    IQXWS_PropertyCollection* Collection(int index) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = index;
        SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return reinterpret_cast<IQXWS_PropertyCollection*>(item.lParam);
    }
    // Describes the item into a property list of its own and answers its Name entry.
    CQX_IfacePtr<IQXWS_PropertyEntry> NameEntry(int index) {
        // Kept in a member so that the list outlives this call: Rename goes on to change and apply
        // the entry found in it.
        propertyList_ = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
        // The object array ends with a null pointer, not with a count.
        IQXWS_PropertyCollection* objects[] = {Collection(index), nullptr};
        PropertyRequest request{objects, propertyList_.Get(), nullptr};
        view->OnNotify(QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
        IQXWS_PropertyEntry* entry = nullptr;
        propertyList_->FindProperty(QX_MakeString("Name").Get(), &entry);
        return QX_Adopt(entry);
    }
    // Sets the new text on the entry, has the view apply it, then reads the entry back. The result
    // is therefore what the entry shows afterwards: asking for "transaction_1" on ds_orders
    // returns "ds_orders", as the name is refused.
    std::string Rename(int index, const char* name) {
        CQX_IfacePtr<IQXWS_PropertyEntry> entry = NameEntry(index);
        if (!entry) return "(no Name entry)";
        entry->SetText(QX_MakeString(name).Get());
        view->properties->ApplyProperty(entry.Get());
        qxwin::Pump();
        IQXVM_String* shown = nullptr;
        entry->GetText(&shown);
        return QX_TextOf(QX_Adopt(shown).Get());
    }
    // A missing undo manager, a failed call and a null text all give "", so callers can compare
    // descriptions before and after a step without special cases.
    std::string UndoText() {
        IQXVM_String* text = nullptr;
        auto undo = QueryServiceAs<IQXWS_UndoManager>(painter->serviceContainer.Get(), IID_IQXWS_UndoManager);
        if (!undo || FAILED(undo->GetUndoDescription(&text)) || text == nullptr) return "";
        return QX_TextOf(QX_Adopt(text).Get());
    }
    void Undo() {
        QueryServiceAs<IQXWS_UndoManager>(painter->serviceContainer.Get(), IID_IQXWS_UndoManager)->Undo();
        qxwin::Pump();
    }

    qxtest::StrictResponder responder;
    qxtest::TestControlsPainter* painter = nullptr;
    HWND list = nullptr;
    CQXWS_NonVisualObjectListView* view = nullptr;

private:
    std::unique_ptr<ClassBuilder> windowClass_;
    CQX_IfacePtr<CQXDEV_PropertyList> propertyList_;
};

TEST_F(NonVisualListViewTest, AWindowWithoutInstancesShowsAnEmptyListWithItsEditCommandsOff) {
    OpenWindow("w_empty");
    EXPECT_EQ(Count(), 0);
    for (UINT command : {QXWS_CMD_COPY, QXWS_CMD_CUT, QXWS_CMD_PASTE, QXWS_CMD_DELETE, QXWS_CMD_DUPLICATE, QXWS_CMD_SELECT_ALL})
        EXPECT_EQ(EditState(command), 2) << command;
    // found is reset for each spelling, so an earlier hit can't hide a miss.
    for (const char* code : {"WSNC", "wsnc", "WsNc"}) {
        DWORD found = 0;
        view->OnNotify(QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&found));
        EXPECT_EQ(found, 1u) << code;
    }
}

// | painted object | list |: a non-visual user object and the application list themselves last,
// selected as the view opens.
TEST_F(NonVisualListViewTest, TheNonVisualPaintedObjectsEndTheirListsWithThemselves) {
    const struct {
        const char* name;
        WORD systemClass;
        UINT kind;
        UINT userObjectKind;
        std::vector<std::string> rows;
    } cases[] = {
        {"n_cst", QXVM_CLASS_NONVISUALOBJECT, QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL, {"n_cst nonvisualobject *"}},
        {"a_app", QXVM_CLASS_APPLICATION, QXWS_PAINTER_APPLICATION, 0, {"a_app application *"}},
    };
    for (const auto& c : cases) {
        OpenWindow(c.name, c.systemClass, c.kind, c.userObjectKind);
        EXPECT_EQ(Rows(), c.rows) << c.name;
        // Clearing painter keeps the destructor from closing it again. Clearing list makes the
        // ASSERT in OpenWindow fail if the next round finds no list, instead of passing on the old
        // handle.
        Close();
        painter = nullptr;
        list = nullptr;
        qxwin::Pump();
    }
}

TEST_F(NonVisualListViewTest, InsertedInstancesAreListedSelectedAndOneUndoStepTakesEachAway) {
    OpenWindow("w_insert");
    ASSERT_TRUE(view->ExecViewCommand(40045));  // DataStore
    EXPECT_EQ(Rows(), (std::vector<std::string>{"datastore_1 datastore *"}));
    EXPECT_EQ(UndoText(), "Control Add");
    // Numbering runs per class, so the first transaction is transaction_1 although datastore_1
    // exists. The selection moves to the new row.
    ASSERT_TRUE(view->ExecViewCommand(40345));  // Transaction
    EXPECT_EQ(Rows(), (std::vector<std::string>{"datastore_1 datastore", "transaction_1 transaction *"}));
    EXPECT_EQ(EditState(QXWS_CMD_DELETE), 1);
    Undo();
    EXPECT_EQ(Rows(), (std::vector<std::string>{"datastore_1 datastore"}));
}

TEST_F(NonVisualListViewTest, DeleteTakesTheSelectedInstancesOutAsOneStepThatUndoBringsBack) {
    OpenWindow("w_delete");
    view->ExecViewCommand(40045);
    view->ExecViewCommand(40045);
    view->ExecEditCommand(QXWS_CMD_SELECT_ALL);
    ASSERT_EQ(Rows(), (std::vector<std::string>{"datastore_1 datastore *", "datastore_2 datastore *"}));
    view->ExecEditCommand(QXWS_CMD_DELETE);
    EXPECT_EQ(Count(), 0);
    EXPECT_EQ(UndoText(), "Control Delete");
    // A single Undo must restore both rows, which shows that the deletion was recorded as one
    // step.
    Undo();
    EXPECT_EQ(Count(), 2);
}

TEST_F(NonVisualListViewTest, DuplicateDeclaresTheNextNameOfTheSameClassWithoutAnUndoStep) {
    OpenWindow("w_duplicate");
    view->ExecViewCommand(40045);
    // Needs no selection step, since the inserted instance is already selected.
    view->ExecEditCommand(QXWS_CMD_DUPLICATE);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(Text(1), "datastore_2");
    EXPECT_EQ(Text(1, 1), "datastore");
    EXPECT_EQ(UndoText(), "Control Add");
}

TEST_F(NonVisualListViewTest, ARenameTakesAFreeNameAndRefusesATakenOrInvalidOneShowingTheOldNameAgain) {
    OpenWindow("w_names");
    view->ExecViewCommand(40045);
    view->ExecViewCommand(40345);
    // The cases run in order on row 0 and build on each other: the first renames datastore_1 to
    // ds_orders, the name that later refusals fall back to. Names are refused when they match
    // another instance, a control, the window itself or a system class, or when they start with a
    // digit.
    const struct {
        const char* name;
        const char* message;  // null: accepted
        const char* shown;  // null: not read
        const char* listed;
    } cases[] = {
        {"ds_orders", nullptr, "ds_orders", "ds_orders"},
        {"DS_ORDERS", nullptr, nullptr, "ds_orders"},  // the letter case alone changes nothing
        {"transaction_1", "'transaction_1' is a duplicate object name.", "ds_orders", "ds_orders"},
        {"cb_ok", "'cb_ok' is a duplicate object name.", "ds_orders", "ds_orders"},
        {"w_names", "'w_names' is a duplicate object name.", "ds_orders", "ds_orders"},
        {"window", "'window' is a duplicate object name.", "ds_orders", "ds_orders"},
        {"1ds", "'1ds' is not a valid object name.", "ds_orders", "ds_orders"},
    };
    for (const auto& c : cases) {
        // Drops the boxes of earlier cases, so that the count of one below belongs to this rename.
        qxwin::ClearShownModals();
        // The answer has to be queued before Rename, which raises the box while it runs.
        if (c.message != nullptr) responder.AnswerMessageBox(IDOK);
        const std::string undoBefore = UndoText();
        const std::string shown = Rename(0, c.name);
        if (c.shown != nullptr) {
            EXPECT_EQ(shown, c.shown) << c.name;
        }
        EXPECT_EQ(Text(0), c.listed) << c.name;
        if (c.message == nullptr) {
            EXPECT_TRUE(qxwin::ShownModals().empty()) << c.name;
        } else {
            // ASSERT rather than EXPECT, because the next lines read element 0.
            ASSERT_EQ(qxwin::ShownModals().size(), 1u) << c.name;
            EXPECT_EQ(qxwin::ShownModals()[0].text, c.message);
            EXPECT_EQ(qxwin::ShownModals()[0].caption, "Name");
        }
        if (std::strcmp(c.name, "ds_orders") == 0) {
            EXPECT_EQ(UndoText(), "Property Change");
        } else {
            EXPECT_EQ(UndoText(), undoBefore) << c.name;
        }
    }
    // One Undo leads straight back to the first name, so neither the refused names nor the change
    // of letter case left a step of their own.
    Undo();
    EXPECT_EQ(Text(0), "datastore_1");
}

TEST_F(NonVisualListViewTest, SeveralSelectedInstancesGetNoNameEntry) {
    OpenWindow("w_several");
    view->ExecViewCommand(40045);
    view->ExecViewCommand(40045);
    auto propertyList = CQX_IfacePtr<CQXDEV_PropertyList>::Adopt(new CQXDEV_PropertyList());
    // Two objects in one request, which NameEntry can't express as it passes a single one.
    IQXWS_PropertyCollection* objects[] = {Collection(0), Collection(1), nullptr};
    PropertyRequest request{objects, propertyList.Get(), nullptr};
    view->OnNotify(QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request), 0);
    IQXWS_PropertyEntry* entry = nullptr;
    propertyList->FindProperty(QX_MakeString("Name").Get(), &entry);
    EXPECT_EQ(entry, nullptr);
    // A set answer shows that the view did handle the request, so the absent Name entry is its
    // decision and not a notification that went unnoticed.
    EXPECT_NE(request.answer, nullptr);
}

}  // namespace
