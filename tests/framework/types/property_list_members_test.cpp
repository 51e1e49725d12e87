// The property list's member rows over real class type objects: a window class holding a
// command button and a check box, their members loaded from run-time instances, shown in the
// property list view as a painter's selection shows them.
#include "tests/framework/types/type_info_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

#include "platform/qxdev/qxdev.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/headless.h"

#include <string>
#include <vector>

namespace {

using namespace qxtest;

// Counts the changes its member tells it of.
class CountingSink final : public TestObject<IQXWS_PropertyNotifySink> {
public:
    HRESULT Slot03(IQXWS_Property*) override { return S_OK; }
    HRESULT MarkModifiedOnNotify(IQXWS_Property*) override { return S_OK; }
    HRESULT OnPropertyChanged(IQXWS_Property*) override {
        ++told;
        return S_OK;
    }
    HRESULT Slot06(IQXWS_Property*) override { return S_OK; }
    HRESULT Slot07(IQXWS_Property*) override { return S_OK; }
    HRESULT Slot08(IQXWS_Property*) override { return S_OK; }

    int told = 0;
};

// The painter's source for the button: it describes an entry "text" of its own and makes the
// member row X read-only, as objects do with the rows they find; it logs what it applies.
class ButtonSource final : public TestObject<IQXWS_PropertySource, IQXWS_NotifySink> {
public:
    // Answers property requests whose first object is its button and leaves other messages alone.
    // Naming itself as the answer is what brings later edits of its entries to ApplyProperty. X
    // can be found here only because the member rows are put in the list before the request goes
    // round.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        if (message != QXWSN_PROPERTYREQUEST) return S_OK;
        auto* request = reinterpret_cast<PropertyRequest*>(wParam);
        if (request->objects[0] != button) return S_OK;
        request->answer = this;
        IQXWS_PropertyEntry* entry = nullptr;
        if (SUCCEEDED(request->list->FindProperty(Str("X").Get(), &entry))) {
            entry->Enable(FALSE);
            entry->Release();
        }
        // AddProperty overwrites entry, so the reference to X has to be released before this line.
        request->list->AddProperty(Str("text").Get(), Str("Group=General\tLabel=Caption").Get(), &entry);
        entry->SetText(Str("own").Get());
        entry->Release();
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return E_NOTIMPL; }
    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override {
        IQXVM_String* text = nullptr;
        entry->GetText(&text);
        applied.push_back(TextOf(text));
        text->Release();
        return S_OK;
    }
    HRESULT EditProperty(IQXWS_PropertyEntry*, LONG, PropertyEditRequest*) override { return E_NOTIMPL; }
    HRESULT Hook5(LONG_PTR) override { return E_NOTIMPL; }
    HRESULT Hook6(LONG_PTR) override { return E_NOTIMPL; }
    HRESULT Hook7(LONG_PTR, LONG_PTR) override { return E_NOTIMPL; }

    // A borrowed pointer compared by identity; it has to be set before the selection is broadcast,
    // or the source does not recognise its object.
    IQXWS_PropertyCollection* button = nullptr;
    std::vector<std::string> applied;
};

