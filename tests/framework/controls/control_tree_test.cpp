#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/controls/control_add_delete_undo_unit.h"
#include "framework/controls/control_tree.h"
#include "framework/controls/selection.h"
#include "framework/controls/tab_pages.h"
#include "framework/module/com_helpers.h"
#include "framework/types/undo_suspension.h"
#include "painters/form/form_record.h"
#include "platform/qxrse/rowsheet_testing.h"
#include "surface/objects/form_object.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/visual_object.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"
#include "tests/support/type_edit_stub.h"

namespace {

using Names = std::vector<std::string>;

std::string Text(const RECT& rect) {
    return std::to_string(rect.left) + "," + std::to_string(rect.top) + "," + std::to_string(rect.right) + "," +
           std::to_string(rect.bottom);
}

// The class side of a control: keeps the last name the class was given.
class ClassEdit final : public qxtest::TypeEditStub {
public:
    HRESULT Rename(IQXVM_String* name) override {
        className = QX_TextOf(name);
        return S_OK;
    }

    std::string className;
};

// A control of the painted object with a definition of its own and a real child window, made
// and destroyed by its window operations; its class answers renames.
class TreeControl final : public CQXWS_Object {
public:
    TreeControl(IQXWS_ServiceContainer* container, const char* name, TypeId id, WORD typeCode, CQXWS_Object* parent)
        : CQXWS_Object(container) {
        SetName(name);
        ClassId = id;
        TypeCode = typeCode;
        ParentObject = parent;
        BindingFlags = QXWS_BIND_OWN_GROUP;
        Definition = &record_;
        edit_.className = name;
        ++live;
    }
    ~TreeControl() override {
        DestroyControlWindow();
        Definition = nullptr;
        --live;
    }

    HRESULT QueryCollectionInterface(REFIID iid, void** object) override {
        if (!IsEqualGUID(iid, IID_IQXWS_TypeEdit)) return CQXWS_Object::QueryCollectionInterface(iid, object);
        edit_.AddRef();
        *object = static_cast<IQXWS_TypeEdit*>(&edit_);
        return S_OK;
    }
    HRESULT CreateControlWindow(HWND parent) override {
        record_.Window = CreateWindowExA(0, windowClass, Name(), WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent, nullptr,
                                         nullptr, nullptr);
        return record_.Window != nullptr ? S_OK : E_FAIL;
    }
    HRESULT DestroyControlWindow() override {
        if (record_.Window != nullptr) DestroyWindow(record_.Window);
        record_.Window = nullptr;
        return S_OK;
    }

    const std::string& ClassName() const { return edit_.className; }
    HWND Window() const { return record_.Window; }

