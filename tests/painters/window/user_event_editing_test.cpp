/*
 * Edits a class's user events through the dialog that PU_EventEditPaintedClass shows. Each test
 * hands the responder a script of typing and clicks before the call, then reads the class table
 * back through OwnEvents, Arguments and RoutineOf. The call's result tells how it ended: 1 after
 * OK, 0 after Cancel and -1 for a window that belongs to no painter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "painters/window/user_event_editing.h"
#include "painters/window/user_event_rows.h"
#include "platform/qxvm/class_builder.h"
#include "platform/win32/headless.h"
#include "tests/support/controls_painter_fixture.h"
#include "tests/support/strict_responder.h"

namespace {

using qxvm::ClassBuilder;

// A non-visual user object painter whose painted class n_events declares ue_keep, ue_old (with
// an argument and a script) and ue_gone.
class UserEventEditingTest : public qxtest::ControlsPainterTest {
protected:
    // The class is built before the painter is opened, and the painted object then gets its id,
    // which ties the dialog to n_events.
    UserEventEditingTest() : events(Context()->ClassTable, "ev.qxl", "n_events", QXVM_CLASS_NONVISUALOBJECT) {
        events.AddEvent(events.Main(), "ue_keep");
        events.AddEvent(events.Main(), "ue_old", {{"al_count", "long"}});
        events.AddEvent(events.Main(), "ue_gone");
        events.SetScript(events.Main(), "ue_old", "beep(1)");
        painter = Open(QXWS_PAINTER_USER_OBJECT, QXWS_USER_OBJECT_NONVISUAL);
        Paint(painter, "n_events", "ev.qxl")->ClassId = events.Main();
    }
    ~UserEventEditingTest() override { Close(); }

    // "name [id]" of the class's own events, in the order of its event list.
    std::vector<std::string> OwnEvents() {
        ClassTableRecord* table = Context()->ClassTable;
        DWORD count = 0;
        EventTableEntry* entries = QXVM_ClassOp2161(table, events.Main(), &count);
        std::vector<std::string> listed;
        // Starts behind the first two entries; with fewer than three the loop doesn't run.
        // Inherited events are dropped by their declaring class. The names are copied into strings
        // before the table is freed.
        for (DWORD at = 2; at < count; ++at)
            if (QXVM_SameTypeId(entries[at].DeclaringClass, events.Main()))
                listed.push_back(std::string(entries[at].Name) + " [" + entries[at].EventIdText + "]");
        QXVM_ContextFree(table, entries);
        return listed;
    }
    // Gives kUserEventNoRoutine for an unknown name. Inherited events count here too, and the last
    // entry of that name wins.
    WORD RoutineOf(const char* name) {
        DWORD count = 0;
        EventTableEntry* entries = QXVM_ClassOp2161(Context()->ClassTable, events.Main(), &count);
        WORD routine = kUserEventNoRoutine;
        for (DWORD at = 2; at < count; ++at)
            if (std::string(entries[at].Name) == name) routine = entries[at].RoutineNumber;
        QXVM_ContextFree(Context()->ClassTable, entries);
        return routine;
    }
    std::vector<std::string> Arguments(const char* event) {
        DWORD count = 0, access = 0;
        const char* returnType = nullptr;
        ArgumentRecord* arguments =
            QXVM_GetRoutineArguments(Context()->ClassTable, events.Main(), RoutineOf(event), &count, &returnType, &access);
        std::vector<std::string> texts;
        for (DWORD at = 0; at < count; ++at) texts.push_back(std::string(arguments[at].TypeName) + " " + arguments[at].Name);
        // The pointer may be null, as for an event without arguments, and is then not passed on to
        // be freed.
        if (arguments != nullptr) QXVM_ContextFree(Context()->ClassTable, arguments);
        return texts;
    }

    qxtest::StrictResponder responder;
    ClassBuilder events;
    qxtest::TestControlsPainter* painter = nullptr;
};

// OK stores the rows: ue_old renamed keeps its argument and script under the new name, ue_gone
// deleted is gone, ue_new mapped to qxe_custom01 takes that id's arguments; the painter is
// modified.
TEST_F(UserEventEditingTest, OkStoresRenamedDeletedAndNewEventsInThePaintedClass) {
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        // The row numbers follow the list as it changes. Once ue_gone is deleted, ue_keep, ue_run,
        // the constructor and the destructor fill four rows, so the empty one is the fifth: 4305
        // for its name and 4315 for its event id.
        dialog.Type(4302, "ue_run");
        dialog.Type(4303, "ue_gone");    // its row becomes the current one
        dialog.Click(kUserEventDelete);
        dialog.Type(4305, "ue_new");     // the empty row, after the constructor and destructor
        dialog.Type(4315, "qxe_custom01");
        dialog.Click(kUserEventOk);
    });
    EXPECT_EQ(PU_EventEditPaintedClass(painter->Window()), 1);
    EXPECT_EQ(OwnEvents(), (std::vector<std::string>{"ue_keep []", "ue_run []", "ue_new [qxe_custom01]"}));
    EXPECT_EQ(Arguments("ue_run"), (std::vector<std::string>{"long al_count"}));
    EXPECT_EQ(Arguments("ue_new"), (std::vector<std::string>{"unsignedlong wparam", "long lparam"}));
    const char* script = QXVM_GetEventScript(Context()->ClassTable, events.Main(), RoutineOf("ue_run"));
    ASSERT_NE(script, nullptr);
    // The stored script begins with its own event line, so a rename has to change that line as
    // well as the table. rfind with position 0 tests for a beginning.
    EXPECT_EQ(std::string(script).rfind("event ue_run;", 0), 0u) << script;
    EXPECT_EQ(painter->Modified, 1u);
}

TEST_F(UserEventEditingTest, CancelChangesNothingAndAWindowOfNoPainterIsRefused) {
    responder.HandleDialog([](qxwin::DialogDriver& dialog) {
        // Something is typed first, so that Cancel has a change to throw away.
        dialog.Type(4301, "ue_other");
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(PU_EventEditPaintedClass(painter->Window()), 0);
    EXPECT_EQ(OwnEvents(), (std::vector<std::string>{"ue_keep []", "ue_old []", "ue_gone []"}));
    EXPECT_EQ(painter->Modified, 0u);
    // The parent of the painter's window is a real window but no painter. No dialog script is set
    // up for this call.
    EXPECT_EQ(PU_EventEditPaintedClass(GetParent(painter->Window())), -1);
}

}  // namespace