class PropertyListMembers : public TypeInfoTest {
protected:
    // The base fixture goes first because the types are built in its table_ and the view is given
    // its undo_. Sharing that undo object is what lets a test reverse an edit made in the view.
    void SetUp() override {
        TypeInfoTest::SetUp();
        qxvm::ClassBuilder window(table_, "w.qxl", "w_test", QXVM_CLASS_WINDOW);
        window.AddInstanceVariable(window.Main(), "ii_count", "integer", "3");
        windowType_ = Loaded(window.Main());
        buttonType_ = Loaded(window.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON));
        checkBoxType_ = Loaded(window.AddControl("cbx_1", QXVM_CLASS_CHECKBOX));
        IQXWS_NotifyBus* bus = nullptr;
        ASSERT_EQ(QXDEV_CreateNotifyBus(&bus), S_OK);
        bus_.Attach(bus);
        view_ = CQX_IfacePtr<CQXDEV_PropertiesView>::Adopt(new CQXDEV_PropertiesView("QXPL", bus_.Get(), nullptr, undo_.Get()));
        WNDCLASSA frameClass{};
        frameClass.lpfnWndProc = DefWindowProcA;
        frameClass.lpszClassName = "QXTestPropertyFrame";
        RegisterClassA(&frameClass);
        // The frame is visible and 2000 high, with the view filling it, since PressValue clicks at
        // a cell's place on the screen and the row has to lie inside the window.
        frame_ = CreateWindowExA(0, "QXTestPropertyFrame", "", WS_POPUP | WS_VISIBLE, 0, 0, 400, 2000, nullptr, nullptr, nullptr, nullptr);
        ASSERT_EQ(view_->CreateWindowIn(frame_), S_OK);
        MoveWindow(view_->Window(), 0, 0, 400, 2000, TRUE);
    }
    // The view goes before the frame it sits in and the bus it was given. The frame has to be
    // destroyed before its class is unregistered, since Windows refuses that while a window of the
    // class exists, and the next test registers the same name afresh.
    void TearDown() override {
        view_ = CQX_IfacePtr<CQXDEV_PropertiesView>();
        DestroyWindow(frame_);
        UnregisterClassA("QXTestPropertyFrame", nullptr);
        bus_ = CQX_IfacePtr<IQXWS_NotifyBus>();
        windowType_ = buttonType_ = checkBoxType_ = CollectionPtr();
        TypeInfoTest::TearDown();
    }
    // The class's type object holding the values of a new instance, as an opened object's does.
    CollectionPtr Loaded(TypeId id) {
        CollectionPtr type = ClassType(id);
        RuntimeInstance* instance = QXVM_CreateInstance(table_, id);
        // The values have to be taken over here, because the instance is destroyed on the next
        // line while the tests go on reading and changing the type object.
        As<IQXWS_ClassInstance>(type.Get(), IID_IQXWS_ClassInstance)->LoadFromInstance(instance);
        QXVM_DestroyInstance(table_, instance);
        return type;
    }
    // The bus receives a null-terminated array, so objects is taken by value and the end mark is
    // added to the copy. An empty list sends the null alone, which selects nothing. The array
    // lives only for this call, so a receiver must copy what it wants to keep.
    void Select(std::vector<IQXWS_PropertyCollection*> objects) {
        objects.push_back(nullptr);
        bus_->Broadcast(nullptr, QXWSN_OBJECTSELECTION, reinterpret_cast<WPARAM>(objects.data()), 0);
    }
    CQXDEV_PropertyEntry* Row(const char* name) { return view_->List().Find(name); }
    std::string Shown(const char* name) { return qxdev::ShownValue(*Row(name)); }
    // Asks the type object's member itself instead of the row shown for it, so a test can check
    // that an edit got beyond the view. Adopt takes over the reference that FindMember hands out.
    std::string ValueOf(const CollectionPtr& type, const char* name) {
        void* found = nullptr;
        EXPECT_EQ(type->FindMember(Str(name).Get(), IID_IQXWS_Property, &found), S_OK);
        CQX_IfacePtr<IQXWS_Property> member = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
        IQXVM_String* value = nullptr;
        member->GetValue(&value);
        std::string text = TextOf(value);
        if (value != nullptr) value->Release();
        return text;
    }
    static CQX_IfacePtr<IQXWS_NotifySource> NotifySourceOf(const CollectionPtr& type, const char* name) {
        void* found = nullptr;
        type->FindMember(Str(name).Get(), IID_IQXWS_NotifySource, &found);
        return CQX_IfacePtr<IQXWS_NotifySource>::Adopt(static_cast<IQXWS_NotifySource*>(found));
    }
    static DWORD_PTR Advise(const CollectionPtr& type, const char* name, IUnknown* sink) {
        DWORD_PTR cookie = 0;
        EXPECT_EQ(NotifySourceOf(type, name)->Advise(IID_IQXWS_PropertyNotifySink, sink, &cookie), S_OK);
        return cookie;
    }
    static void Unadvise(const CollectionPtr& type, const char* name, DWORD_PTR cookie) {
        NotifySourceOf(type, name)->Unadvise(cookie);
    }
    // A person's press on the row's value, as in the view's window.
    void PressValue(const char* name) {
        const std::vector<QXDEV_PropertyRow> rows = view_->Rows();
        for (size_t i = 0; i < rows.size(); ++i) {
            // Group header rows have no entry and are passed over before a name is asked for.
            if (rows[i].entry == nullptr || rows[i].entry->Name() != name) continue;
            RECT cell{};
            ASSERT_TRUE(view_->ValueCell(i, &cell)) << name;
            // Clicks 10 pixels in from the cell's left edge at half its height: a cell from 40 to
            // 60 is pressed at 50. The pump then lets the messages be handled before the test
            // looks at the result.
            qxwin::Click(qxwin::MouseButton::Left, qxwin::ScreenPoint(view_->Window(), cell.left + 10, (cell.top + cell.bottom) / 2));
            qxwin::Pump();
            return;
        }
        FAIL() << "no row " << name;
    }
    std::string EditorClass() {
        char name[32] = {};
        GetClassNameA(view_->Editor(), name, sizeof name);
        return name;
    }

    CollectionPtr windowType_, buttonType_, checkBoxType_;
    CQX_IfacePtr<IQXWS_NotifyBus> bus_;
    CQX_IfacePtr<CQXDEV_PropertiesView> view_;
    HWND frame_ = nullptr;
};