    static inline int live = 0;
    const char* windowClass = "Button";

private:
    ControlDefinition record_{};
    ClassEdit edit_;
};

// A window w_main holding uo_1 (a user object with cb_a and cb_b inside), cb_1, cb_2 and gb_1,
// listed uo_1's children first, then uo_1, cb_1, cb_2, gb_1 and the window.
class ControlTree : public qxtest::ControlsPainterTest {
protected:
    void SetUp() override {
        livesBefore_ = TreeControl::live;
        painter_ = Open();
        painter_->SurfaceWindow = CreateWindowExA(0, "Button", "surface", WS_CHILD | WS_VISIBLE, 0, 0, 400, 300,
                                                  painter_->Window(), nullptr, nullptr, nullptr);
        window_ = std::make_unique<qxvm::ClassBuilder>(Context()->ClassTable, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        qxvm::ClassBuilder& window = *window_;
        main_ = Paint(painter_, "w_main", "app.qxl");
        main_->ClassId = window.Main();
        TypeId userObject = window.AddControl("uo_1", QXVM_CLASS_USEROBJECT);
        ids_["uo_1"] = userObject;
        ids_["cb_a"] = window.AddControl("cb_a", QXVM_CLASS_COMMANDBUTTON, userObject);
        ids_["cb_b"] = window.AddControl("cb_b", QXVM_CLASS_COMMANDBUTTON, userObject);
        for (const char* name : {"cb_1", "cb_2", "cb_3"}) ids_[name] = window.AddControl(name, QXVM_CLASS_COMMANDBUTTON);
        ids_["gb_1"] = window.AddControl("gb_1", QXVM_CLASS_GROUPBOX);
        TreeControl* uo = Add("uo_1", QXVM_CLASS_USEROBJECT, main_);
        Add("cb_a", QXVM_CLASS_COMMANDBUTTON, uo, uo);
        Add("cb_b", QXVM_CLASS_COMMANDBUTTON, uo, uo);
        for (const char* name : {"cb_1", "cb_2"}) Add(name, QXVM_CLASS_COMMANDBUTTON, main_);
        Add("gb_1", QXVM_CLASS_GROUPBOX, main_);
        // The windows stack as the list says: the first of the window's controls on top.
        for (const char* name : {"uo_1", "cb_1", "cb_2", "gb_1"})
            SetWindowPos(Find(name)->Window(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
    }
    void TearDown() override {
        Close();
        EXPECT_EQ(TreeControl::live, livesBefore_) << "controls left alive after the painter closed";
    }

    // Makes the control, puts it before the object (the painted object by default) and gives it
    // a window under its holder's window (the surface for the painted object's controls).
    TreeControl* Add(const char* name, WORD typeCode, CQXWS_Object* parent, CQXWS_Object* before = nullptr) {
        auto* control = new TreeControl(painter_->serviceContainer.Get(), name, ids_[name], typeCode, parent);
        for (void* at = QXVM_ListFirst(painter_->ControlList); at != (before != nullptr ? before : main_);)
            at = QXVM_ListNext(painter_->ControlList);
        QXVM_ListInsert(painter_->ControlList, control);
        HWND holder = parent == main_ ? painter_->SurfaceWindow : static_cast<TreeControl*>(parent)->Window();
        control->CreateControlWindow(holder);
        return control;
    }
    TreeControl* Find(const char* name) {
        for (QXVM_ListNode* node = painter_->ControlList->first; node != nullptr; node = node->next)
            if (std::strcmp(static_cast<CQXWS_Object*>(node->item)->Name(), name) == 0)
                return static_cast<TreeControl*>(node->item);
        return nullptr;
    }
    Names ListNames() {
        Names names;
        for (QXVM_ListNode* node = painter_->ControlList->first; node != nullptr; node = node->next)
            names.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }
    // The surface's child windows from the top of the z order down.
    Names WindowOrder() {
        Names names;
        for (HWND child = GetWindow(painter_->SurfaceWindow, GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            char text[64] = {};
            GetWindowTextA(child, text, sizeof text);
            names.push_back(text);
        }
        return names;
    }
    void Select(std::initializer_list<const char*> names) {
        while (QXVM_ListLast(painter_->SelectionList) != nullptr) QXVM_ListRemove(painter_->SelectionList);
        for (const char* name : names) QXVM_ListAppend(painter_->SelectionList, Find(name));
    }
    std::string UndoDescription() {
        IQXVM_String* text = nullptr;
        if (FAILED(painter_->undoManager->GetUndoDescription(&text)) || text == nullptr) return "<none>";
        return QX_TextOf(QX_Adopt(text).Get());
    }
    static unsigned HiddenNumber(const CQXWS_Object* control) {
        unsigned number = 0;
        return std::sscanf(control->Name(), "\x07" "deleted%8u", &number) == 1 ? number : 0;
    }

    CQXWS_ControlPainter* painter_ = nullptr;
    CQXWS_Object* main_ = nullptr;
    std::unique_ptr<qxvm::ClassBuilder> window_;
    std::map<std::string, TypeId> ids_;
    int livesBefore_ = 0;
};

// A user object goes with its inner controls, inner ones first, in one "Control Delete" step,
// each under the next hidden name; undo gives back the list order, the names and the windows.
TEST_F(ControlTree, DeletingAUserObjectTakesItsInnerControlsInOneStep) {
    const Names before = ListNames();
    ASSERT_EQ(before, (Names{"cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "gb_1", "w_main"}));
    TreeControl* uo = Find("uo_1");
    TreeControl* inner[] = {Find("cb_a"), Find("cb_b")};
    Select({"uo_1"});
    QXWS_UtilDeleteSelected(painter_, TRUE);

    EXPECT_EQ(ListNames(), (Names{"cb_1", "cb_2", "gb_1", "w_main"}));
    EXPECT_EQ(UndoDescription(), "Control Delete");
    unsigned first = HiddenNumber(inner[0]);
    ASSERT_NE(first, 0u);
    EXPECT_EQ(HiddenNumber(inner[1]), first + 1);
    EXPECT_EQ(HiddenNumber(uo), first + 2);
    EXPECT_EQ(uo->ClassName(), uo->Name());
    EXPECT_EQ(uo->Window(), nullptr);
    EXPECT_EQ(painter_->Modified, 1u);

    ASSERT_EQ(painter_->undoManager->Undo(), S_OK);
    EXPECT_EQ(ListNames(), before);
    for (TreeControl* control : {inner[0], inner[1], uo}) {
        EXPECT_EQ(control->ClassName(), control->Name());
        EXPECT_NE(control->Window(), nullptr) << control->Name();
    }
    EXPECT_EQ(GetParent(inner[0]->Window()), uo->Window());
    EXPECT_TRUE(QXWS_UtilIsSelected(painter_, uo));
    ASSERT_EQ(painter_->undoManager->Redo(), S_OK);
    EXPECT_EQ(ListNames(), (Names{"cb_1", "cb_2", "gb_1", "w_main"}));
    EXPECT_GT(HiddenNumber(uo), first + 2) << "a redo hides the name under a new number";
}

// Deleting cb_1, placing a new cb_1 and undoing both brings the first cb_1 back under its name.
TEST_F(ControlTree, AControlDeletedAndReplacedComesBackUnderItsName) {
    TreeControl* original = Find("cb_1");
    Select({"cb_1"});
    QXWS_UtilDeleteSelected(painter_, TRUE);
    EXPECT_NE(HiddenNumber(original), 0u);
    auto* replacement = new TreeControl(painter_->serviceContainer.Get(), "cb_1", ids_["cb_3"],
                                        QXVM_CLASS_COMMANDBUTTON, main_);
    QXVM_LIST added = QXVM_ListCreate(Context()->Heap, 0);
    QXVM_ListAppend(added, replacement);
    painter_->undoManager->BeginGroup(QX_MakeString("Control Add").Get());
    QXWS_UtilInsertNewControls(painter_, added);
    painter_->undoManager->EndGroup();
    QXVM_ListDestroy(added);
    EXPECT_EQ(ListNames(), (Names{"cb_1", "cb_a", "cb_b", "uo_1", "cb_2", "gb_1", "w_main"}));
    EXPECT_EQ(Find("cb_1"), replacement);

    for (int step = 0; step < 2; ++step) ASSERT_EQ(painter_->undoManager->Undo(), S_OK) << step;
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "gb_1", "w_main"}));
    EXPECT_EQ(Find("cb_1"), original);
    EXPECT_EQ(original->ClassName(), "cb_1");
}

// A control put back goes before the control that followed it; when that one has left the
// list, before its owner.
TEST_F(ControlTree, AControlGoesBackBeforeItsFollowerOrItsOwner) {
    IQXWS_UndoUnit* first = nullptr;
    ASSERT_EQ(QXWS_CreateControlAddDeleteUndo(painter_->serviceContainer.Get(), Find("uo_1"), FALSE, &first), S_OK);
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "cb_1", "cb_2", "gb_1", "w_main"}));
    first->Undo();
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "gb_1", "w_main"}));
    first->Redo();
    IQXWS_UndoUnit* follower = nullptr;
    ASSERT_EQ(QXWS_CreateControlAddDeleteUndo(painter_->serviceContainer.Get(), Find("cb_1"), FALSE, &follower), S_OK);
    first->Undo();
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "cb_2", "gb_1", "uo_1", "w_main"}));
    follower->Undo();
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "cb_1", "cb_2", "gb_1", "uo_1", "w_main"}));
    follower->Release();
    first->Release();
}

