/*
 * Drives the properties view from bus notifications through to the painter's source and back. A
 * selection broadcast makes the view ask for a source; FakeSource answers for one object and
 * describes its properties, and later edits come back to it through ApplyProperty, which may
 * refuse them. Three fixtures build on each other: a bare view on a bus, then a layout manager
 * that makes views with windows, then a filled and visible view driven by mouse and keyboard. The
 * base fixture's own view keeps listening in the derived ones, so two views can hear the same
 * broadcast.
 */
#include <gtest/gtest.h>

#include "tests/support/property_collection_stub.h"
#include "tests/support/test_object.h"

#include <map>
#include <string>
#include <vector>

#include "platform/qxdev/qxdev.h"
#include "platform/win32/headless.h"

namespace {

// Adopt takes over the reference that NewString returns. In a call such as Str("x").Get() the
// temporary lives until the whole expression ends, so the pointer is good for that call but must
// not be stored.
CQX_IfacePtr<IQXVM_String> Str(const std::string& text) { return CQX_IfacePtr<IQXVM_String>::Adopt(qxdev::NewString(text)); }

// Stand for the painter's own object, which the source recognises, and another painter's; their
// classes have no members, so the list shows only what the source describes.
qxtest::PropertyCollectionStub button;
qxtest::PropertyCollectionStub otherPaintersObject;
IQXWS_PropertyCollection* const kButton = &button;
IQXWS_PropertyCollection* const kOtherPainters = &otherPaintersObject;

// A painter's property source: on a request for its object it connects and describes two
// properties; it logs what it is asked to apply and refuses the text "bad".
class FakeSource final : public qxtest::TestObject<IQXWS_PropertySource, IQXWS_NotifySink> {
public:
    // The request is counted before the object is compared, so requests also includes the ones
    // this source declines. Declining means returning S_OK with answer left as it was; the view
    // then ends up with no source and an empty list.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        if (message != QXWSN_PROPERTYREQUEST) return S_OK;
        auto* request = reinterpret_cast<PropertyRequest*>(wParam);
        ++requests;
        if (request->objects[0] != kButton) return S_OK;
        request->answer = this;
        Describe(request->list, "text", "Group=General\tStyle=EditText\tLabel=Text", "OK");
        Describe(request->list, "enabled", "Group=General\tStyle=Boolean", "1");
        Describe(request->list, "alignment", "Style=SingleChoice\tItems=Center!|Left!\tValues=1|0", "1");
        // The entry is kept past Describe because it still has to be disabled, so this caller
        // gives up the reference itself. The other three properties are released inside Describe.
        IQXWS_PropertyEntry* locked = Describe(request->list, "classname", "Style=EditText", "cb_1", false);
        locked->Enable(FALSE);
        locked->Release();
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return E_NOTIMPL; }

    // The value is logged before it is judged, so a refused "bad" still appears in applied. The
    // failure code is what makes the view put the former value back.
    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override {
        IQXVM_String* text = nullptr;
        entry->GetText(&text);
        std::string value = qxdev::TextOf(text);
        text->Release();
        applied.push_back(value);
        return value == "bad" ? E_FAIL : S_OK;
    }
    // Hands back a new string through the request. The view then applies it like a typed value,
    // which is why "edited" also turns up in applied.
    HRESULT EditProperty(IQXWS_PropertyEntry*, LONG kind, PropertyEditRequest* request) override {
        edits.push_back(kind);
        request->editedText = qxdev::NewString("edited");
        return S_OK;
    }
    HRESULT Hook5(LONG_PTR) override { return E_NOTIMPL; }
    HRESULT Hook6(LONG_PTR) override { return E_NOTIMPL; }
    HRESULT Hook7(LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }

    int requests = 0;
    std::vector<std::string> applied;
    std::vector<LONG> edits;

private:
    // AddProperty hands out a reference along with the entry. With release left true it is given
    // up here and null is returned; with false it passes to the caller.
    IQXWS_PropertyEntry* Describe(IQXWS_PropertyList* list, const char* name, const char* description, const char* value,
                                  bool release = true) {
        IQXWS_PropertyEntry* entry = nullptr;
        EXPECT_EQ(list->AddProperty(Str(name).Get(), Str(description).Get(), &entry), S_OK);
        entry->SetText(Str(value).Get());
        if (!release) return entry;
        entry->Release();
        return nullptr;
    }
};

class PropertiesViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        IQXWS_NotifyBus* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&raw), S_OK);
        bus = CQX_IfacePtr<IQXWS_NotifyBus>::Adopt(raw);
        // The source joins the bus before the view exists, so it is already there to answer the
        // view's first request.
        bus->Advise(&source);
        view = CQX_IfacePtr<CQXDEV_PropertiesView>::Adopt(new CQXDEV_PropertiesView("QXPL", bus.Get(), nullptr));
    }
    // The view goes first, then the source leaves the bus. After that only the source's own
    // initial reference may remain; a higher count means that a view, list or bus kept one.
    void TearDown() override {
        view = CQX_IfacePtr<CQXDEV_PropertiesView>();
        bus->Unadvise(&source);
        EXPECT_EQ(source.references, 1u);
    }
    void Select(IQXWS_PropertyCollection* object) {
        // The selection is an array ended by null, and it lives on this stack frame, so a listener
        // can use it only during the broadcast.
        IQXWS_PropertyCollection* selection[] = {object, nullptr};
        bus->Broadcast(nullptr, QXWSN_OBJECTSELECTION, reinterpret_cast<WPARAM>(selection), 0);
    }
    // Find's result is used unchecked, so the name must be in the list.
    std::string ValueOf(const char* name) { return view->List().Find(name)->Value(); }

    FakeSource source;
    CQX_IfacePtr<IQXWS_NotifyBus> bus;
    CQX_IfacePtr<CQXDEV_PropertiesView> view;
};

TEST_F(PropertiesViewTest, ASelectionFillsTheListFromTheAnsweringSource) {
    Select(kButton);
    EXPECT_EQ(source.requests, 1);
    EXPECT_EQ(view->Source(), &source);
    ASSERT_EQ(view->List().Count(), 4u);
    EXPECT_EQ(ValueOf("text"), "OK");

    // This message carries the object pointer itself in wParam, where the selection message
    // carries an array.
    bus->Broadcast(nullptr, QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(kOtherPainters), 0);
    EXPECT_EQ(source.requests, 2);
    EXPECT_EQ(view->List().Count(), 0u) << "the list empties itself for every selection";
    EXPECT_EQ(view->Source(), nullptr);

    bus->Broadcast(nullptr, QXWSN_CURRENTOBJECT, reinterpret_cast<WPARAM>(kButton), 0);
    EXPECT_EQ(view->List().Count(), 4u);
}

TEST_F(PropertiesViewTest, APersonsEditReachesTheSourceAndARefusedValueIsPutBack) {
    Select(kButton);
    EXPECT_EQ(view->EditText("text", "Cancel"), S_OK);
    EXPECT_EQ(ValueOf("text"), "Cancel");
    EXPECT_EQ(view->EditText("text", "bad"), E_FAIL);
    EXPECT_EQ(ValueOf("text"), "Cancel");
    EXPECT_EQ(view->TickBox("enabled", false), S_OK);
    EXPECT_EQ(view->PickChoice("alignment", "Left!"), S_OK);
    EXPECT_EQ(ValueOf("alignment"), "0");
    EXPECT_EQ(view->PressButton("text"), S_OK);
    EXPECT_EQ(source.edits, (std::vector<LONG>{QXDEV_EDIT_BUTTON}));
    EXPECT_EQ(ValueOf("text"), "edited");
    // Shows what each step sent: the typed "Cancel", the refused "bad", "0" for the cleared box,
    // "0" as the value behind Left!, and the button's "edited". Even the refused value reaches the
    // source; the refusal only decides what the list keeps.
    EXPECT_EQ(source.applied, (std::vector<std::string>{"Cancel", "bad", "0", "0", "edited"}));
}