TEST_F(PropertyListMembers, EachRowShowsItsValueTextAndOpensTheEditorItsTypeAsksFor) {
    struct Case {
        const char* name;
        QXDEV_Editor editor;
        const char* shown;
        const char* editorClass;  // of the in-place editor a press opens; "" for a check box
        bool rightAligned;
    };
    const Case cases[] = {
        {"Text", QXDEV_Editor::Text, "none", "Edit", false},
        {"FaceName", QXDEV_Editor::Text, "Arial", "Edit", false},
        {"Width", QXDEV_Editor::Number, "0", "Edit", true},
        {"TextColor", QXDEV_Editor::Number, "0", "Edit", true},
        {"Checked", QXDEV_Editor::CheckBox, "false", "", false},
        {"Enabled", QXDEV_Editor::CheckBox, "true", "", false},
        {"BorderStyle", QXDEV_Editor::DropDown, "flat!", "ComboBox", false},
    };
    Select({checkBoxType_.Get()});
    for (const Case& c : cases) {
        CQXDEV_PropertyEntry* row = Row(c.name);
        ASSERT_NE(row, nullptr) << c.name;
        ASSERT_NE(row->Members(), nullptr) << c.name;
        EXPECT_EQ(row->Editor(), c.editor) << c.name;
        EXPECT_EQ(row->Description().Group(), CQXDEV_PropertyEntry::kMemberGroup);
        EXPECT_EQ(Shown(c.name), c.shown) << c.name;
        PressValue(c.name);
        if (*c.editorClass == '\0') {
            EXPECT_EQ(view_->Editor(), nullptr) << c.name;
            // A press flips the box at once with no editor: Checked goes from "false" to "true",
            // Enabled from "true" to "false", and the member follows.
            EXPECT_EQ(Shown(c.name), std::string(c.shown) == "true" ? "false" : "true") << "a press turns it over";
            EXPECT_EQ(ValueOf(checkBoxType_, c.name), Shown(c.name));
            continue;
        }
        ASSERT_NE(view_->Editor(), nullptr) << c.name;
        EXPECT_EQ(EditorClass(), c.editorClass) << c.name;
        // ES_RIGHT has a meaning for edit controls only; its bit, 2, is CBS_DROPDOWN in a combo
        // box, so the check must not run for BorderStyle.
        if (EditorClass() == "Edit") {
            EXPECT_EQ((GetWindowLongA(view_->Editor(), GWL_STYLE) & ES_RIGHT) != 0, c.rightAligned) << c.name;
        }
        // Escape ends the editor before the next press. Checked comes straight after TextColor and
        // expects no editor, so one left open would fail there.
        qxwin::PressKey(VK_ESCAPE);
        qxwin::Pump();
    }
    const std::vector<QXDEV_PropertyChoice>& borders = Row("BorderStyle")->Choices();
    ASSERT_FALSE(borders.empty());
    for (const QXDEV_PropertyChoice& choice : borders) EXPECT_EQ(choice.text.back(), '!') << choice.text;
}

