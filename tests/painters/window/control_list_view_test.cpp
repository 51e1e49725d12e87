#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/go_to_location.h"
#include "framework/controls/selection.h"
#include "framework/module/com_helpers.h"
#include "framework/painter/bus_messages.h"
#include "framework/painter/command_ids.h"
#include "framework/painter/view_creators.h"
#include "painters/window/control_list_view.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxdev/drag_drop_testing.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/common_control_actions.h"
#include "platform/win32/headless.h"
#include "resources/resource_ids.h"
#include "surface/objects/object_factory.h"
#include "surface/objects/visual_object.h"
#include "surface/paint_surface.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

namespace {

using qxvm::ClassBuilder;

BOOL CALLBACK FindListWindow(HWND window, LPARAM found) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    if (std::strcmp(name, WC_LISTVIEWA) != 0 || dynamic_cast<CQXWS_ControlListView*>(CQX_Wnd::FromWindow(GetParent(window))) == nullptr)
        return TRUE;
    *reinterpret_cast<HWND*>(found) = window;
    return FALSE;
}

// A window painter in a frame of the host that opens a window class of the class table through
// the paint surface, its layout holding the control list; user objects and tabs are stood in by
// plain visual objects.
class ControlListViewTest : public qxtest::ControlsPainterTest {
protected:
    ControlListViewTest() {
        for (WORD type : {QXVM_CLASS_USEROBJECT, QXVM_CLASS_TAB})
            overrides_.push_back(std::make_unique<qxws::ObjectCreatorOverride>(type, &QXWS_MakeObject<CQXWS_VisualObject>));
    }
    ~ControlListViewTest() override {
        qxdev::SetDragDropResponder({});
        CloseWindow();
    }
    // The test's children give their definitions back before the painter ends them.
    void CloseWindow() {
        for (CQXWS_Object* child : children_) child->Definition = nullptr;
        children_.clear();
        if (painter != nullptr) Close();
        painter = nullptr;
        qxwin::Pump();
    }

    struct Control {
        const char* name;
        WORD typeCode;
    };
    // Builds the window class with its controls in that order and opens it.
    void OpenWindow(const char* name, const std::vector<Control>& controls) {
        windowClass_ = std::make_unique<ClassBuilder>(Table(), "list.qxl", name, QXVM_CLASS_WINDOW);
        for (const Control& control : controls) windowClass_->AddControl(control.name, control.typeCode);
        painter = Open(QXWS_PAINTER_WINDOW);
        char library[MAX_PATH] = "list.qxl";
        QXWS_CreatePaintSurface(painter, QXWS_OPEN_ENTRY, reinterpret_cast<LPARAM>(name), library);
        qxwin::Pump();
        EnumChildWindows(painter->PainterWindow, FindListWindow, reinterpret_cast<LPARAM>(&list));
        ASSERT_NE(list, nullptr);
        view = static_cast<CQXWS_ControlListView*>(CQX_Wnd::FromWindow(GetParent(list)));
        view->pane->BringToFront();  // the list shares its place with the property list
        qxwin::Pump();
    }