TEST_F(PropertiesViewTest, EditsThatCannotHappenChangeNothing) {
    Select(kButton);
    EXPECT_EQ(view->EditText("classname", "x"), E_FAIL) << "read-only";
    EXPECT_EQ(view->EditText("missing", "x"), E_FAIL);
    EXPECT_EQ(view->PickChoice("alignment", "Right!"), E_FAIL) << "not a choice";
    view->List().Find("text")->Show(FALSE);
    EXPECT_EQ(view->EditText("text", "x"), E_FAIL) << "hidden";
    EXPECT_TRUE(source.applied.empty());

    view->List().Find("text")->Show(TRUE);
    // With the source off the bus the new selection empties the list and finds no answer. The
    // entry added by hand below therefore exists without a source, and an edit of it must fail and
    // leave "kept" in place.
    bus->Unadvise(&source);
    Select(kButton);  // nobody answers now
    IQXWS_PropertyEntry* entry = nullptr;
    view->List().AddProperty(Str("text").Get(), Str("").Get(), &entry);
    entry->SetText(Str("kept").Get());
    entry->Release();
    EXPECT_EQ(view->EditText("text", "x"), E_FAIL);
    EXPECT_EQ(ValueOf("text"), "kept");
    // Restores what SetUp arranged, since TearDown unadvises the source once more.
    bus->Advise(&source);
}

TEST_F(PropertiesViewTest, IsAViewWithItsCodeAndAZeroOrOneState) {
    IQXWS_View* asView = nullptr;
    ASSERT_EQ(view->QueryInterface(IID_IQXWS_View, reinterpret_cast<void**>(&asView)), S_OK);
    struct Case {
        const char* given;
        const char* kept;
    };
    // Only "1" is kept as "1"; the empty text and "7" both read back as "0".
    for (Case test : {Case{"1", "1"}, Case{"0", "0"}, Case{"", "0"}, Case{"7", "0"}}) {
        asView->SetState(Str(test.given).Get());
        IQXVM_String* state = nullptr;
        asView->GetState(&state);
        EXPECT_EQ(qxdev::TextOf(state), test.kept);
        state->Release();
    }
    IQXVM_String* code = nullptr;
    asView->GetCode(&code);
    EXPECT_EQ(qxdev::TextOf(code), "QXPL");
    code->Release();
    asView->Release();
}

}  // namespace

namespace {

// Makes the environment's two property views and nothing else.
class PropertyViewFactory final : public qxtest::TestObject<IQXWS_ViewFactory> {
public:
    // Any other code fails, so the WSL place in the test layouts stays without a view.
    HRESULT CreateView(IQXWS_ViewPane* pane, HWND parent, IQXVM_String* code, IQXWS_View** view) override {
        const std::string text = qxdev::TextOf(code);
        if (text == "QXPL") return QXDEV_CreatePropertiesView(container, pane, parent, view);
        if (text == "QXPS") return QXDEV_CreatePSView(container, pane, parent, view);
        return E_FAIL;
    }

    // A plain pointer that owns nothing: the fixture holds the container and sets this before any
    // view is asked for.
    IQXWS_ServiceContainer* container = nullptr;
};

class PropertiesViewWindowTest : public PropertiesViewTest {
protected:
    void SetUp() override {
        PropertiesViewTest::SetUp();
        IQXWS_ServiceContainer* made = nullptr;
        ASSERT_EQ(QXVM_NewServiceContainer(nullptr, &made), S_OK);
        container = CQX_IfacePtr<IQXWS_ServiceContainer>::Adopt(made);
        // Views made through the factory are given the container and not the bus, so the bus is
        // registered here for them to listen on the one the tests broadcast to.
        container->RegisterService(IID_IQXWS_NotifyBus, bus.Get());
        factory.container = container.Get();
        WNDCLASSA painterClass{};
        painterClass.lpfnWndProc = DefWindowProcA;
        painterClass.lpszClassName = "QXDEVTestPainter";
        RegisterClassA(&painterClass);
        // A popup window without a border has a client area of the full 1000 by 600, which the
        // placement test counts on.
        painter = CreateWindowExA(0, "QXDEVTestPainter", "", WS_POPUP, 0, 0, 1000, 600, nullptr, nullptr, nullptr, nullptr);
        IQXWS_LayoutManager* raw = nullptr;
        ASSERT_EQ(QXDEV_CreateLayoutManager(container.Get(), painter, &raw), S_OK);
        manager = CQX_IfacePtr<IQXWS_LayoutManager>::Adopt(raw);
        manager->SetViewFactory(&factory);
    }
    void TearDown() override {
        // Releasing the manager closes its views while their parent window, the container and the
        // bus still exist. The painter window goes next, because a window class cannot be
        // unregistered while a window of it remains, and the base fixture drops the bus last.
        manager = CQX_IfacePtr<IQXWS_LayoutManager>();
        DestroyWindow(painter);
        UnregisterClassA("QXDEVTestPainter", nullptr);
        container->Close();
        PropertiesViewTest::TearDown();
    }
    // The pointer returned is not owned and holds only as long as the layout keeps the view. The
    // cast relies on both codes of the factory making a CQXDEV_PropertiesView; a failed ShowView
    // gives null.
    CQXDEV_PropertiesView* Shown(const char* code) {
        IQXWS_ViewPane* pane = nullptr;
        if (FAILED(manager->ShowView(Str(code).Get(), 2, &pane))) return nullptr;
        IQXWS_View* shown = nullptr;
        pane->GetView(&shown);
        pane->Release();
        shown->Release();  // the pane keeps it
        return static_cast<CQXDEV_PropertiesView*>(shown);
    }