// A control taken out of a user object leaves its definition chain, and comes back into it at
// its place when it is put back.
TEST_F(ControlTree, AnInnerControlLeavesAndRejoinsItsOwnersChain) {
    TreeControl* uo = Find("uo_1");
    TreeControl* first = Find("cb_a");
    TreeControl* second = Find("cb_b");
    uo->Definition->FirstChild = first->Definition;
    first->Definition->NextSibling = second->Definition;
    const struct {
        TreeControl* taken;
        ControlDefinition* firstChildOut;
        ControlDefinition* nextOfFirstOut;
    } kCases[] = {
        {first, second->Definition, second->Definition},
        {second, first->Definition, nullptr},
    };
    for (const auto& c : kCases) {
        IQXWS_UndoUnit* unit = nullptr;
        ASSERT_EQ(QXWS_CreateControlAddDeleteUndo(painter_->serviceContainer.Get(), c.taken, FALSE, &unit), S_OK);
        EXPECT_EQ(uo->Definition->FirstChild, c.firstChildOut) << c.taken->Name();
        if (c.taken != first) {
            EXPECT_EQ(first->Definition->NextSibling, c.nextOfFirstOut);
        }
        unit->Undo();
        EXPECT_EQ(uo->Definition->FirstChild, first->Definition) << c.taken->Name();
        EXPECT_EQ(first->Definition->NextSibling, second->Definition) << c.taken->Name();
        unit->Release();
    }
    first->Definition->NextSibling = nullptr;
    uo->Definition->FirstChild = nullptr;
}

// Closing the painter with deleted controls on the undo stack destroys them and releases their
// classes; the class of a control that derives from another keeps that one alive.
TEST_F(ControlTree, ClosingThePainterDestroysDeletedControlsAndTheirClasses) {
    auto types = QueryServiceAs<IQXWS_TypeInfoService>(painter_->serviceContainer.Get(), IID_IQXWS_TypeInfoService);
    for (const char* name : {"cb_1", "cb_2"}) {
        IQXWS_PropertyCollection* type = nullptr;
        ASSERT_EQ(types->GetClassTypeObject(ids_[name], &type), S_OK);
        type->Release();
    }
    Find("gb_1")->ClassId = ids_["cb_2"];  // a class still used by a control on the surface
    Select({"cb_1", "cb_2"});
    QXWS_UtilDeleteSelected(painter_, TRUE);
    ClassTableRecord* table = Context()->ClassTable;
    painter_->undoManager->Clear();
    EXPECT_FALSE(QXVM_ClassOp2674(table, ids_["cb_1"], ids_["cb_1"]));
    EXPECT_TRUE(QXVM_ClassOp2674(table, ids_["cb_2"], ids_["cb_2"]));
    Select({"cb_a"});
    QXWS_UtilDeleteSelected(painter_, TRUE);
}

