/*
 * Drives a form painter holding a free form over orders and reads the outcome back through
 * rowsheet Describe answers and the modified marks of the painter and its record. Commands go in
 * as WM_COMMAND, while the key column, save and restore functions are called directly. A dialog's
 * answer has to be queued on the responder before the command that opens it. Restoring settings
 * runs as phase 0 and then phase 1; with TRUE as the last argument the record waits in
 * PendingUpdateSettings until the message queue is pumped.
 */
#include "painters/form/update_setup.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/commands/control_commands.h"
#include "painters/form/form_rowsheets.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsql/sql_painter.h"
#include "platform/qxvm/select_text.h"
#include "tests/painters/form/free_form_fixture.h"

namespace {

using qxtest::StrictResponder;

// orders.cust_id has the same name as the key of customers, so a key match by column name alone
// would show up as a wrong success. notes has no key, which covers the keyless case.
constexpr char kShop[] =
    "CREATE TABLE customers (cust_id INTEGER PRIMARY KEY, cust_name VARCHAR(40));"
    "CREATE TABLE orders (order_id INTEGER PRIMARY KEY, cust_id INTEGER REFERENCES customers(cust_id), total REAL);"
    "CREATE TABLE notes (body TEXT);";

// Control ids in the update properties dialog. List rows count from 0 in column order: 0 is
// order_id, 2 is total.
constexpr int kUpdatableList = 102;
constexpr int kKeyList = 103;
constexpr int kKeyAndModifiedRule = 106;

// A free form over orders (order_id, cust_id, total).
class UpdateSetupTest : public qxtest::FreeFormTest {
protected:
    const char* Schema() const override { return kShop; }
    const char* Table() const override { return "orders"; }
    // The marks are cleared once the form exists, so a test that later finds 1 or yes knows its
    // own steps caused it.
    void SetUp() override {
        qxtest::FreeFormTest::SetUp();
        frame_ = NewFreeForm(responder_);
        ASSERT_TRUE(IsWindow(frame_));
        Painter()->Modified = 0;
        Record()->modified = Record()->tempModified = 0;
        Modify("rowsheet.syntax.modified=no");
    }
    // A test that has closed the frame itself must set frame_ to nullptr, because the clearing
    // here goes through that handle. The base fixture comes down last, after the form is closed.
    void TearDown() override {
        if (frame_ != nullptr) {
            Modify("rowsheet.syntax.modified=no");
            Painter()->Modified = 0;
            Close(frame_);
        }
        qxtest::FreeFormTest::TearDown();
    }
    // These three look the objects up from the frame on each call, so nothing stale is kept across
    // a rebuild, but the frame must still be alive.
    CQXWS_FormPainter* Painter() const { return FormOf(frame_); }
    FormRecord* Record() const { return RowsheetOf(frame_)->FormRecord(); }
    HWND Rowsheet() const { return RowsheetOf(frame_)->Definition->Window; }
    std::string Describe(const std::string& what) const {
        char* answer = QXRSE_Describe(Rowsheet(), what.c_str());
        std::string text = answer != nullptr ? answer : "<none>";
        QXRSE_FreeText(Rowsheet(), answer);
        return text;
    }
    // A null result means the change was accepted. ASSERT inside a helper returns from the helper
    // alone, so a refused change fails the test but the test body runs on.
    void Modify(const std::string& text) const { ASSERT_EQ(QXRSE_Modify(Rowsheet(), text.c_str()), nullptr) << text; }
    // SendMessage returns once the command is done, modal dialog included; the pump then delivers
    // what the command posted.
    void Command(UINT id) const {
        SendMessageA(PainterWindow(frame_), WM_COMMAND, id, 0);
        qxwin::Pump();
    }
    BOOL SetKeys(const char* table) const {
        const SqlQueryTable entry{table, ""};
        return PF_FormSetKeyColumns(Painter(), &entry, Record(), Rowsheet());
    }

    StrictResponder responder_;
    HWND frame_ = nullptr;
};

// The choice replaces the earlier flags: order_id was updatable and turns to no, although it is
// picked as the key.
TEST_F(UpdateSetupTest, UpdatePropertiesSendsWhatOkChoseAndMarksTheForm) {
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Select(kUpdatableList, 2);  // total alone
        dialog.Select(kKeyList, 0);        // order_id
        dialog.Check(kKeyAndModifiedRule, true);
        dialog.Click(IDOK);
    });
    Command(QXWS_CMD_FORM_UPDATE_PROPERTIES);
    EXPECT_EQ(Describe("rowsheet.table.updatetable\torder_id.update\ttotal.update\torder_id.key\tcust_id.key\trowsheet.table.updatewhere"),
              "orders\nno\nyes\nyes\nno\n2");
    EXPECT_EQ(Painter()->Modified, 1u);
    EXPECT_EQ(Record()->modified, 1u);
}