    int Count() { return static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)); }
    std::string Text(int index, int column = 0) {
        char text[128] = {};
        LVITEMA item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = sizeof text;
        SendMessageA(list, LVM_GETITEMTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
        return text;
    }
    std::vector<std::string> Texts() {
        std::vector<std::string> texts;
        for (int i = 0; i < Count(); ++i) texts.push_back(Text(i));
        return texts;
    }
    std::vector<std::string> ListSelection() {
        std::vector<std::string> texts;
        for (int i = 0; i < Count(); ++i)
            if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED)) texts.push_back(Text(i));
        return texts;
    }
    std::vector<std::string> PainterSelection() {
        std::vector<std::string> names;
        CQXWS_SelectionIterator selected(painter);
        for (CQXWS_Object* control = selected.First(); control != nullptr; control = selected.Next())
            names.push_back(control->Name());
        return names;
    }
    int IndexOf(const char* text) {
        for (int i = 0; i < Count(); ++i)
            if (Text(i) == text) return i;
        return -1;
    }
    CQXWS_Object* Object(const char* text) {
        LVITEMA item{};
        item.mask = LVIF_PARAM;
        item.iItem = IndexOf(text);
        SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
        return reinterpret_cast<CQXWS_Object*>(item.lParam);
    }
    // Whether the list view answers the code (the layout view answers "WSL" for itself).
    BOOL Finds(const char* code) {
        BOOL found = FALSE;
        view->OnNotify(QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(code), reinterpret_cast<LPARAM>(&found));
        return found;
    }
    void ClickColumn() {
        qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(list, 20, 2));
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        qxwin::Pump();
    }
    void ClickItem(const char* text, qxwin::MouseButton button = qxwin::MouseButton::Left) {
        ASSERT_TRUE(qxwin::ClickListItem(list, IndexOf(text), button)) << text;
        qxwin::AdvanceClock(GetDoubleClickTime() + 1);
        qxwin::Pump();
    }

    // A radio button inside the parent, of the painted object's class group or not, put in the
    // control list before its parent as the list keeps nested controls (or before another).
    CQXWS_Object* AddChild(const char* name, CQXWS_Object* parent, bool ownGroup, CQXWS_Object* before = nullptr) {
        auto* child = new CQXWS_Object(painter->serviceContainer.Get());
        child->SetName(name);
        child->AncestorName = "radiobutton";
        child->ParentObject = parent;
        child->BindingFlags = ownGroup ? DWORD{QXWS_BIND_OWN_GROUP} : DWORD{0};
        auto& definition = definitions_.emplace_back(std::make_unique<ControlDefinition>());
        definition->TypeCode = QXVM_CLASS_RADIOBUTTON;
        child->Definition = definition.get();
        children_.push_back(child);
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (node->item == (before != nullptr ? before : parent)) {
                QXVM_ListRestorePos(painter->ControlList, node);
                QXVM_ListInsert(painter->ControlList, child);
                break;
            }
        return child;
    }

    ClassTableRecord* Table() { return Context()->ClassTable; }
    void TakeOut(CQXWS_Object* control) {
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (node->item == control) {
                QXVM_ListRestorePos(painter->ControlList, node);
                QXVM_ListRemove(painter->ControlList);
                return;
            }
    }
    void PutBackBefore(CQXWS_Object* control, CQXWS_Object* before) {
        for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
            if (node->item == before) {
                QXVM_ListRestorePos(painter->ControlList, node);
                QXVM_ListInsert(painter->ControlList, control);
                return;
            }
    }

    qxtest::StrictResponder responder;
    qxtest::TestControlsPainter* painter = nullptr;
    HWND list = nullptr;
    CQXWS_ControlListView* view = nullptr;

private:
    std::vector<std::unique_ptr<qxws::ObjectCreatorOverride>> overrides_;
    std::unique_ptr<ClassBuilder> windowClass_;
    std::vector<std::unique_ptr<ControlDefinition>> definitions_;
    std::vector<CQXWS_Object*> children_;
};

TEST_F(ControlListViewTest, AnEmptyWindowShowsItselfSelectedAndTheViewAnswersItsCodeOnly) {
    OpenWindow("w_empty", {});
    ASSERT_EQ(Texts(), std::vector<std::string>{"w_empty"});
    EXPECT_EQ(Text(0, 1), "window");
    EXPECT_EQ(ListSelection(), std::vector<std::string>{"w_empty"});
    EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), 0);
    EXPECT_EQ(GetWindowLongA(list, GWL_STYLE), 0x56000009);
    for (const auto& [code, found] : {std::pair{"WSCL", TRUE}, {"wscl", TRUE}, {"WSL", FALSE}, {"WSC", FALSE}})
        EXPECT_EQ(Finds(code), found) << code;
    EXPECT_STREQ(view->familyCode, "WSL");
}

// Containers hold their controls as child objects: a group box's radio buttons, and a placed
// user object's own controls, which belong to the user object's class and not to the window's.
TEST_F(ControlListViewTest, NestedControlsComeBeforeTheirContainerAndAPlacedUserObjectsOwnControlsAreLeftOut) {
    OpenWindow("w_nested", {{"gb_1", QXVM_CLASS_GROUPBOX}, {"uo_1", QXVM_CLASS_USEROBJECT}, {"cb_ok", QXVM_CLASS_COMMANDBUTTON}});
    AddChild("rb_1", Object("gb_1"), true);
    AddChild("rb_2", Object("gb_1"), true);
    AddChild("cb_inner", Object("uo_1"), false);
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"rb_1", "rb_2", "gb_1", "uo_1", "cb_ok", "w_nested"}));
    EXPECT_EQ(Text(IndexOf("rb_2"), 1), "radiobutton");
}