// Each allocation of a delete failing in turn: the control is either deleted as an undoable
// step or left as it was (name, window, place), and the loop over the selection ends.
TEST_F(ControlTree, AFailedAllocationDeletesNothing) {
    const Names before = ListNames();
    for (size_t nth = 1; nth < 200; ++nth) {
        Select({"cb_1"});
        qxvm::FailAllocationAt(nth);
        QXWS_UtilDeleteSelected(painter_, TRUE);
        const bool failureMet = qxvm::AllocationsBeforeFailure() == 0;
        qxvm::FailAllocationAt(0);
        EXPECT_EQ(painter_->SelectionList->count, 0u) << nth;
        if (TreeControl* kept = Find("cb_1")) {
            EXPECT_EQ(ListNames(), before) << nth;
            EXPECT_EQ(kept->ClassName(), "cb_1") << nth;
            EXPECT_NE(kept->Window(), nullptr) << nth;
        } else {
            ASSERT_EQ(painter_->undoManager->Undo(), S_OK) << nth;
            EXPECT_EQ(ListNames(), before) << nth;
        }
        if (!failureMet) return;
    }
    ADD_FAILURE() << "the delete never ran without meeting the planned failure";
}

// Bring to Front puts the control at the end of its siblings with BringToTop and on top of the
// windows, twice over; Send to Back clears BringToTop and puts it at the bottom.
TEST_F(ControlTree, BringToFrontAndSendToBack) {
    Select({"cb_1"});
    for (int round = 0; round < 2; ++round) {
        QXWS_UtilBringToFront(painter_);
        EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "uo_1", "cb_2", "gb_1", "cb_1", "w_main"})) << round;
        EXPECT_NE(Find("cb_1")->BindingFlags & QXWS_BIND_BRING_TO_TOP, 0u);
        EXPECT_EQ(WindowOrder().front(), "cb_1") << round;
    }
    QXWS_UtilSendToBack(painter_);
    EXPECT_EQ(Find("cb_1")->BindingFlags & QXWS_BIND_BRING_TO_TOP, 0u);
    EXPECT_EQ(ListNames().at(5), "cb_1");
    EXPECT_EQ(WindowOrder().back(), "cb_1");
    Select({"gb_1"});
    for (int round = 0; round < 2; ++round) {
        QXWS_UtilBringToFront(painter_);
        EXPECT_EQ(ListNames(), (Names{"gb_1", "cb_a", "cb_b", "uo_1", "cb_2", "cb_1", "w_main"})) << round;
    }
}