TEST_F(PropertyListMembers, OnlyOrdinaryPropertiesWithValueTextsHaveRows) {
    Select({windowType_.Get()});
    EXPECT_EQ(Shown("Title"), "Untitled");
    EXPECT_EQ(Row("WindowType")->Editor(), QXDEV_Editor::DropDown);
    EXPECT_EQ(Shown("WindowType"), "main!");
    for (const char* absent : {"cb_1", "cbx_1", "Control", "ii_count", "Name", "Parent"})
        EXPECT_EQ(Row(absent), nullptr) << absent << ": a control, an array, a script's variable, hidden members";
}

TEST_F(PropertyListMembers, ATypedValueIsWrittenThroughTheMemberAsOneUndoableChange) {
    CountingSink sink;
    DWORD_PTR cookie = Advise(buttonType_, "Width", &sink);
    Select({buttonType_.Get()});
    EXPECT_EQ(view_->EditText("Width", "0120"), S_OK);
    EXPECT_EQ(ValueOf(buttonType_, "Width"), "120") << "a whole number is written as its digits";
    EXPECT_EQ(Shown("Width"), "120");
    // Checked before the Undo, because undoing a write tells the sinks as well and would raise the
    // count.
    EXPECT_EQ(sink.told, 1);
    EXPECT_TRUE(CanUndo());
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(Shown("Width"), "0") << "the row shows what the member holds";
    EXPECT_EQ(view_->TickBox("Cancel", true), S_OK);
    EXPECT_EQ(ValueOf(buttonType_, "Cancel"), "true");
    // The sink is a local while the member lives on in the fixture, so it has to be withdrawn
    // before the test returns.
    Unadvise(buttonType_, "Width", cookie);
}

TEST_F(PropertyListMembers, AValueTheTypeDoesNotTakeIsRefusedByNameAndChangesNothing) {
    struct Case {
        IQXWS_PropertyCollection* object;
        const char* name;
        const char* typed;
        const char* type;
    };
    // The texts fail for different reasons: "abc" and "" are no numbers, 40000 is outside the
    // integer's range, 1.5 is not whole, -1 is below zero for an unsigned type, and "lowered"
    // lacks the '!' that the choices end with.
    const Case cases[] = {
        {buttonType_.Get(), "Width", "abc", "integer"},    {buttonType_.Get(), "Width", "", "integer"},
        {buttonType_.Get(), "Width", "40000", "integer"},  {buttonType_.Get(), "X", "1.5", "integer"},
        {buttonType_.Get(), "Cancel", "yes", "boolean"},   {checkBoxType_.Get(), "TextColor", "-1", "unsignedlong"},
        {checkBoxType_.Get(), "BorderStyle", "lowered", "borderstyle"},
    };
    StrictResponder responder;
    for (const Case& c : cases) {
        Select({c.object});
        CountingSink sink;
        CollectionPtr type(c.object);
        DWORD_PTR cookie = Advise(type, c.name, &sink);
        const std::string before = ValueOf(type, c.name);
        qxwin::ClearShownModals();
        // The answer has to be in place first, because the box comes up inside EditText.
        responder.AnswerMessageBox(IDOK);
        EXPECT_EQ(view_->EditText(c.name, c.typed), E_FAIL) << c.name << "=" << c.typed;
        ASSERT_EQ(qxwin::ShownModals().size(), 1u) << c.name << "=" << c.typed;
        EXPECT_EQ(qxwin::ShownModals()[0].text,
                  std::string("\"") + c.typed + "\" is not a valid value for " + c.name + " (" + c.type + ").");
        EXPECT_EQ(ValueOf(type, c.name), before) << c.name;
        EXPECT_EQ(sink.told, 0) << c.name;
        EXPECT_FALSE(CanUndo()) << c.name;
        Unadvise(type, c.name, cookie);
    }
}