// A refill repaints a shown list as a whole, once it is done, and leaves a hidden list hidden.
TEST_F(ControlListViewTest, ARefillInvalidatesAShownListWholeAndLeavesAHiddenOneHidden) {
    OpenWindow("w_refill", {{"cb_ok", QXVM_CLASS_COMMANDBUTTON}, {"sle_1", QXVM_CLASS_SINGLELINEEDIT}});
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "shown" : "hidden");
        ShowWindow(list, shown ? SW_SHOWNA : SW_HIDE);
        qxwin::Pump();
        ValidateRect(list, nullptr);
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        EXPECT_EQ(Texts(), (std::vector<std::string>{"cb_ok", "sle_1", "w_refill"}));
        EXPECT_EQ(IsWindowVisible(list) != FALSE, shown);
        RECT client{}, update{};
        GetClientRect(list, &client);
        GetUpdateRect(list, &update, FALSE);
        if (shown) EXPECT_TRUE(EqualRect(&update, &client));
        else EXPECT_TRUE(IsRectEmpty(&update));
    }
}

// Each item holds its object: a refill that changes the rows and the view's end each give every
// held object back once (the test's own reference is the last one left after the close).
TEST_F(ControlListViewTest, ARefillAndTheViewsEndGiveEachHeldObjectBackOnce) {
    OpenWindow("w_held", {{"gb_1", QXVM_CLASS_GROUPBOX}, {"cb_ok", QXVM_CLASS_COMMANDBUTTON}});
    std::vector<CQXWS_Object*> objects{Object("gb_1"), Object("cb_ok"), Object("w_held")};
    std::vector<ULONG> references;
    for (CQXWS_Object* object : objects) references.push_back(object->AddRef());
    AddChild("rb_1", Object("gb_1"), true);
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    ASSERT_EQ(Texts(), (std::vector<std::string>{"rb_1", "gb_1", "cb_ok", "w_held"}));
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->AddRef(), references[i] + 1) << i;
        objects[i]->Release();
    }
    DestroyWindow(GetParent(list));
    qxwin::Pump();
    for (size_t i = 0; i < objects.size(); ++i) {
        EXPECT_EQ(objects[i]->AddRef(), references[i]) << i;  // the list's reference is gone
        objects[i]->Release();
    }
    for (CQXWS_Object* object : objects) object->Release();
}

// What a person sees of the list, and what the next click or Shift-click starts from.
struct ListState {
    struct Row {
        std::string name, ancestor;
        LPARAM object;
        int image;
        UINT state;
        bool operator==(const Row&) const = default;
    };
    std::vector<Row> rows;
    LRESULT top, mark;
    bool editing;
    RECT update;
    bool operator==(const ListState& other) const {
        return rows == other.rows && top == other.top && mark == other.mark && editing == other.editing &&
               EqualRect(&update, &other.update);
    }
};

// Counts the items the list is given, to tell a refill from an update in place, and (where the
// list holds an "updates" count) the changes of items it is given.
LRESULT CALLBACK CountingInserts(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* inserts = reinterpret_cast<int*>(GetPropA(list, "inserts"));
    if (message == LVM_INSERTITEM) ++*inserts;
    auto* updates = reinterpret_cast<int*>(GetPropA(list, "updates"));
    if (updates != nullptr && (message == LVM_SETITEM || message == LVM_SETITEMTEXT)) ++*updates;
    return CallWindowProcA(reinterpret_cast<WNDPROC>(GetPropA(list, "proc")), list, message, wParam, lParam);
}

// A rename that keeps the list's order updates the item in place, and leaves the list exactly as
// a refill leaves it: no selection or focus, scrolled to the top, no selection mark, the label
// edit cancelled, all of it to be repainted.
TEST_F(ControlListViewTest, ARenameInPlaceLeavesTheListAsARefillDoes) {
    OpenWindow("w_rename", {});
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("cb_" + std::to_string(10 + i));
    for (const std::string& name : names) AddChild(name.c_str(), painter->PaintedObject, true);
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    ASSERT_EQ(Count(), 41);
    int inserts = 0;
    SetPropA(list, "inserts", &inserts);
    SetPropA(list, "proc", reinterpret_cast<HANDLE>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingInserts))));

    auto prepare = [&] {
        ClickItem("cb_12");
        qxwin::KeyDown(VK_CONTROL);
        ClickItem("cb_14");
        qxwin::KeyUp(VK_CONTROL);
        SendMessageA(list, LVM_EDITLABEL, static_cast<WPARAM>(IndexOf("cb_16")), 0);
        SendMessageA(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(Count() - 1), FALSE);
        ASSERT_GT(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), 0);
        ASSERT_NE(SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0), -1);
        ASSERT_NE(SendMessageA(list, LVM_GETEDITCONTROL, 0, 0), 0);
        ValidateRect(list, nullptr);
        inserts = 0;
    };
    auto state = [&] {
        ListState seen{};
        for (int i = 0; i < Count(); ++i) {
            LVITEMA item{};
            item.mask = LVIF_PARAM | LVIF_IMAGE | LVIF_STATE;
            item.iItem = i;
            item.stateMask = ~0U;
            SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            seen.rows.push_back({Text(i), Text(i, 1), item.lParam, item.iImage, item.state});
        }
        seen.top = SendMessageA(list, LVM_GETTOPINDEX, 0, 0);
        seen.mark = SendMessageA(list, LVM_GETSELECTIONMARK, 0, 0);
        seen.editing = SendMessageA(list, LVM_GETEDITCONTROL, 0, 0) != 0;
        GetUpdateRect(list, &seen.update, FALSE);
        return seen;
    };

    prepare();
    Object("cb_20")->SetName("cb_renamed");
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    EXPECT_EQ(inserts, 0);
    const ListState inPlace = state();
    EXPECT_EQ(inPlace.rows[10].name, "cb_renamed");

    // The same list, one item short: the next change refills it.
    prepare();
    SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(Count() - 1), 0);
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    EXPECT_EQ(inserts, 41);
    EXPECT_EQ(state(), inPlace);
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemovePropA(list, "proc")));
    RemovePropA(list, "inserts");
}