// A new plain control becomes the owner's first (topmost) child; with a fixed-place child
// under the owner it gets BringToTop and goes above the embedded children and group boxes
// standing just before the owner.
TEST_F(ControlTree, NewControlsGoToTheirStackingPlace) {
    const struct {
        const char* name;
        bool fixedChild;
        Names after;
        bool bringsToTop;
    } kCases[] = {
        {"plain owner", false, {"cb_3", "cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "gb_1", "w_main"}, false},
        {"owner with a fixed child", true, {"cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "cb_3", "gb_1", "w_main"}, true},
    };
    for (const auto& c : kCases) {
        Find("cb_2")->BindingFlags = QXWS_BIND_OWN_GROUP | (c.fixedChild ? DWORD{QXWS_BIND_INHERITED} : 0u);
        QXWS_NoteControlPlace(Find("cb_2"));
        auto* made = new TreeControl(painter_->serviceContainer.Get(), "cb_3", ids_["cb_3"],
                                     QXVM_CLASS_COMMANDBUTTON, main_);
        QXVM_LIST added = QXVM_ListCreate(Context()->Heap, 0);
        QXVM_ListAppend(added, made);
        QXWS_UtilInsertNewControls(painter_, added);
        QXVM_ListDestroy(added);
        EXPECT_EQ(ListNames(), c.after) << c.name;
        EXPECT_EQ((made->BindingFlags & QXWS_BIND_BRING_TO_TOP) != 0, c.bringsToTop) << c.name;
        EXPECT_EQ(UndoDescription(), "Control Add") << c.name;
        ASSERT_EQ(painter_->undoManager->Undo(), S_OK);
        EXPECT_EQ(Find("cb_3"), nullptr) << c.name;
    }
}

// A tab tab_1 with three pages whose items read "p0", "p1", "p2".
class TabPages : public ControlTree {
protected:
    void SetUp() override {
        ControlTree::SetUp();
        ids_["tab_1"] = window_->AddControl("tab_1", QXVM_CLASS_TAB);
        tab_ = Make("tab_1", QXVM_CLASS_TAB, main_, WC_TABCONTROLA);
        for (LONG index = 0; index < 3; ++index) {
            std::string name = "tabpage_" + std::to_string(index);
            ids_[name] = window_->AddControl(name.c_str(), QXVM_CLASS_USEROBJECT, ids_["tab_1"]);
            TreeControl* page = Make(name.c_str(), QXVM_CLASS_USEROBJECT, tab_, "Button", tab_);
            page->BindingFlags |= 0x80000;
            extensions_[index].PageIndex = index;
            page->Definition->Extension2 = &extensions_[index];
            std::string text = "p" + std::to_string(index);
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text.data();
            SendMessageA(tab_->Window(), TCM_INSERTITEM, index, reinterpret_cast<LPARAM>(&item));
        }
    }
    TreeControl* Make(const char* name, WORD typeCode, CQXWS_Object* parent, const char* windowClass,
                      CQXWS_Object* before = nullptr) {
        auto* control = new TreeControl(painter_->serviceContainer.Get(), name, ids_[name], typeCode, parent);
        control->windowClass = windowClass;
        for (void* at = QXVM_ListFirst(painter_->ControlList); at != (before != nullptr ? before : main_);)
            at = QXVM_ListNext(painter_->ControlList);
        QXVM_ListInsert(painter_->ControlList, control);
        control->CreateControlWindow(parent == main_ ? painter_->SurfaceWindow
                                                     : static_cast<TreeControl*>(parent)->Window());
        return control;
    }
    Names ItemTexts() {
        Names texts;
        int count = int(SendMessageA(tab_->Window(), TCM_GETITEMCOUNT, 0, 0));
        for (int index = 0; index < count; ++index) {
            char text[32] = {};
            TCITEMA item{};
            item.mask = TCIF_TEXT;
            item.pszText = text;
            item.cchTextMax = sizeof text;
            SendMessageA(tab_->Window(), TCM_GETITEM, index, reinterpret_cast<LPARAM>(&item));
            texts.push_back(text);
        }
        return texts;
    }
    int Current() { return int(SendMessageA(tab_->Window(), TCM_GETCURSEL, 0, 0)); }

    TreeControl* tab_ = nullptr;
    TabPageExtension extensions_[3]{};
};

// Destroying a page that is not the current one takes out its own item; destroying the tab
// takes its pages with it.
TEST_F(TabPages, DestroyingAPageTakesItsOwnItem) {
    SendMessageA(tab_->Window(), TCM_SETCURSEL, 0, 0);
    QXWS_UtilDestroyControlTree(painter_, Find("tabpage_2"));
    EXPECT_EQ(ItemTexts(), (Names{"p0", "p1"}));
    EXPECT_EQ(Find("tabpage_2"), nullptr);
    EXPECT_FALSE(QXVM_ClassOp2674(Context()->ClassTable, ids_["tabpage_2"], ids_["tabpage_2"]));
    QXWS_UtilDestroyControlTree(painter_, tab_);
    EXPECT_EQ(ListNames(), (Names{"cb_a", "cb_b", "uo_1", "cb_1", "cb_2", "gb_1", "w_main"}));
}

// Without a tab object the page definitions chained from the tab's get its display area, and
// their windows move there; Modified stays as it was.
TEST_F(TabPages, PagesOfTheChainFillTheDisplayArea) {
    ControlDefinition* tab = tab_->Definition;
    tab->FirstChild = Find("tabpage_0")->Definition;
    tab->FirstChild->NextSibling = Find("tabpage_1")->Definition;
    MoveWindow(tab->Window, 0, 0, 200, 120, FALSE);
    RECT area{};
    GetClientRect(tab->Window, &area);
    SendMessageA(tab->Window, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    painter_->Modified = 0;
    QXWS_UtilLayoutTabPages(painter_, nullptr, tab);
    for (const char* name : {"tabpage_0", "tabpage_1"}) {
        const ControlDefinition& page = *Find(name)->Definition;
        EXPECT_EQ(Text(RECT{page.X, page.Y, page.X + page.Width, page.Y + page.Height}), Text(area)) << name;
        RECT shown{};
        GetWindowRect(page.Window, &shown);
        MapWindowPoints(nullptr, tab->Window, reinterpret_cast<POINT*>(&shown), 2);
        EXPECT_EQ(Text(shown), Text(area)) << name;
    }
    EXPECT_EQ(Find("tabpage_2")->Definition->Width, 0) << "a page outside the chain stays";
    EXPECT_EQ(painter_->Modified, 0u);
    tab->FirstChild->NextSibling = nullptr;
    tab->FirstChild = nullptr;
}

// Moving an item moves its text; the selected item stays selected at its new index (the moved
// one, or another that the move shifted).
TEST_F(TabPages, MovingTheSelectedItemKeepsItSelected) {
    const struct {
        int selected, from, to;
        Names texts;
        int selectedAfter;
    } kCases[] = {
        {0, 0, 2, {"p1", "p2", "p0"}, 2},
        {1, 2, 0, {"p0", "p1", "p2"}, 2},
    };
    for (const auto& c : kCases) {
        SendMessageA(tab_->Window(), TCM_SETCURSEL, c.selected, 0);
        QXWS_UtilMoveTabPage(painter_, tab_, c.from, c.to);
        EXPECT_EQ(ItemTexts(), c.texts) << c.from << "->" << c.to;
        EXPECT_EQ(Current(), c.selectedAfter) << c.from << "->" << c.to;
    }
}

}  // namespace

namespace {

using qxtest::ControlsPainterTest;

// Controls of the painted object's group whose names repeat without regard to case: the
// interactive check asks to reset them (a yes posts the reset command, nothing is renamed), the
// other one selects the repeats; a control with a fixed place or of another group is passed over.
TEST_F(ControlsPainterTest, TheNameCheckFindsRepeatedNames) {
    qxvm::ClassBuilder window(Context()->ClassTable, "app.qxl", "w_names", QXVM_CLASS_WINDOW);
    CQXWS_ControlPainter* painter = Open();
    CQXWS_Object* main = Paint(painter, "w_names", "app.qxl");
    main->ClassId = window.Main();
    const struct {
        const char* name;
        DWORD flags;
    } kControls[] = {
        {"cb_1", QXWS_BIND_OWN_GROUP},
        {"CB_1", QXWS_BIND_OWN_GROUP},
        {"cb_2", QXWS_BIND_OWN_GROUP},
        {"Cb_2", QXWS_BIND_OWN_GROUP | QXWS_BIND_INHERITED},
        {"cb_3", QXWS_BIND_OWN_GROUP},
        {"cb_3", 0},
        // Past a control of another group no earlier name counts.
        {"cb_4", QXWS_BIND_OWN_GROUP},
        {"CB_4", QXWS_BIND_OWN_GROUP},
    };
    std::vector<CQXWS_Object*> made;
    for (const auto& c : kControls) {
        auto* control = new CQXWS_Object(painter->serviceContainer.Get());
        control->SetName(c.name);
        control->ClassId = window.AddControl((std::string("c") + std::to_string(made.size())).c_str(),
                                             QXVM_CLASS_COMMANDBUTTON);
        control->BindingFlags = c.flags;
        QXVM_ListLast(painter->ControlList);
        QXVM_ListInsert(painter->ControlList, control);
        made.push_back(control);
    }
    QXWS_UtilCheckControlNames(painter, FALSE);
    std::vector<CQXWS_Object*> selected;
    for (QXVM_ListNode* node = painter->SelectionList->first; node != nullptr; node = node->next)
        selected.push_back(static_cast<CQXWS_Object*>(node->item));
    EXPECT_EQ(selected, (std::vector<CQXWS_Object*>{made[1]}));

    qxtest::StrictResponder responder;
    responder.AnswerMessageBox(IDYES);
    QXWS_UtilCheckControlNames(painter, TRUE);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().text.rfind("This object contains duplicate control names.", 0), 0u);
    EXPECT_EQ(qxwin::ShownModals().back().style & (MB_YESNO | MB_ICONQUESTION), UINT(MB_YESNO | MB_ICONQUESTION));
    MSG posted{};
    ASSERT_TRUE(PeekMessageA(&posted, painter->Window(), WM_COMMAND, WM_COMMAND, PM_REMOVE));
    EXPECT_EQ(LOWORD(posted.wParam), QXWS_CMD_RESET_CONTROL_NAMES);
    EXPECT_EQ(std::string(made[1]->Name()), "CB_1");
    Close();
}

// Re-binding empties the selection without deselecting and gives every control the class of
// its name in the painted object's group (none for a name the group lacks).
TEST_F(ControlsPainterTest, RebindingGivesEachControlTheClassOfItsName) {
    qxvm::ClassBuilder window(Context()->ClassTable, "app.qxl", "w_bind", QXVM_CLASS_WINDOW);
    TypeId button = window.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    CQXWS_ControlPainter* painter = Open();
    CQXWS_Object* main = Paint(painter, "w_bind", "app.qxl");
    main->ClassId = window.Main();
    const struct {
        const char* name;
        TypeId bound;
    } kCases[] = {{"cb_ok", button}, {"cb_gone", QXVM_FindClassInGroup(Context()->ClassTable, window.Group(), "cb_gone")}};
    std::vector<CQXWS_Object*> controls;
    for (const auto& c : kCases) {
        auto* control = new CQXWS_Object(painter->serviceContainer.Get());
        control->SetName(c.name);
        control->ClassId = window.Main();
        QXVM_ListLast(painter->ControlList);
        QXVM_ListInsert(painter->ControlList, control);
        QXVM_ListAppend(painter->SelectionList, control);
        controls.push_back(control);
    }
    QXWS_UtilClearSelectionAndRebind(painter);
    EXPECT_EQ(painter->SelectionList->count, 0u);
    for (size_t i = 0; i < std::size(kCases); ++i) EXPECT_EQ(controls[i]->ClassId, kCases[i].bound) << kCases[i].name;
    EXPECT_EQ(main->ClassId, window.Main());
    Close();
}

// Classes of controls deleted from the ancestor are reported, released and mark the object
// modified.
TEST_F(ControlsPainterTest, TheInteractiveNameCheckReleasesOrphanClasses) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder ancestor(table, "app.qxl", "w_base", QXVM_CLASS_WINDOW);
    TypeId removed = ancestor.AddControl("cb_gone", QXVM_CLASS_COMMANDBUTTON);
    qxvm::ClassBuilder window = qxvm::ClassBuilder::Inheriting(table, "app.qxl", "w_child", ancestor.Main());
    TypeId orphan = window.AddInheritedControl("cb_gone", removed, window.Main());
    QXVM_ClassOp2027(table, removed);
    CQXWS_ControlPainter* painter = Open();
    CQXWS_Object* main = Paint(painter, "w_child", "app.qxl");
    main->ClassId = window.Main();

    qxtest::StrictResponder responder;
    responder.AnswerMessageBox(IDOK);
    QXWS_UtilCheckControlNames(painter, TRUE);
    ASSERT_FALSE(qxwin::ShownModals().empty());
    EXPECT_EQ(qxwin::ShownModals().back().text.rfind("This object contained references to controls that have been "
                                                     "deleted from its ancestor.",
                                                     0),
              0u);
    EXPECT_FALSE(QXVM_ClassOp2674(table, orphan, orphan));
    EXPECT_EQ(painter->Modified, 1u);
    Close();
}

}  // namespace

namespace {

// A grid form: the rowsheet control dw_1 holds a column c_1 at x 10, its header text t_hdr (x 10,
// band 1, text "it's") and a text t_other at x 50.
class GridForm : public qxtest::ControlsPainterTest {
protected:
    struct FormPart {
        const char* name;
        DWORD kind;
        DWORD band;
        LONG x;
    };

    void SetUp() override {
        qxrse::Reset();
        painter_ = Open(QXWS_PAINTER_FORM);
        window_ = std::make_unique<qxvm::ClassBuilder>(Context()->ClassTable, "app.qxl", "w_form", QXVM_CLASS_WINDOW);
        CQXWS_Object* main = Paint(painter_, "w_form", "app.qxl");
        main->ClassId = window_->Main();
        rowsheetRecord_.Window = CreateWindowExA(0, "Button", "dw_1", WS_CHILD, 0, 0, 100, 100, painter_->Window(),
                                                 nullptr, nullptr, nullptr);
        auto* rowsheet = new CQXWS_Object(painter_->serviceContainer.Get());
        rowsheet->SetName("dw_1");
        rowsheet->Definition = &rowsheetRecord_;
        rowsheet->SetFormRecord(&form_);
        QXVM_ListLast(painter_->ControlList);
        QXVM_ListInsert(painter_->ControlList, rowsheet);
        form_.styleCode = QXWS_FORM_STYLE_GRID;
        form_.objects = QXVM_ListCreate(Context()->Heap, 0);
        TypeId textClass = window_->AddControl("t_hdr", QXVM_CLASS_STATICTEXT);
        const FormPart kParts[] = {{"c_1", QXWS_FORM_OBJECT_COLUMN, 2, 10},
                                   {"t_hdr", QXWS_FORM_OBJECT_TEXT, 1, 10},
                                   {"t_other", QXWS_FORM_OBJECT_TEXT, 1, 50}};
        for (size_t i = 0; i < std::size(kParts); ++i) {
            auto* part = new CQXWS_FormObject(painter_->serviceContainer.Get());
            part->SetName(kParts[i].name);
            part->BindingFlags |= 0x1000;
            part->ParentObject = rowsheet;
            part->FormObjectKind = kParts[i].kind;
            part->FormObjectBand = kParts[i].band;
            records_[i].X = kParts[i].x;
            part->Definition = &records_[i];
            QXVM_ListAppend(form_.objects, part);
            qxrse::AddObject(rowsheetRecord_.Window, kParts[i].name);
        }
        auto types = QueryServiceAs<IQXWS_TypeInfoService>(painter_->serviceContainer.Get(), IID_IQXWS_TypeInfoService);
        IQXWS_PropertyCollection* type = nullptr;
        ASSERT_EQ(types->GetClassTypeObject(textClass, &type), S_OK);
        Part("t_hdr")->SetPropertyCollection(QX_Adopt(type).Get());
        void* found = nullptr;
        ASSERT_EQ(type->FindMember(QX_MakeString("Text").Get(), IID_IQXWS_PropertyValue, &found), S_OK);
        CQXWS_UndoSuspension suspension(painter_->serviceContainer.Get());
        QX_Adopt(static_cast<IQXWS_PropertyValue*>(found))->SetValue(QX_MakeString("it's").Get());
    }
    // The form's objects go before the painter, as its rowsheet control's record frees them.
    void TearDown() override {
        while (auto* part = static_cast<CQXWS_Object*>(QXVM_ListLast(form_.objects))) {
            QXVM_ListRemove(form_.objects);
            part->Release();
        }
        QXVM_ListDestroy(form_.objects);
        Close();
        qxrse::Reset();
    }

    CQXWS_Object* Part(const char* name) {
        for (QXVM_ListNode* node = form_.objects->first; node != nullptr; node = node->next)
            if (std::strcmp(static_cast<CQXWS_Object*>(node->item)->Name(), name) == 0)
                return static_cast<CQXWS_Object*>(node->item);
        return nullptr;
    }
    Names PartNames() {
        Names names;
        for (QXVM_ListNode* node = form_.objects->first; node != nullptr; node = node->next)
            names.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
        return names;
    }

    CQXWS_ControlPainter* painter_ = nullptr;
    std::unique_ptr<qxvm::ClassBuilder> window_;
    FormRecord form_{};
    ControlDefinition rowsheetRecord_{};
    ControlDefinition records_[3]{};
};

// Deleting the column takes its header text first, in the same step, out of the form's objects
// and the rowsheet; undo makes both again in the rowsheet from their lines of its syntax, with
// every attribute they had, and puts them back in their places.
TEST_F(GridForm, DeletingAColumnDeletesItsHeaderText) {
    QXVM_ListAppend(painter_->SelectionList, Part("c_1"));
    QXWS_UtilDeleteSelected(painter_, TRUE);
    EXPECT_EQ(PartNames(), (Names{"t_other"}));
    EXPECT_EQ(qxrse::Objects(rowsheetRecord_.Window), (Names{"t_other"}));
    EXPECT_EQ(form_.modified, 1u);
    EXPECT_EQ(form_.tempModified, 1u);
    Names destroys = qxrse::ModifyTexts(rowsheetRecord_.Window);
    EXPECT_EQ(destroys, (Names{"destroy t_hdr", "destroy c_1"}));

    ASSERT_EQ(painter_->undoManager->Undo(), S_OK);
    EXPECT_EQ(PartNames(), (Names{"c_1", "t_hdr", "t_other"}));
    EXPECT_EQ(qxrse::Objects(rowsheetRecord_.Window), (Names{"t_other", "c_1", "t_hdr"}));
    Names texts = qxrse::ModifyTexts(rowsheetRecord_.Window);
    ASSERT_GE(texts.size(), 4u);
    EXPECT_EQ(texts[2], "create text(name=c_1 band=header)");
    EXPECT_EQ(texts[3], "create text(name=t_hdr band=header)");
}

}  // namespace

namespace {

// In a form painter Send to Back puts a control before the first other control with a window,
// passing over a form's rowsheet control whose objects are edited one by one, and its window
// right below that one's.
TEST_F(ControlsPainterTest, SendToBackInAFormPainter) {
    qxvm::ClassBuilder window(Context()->ClassTable, "app.qxl", "w_back", QXVM_CLASS_WINDOW);
    CQXWS_ControlPainter* painter = Open(QXWS_PAINTER_FORM);
    CQXWS_Object* main = Paint(painter, "w_back", "app.qxl");
    main->ClassId = window.Main();
    FormRecord freeForm{};
    freeForm.styleCode = QXWS_FORM_STYLE_FREE;
    ControlDefinition records[3]{};
    const char* names[] = {"dw_free", "dw_2", "cb_x"};
    std::vector<CQXWS_Object*> made;
    for (size_t i = 0; i < std::size(names); ++i) {
        auto* control = new CQXWS_Object(painter->serviceContainer.Get());
        control->SetName(names[i]);
        control->ClassId = window.AddControl(names[i], QXVM_CLASS_COMMANDBUTTON);
        control->ParentObject = main;
        records[i].Window = CreateWindowExA(0, "Button", names[i], WS_CHILD, 0, 0, 10, 10, painter->Window(),
                                            nullptr, nullptr, nullptr);
        control->Definition = &records[i];
        QXVM_ListLast(painter->ControlList);
        QXVM_ListInsert(painter->ControlList, control);
        made.push_back(control);
    }
    made[0]->SetFormRecord(&freeForm);
    QXVM_ListAppend(painter->SelectionList, made[2]);
    QXWS_UtilSendToBack(painter);
    Names order;
    for (QXVM_ListNode* node = painter->ControlList->first; node != nullptr; node = node->next)
        order.push_back(static_cast<CQXWS_Object*>(node->item)->Name());
    EXPECT_EQ(order, (Names{"dw_free", "cb_x", "dw_2", "w_back"}));
    EXPECT_EQ(GetWindow(records[1].Window, GW_HWNDNEXT), records[2].Window);
    EXPECT_EQ(painter->Modified, 1u);
    made[0]->SetFormRecord(nullptr);
    for (CQXWS_Object* control : made) control->Definition = nullptr;
    Close();
}

}  // namespace