// Two answers are queued for two commands: one changes a selection and cancels, the other accepts
// the dialog untouched. SetUp left syntax.modified at no, so reading no again shows that nothing
// was sent.
TEST_F(UpdateSetupTest, UpdatePropertiesCancelledOrUnchangedChangesNothing) {
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Select(kUpdatableList, 2);
        dialog.Click(IDCANCEL);
    });
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    Command(QXWS_CMD_FORM_UPDATE_PROPERTIES);
    Command(QXWS_CMD_UPDATE_CHARACTERISTICS);
    EXPECT_EQ(Describe("rowsheet.syntax.modified\ttotal.update\torder_id.update"), "no\nyes\nyes");
    EXPECT_EQ(Painter()->Modified, 0u);
}

// A table's keys must all be columns of the form; a table without keys takes every column of
// its own; the columns of other tables leave the tab sequence.
TEST_F(UpdateSetupTest, KeyColumnsAreSetOnlyWhenEveryKeyIsOnTheForm) {
    // order_id and cust_id start at no, so a later yes for them has to come from SetKeys.
    Modify("order_id.update=no order_id.key=no cust_id.update=no");
    Modify("rowsheet.syntax.modified=no");
    // The key of customers is cust_id, but the form's cust_id belongs to orders, so the call
    // refuses and leaves the rowsheet untouched.
    EXPECT_FALSE(SetKeys("customers"));
    EXPECT_EQ(Describe("rowsheet.syntax.modified\tcust_id.update"), "no\nno");
    EXPECT_TRUE(SetKeys("orders"));
    // cust_id.key answers ? and not no: it is no key of orders, and no value was sent for it.
    EXPECT_EQ(Describe("order_id.key\torder_id.update\tcust_id.key\tcust_id.update\ttotal.update"), "yes\nyes\n?\nyes\nyes");
    // With no keys to miss, notes succeeds, and since none of the three columns is its own, each
    // gets tab order 0.
    EXPECT_TRUE(SetKeys("notes"));
    EXPECT_EQ(Describe("order_id.tabsequence\tcust_id.tabsequence\ttotal.tabsequence"), "0\n0\n0");
    EXPECT_EQ(Named(frame_, "total")->Definition->TabOrder, 0);
}

// total is column 3 and has tab order 0, so it gets 3 * 10 = 30; cust_id already has 55 and keeps
// it.
TEST_F(UpdateSetupTest, UpdatableColumnsWithoutATabOrderGetTenTimesTheirNumber) {
    Modify("cust_id.tabsequence=55 total.tabsequence=0");
    // The tab order is held in the rowsheet and in the control's Definition, so both are set to
    // agree before the call and total is checked in both after it.
    Named(frame_, "cust_id")->Definition->TabOrder = 55;
    Named(frame_, "total")->Definition->TabOrder = 0;
    EXPECT_TRUE(SetKeys("orders"));
    EXPECT_EQ(Describe("cust_id.tabsequence\ttotal.tabsequence"), "55\n30");
    EXPECT_EQ(Named(frame_, "total")->Definition->TabOrder, 30);
}

// The last phase: a saved table that is no longer in the SELECT gives way to one whose keys are
// on the form; no saved table (a free form beside a grid) sends nothing.
TEST_F(UpdateSetupTest, TheLastPhaseChoosesTheUpdateTable) {
    FormUpdateSettings* settings = PF_FormSaveUpdateSettings(Painter(), RowsheetOf(frame_), RowsheetOf(frame_));
    ASSERT_NE(settings, nullptr);
    EXPECT_STREQ(settings->updateTable, "orders");
    // The replacement name comes from the same painter heap as the string it replaces, which is
    // freed first.
    QXVM_HeapFree(Painter()->Heap, settings->updateTable);
    settings->updateTable = QXVM_HeapStrDup(Painter()->Heap, "gone", 0);
    // The current table and key are set wrong on purpose. "gone" is not in the SELECT, while
    // order_id, the key of orders, is on the form, so orders is chosen and its key set again.
    Modify("rowsheet.table.updatetable=\"customers\" order_id.key=no");
    EXPECT_EQ(PF_FormRestoreUpdateSettings(Painter(), settings, 0, FALSE), 0);
    EXPECT_EQ(PF_FormRestoreUpdateSettings(Painter(), settings, 1, FALSE), 0);
    EXPECT_EQ(Describe("rowsheet.table.updatetable\torder_id.key\trowsheet.table.updatewhere"), "orders\nyes\n1");

    settings = PF_FormSaveUpdateSettings(Painter(), RowsheetOf(frame_), RowsheetOf(frame_));
    // The exchange clears the field while handing over the old string, so the record never keeps a
    // freed pointer.
    QXVM_HeapFree(Painter()->Heap, std::exchange(settings->updateTable, nullptr));
    Modify("rowsheet.table.updatetable=\"customers\"");
    EXPECT_EQ(PF_FormRestoreUpdateSettings(Painter(), settings, 0, FALSE), 0);
    EXPECT_EQ(PF_FormRestoreUpdateSettings(Painter(), settings, 1, FALSE), 0);
    EXPECT_EQ(Describe("rowsheet.table.updatetable"), "customers");
}