// A control that joins or leaves the control list, named by the change, adds or takes out its
// one row, in the list's order or by class and name: the list then is as a refill leaves it,
// the selection mirrored after it the same. A change of more than one row (a container taken
// out with its controls, a control listed under no row) refills the list.
TEST_F(ControlListViewTest, AControlJoiningOrLeavingChangesItsOneRowAsARefillWould) {
    struct Case {
        const char* what;
        bool sorted;
        bool joins;
        const char* control;  // joining: the new control's name; leaving: the control's
        const char* holder;   // joining: the control that holds it (null: the window)
        const char* before;   // joining: the control it goes before in the control list
        bool ownGroup;
        bool oneRow;  // the view changes one row, not the whole list
        int inserts;  // the items the list is given; -1: all (a refill)
    };
    const Case cases[] = {
        {"joins first", false, true, "cb_new", nullptr, "rb_1", true, true, 1},
        {"joins before a group box and after its controls", false, true, "cb_new", nullptr, "gb_1", true, true, 1},
        {"joins between", false, true, "cb_new", nullptr, "cb_ok", true, true, 1},
        {"joins last", false, true, "cb_new", nullptr, nullptr, true, true, 1},
        {"joins a group box", false, true, "rb_new", "gb_1", "rb_1", true, true, 1},
        {"joins after the group box's controls", false, true, "rb_new", "gb_1", nullptr, true, true, 1},
        {"joins unlisted", false, true, "cb_inner", "uo_1", nullptr, false, false, 0},
        {"joins sorted", true, true, "cb_new", nullptr, "rb_1", true, true, 1},
        {"leaves", false, false, "cb_ok", nullptr, nullptr, true, true, 0},
        {"leaves from a group box", false, false, "rb_1", nullptr, nullptr, true, true, 0},
        {"a container leaves with its controls", false, false, "gb_1", nullptr, nullptr, true, false, -1},
        {"leaves sorted", true, false, "sle_1", nullptr, nullptr, true, true, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        OpenWindow("w_change", {{"gb_1", QXVM_CLASS_GROUPBOX}, {"uo_1", QXVM_CLASS_USEROBJECT},
                                {"cb_ok", QXVM_CLASS_COMMANDBUTTON}, {"sle_1", QXVM_CLASS_SINGLELINEEDIT}});
        AddChild("rb_1", Object("gb_1"), true);
        AddChild("rb_2", Object("gb_1"), true);
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        if (test.sorted) {
            ClickColumn();
            painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        }
        ClickItem("uo_1");
        CQXWS_Object* control = nullptr;
        std::vector<CQXWS_Object*> leaving;
        if (test.joins) {
            CQXWS_Object* holder = test.holder != nullptr ? Object(test.holder) : painter->PaintedObject;
            control = AddChild(test.control, holder, test.ownGroup, test.before != nullptr ? Object(test.before) : nullptr);
        } else {
            control = Object(test.control);
            for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
                if (node->item == control || static_cast<CQXWS_Object*>(node->item)->ParentObject == control)
                    leaving.push_back(static_cast<CQXWS_Object*>(node->item));
            for (CQXWS_Object* left : leaving) TakeOut(left);
        }
        const int rowsBefore = Count();
        int inserts = 0;
        SetPropA(list, "inserts", &inserts);
        SetPropA(list, "proc", reinterpret_cast<HANDLE>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingInserts))));
        const QXWS_ControlsChange change{control, test.joins};
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, reinterpret_cast<LPARAM>(&change));
        painter->bus->Broadcast(nullptr, QXWSN_SELECTIONCHANGED, 0, 0);
        EXPECT_EQ(inserts, test.inserts < 0 ? Count() : test.inserts);
        if (test.oneRow) {
            EXPECT_EQ(Count(), rowsBefore + (test.joins ? 1 : -1));
        }
        const std::vector<std::string> followed = Texts();
        const std::vector<std::string> selected = ListSelection();
        const LRESULT focused = SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED);
        // The same list, one item short, is refilled by the next change.
        SendMessageA(list, LVM_DELETEITEM, 0, 0);
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        painter->bus->Broadcast(nullptr, QXWSN_SELECTIONCHANGED, 0, 0);
        EXPECT_EQ(followed, Texts());
        EXPECT_EQ(selected, ListSelection());
        EXPECT_EQ(selected, std::vector<std::string>{"uo_1"});
        EXPECT_EQ(focused, SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
        SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemovePropA(list, "proc")));
        RemovePropA(list, "inserts");
        for (CQXWS_Object* left : leaving) PutBackBefore(left, painter->PaintedObject);
        CloseWindow();
    }
}