    CQX_IfacePtr<IQXWS_ServiceContainer> container;
    PropertyViewFactory factory;
    HWND painter = nullptr;
    CQX_IfacePtr<IQXWS_LayoutManager> manager;
};

TEST_F(PropertiesViewWindowTest, TheLayoutMakesTheViewWithItsWindowInItsPlace) {
    manager->ApplyLayout(Str("QXTV{0 WSL{0 }70 QXPL{0 1}30 }").Get());
    CQXDEV_PropertiesView* shown = Shown("QXPL");
    ASSERT_NE(shown, nullptr);
    HWND window = shown->Window();
    ASSERT_TRUE(IsWindow(window));
    EXPECT_EQ(GetParent(window), painter);
    RECT placed{};
    shown->GetRect(&placed);
    // The layout gives 70 parts to WSL and 30 to QXPL, so of 1000 pixels the view takes 700 to
    // 1000. The empty WSL place still keeps its share.
    EXPECT_EQ(placed.left, 700);
    EXPECT_EQ(placed.right, 1000);
    EXPECT_EQ(placed.bottom, 600);

    IQXVM_String* layout = nullptr;
    manager->GetLayout(&layout);
    // The layout text must come back unchanged, including the code of the place that has no view.
    EXPECT_EQ(qxdev::TextOf(layout), "QXTV{0 WSL{0 }70 QXPL{0 1}30 }");
    layout->Release();

    Select(kButton);
    EXPECT_EQ(shown->Source(), &source);

    manager = CQX_IfacePtr<IQXWS_LayoutManager>();
    EXPECT_FALSE(IsWindow(window)) << "tearing the layout down closes the view";
}

TEST_F(PropertiesViewWindowTest, ClosingTheViewDestroysItsWindowAndItStopsListening) {
    CQXDEV_PropertiesView* shown = Shown("QXPS");
    ASSERT_NE(shown, nullptr);
    HWND window = shown->Window();
    DestroyWindow(window);  // its window goes by itself
    BOOL holds = TRUE;
    manager->HoldsView(shown, &holds);
    EXPECT_FALSE(holds);
    // Counted just before the selection, because the base fixture's view also sends a request. One
    // more is right; two more would mean the closed view was still on the bus.
    const int requests = source.requests;
    Select(kButton);
    EXPECT_EQ(source.requests, requests + 1) << "only the painter's own sink heard it";
}

TEST_F(PropertiesViewWindowTest, FindViewAndActivateViewAnswerOnlyItsCode) {
    manager->ApplyLayout(Str("QXTV{0 WSL{0 }70 QXPL{0 1}30 }").Get());
    CQXDEV_PropertiesView* shown = Shown("QXPL");
    ASSERT_NE(shown, nullptr);
    struct Case {
        const char* code;
        BOOL found;
    };
    for (const Case& c : {Case{"qxpl", TRUE}, Case{"QXPL", TRUE}, Case{"QXPS", FALSE}, Case{"WSL", FALSE}}) {
        // Starts as FALSE and stays so when no view claims the code. Case does not matter in the
        // match, so "qxpl" finds QXPL, while WSL is not found although the layout has a place for
        // it.
        BOOL found = FALSE;
        bus->Broadcast(nullptr, QXWSN_FINDVIEW, reinterpret_cast<WPARAM>(c.code), reinterpret_cast<LPARAM>(&found));
        EXPECT_EQ(found, c.found) << c.code;
    }
    // Puts the focus on a known window first, so that the final check can only pass through the
    // activation.
    SetFocus(painter);
    bus->Broadcast(nullptr, QXWSN_ACTIVATEVIEW, reinterpret_cast<WPARAM>("WSL"), 0);
    EXPECT_NE(GetFocus(), shown->Window());
    bus->Broadcast(nullptr, QXWSN_ACTIVATEVIEW, reinterpret_cast<WPARAM>("qxpl"), 0);
    EXPECT_EQ(GetFocus(), shown->Window());
}

// The view shown beside an empty layout place, filled for the button: rows 0 "General"
// (a header), 1 text "OK", 2 enabled "1", 3 alignment "Center!" (its value 1), 4 classname
// (read-only).
class PropertiesViewEditingTest : public PropertiesViewWindowTest {
protected:
    // The painter was created hidden, so it is shown before the layout is applied. The selection
    // has to follow Shown, since a view made later would miss the broadcast and have no rows; the
    // pump then handles what is queued before a test clicks.
    void SetUp() override {
        PropertiesViewWindowTest::SetUp();
        ShowWindow(painter, SW_SHOW);
        manager->ApplyLayout(Str("QXTV{0 WSL{0 }70 QXPL{0 1}30 }").Get());
        shown = Shown("QXPL");
        ASSERT_NE(shown, nullptr);
        Select(kButton);
        qxwin::Pump();
    }
    // A press in the row's value cell, as a person's click.
    void PressRow(int row, bool inValue = true) {
        RECT cell{};
        ASSERT_TRUE(shown->ValueCell(static_cast<size_t>(row), &cell));
        // For a press on the name the x is a fixed 10 pixels from the window's left edge, while
        // the y still comes from the value cell, so both kinds of press hit the same row.
        qxwin::Click(qxwin::MouseButton::Left,
                     qxwin::ScreenPoint(shown->Window(), inValue ? cell.left + 10 : 10, (cell.top + cell.bottom) / 2));
        qxwin::Pump();
    }
    // Reads the view the layout made, whereas the inherited ValueOf reads the base fixture's view,
    // which edits made in the window do not go through.
    std::string ShownValueOf(const char* name) { return shown->List().Find(name)->Value(); }
    std::string EditorText() {
        char text[64] = {};
        GetWindowTextA(shown->Editor(), text, sizeof text);
        return text;
    }
    // The colour each text was drawn in, by the text.
    std::map<std::string, COLORREF> DrawnTexts() {
        // Keyed by text, so when a text is drawn twice the colour of the later drawing is kept.
        std::map<std::string, COLORREF> texts;
        for (const qxwin::DrawOp& op : qxwin::WindowDisplayList(shown->Window())->Ops())
            if (op.kind == qxwin::DrawKind::Text) texts[std::string(op.Text())] = op.State().textColor;
        return texts;
    }