// A new data source rebuilds the table part; the update table and the columns' value lists
// come back (a quote in a value too), the last phase once the posted record reaches the painter through the frame.
TEST_F(UpdateSetupTest, ARebuildFromANewDataSourceKeepsTheUpdateSetUp) {
    // Inside the quoted list ~t is a tab and ~' a quote that does not end the string, so the
    // second pair reads back as O'Neil, tab, 2. The key and the where rule are set to no and 2,
    // yet yes and 1 are expected after the rebuild.
    Modify("total.values='low~t1/O~'Neil~t2/' rowsheet.table.updatetable=\"orders\" rowsheet.table.updatewhere=2 order_id.key=no");
    std::string select = Describe("rowsheet.table.select.attribute");
    DataSourcePoke poke{};
    // The poke carries the SELECT both as text and parsed, each made on the painter's heap.
    poke.Select = QXVM_HeapStrDup(Painter()->Heap, select.c_str(), 0);
    ASSERT_TRUE(QXVM_SqlParseSelect(select.c_str(), Painter()->Heap, 0, &poke.Query));
    poke.Rebuild = 1;
    PF_FormDDEPoke(Painter(), &poke);
    EXPECT_EQ(Painter()->PendingUpdateSettings.size(), 1u);
    // A record the painter did not post is not taken.
    FormUpdateSettings stranger{};
    // Sent, not posted, so it arrives ahead of the painter's own record, which is still in the
    // queue.
    SendMessageA(PainterWindow(frame_), WM_COMMAND, QXWS_CMD_FORM_RESTORE_UPDATE, reinterpret_cast<LPARAM>(&stranger));
    EXPECT_EQ(Painter()->PendingUpdateSettings.size(), 1u);
    qxwin::Pump();
    EXPECT_TRUE(Painter()->PendingUpdateSettings.empty());
    EXPECT_EQ(Describe("total.values\trowsheet.table.updatetable\torder_id.key\trowsheet.table.updatewhere"),
              "low\t1/O'Neil\t2/\norders\nyes\n1");
    EXPECT_EQ(Record()->modified, 1u);
}

// The record waiting for its last phase goes with a painter that closes before it arrives.
TEST_F(UpdateSetupTest, APainterClosingFirstFreesThePostedRecord) {
    // Phase 0 with TRUE leaves the record pending. The marks are then cleared so that the close
    // meets an unchanged form.
    FormUpdateSettings* settings = PF_FormSaveUpdateSettings(Painter(), RowsheetOf(frame_), RowsheetOf(frame_));
    PF_FormRestoreUpdateSettings(Painter(), settings, 0, TRUE);
    ASSERT_EQ(Painter()->PendingUpdateSettings.size(), 1u);
    Modify("rowsheet.syntax.modified=no");
    Painter()->Modified = 0;
    Record()->modified = Record()->tempModified = 0;
    SendMessageA(frame_, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(frame_));
    // The window is already gone here, so this pump shows that a leftover posted message does no
    // harm.
    qxwin::Pump();
    frame_ = nullptr;
}

// Any answer starting with y or Y turns the override off; anything else turns it on.
TEST_F(UpdateSetupTest, OverrideEditToggles) {
    struct Case {
        const char* before;
        const char* after;
    };
    for (const Case& c : {Case{"yes", "no"}, Case{"Yes", "no"}, Case{"no", "yes"}}) {
        Modify(std::string("total.criteria.override_edit=") + c.before);
        // The command acts on the current control, so total is made current before each send.
        Painter()->CurrentControl = Named(frame_, "total");
        Command(QXWS_CMD_FORM_OVERRIDE_EDIT);
        EXPECT_EQ(Describe("total.criteria.override_edit"), c.after) << c.before;
    }
    EXPECT_EQ(Record()->tempModified, 1u);
}

// Row 1 is cust_id, which alone gets yes; total was sent no value and answers ?.
TEST_F(UpdateSetupTest, PromptForCriteriaSetsTheChosenColumns) {
    responder_.HandleDialog([](qxwin::DialogDriver& dialog) {
        dialog.Select(110, 1);
        dialog.Click(IDOK);
    });
    Command(QXWS_CMD_FORM_PROMPT_FOR_CRITERIA);
    EXPECT_EQ(Describe("cust_id.criteria.dialog\ttotal.criteria.dialog"), "yes\n?");
    EXPECT_EQ(Record()->modified, 1u);
}

}  // namespace