// After the view's own fill or refresh, each change is made in place, the changed item alone
// given its change, and every item shows its object as it is now, however often the same item
// changes; a sort and back changes nothing.
TEST_F(ControlListViewTest, RefreshesInPlaceShowEachObjectAsItIsNow) {
    OpenWindow("w_again", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}, {"cb_2", QXVM_CLASS_COMMANDBUTTON},
                           {"cb_3", QXVM_CLASS_COMMANDBUTTON}});
    CQXWS_Object* first = Object("cb_1");
    CQXWS_Object* second = Object("cb_2");
    CQXWS_Object* third = Object("cb_3");
    int inserts = 0, updates = 0;
    SetPropA(list, "inserts", &inserts);
    SetPropA(list, "updates", &updates);
    SetPropA(list, "proc", reinterpret_cast<HANDLE>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingInserts))));
    struct Step {
        CQXWS_Object* object;
        const char* name;      // null: kept
        const char* ancestor;  // null: kept
        bool sortTwice;
        int updates;           // the item changes the refresh gives the list
        WORD typeCode = 0;     // of the object's definition (its image); 0: kept
    };
    const Step steps[] = {
        {second, "cb_two", nullptr, false, 1},
        {second, "cb_2", nullptr, false, 1},  // back to the text the list held before the last change
        {third, nullptr, "w_base`cb_3", false, 1},
        // An ancestor name no other object holds, then another as long (its string may take the
        // first one's place once that is let go).
        {third, nullptr, "w_one`cb_3", false, 1},
        {third, nullptr, "w_two`cb_3", false, 1},
        {third, nullptr, "commandbutton", false, 1},
        {third, nullptr, nullptr, false, 1, QXVM_CLASS_STATICTEXT},
        {third, nullptr, nullptr, false, 1, QXVM_CLASS_COMMANDBUTTON},
        {first, "", nullptr, false, 1},       // shown untitled
        {first, "cb_1", nullptr, true, 0},   // shown by the sort's own refresh
        {nullptr, nullptr, nullptr, false, 0},
    };
    for (const Step& step : steps) {
        if (step.name != nullptr) step.object->SetName(step.name);
        if (step.ancestor != nullptr) step.object->AncestorName = step.ancestor;
        if (step.typeCode != 0) step.object->Definition->TypeCode = step.typeCode;
        if (step.sortTwice) {
            ClickColumn();
            ClickColumn();
        }
        inserts = updates = 0;
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        EXPECT_EQ(inserts, 0) << (step.name != nullptr ? step.name : "");
        EXPECT_EQ(updates, step.updates) << (step.name != nullptr ? step.name : "");
        ASSERT_EQ(Count(), 4);
        for (int row = 0; row < Count(); ++row) {
            LVITEMA item{};
            item.mask = LVIF_PARAM | LVIF_IMAGE;
            item.iItem = row;
            SendMessageA(list, LVM_GETITEM, 0, reinterpret_cast<LPARAM>(&item));
            const auto* object = reinterpret_cast<const CQXWS_Object*>(item.lParam);
            const std::string shown = object->Name()[0] == '\0' ? "(Untitled)" : object->Name();
            EXPECT_EQ(Text(row), shown) << row;
            EXPECT_EQ(Text(row, 1), std::string(object->AncestorName.Text())) << row;
            int image = -1;
            view->imageIndexService->GetImageIndex(QXWS_ControlListPicture(object->Definition->TypeCode), &image);
            EXPECT_EQ(item.iImage, image) << row;
        }
    }
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemovePropA(list, "proc")));
    RemovePropA(list, "inserts");
    RemovePropA(list, "updates");
}

