/*
 * Sends location strings such as "event=ue_open;line=12" to the painter and watches on the bus
 * what the views are asked to show. The fixture builds a window class with a control, a structure,
 * two events and two functions, ties the painted object to it and advises a listener that records
 * each request and may answer it. GoTo runs one location and also checks that exactly the expected
 * message box appeared, or none. Tests then read the recorded records and lines in the order they
 * arrived.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/controls/go_to_location.h"
#include "framework/painter/bus_messages.h"
#include "platform/qxvm/class_builder.h"
#include "tests/support/bus_listener.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"
#include "tests/support/test_object.h"

namespace {

using qxtest::TestControlsPainter;

// What the views were asked; answers QXWSN_OPENOBJECT when told to.
class NavigationListener final : public qxtest::TestObject<IQXWS_NotifySink> {
public:
    struct Shown {
        TypeId classId;
        WORD routine;
        DWORD kind;
        std::string prototype;
        std::string view;
        DWORD objectKind;
    };
    // The records belong to the sender, so what is needed from them is copied at once. A null text
    // is kept as an empty string.
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM lParam) override {
        // The script view's editor tells the event list ("WSEL") the class being typed in.
        if (message == QXWSN_OPENOBJECT && !qxtest::IsEventListRecord(wParam)) {
            const auto* record = reinterpret_cast<const EntryLocation*>(wParam);
            shown.push_back({record->ClassId, record->RoutineNumber, record->RoutineKind,
                             record->Text != nullptr ? record->Text : "", record->ViewCode, record->DeclarationKind});
            // Writing TRUE through lParam tells the sender that a view took the record. Without
            // that answer it goes on to its fallback.
            if (answers && lParam != 0) *reinterpret_cast<BOOL*>(lParam) = TRUE;
        }
        if (message == QXWSN_GOTOLINE) lines.push_back(*reinterpret_cast<const int*>(wParam));
        if (message == QXWSN_PAINTERINFO) structureScopes.push_back(reinterpret_cast<const StructureScope*>(wParam)->Scope);
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    bool answers = true;
    std::vector<Shown> shown;
    std::vector<int> lines;
    std::vector<DWORD> structureScopes;
};

class GoToLocationTest : public qxtest::ControlsPainterTest {
protected:
    GoToLocationTest() {
        painter_ = Open();
        object_ = Paint(painter_, "w_main", "app.qxl");
        // The painted object has to carry the ids of the built class, because the names in a
        // location are looked up among that class's members.
        object_->ClassId = window_class_.Main();
        object_->GroupId = window_class_.Group();
        clicked_ = window_class_.AddEvent(control_, "ue_press");
        opened_ = window_class_.AddEvent(window_class_.Main(), "ue_open");
        plain_ = window_class_.AddFunction(window_class_.Main(), "of_a", "", {{"x", "integer"}});
        typed_ = window_class_.AddFunction(window_class_.Main(), "of_b", "long");
        painter_->bus->Advise(&listener_);
    }
    ~GoToLocationTest() override {
        // The listener is a member and is still alive here, but it has to leave the bus while the
        // painter and its bus exist, so this comes before Close.
        painter_->bus->Unadvise(&listener_);
        Close();
    }

    // Goes to the location; an expected message is answered and its text and caption checked.
    void GoTo(const char* location, const char* message = nullptr) {
        size_t before = qxwin::ShownModals().size();
        // The answer has to be in place before the call, because the message box is modal and the
        // call does not return until it is closed.
        if (message != nullptr) responder_.AnswerMessageBox(IDOK);
        QXWS_GoToLocation(painter_, location);
        const auto& shown = qxwin::ShownModals();
        ASSERT_EQ(shown.size(), before + (message != nullptr ? 1 : 0)) << location;
        if (message == nullptr) return;
        EXPECT_EQ(shown.back().text, message) << location;
        EXPECT_EQ(shown.back().caption, "Window") << location;
    }

    qxtest::StrictResponder responder_;
    // Members are initialized in the order they are declared, so the class builder has to stand
    // before the two type ids that are made from it.
    qxvm::ClassBuilder window_class_{Context()->ClassTable, "app.qxl", "w_main", QXVM_CLASS_WINDOW};
    TypeId control_ = window_class_.AddControl("cb_1", QXVM_CLASS_COMMANDBUTTON);
    TypeId structure_ = window_class_.AddControl("s_point", QXVM_CLASS_STRUCTURE);
    TestControlsPainter* painter_ = nullptr;
    CQXWS_Object* object_ = nullptr;
    NavigationListener listener_;
    WORD clicked_ = 0, opened_ = 0, plain_ = 0, typed_ = 0;
};

TEST_F(GoToLocationTest, AnEventIsShownInTheScriptViewThenItsLine) {
    GoTo("event=ue_open;line=12");
    ASSERT_EQ(listener_.shown.size(), 1u);
    const auto& shown = listener_.shown[0];
    EXPECT_EQ(shown.classId, window_class_.Main());
    EXPECT_EQ(shown.routine, opened_);
    EXPECT_EQ(shown.kind, static_cast<DWORD>(QXWS_ROUTINE_EVENT));
    EXPECT_EQ(shown.view, "WSS");
    EXPECT_EQ(shown.objectKind, 1041u);
    EXPECT_EQ(listener_.lines, std::vector<int>{12});

    GoTo("control=cb_1;event=UE_PRESS");
    ASSERT_EQ(listener_.shown.size(), 2u);
    EXPECT_EQ(listener_.shown[1].classId, control_);
    EXPECT_EQ(listener_.shown[1].routine, clicked_);
    EXPECT_EQ(listener_.lines.back(), 0);
}

TEST_F(GoToLocationTest, WithNoViewAnsweringTheRecordIsSentAgain) {
    listener_.answers = false;
    GoTo("event=ue_open");
    // The first record went unanswered, so a second follows, yet the line is still sent once.
    EXPECT_EQ(listener_.shown.size(), 2u);
    EXPECT_EQ(listener_.lines.size(), 1u);
}

TEST_F(GoToLocationTest, FunctionsMatchByPrototypeOrByName) {
    // A function is found by its bare name in any letter case or by its full prototype, including
    // the part about what it returns.
    const struct {
        const char* location;
        WORD* routine;
    } kCases[] = {
        {"function=of_a(integer x) returns (none)", &plain_},
        {"function=OF_A", &plain_},
        {"function=of_b", &typed_},
    };
    for (const auto& c : kCases) {
        listener_.shown.clear();
        GoTo(c.location);
        ASSERT_EQ(listener_.shown.size(), 1u) << c.location;
        EXPECT_EQ(listener_.shown[0].routine, *c.routine) << c.location;
        EXPECT_EQ(listener_.shown[0].kind, static_cast<DWORD>(QXWS_ROUTINE_FUNCTION));
    }
}

TEST_F(GoToLocationTest, NamesThatAreNotThereAreReportedWithThePainterTitle) {
    // "of_a(integer x)" is refused because it is neither the bare name nor the full prototype.
    // When the control is missing, the search stops there and its event is not reported too. A
    // name that exists but is no structure gets a message of its own.
    const struct {
        const char* location;
        const char* message;
    } kCases[] = {
        {"function=of_missing", "Could not find the function \"of_missing\"."},
        {"function=of_a(integer x)", "Could not find the function \"of_a(integer x)\"."},
        {"control=cb_9;event=clicked", "Could not find the control \"cb_9\"."},
        {"event=ue_none", "Could not find the event \"ue_none\"."},
        {"structure=s_none", "Could not find the structure \"s_none\"."},
        {"structure=cb_1", "\"cb_1\" is not a structure."},
    };
    for (const auto& c : kCases) GoTo(c.location, c.message);
    EXPECT_TRUE(listener_.shown.empty());
    EXPECT_TRUE(listener_.lines.empty());
}

TEST_F(GoToLocationTest, StructuresAndViewsAreShownByTheirKind) {
    GoTo("structure=s_point");
    ASSERT_EQ(listener_.shown.size(), 1u);
    EXPECT_EQ(listener_.shown[0].classId, structure_);
    EXPECT_EQ(listener_.shown[0].view, "WSX");
    EXPECT_TRUE(listener_.lines.empty());

    listener_.answers = false;
    GoTo("structure=s_point");
    // When no view takes the structure record, the structures are shown through a painter
    // notification instead, which carries this scope.
    EXPECT_EQ(listener_.structureScopes, std::vector<DWORD>{1023});

    listener_.answers = true;
    listener_.shown.clear();
    GoTo("view=Instance");
    GoTo("view=Shared");
    ASSERT_EQ(listener_.shown.size(), 2u);
    EXPECT_EQ(listener_.shown[0].kind, static_cast<DWORD>(QXWS_ROUTINE_INSTANCE_VIEW));
    EXPECT_EQ(listener_.shown[1].kind, static_cast<DWORD>(QXWS_ROUTINE_VIEW));
}

TEST_F(GoToLocationTest, MalformedOrEmptyLocationsDoNothing) {
    // These are a key without a value, a quote that is not closed, a line without a place to go,
    // and an empty text. GoTo is given no message here, so it also checks that they raise no
    // message box.
    for (const char* location : {"event", "event=\"open", "line=3", ""}) GoTo(location);
    QXWS_GoToLocation(painter_, nullptr);
    EXPECT_TRUE(listener_.shown.empty());
    EXPECT_TRUE(listener_.lines.empty());
}

}  // namespace
