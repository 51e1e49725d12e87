#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "framework/controls/control_tree.h"
#include "framework/controls/undo_units.h"
#include "framework/module/com_helpers.h"
#include "platform/qxvm/class_builder.h"
#include "surface/objects/visual_object.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/test_object.h"

namespace {

using Names = std::vector<std::string>;

// The class side of a control: keeps the last name the class was given.
class ClassEdit final : public qxtest::TestObject<IQXWS_TypeEdit> {
public:
    HRESULT Rename(IQXVM_String* name) override {
        className = QX_TextOf(name);
        return S_OK;
    }
    HRESULT EditSlot04(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot05(void*) override { return E_NOTIMPL; }
    HRESULT AddMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT RemoveMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT EditSlot08(void*) override { return E_NOTIMPL; }
    HRESULT AddRoutine(IQXWS_MemberCollection*) override { return E_NOTIMPL; }
    HRESULT EditSlot10(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot11(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot12(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot13(void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot14(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot15(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot16(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot17(void*) override { return E_NOTIMPL; }

    std::string className;
};

// A control of the painted object with a definition of its own and a real child window, made
// and destroyed by its window operations; its class answers renames.
class TreeControl final : public CQXWS_Object {
public:
    TreeControl(IQXWS_ServiceContainer* container, const char* name, TypeId id, WORD typeCode, CQXWS_Object* parent)
        : CQXWS_Object(container) {
        std::strcpy(Name, name);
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
        record_.Window = CreateWindowExA(0, "Button", Name, WS_CHILD | WS_VISIBLE, 0, 0, 20, 20, parent, nullptr,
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
        qxvm::ClassBuilder window(Context()->ClassTable, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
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
            if (std::strcmp(static_cast<CQXWS_Object*>(node->item)->Name, name) == 0)
                return static_cast<TreeControl*>(node->item);
        return nullptr;
    }
    Names ListNames() {
        Names names;
        for (QXVM_ListNode* node = painter_->ControlList->first; node != nullptr; node = node->next)
            names.push_back(static_cast<CQXWS_Object*>(node->item)->Name);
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
        return std::sscanf(control->Name, "\x07" "deleted%8u", &number) == 1 ? number : 0;
    }

    CQXWS_ControlPainter* painter_ = nullptr;
    CQXWS_Object* main_ = nullptr;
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
    EXPECT_EQ(uo->ClassName(), uo->Name);
    EXPECT_EQ(uo->Window(), nullptr);
    EXPECT_EQ(painter_->Modified, 1u);

    ASSERT_EQ(painter_->undoManager->Undo(), S_OK);
    EXPECT_EQ(ListNames(), before);
    for (TreeControl* control : {inner[0], inner[1], uo}) {
        EXPECT_EQ(control->ClassName(), control->Name);
        EXPECT_NE(control->Window(), nullptr) << control->Name;
    }
    EXPECT_EQ(GetParent(inner[0]->Window()), uo->Window());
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
    QXWS_UtilBringToFront(painter_);
    EXPECT_EQ(ListNames(), (Names{"gb_1", "cb_a", "cb_b", "uo_1", "cb_2", "cb_1", "w_main"}));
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

}  // namespace