// However many looks the rows were written with (each row its own ancestor name here), a
// refresh compares each row with what it wrote and changes only the row renamed.
TEST_F(ControlListViewTest, ARefreshOfRowsOfManyLooksChangesOnlyTheRowChanged) {
    OpenWindow("w_looks", {});
    constexpr int kRows = 300;
    for (int i = 0; i < kRows; ++i) AddChild(("cb_" + std::to_string(i)).c_str(), painter->PaintedObject, true);
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    for (int i = 0; i < kRows; ++i) Object(("cb_" + std::to_string(i)).c_str())->AncestorName = ("w_" + std::to_string(i) + "`cb").c_str();
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    int inserts = 0, updates = 0;
    SetPropA(list, "inserts", &inserts);
    SetPropA(list, "updates", &updates);
    SetPropA(list, "proc", reinterpret_cast<HANDLE>(SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingInserts))));
    // Each refresh rewrites the rows from the one renamed on, and the next compares with those.
    std::vector<std::string> names;
    for (int i = 0; i < kRows; ++i) names.push_back("cb_" + std::to_string(i));
    for (int renamed : {250, 100, 299, 0}) {
        const std::string name = "cb_renamed_" + std::to_string(renamed);
        Object(names[size_t(renamed)].c_str())->SetName(name.c_str());
        names[size_t(renamed)] = name;
        inserts = updates = 0;
        painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
        EXPECT_EQ(inserts, 0) << renamed;
        EXPECT_EQ(updates, 1) << renamed;
        ASSERT_EQ(Count(), kRows + 1);
        for (int row = 0; row < kRows; ++row) {
            EXPECT_EQ(Text(row), names[size_t(row)]);
            EXPECT_EQ(Text(row, 1), "w_" + std::to_string(row) + "`cb") << row;
        }
    }
    SetWindowLongPtrA(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RemovePropA(list, "proc")));
    RemovePropA(list, "inserts");
    RemovePropA(list, "updates");
}

// Sorted by class and name, a rename that moves the item takes the list to the new order.
TEST_F(ControlListViewTest, ARenameInTheSortedListShowsTheNewOrder) {
    OpenWindow("w_sorted", {{"cb_b", QXVM_CLASS_COMMANDBUTTON}, {"cb_c", QXVM_CLASS_COMMANDBUTTON}, {"cb_d", QXVM_CLASS_COMMANDBUTTON}});
    ClickColumn();
    ASSERT_EQ(Texts(), (std::vector<std::string>{"w_sorted", "cb_b", "cb_c", "cb_d"}));
    Object("cb_d")->SetName("cb_a");
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"w_sorted", "cb_a", "cb_b", "cb_c"}));
    Object("cb_b")->SetName("cb_bb");
    painter->bus->Broadcast(nullptr, QXWSN_CONTROLSCHANGED, 0, 0);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"w_sorted", "cb_a", "cb_bb", "cb_c"}));
}

TEST_F(ControlListViewTest, ColumnClicksSortByClassThenNameAndBack) {
    OpenWindow("w_sort", {{"cb_b", QXVM_CLASS_COMMANDBUTTON}, {"CB_a", QXVM_CLASS_COMMANDBUTTON}, {"st_1", QXVM_CLASS_STATICTEXT}});
    const std::vector<std::string> listOrder = Texts();
    ClickColumn();
    EXPECT_EQ(Texts(), (std::vector<std::string>{"w_sort", "st_1", "CB_a", "cb_b"}));
    EXPECT_EQ(ListSelection(), std::vector<std::string>{"w_sort"});
    ClickColumn();
    EXPECT_EQ(Texts(), listOrder);
}

// The click's own selection change comes back from the painter without changing the list;
// a later change on the surface is mirrored.
TEST_F(ControlListViewTest, AClickSelectsOnTheSurfaceAndLaterSurfaceChangesAreMirrored) {
    OpenWindow("w_click", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}, {"cb_2", QXVM_CLASS_COMMANDBUTTON}});
    ClickItem("cb_2");
    EXPECT_EQ(PainterSelection(), std::vector<std::string>{"cb_2"});
    EXPECT_EQ(ListSelection(), std::vector<std::string>{"cb_2"});
    EXPECT_EQ(view->syncing, 0u);

    QXWS_UtilDeselectAll(painter, TRUE);
    QXWS_SelectObject(painter, Object("cb_1"), TRUE);
    qxwin::Pump();
    EXPECT_EQ(ListSelection(), std::vector<std::string>{"cb_1"});
    QXWS_UtilDeselectAll(painter, TRUE);
    qxwin::Pump();
    EXPECT_EQ(ListSelection(), std::vector<std::string>{"w_click"});
}