    CQXDEV_PropertiesView* shown = nullptr;
};

TEST_F(PropertiesViewEditingTest, RowsShowGroupsLabelsValuesAndGrayTheReadOnlyOnes) {
    std::vector<QXDEV_PropertyRow> rows = shown->Rows();
    // Four entries and one header make five: alignment and classname name no group and get no
    // header of their own.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0].entry, nullptr);
    EXPECT_EQ(rows[0].group, "General");
    EXPECT_EQ(rows[3].entry->Name(), "alignment");
    // Forces the pending paint now, so the display list holds the rows before it is read.
    UpdateWindow(shown->Window());
    std::map<std::string, COLORREF> texts = DrawnTexts();
    EXPECT_EQ(texts.count("General"), 1u);
    EXPECT_EQ(texts["Text"], GetSysColor(COLOR_WINDOWTEXT)) << "the label, not the name";
    EXPECT_EQ(texts["OK"], GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(texts.count("Center!"), 1u) << "a choice shows its text";
    EXPECT_EQ(texts["cb_1"], GetSysColor(COLOR_GRAYTEXT));
}

TEST_F(PropertiesViewEditingTest, EnterOrAClickElsewhereAppliesTheTypedValueAndEscapePutsItBack) {
    struct Case {
        UINT endKey;  // 0: a press on another row
        std::vector<std::string> applied;
        const char* value;
    };
    const Case cases[] = {{VK_RETURN, {"Cancel"}, "Cancel"}, {0, {"Cancel"}, "Cancel"}, {VK_ESCAPE, {}, "OK"}};
    for (const Case& each : cases) {
        // Selecting again refills the list from the source, so each case starts from "OK" even
        // after an earlier one left "Cancel".
        Select(kButton);
        source.applied.clear();
        PressRow(1);
        ASSERT_NE(shown->Editor(), nullptr);
        EXPECT_EQ(EditorText(), "OK");
        // The editor must have the focus already, as the keys that follow go to the focused
        // window.
        EXPECT_EQ(GetFocus(), shown->Editor());
        qxwin::TypeText("Cancel");  // over the selected text
        if (each.endKey != 0) qxwin::PressKey(each.endKey);
        else PressRow(4, false);
        qxwin::Pump();
        // Escape expects an empty log: the typed text is dropped in the view and the source is
        // never asked.
        EXPECT_EQ(source.applied, each.applied) << each.endKey;
        EXPECT_EQ(ShownValueOf("text"), each.value) << each.endKey;
        if (each.endKey != 0) {
            EXPECT_EQ(shown->Editor(), nullptr);
        }
    }
}

TEST_F(PropertiesViewEditingTest, ARefusedValueIsPutBack) {
    PressRow(1);
    qxwin::TypeText("bad");
    qxwin::PressKey(VK_RETURN);
    qxwin::Pump();
    EXPECT_EQ(source.applied, std::vector<std::string>{"bad"});
    // The source did see "bad", as the line above shows, but its refusal brings back the "OK" from
    // before the edit.
    EXPECT_EQ(ShownValueOf("text"), "OK");
}

TEST_F(PropertiesViewEditingTest, AChoiceIsPickedFromADropDownListAndAFlagTurnsOver) {
    PressRow(3);
    HWND list = shown->Editor();
    ASSERT_NE(list, nullptr);
    char className[32] = {};
    GetClassNameA(list, className, sizeof className);
    EXPECT_STREQ(className, "ComboBox");
    // The value is "1", which comes first in Values=1|0, so index 0 is selected. Picking index 1,
    // Left!, then sends its value "0" and not its text.
    EXPECT_EQ(SendMessageA(list, CB_GETCURSEL, 0, 0), 0) << "Center! is the value's choice";
    qxwin::ChooseComboItem(list, 1);
    qxwin::Pump();
    EXPECT_EQ(source.applied, std::vector<std::string>{"0"});
    EXPECT_EQ(shown->Editor(), nullptr);

    source.applied.clear();
    PressRow(2, false);
    EXPECT_TRUE(source.applied.empty()) << "a press on the name only selects";
    EXPECT_EQ(shown->SelectedName(), "enabled");
    // A press in the value cell of a Boolean turns "1" into "0" and applies it at once, so no
    // editor opens.
    PressRow(2);
    EXPECT_EQ(source.applied, std::vector<std::string>{"0"});
    EXPECT_EQ(shown->Editor(), nullptr);
}

TEST_F(PropertiesViewEditingTest, AReadOnlyEntryIsSelectedButNotEdited) {
    PressRow(4);
    EXPECT_EQ(shown->SelectedName(), "classname");
    EXPECT_EQ(shown->Editor(), nullptr);
}

// The selection refills the list under the open editor. Applying "Half" at that point would write
// a value typed for the former selection, so it must be dropped.
TEST_F(PropertiesViewEditingTest, ANewSelectionEndsTheEditWithoutApplying) {
    PressRow(1);
    qxwin::TypeText("Half");
    Select(kButton);
    qxwin::Pump();
    EXPECT_EQ(shown->Editor(), nullptr);
    EXPECT_TRUE(source.applied.empty());
}

}  // namespace