// Each kind of type takes its own texts: whole numbers within the type's range (written as
// digits), decimal numbers, dates, times and date-times as the value texts write them.
TEST_F(PropertyListMembers, TypedValuesAreCheckedByTheirType) {
    qxvm::ClassBuilder structure(table_, "w.qxl", "s_values", QXVM_CLASS_STRUCTURE);
    const char* const fields[][2] = {{"l_count", "long"}, {"ul_size", "unsignedlong"}, {"d_rate", "double"},
                                     {"dt_day", "date"}, {"tm_at", "time"}, {"dtm_when", "datetime"}};
    for (const auto& [name, type] : fields) structure.AddInstanceVariable(structure.Main(), name, type);
    // Taken after the variables are added so that they become members. Unlike the window's
    // ii_count, a structure's variables do have rows.
    CollectionPtr type = ClassType(structure.Main());
    Select({type.Get()});
    struct Case {
        const char* name;
        const char* typed;
        const char* written;  // null: refused
    };
    // Several cases sit at the limits: -2147483648 is the lowest long, 2147483648 is one past the
    // highest, and 4294967295 is the highest unsigned long. 29 February exists in 2024 but not in
    // 2023. A plus sign, a leading blank and a point without digits are refused too, as "+5", " 1"
    // and "12:00:00." show.
    const Case cases[] = {
        {"l_count", "-2147483648", "-2147483648"}, {"l_count", "2147483648", nullptr}, {"l_count", "+5", nullptr},
        {"ul_size", "4294967295", "4294967295"},   {"ul_size", "-1", nullptr},
        {"d_rate", "1.5e3", "1.5e3"},              {"d_rate", "1.5x", nullptr},          {"d_rate", " 1", nullptr},
        {"dt_day", "2024-02-29", "2024-02-29"},    {"dt_day", "2023-02-29", nullptr},    {"dt_day", "2024-13-01", nullptr},
        {"dt_day", "24-02-01", nullptr},
        {"tm_at", "23:59:59", "23:59:59"},         {"tm_at", "12:00:00.250000", "12:00:00.250000"},
        {"tm_at", "24:00:00", nullptr},            {"tm_at", "12:00:00.", nullptr},
        {"dtm_when", "2024-01-31 08:30:00", "2024-01-31 08:30:00"}, {"dtm_when", "2024-01-31", nullptr},
    };
    StrictResponder responder;
    for (const Case& c : cases) {
        // Read afresh for each case, since an accepted text changes it: "2147483648" is refused
        // and has to leave the "-2147483648" written just before.
        const std::string before = ValueOf(type, c.name);
        // An answer is prepared only where a refusal will show a box, so none stays waiting for a
        // later case.
        if (c.written == nullptr) responder.AnswerMessageBox(IDOK);
        EXPECT_EQ(view_->EditText(c.name, c.typed), c.written != nullptr ? S_OK : E_FAIL) << c.name << "=" << c.typed;
        EXPECT_EQ(ValueOf(type, c.name), c.written != nullptr ? c.written : before) << c.name << "=" << c.typed;
    }
    EXPECT_EQ(Row("d_rate")->Editor(), QXDEV_Editor::Number);
    EXPECT_EQ(Row("dt_day")->Editor(), QXDEV_Editor::Text);
}