// Each selection of the surface shows in the list as it is: the rows of the selected controls
// selected (the painted window's alone when none is), the last one focused, each brought into
// view in selection order; rows that stay selected from one selection to the next stay so.
TEST_F(ControlListViewTest, TheListShowsEachSelectionWithItsLastRowFocusedAndEachBroughtIntoView) {
    std::vector<std::string> names;
    for (int i = 1; i <= 120; ++i) names.push_back("cb_" + std::to_string(i));
    std::vector<Control> controls;
    for (const std::string& name : names) controls.push_back({name.c_str(), QXVM_CLASS_COMMANDBUTTON});
    OpenWindow("w_rows", controls);
    const struct {
        std::vector<std::string> selected;  // in selection order
        std::vector<std::string> shown;     // in list order
        const char* focused;
        const char* top;  // the first row in view, when it matters
    } kCases[] = {
        {{"cb_1", "cb_2", "cb_3"}, {"cb_1", "cb_2", "cb_3"}, "cb_3", nullptr},
        {{"cb_2", "cb_3", "cb_4"}, {"cb_2", "cb_3", "cb_4"}, "cb_4", nullptr},
        {{"cb_115", "cb_3"}, {"cb_3", "cb_115"}, "cb_3", "cb_3"},
        {{}, {"w_rows"}, "w_rows", nullptr},
    };
    for (const auto& c : kCases) {
        QXWS_UtilDeselectAll(painter, TRUE);
        for (const std::string& name : c.selected) QXWS_UtilSelectObject(painter, Object(name.c_str()),
                                                                         {.select = true, .updateStatus = true});
        qxwin::Pump();
        const std::string label = c.selected.empty() ? "nothing" : c.selected.back();
        EXPECT_EQ(ListSelection(), c.shown) << label;
        EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), IndexOf(c.focused)) << label;
        if (c.top != nullptr) {
            EXPECT_EQ(SendMessageA(list, LVM_GETTOPINDEX, 0, 0), IndexOf(c.top)) << label;
        }
    }
}

TEST_F(ControlListViewTest, ContextMenusGrayTheEditingItemsByMenuAndInheritance) {
    OpenWindow("w_menu", {{"cb_own", QXVM_CLASS_COMMANDBUTTON}, {"cb_inherited", QXVM_CLASS_COMMANDBUTTON}, {"tab_1", QXVM_CLASS_TAB}});
    Object("cb_inherited")->BindingFlags |= QXWS_BIND_INHERITED;
    const std::vector<UINT> editing = {QXWS_CMD_CUT,         QXWS_CMD_COPY,          QXWS_CMD_DELETE,
                                       QXWS_CMD_DUPLICATE,   QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK};
    const struct {
        const char* item;
        std::vector<UINT> grayed;  // of the editing items, in menu order
        bool currentIsItem;
    } cases[] = {
        {"cb_own", {}, true},
        {"cb_inherited", {QXWS_CMD_CUT, QXWS_CMD_DELETE, QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK}, true},
        {"tab_1", {QXWS_CMD_CUT, QXWS_CMD_COPY, QXWS_CMD_DELETE, QXWS_CMD_BRING_TO_FRONT, QXWS_CMD_SEND_TO_BACK}, true},
        {"w_menu", {}, false},
    };
    for (const auto& c : cases) {
        qxwin::ClearShownModals();
        painter->CurrentControl = Object("cb_own");
        responder.PickMenuCommand(0);
        ClickItem(c.item, qxwin::MouseButton::Right);
        EXPECT_EQ(painter->CurrentControl, c.currentIsItem ? Object(c.item) : nullptr) << c.item;
        ASSERT_EQ(qxwin::ShownModals().size(), 1u) << c.item;
        std::vector<UINT> grayed;
        bool scriptEnabled = false;
        for (const auto& item : qxwin::ShownModals()[0].menuItems) {
            if (item.command == QXWS_CMD_SCRIPT_OF_CONTROL) scriptEnabled = !(item.state & MF_GRAYED);
            if (std::find(editing.begin(), editing.end(), item.command) != editing.end() && (item.state & MF_GRAYED))
                grayed.push_back(item.command);
            if (item.command == QXWS_CMD_PASTE_INTO) {
                EXPECT_TRUE(item.state & MF_GRAYED) << c.item;
            }
        }
        EXPECT_EQ(grayed, c.grayed) << c.item;
        EXPECT_TRUE(scriptEnabled) << c.item;
    }
}

