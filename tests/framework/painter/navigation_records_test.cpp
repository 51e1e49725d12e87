#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/qx_string.h"
#include "framework/painter/navigation_records.h"
#include "platform/ole/ole.h"
#include "tests/support/test_object.h"

namespace {

// Turns a null text into a visible marker, so that null and empty count as different; a
// std::string must not be built from a null pointer.
std::string TextOf(const char* text) { return text != nullptr ? text : "<null>"; }

// Compares every field, texts by their contents, so that a field a writer should leave alone
// shows up when it is not 0.
void ExpectSameLocation(const EntryLocation& expected, const EntryLocation& actual) {
    // Uses EXPECT and not ASSERT, so one run reports all the fields that differ.
    EXPECT_EQ(expected.ClassId, actual.ClassId);
    EXPECT_EQ(expected.RoutineNumber, actual.RoutineNumber);
    EXPECT_EQ(expected.RoutineKind, actual.RoutineKind);
    EXPECT_EQ(TextOf(expected.Text), TextOf(actual.Text));
    EXPECT_EQ(expected.Unused1, actual.Unused1);
    EXPECT_EQ(TextOf(expected.ViewCode), TextOf(actual.ViewCode));
    EXPECT_EQ(expected.PainterKindCode, actual.PainterKindCode);
    EXPECT_EQ(expected.DeclarationKind, actual.DeclarationKind);
    EXPECT_EQ(expected.EventListFlag, actual.EventListFlag);
    EXPECT_EQ(expected.Unused2, actual.Unused2);
    EXPECT_EQ(TextOf(expected.LibraryPath), TextOf(actual.LibraryPath));
    EXPECT_EQ(expected.Unused3, actual.Unused3);
    EXPECT_EQ(expected.NotOpenedFlag, actual.NotOpenedFlag);
}

constexpr TypeId kClass = QXVM_MakeTypeId(3, 0x8002);

TEST(NavigationRecordsTest, EachWriterSetsItsFieldsAndLeavesTheOthersZero) {
    struct Case {
        const char* writer;
        EntryLocation written;
        EntryLocation expected;
    };
    // Fields not named in an expected record are zero or null, so a stray write by a function
    // shows up as a difference. The object list drag and the menu script take just the class and
    // set RoutineNumber to 0xFFFF, while the structure painter leaves it 0. The two function list
    // writers fix RoutineKind at 2 and DeclarationKind at 1019 themselves; the prototype view
    // takes both from its caller.
    const Case cases[] = {
        {"event list open", QXWS_EventListOpenLocation(kClass, 4, 1041, 1041),
         {.ClassId = kClass, .RoutineNumber = 4, .RoutineKind = 0, .ViewCode = "WSS", .PainterKindCode = 1041,
          .DeclarationKind = 1041, .EventListFlag = 1}},
        {"event list deletion", QXWS_EventListDeletionLocation(kClass, 2, "clicked", "WSP"),
         {.ClassId = kClass, .RoutineNumber = 2, .Text = "clicked", .ViewCode = "WSP"}},
        {"function list open", QXWS_FunctionListLocation(kClass, 7, "integer of_a (long x)", "WSS", 1041),
         {.ClassId = kClass, .RoutineNumber = 7, .RoutineKind = 2, .Text = "integer of_a (long x)", .ViewCode = "WSS",
          .PainterKindCode = 1041, .DeclarationKind = 1019}},
        {"function list drag", QXWS_FunctionListDragLocation(kClass, 7, "of_a", "WSS", 1043),
         {.ClassId = kClass, .RoutineNumber = 7, .RoutineKind = 2, .Text = "of_a", .ViewCode = "WSS",
          .PainterKindCode = 1043, .DeclarationKind = 1019}},
        {"control or non-visual list drag", QXWS_ObjectListDragLocation(kClass),
         {.ClassId = kClass, .RoutineNumber = 0xFFFF, .RoutineKind = 0, .ViewCode = "WSS", .PainterKindCode = 0,
          .DeclarationKind = 1041}},
        {"prototype view", QXWS_PrototypeViewLocation(kClass, 5, 2, "of_b", 1043, 1019),
         {.ClassId = kClass, .RoutineNumber = 5, .RoutineKind = 2, .Text = "of_b", .ViewCode = "WSS",
          .PainterKindCode = 1043, .DeclarationKind = 1019, .EventListFlag = 1}},
        {"function painter", QXWS_FunctionPainterLocation(kClass, 1, "f_sum", "/lib/app.qxl"),
         {.ClassId = kClass, .RoutineNumber = 1, .RoutineKind = 1, .Text = "f_sum", .ViewCode = "WSS",
          .DeclarationKind = 1015, .LibraryPath = "/lib/app.qxl"}},
        {"structure painter", QXWS_StructurePainterLocation(kClass, "/lib/app.qxl"),
         {.ClassId = kClass, .ViewCode = "WSX", .LibraryPath = "/lib/app.qxl"}},
        {"menu painter script", QXWS_MenuScriptLocator(kClass),
         {.ClassId = kClass, .RoutineNumber = 0xFFFF, .RoutineKind = 0, .ViewCode = "WSS", .DeclarationKind = 1042}},
    };
    for (const Case& c : cases) {
        // Adds the writer's name to a failure, which would otherwise point only into the shared
        // comparison function.
        SCOPED_TRACE(c.writer);
        ExpectSameLocation(c.expected, c.written);
    }
}

TEST(NavigationRecordsTest, TheStructureSaveNoticeCarriesOnlyTheClassAndTheName) {
    // The function takes no other data, so the two flags and ClassGroup have to come out as 0.
    SaveNotice record = QXWS_StructureSaveNotice(kClass, "s_point");
    EXPECT_EQ(0u, record.Untitled);
    EXPECT_EQ(0u, record.SaveAs);
    EXPECT_EQ(0, record.ClassGroup);
    EXPECT_EQ(kClass, record.ClassId);
    EXPECT_STREQ("s_point", record.EntryName);
}

// A view that takes QXWSN_OPENOBJECT only once it has been shown.
class ScriptViewStandIn final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    // For QXWSN_OPENOBJECT, wParam points to the sender's EntryLocation and lParam to a DWORD for
    // the answer. The view code is noted on each send, answered or not, so the length of
    // heardViews is the number of sends.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != QXWSN_OPENOBJECT) return S_OK;
        heardViews.push_back(reinterpret_cast<const EntryLocation*>(wParam)->ViewCode);
        // While the view is hidden the answer is left untouched, which is how the sender learns
        // that nobody took the request.
        if (shown) *reinterpret_cast<DWORD*>(lParam) = 1;
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    bool shown = false;
    std::vector<std::string> heardViews;
};