TEST_F(PropertyListMembers, SeveralSelectedObjectsShowWhatTheyShareAndAnEditChangesEveryOne) {
    // The button comes first, and the last check relies on that: a shared row's tick is taken from
    // the first object.
    Select({buttonType_.Get(), checkBoxType_.Get()});
    for (const char* shared : {"Text", "Visible", "X", "Width", "Enabled", "FaceName"})
        EXPECT_NE(Row(shared), nullptr) << shared;
    for (const char* own : {"Cancel", "Default", "Checked", "BorderStyle", "TextColor"})
        EXPECT_EQ(Row(own), nullptr) << own << " is not in both classes";
    EXPECT_EQ(Shown("Text"), "none") << "the value both hold";

    EXPECT_EQ(view_->EditText("Text", "Both"), S_OK);
    EXPECT_EQ(Shown("Text"), "Both");
    EXPECT_EQ(ValueOf(buttonType_, "Text"), "Both");
    EXPECT_EQ(ValueOf(checkBoxType_, "Text"), "Both");
    // A single Undo has to restore both members and leave nothing behind, which shows that the two
    // writes were recorded as one unit.
    EXPECT_EQ(undo_->Undo(), S_OK);
    EXPECT_EQ(ValueOf(buttonType_, "Text"), "none") << "one step undoes both";
    EXPECT_EQ(ValueOf(checkBoxType_, "Text"), "none");
    EXPECT_FALSE(CanUndo());

    EXPECT_EQ(view_->TickBox("Enabled", false), S_OK) << "a check box without a value is set for all";
    EXPECT_EQ(ValueOf(buttonType_, "Enabled"), "false");
    EXPECT_EQ(ValueOf(checkBoxType_, "Enabled"), "false");
    EXPECT_FALSE(Row("Enabled")->IsTicked()) << "as the first object's";
}

TEST_F(PropertyListMembers, AnObjectsOwnEntryTakesThePlaceOfTheMemberOfItsName) {
    ButtonSource source;
    source.button = buttonType_.Get();
    // The source is asked during the broadcast in Select, so it needs its button and its place on
    // the bus before that.
    bus_->Advise(&source);
    Select({buttonType_.Get()});
    const std::vector<QXDEV_PropertyRow> rows = view_->Rows();
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0].group, "General");
    ASSERT_NE(rows[1].entry, nullptr);
    EXPECT_EQ(rows[1].entry->Name(), "text") << "the object's entries come first";
    EXPECT_EQ(rows[2].group, CQXDEV_PropertyEntry::kMemberGroup);
    EXPECT_EQ(rows[2].entry, nullptr) << "the member rows' header";
    // The entry is called "text" and the member "Text": the replacing ignores case, while Find
    // does not, so null here means that the member row is gone.
    EXPECT_EQ(Row("Text"), nullptr) << "no member row beside the object's entry";

    // The edit ends in ButtonSource::ApplyProperty, which logs the text and stores nothing in the
    // member, so Text still reads "none".
    EXPECT_EQ(view_->EditText("text", "typed"), S_OK);
    EXPECT_EQ(source.applied, std::vector<std::string>{"typed"});
    EXPECT_EQ(ValueOf(buttonType_, "Text"), "none") << "the object's entry goes to its source";

    ASSERT_NE(Row("X"), nullptr);
    EXPECT_FALSE(Row("X")->IsEnabled()) << "the object found the member row when it described itself";
    EXPECT_EQ(view_->EditText("X", "5"), E_FAIL);
    // The source is a local and must not be reachable once the test returns, so the selection is
    // emptied first and the source then leaves the bus.
    Select({});  // the view lets go of the source
    bus_->Unadvise(&source);
}

}  // namespace