TEST_F(ControlListViewTest, DraggingAnItemHandsTheEnvironmentTheControlsEntryLocation) {
    OpenWindow("w_drag", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}});
    std::vector<EntryLocation> dragged;
    std::vector<DWORD> kinds, allowed;
    qxdev::SetDragDropResponder([&](DWORD kind, LPVOID data, DWORD effects, qxdev::DropPlan&) {
        kinds.push_back(kind);
        allowed.push_back(effects);
        dragged.push_back(*static_cast<EntryLocation*>(data));
        return false;
    });
    POINT away = qxwin::ScreenPoint(list, 200, 200);
    ASSERT_TRUE(qxwin::DragListItem(list, IndexOf("cb_1"), away));
    qxwin::Pump();
    ASSERT_EQ(dragged.size(), 1u);
    EXPECT_EQ(kinds[0], 1u);
    EXPECT_EQ(allowed[0], QXDEV_DROPEFFECT_LINK);
    const EntryLocation& record = dragged[0];
    EXPECT_EQ(record.ClassId, Object("cb_1")->ClassId);
    EXPECT_EQ(record.RoutineNumber, 0xFFFF);
    EXPECT_STREQ(record.ViewCode, "WSS");
    EXPECT_EQ(record.DeclarationKind, 1041u);
    const DWORD others[] = {record.RoutineKind,  record.Unused1,  record.PainterKindCode, record.EventListFlag,
                            record.Unused2,      record.Unused3,  record.NotOpenedFlag};
    for (DWORD value : others) EXPECT_EQ(value, 0u);
    EXPECT_EQ(record.Text, nullptr);
    EXPECT_EQ(record.LibraryPath, nullptr);
}

// Answers the request to show a routine and keeps the classes asked for.
class ScriptViewStandIn final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != QXWSN_OPENOBJECT || lParam == 0) return S_OK;
        auto* record = reinterpret_cast<const EntryLocation*>(wParam);
        if (std::strcmp(record->ViewCode, "WSS") != 0) return S_OK;
        classes.push_back(record->ClassId);
        *reinterpret_cast<BOOL*>(lParam) = TRUE;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    std::vector<TypeId> classes;
};

TEST_F(ControlListViewTest, ADoubleClickOpensTheScriptOfTheItemsClass) {
    OpenWindow("w_script", {{"cb_1", QXVM_CLASS_COMMANDBUTTON}});
    ScriptViewStandIn scripts;
    painter->bus->Advise(&scripts);
    ASSERT_TRUE(qxwin::DoubleClickListItem(list, IndexOf("cb_1")));
    qxwin::Pump();
    painter->bus->Unadvise(&scripts);
    EXPECT_EQ(scripts.classes, std::vector<TypeId>{Object("cb_1")->ClassId});
}

TEST_F(ControlListViewTest, AViewThatCannotBeAllocatedIsOutOfMemoryAndHandsOutNothing) {
    OpenWindow("w_memory", {});
    IQXWS_View* made = view;
    qxvm::FailAllocationAt(1);
    HRESULT result = QXWS_CreateControlListView(painter->serviceContainer.Get(), view->pane.Get(), painter->PainterWindow, &made);
    qxvm::FailAllocationAt(0);
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(made, nullptr);
}

TEST(ControlListNames, UntitledNamesAreEmptyOrAKindLetterWithDigitsOnly) {
    const struct {
        const char* name;
        bool untitled;
    } cases[] = {{"", true},      {"w7", true},   {"m12", true}, {"u3", true},   {"w", false},
                 {"w_1", false},  {"u3x", false}, {"W7", false}, {"x7", false},  {"cb_1", false}};
    for (const auto& c : cases) EXPECT_EQ(QXWS_IsUntitledName(c.name), c.untitled) << c.name;
}

TEST(ControlListNames, ClassesShowTheirToolsImageAndOthersTheObjectsImage) {
    const struct {
        WORD typeCode;
        UINT picture;
    } cases[] = {
        {QXVM_CLASS_COMMANDBUTTON, QXWS_CMD_TOOL_COMMANDBUTTON}, {QXVM_CLASS_OLECONTROL, QXWS_CMD_TOOL_OLE},
        {QXVM_CLASS_OLECUSTOMCONTROL, QXWS_CMD_TOOL_OLE},       {QXVM_CLASS_ROWSHEET, QXWS_CMD_TOOL_ROWSHEET},
        {QXVM_CLASS_WINDOW, 1002},                              {QXVM_CLASS_USEROBJECT, 1022},
        {QXVM_CLASS_DATASTORE, 1022},
    };
    for (const auto& c : cases) EXPECT_EQ(QXWS_ControlListPicture(c.typeCode), c.picture) << c.typeCode;
}

}  // namespace