// Records the views it is asked to show and shows them to the stand-in view.
class LayoutManagerStandIn final : public qxtest::TestObject<IQXWS_LayoutManager> {
public:
    explicit LayoutManagerStandIn(ScriptViewStandIn& view) : view_(view) {}
    HRESULT SetViewFactory(IQXWS_ViewFactory*) override { return E_NOTIMPL; }
    HRESULT Reserved4() override { return E_NOTIMPL; }
    // Showing the view is what lets the next send succeed: it sets the flag that OnNotify checks.
    // The code is copied into a std::string, so the test does not depend on the string object
    // after the call.
    HRESULT ShowView(IQXVM_String* code, LONG, IQXWS_ViewPane** pane) override {
        const char* text = nullptr;
        code->GetText(&text);
        shownCodes.push_back(text != nullptr ? text : "");
        view_.shown = true;
        if (pane != nullptr) *pane = nullptr;
        return S_OK;
    }
    HRESULT ApplyLayout(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT GetLayout(IQXVM_String**) override { return E_NOTIMPL; }
    BOOL PreTranslateMessage(UINT, WPARAM, LPARAM, LRESULT*) override { return FALSE; }
    HRESULT Reserved9() override { return E_NOTIMPL; }
    HRESULT Reserved10() override { return E_NOTIMPL; }
    HRESULT HoldsView(IQXWS_View*, BOOL*) override { return E_NOTIMPL; }
    HRESULT SetDefaultLayout(IQXVM_String*, IQXVM_String*) override { return E_NOTIMPL; }
    std::vector<std::string> shownCodes;

private:
    ScriptViewStandIn& view_;
};

class NavigationRequestTest : public ::testing::Test {
protected:
    NavigationRequestTest() {
        QXDEV_CreateNotifyBus(&bus_);
        bus_->Advise(&view_);
    }
    ~NavigationRequestTest() override {
        // The view is taken off the bus before the reference is released and before the member
        // itself is destroyed, so the bus is not left with a pointer to a dead view.
        bus_->Unadvise(&view_);
        bus_->Release();
    }
    IQXWS_NotifyBus* bus_ = nullptr;
    // Has to stay above layout_, which is given a reference to it: members are built in the order
    // declared and destroyed in reverse.
    ScriptViewStandIn view_;
    LayoutManagerStandIn layout_{view_};
};

TEST_F(NavigationRequestTest, AnUnansweredRequestShowsTheRecordsViewAndIsSentAgain) {
    EntryLocation location = QXWS_ObjectListDragLocation(kClass);
    // The first send finds the view hidden and gets no answer, ShowView("WSS") then shows it, and
    // the second send returns the 1 that the view writes. The view code is passed separately as
    // well as inside the record.
    EXPECT_EQ(1u, QXWS_SendNavigationRequest(bus_, &layout_, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location),
                                             location.ViewCode));
    EXPECT_EQ(std::vector<std::string>{"WSS"}, layout_.shownCodes);
    EXPECT_EQ((std::vector<std::string>{"WSS", "WSS"}), view_.heardViews);
}

TEST_F(NavigationRequestTest, AnAnsweredRequestIsSentOnceAndShowsNothing) {
    // With the view already shown, the first send is answered, so neither the layout manager nor a
    // second send is needed.
    view_.shown = true;
    EntryLocation location = QXWS_ObjectListDragLocation(kClass);
    EXPECT_EQ(1u, QXWS_SendNavigationRequest(bus_, &layout_, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location),
                                             location.ViewCode));
    EXPECT_TRUE(layout_.shownCodes.empty());
    EXPECT_EQ(1u, view_.heardViews.size());
}

TEST_F(NavigationRequestTest, WithoutALayoutManagerTheRequestIsStillSentAgainAndAnswersZero) {
    EntryLocation location = QXWS_ObjectListDragLocation(kClass);
    // Nothing can show the view here, so it stays hidden for both sends, no answer is written and
    // the result is 0. The null layout manager must be tolerated.
    EXPECT_EQ(0u, QXWS_SendNavigationRequest(bus_, nullptr, QXWSN_OPENOBJECT, reinterpret_cast<WPARAM>(&location),
                                             location.ViewCode));
    EXPECT_EQ(2u, view_.heardViews.size());
}

}  // namespace
