#include "framework/controls/assistant_list.h"
#include "framework/controls/code_assist_host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/painter/command_ids.h"
#include "platform/host/code_assist_catalog.h"
#include "platform/qxsys/message_list.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/attribute_set.h"
#include "platform/qxvm/class_builder.h"
#include "surface/control_adding.h"
#include "surface/objects/object_root.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

constexpr char kAttribute[] = "QX_ObjectCodeAssistants";
constexpr char kComponentClsid[] = "{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B01}";
constexpr char kTorvanClsid[] = "{7E1B5A60-3C21-4B8E-9F40-2A6D0C3E1B02}";

// A new custom class (n_cst) in the user object painter, with the environment's catalog.
class CodeAssistantsTest : public qxtest::WindowPainterTest {
protected:
    void SetUp() override {
        PainterRequest* request = qxhost::NewPainterRequest(Context(), "", library_.c_str(), 1, 1022, "udotype=cnv;");
        frame_ = QXWS_Create(0, QXWS_KIND_USER_OBJECT, 0, request, Context());
        qxwin::Pump();
        ASSERT_TRUE(IsWindow(frame_));
        painter_ = PainterOf(frame_);
    }
    void TearDown() override {
        painter_->Modified = 0;
        SendMessageA(frame_, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
    CQX_IfacePtr<IQXWS_AttributeSet> Attributes() {
        return QueryAs<IQXWS_AttributeSet>(painter_->PaintedObject->PropertyCollection());
    }
    std::string Listed() {
        IQXVM_String* value = nullptr;
        if (FAILED(Attributes()->GetAttribute(QX_MakeString(kAttribute).Get(), &value))) return "(none)";
        return QX_TextOf(QX_Adopt(value).Get());
    }
    bool Checked(UINT command) {
        const UINT state = GetMenuState(QXSYS_GetPainterMenu(Context(), painter_->Window()), command, MF_BYCOMMAND);
        return state != UINT(-1) && (state & MF_CHECKED) != 0;
    }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    CQXWS_WindowPainter* painter_ = nullptr;
};

// Without the attribute no assistant runs and neither Validation item is checked; COM/MTS
// Validation starts the assistant, lists its CLSID and marks the object modified; chosen
// again it stops it and the attribute goes.
TEST_F(CodeAssistantsTest, TheComponentValidationStartsAndStopsTheAssistant) {
    EXPECT_EQ(Listed(), "(none)");
    EXPECT_FALSE(Checked(QXWS_CMD_VALIDATE_COM_MTS));
    EXPECT_FALSE(Checked(QXWS_CMD_VALIDATE_KESTRION));
    Command(frame_, QXWS_CMD_VALIDATE_COM_MTS);
    EXPECT_TRUE(Checked(QXWS_CMD_VALIDATE_COM_MTS));
    EXPECT_EQ(Listed(), kComponentClsid);
    EXPECT_EQ(painter_->Modified, 1u);
    painter_->Modified = 0;
    Command(frame_, QXWS_CMD_VALIDATE_COM_MTS);
    EXPECT_FALSE(Checked(QXWS_CMD_VALIDATE_COM_MTS));
    EXPECT_EQ(Listed(), "(none)");
    EXPECT_EQ(painter_->Modified, 1u);
}

// A CLSID listed already is not added again and the object is not marked modified.
TEST_F(CodeAssistantsTest, AddingAListedAssistantChangesNothing) {
    ASSERT_EQ(Attributes()->SetAttribute(QX_MakeString(kAttribute).Get(), QX_MakeString(kComponentClsid).Get()), S_OK);
    painter_->Modified = 0;
    EXPECT_EQ(painter_->CodeAssistHost->StartAssistant(QXWS_CMD_VALIDATE_COM_MTS), S_OK);
    EXPECT_EQ(Listed(), kComponentClsid);
    EXPECT_EQ(painter_->Modified, 0u);
}

// One assistant rejecting (Torvan: no public function) and one accepting (COM/MTS): the save's
// notice fails and the list shows 802 and the rejecting one's 803.
TEST_F(CodeAssistantsTest, OneRejectingAssistantFailsTheNoticeWithItsMessages) {
    Command(frame_, QXWS_CMD_VALIDATE_COM_MTS);
    Command(frame_, QXWS_CMD_VALIDATE_KESTRION);
    EXPECT_EQ(Listed(), std::string(kComponentClsid) + "," + kTorvanClsid);
    EXPECT_FALSE(painter_->CodeAssistHost->NotifySaved());
    const std::vector<std::string> expected = {"The code assistants found problems in the object:",
                                               "Torvan: The class has no public function for the component's interface."};
    EXPECT_EQ(qxsys::MessageListLines(Context()), expected);
}

// | list | change | result |: adding goes to the end, or replaces a list with a piece that is
// no CLSID; removing either of two leaves the other alone, without a comma, and drops the
// pieces that are no CLSID; removing one not listed gives nothing.
TEST(AssistantList, AddingAndRemoving) {
    CLSID component{}, torvan{};
    ASSERT_TRUE(QXWS_ParseAssistantClsid(kComponentClsid, &component));
    ASSERT_TRUE(QXWS_ParseAssistantClsid(kTorvanClsid, &torvan));
    const std::string both = std::string(kComponentClsid) + "," + kTorvanClsid;
    EXPECT_EQ(QXWS_AssistantListWith(nullptr, component), kComponentClsid);
    const std::string one = kComponentClsid;
    EXPECT_EQ(QXWS_AssistantListWith(&one, torvan), both);
    EXPECT_EQ(QXWS_AssistantListWith(&one, component), std::nullopt);
    const std::string bad = "junk," + one;
    EXPECT_EQ(QXWS_AssistantListWith(&bad, torvan), kTorvanClsid);
    const std::string commas = ",," + one + ",";
    EXPECT_EQ(QXWS_AssistantListWith(&commas, torvan), both);
    EXPECT_EQ(QXWS_AssistantListWithout(both, component), kTorvanClsid);
    EXPECT_EQ(QXWS_AssistantListWithout(both, torvan), kComponentClsid);
    EXPECT_EQ(QXWS_AssistantListWithout("junk," + both, torvan), kComponentClsid);
    EXPECT_EQ(QXWS_AssistantListWithout(one, component), "");
    EXPECT_EQ(QXWS_AssistantListWithout(one, torvan), std::nullopt);
}

// | class | COM/MTS's messages |: a clean class gives none; a public instance variable, a
// public function taking an object, an autoinstantiated class one each.
TEST_F(CodeAssistantsTest, TheComponentAssistantByClass) {
    ClassTableRecord* table = Context()->ClassTable;
    qxvm::ClassBuilder other(table, library_.c_str(), "n_cst_other", QXVM_CLASS_NONVISUALOBJECT);
    qxvm::ClassBuilder clean(table, library_.c_str(), "n_clean", QXVM_CLASS_NONVISUALOBJECT);
    clean.AddInstanceVariable(clean.Main(), "ii_kept", "integer", "", 1);
    clean.AddFunction(clean.Main(), "of_total", "decimal", {{"al_order", "long"}});
    qxvm::ClassBuilder variable(table, library_.c_str(), "n_variable", QXVM_CLASS_NONVISUALOBJECT);
    variable.AddInstanceVariable(variable.Main(), "ii_count", "integer");
    qxvm::ClassBuilder object(table, library_.c_str(), "n_object", QXVM_CLASS_NONVISUALOBJECT);
    object.AddFunction(object.Main(), "of_take", "integer", {{"anv_other", "n_cst_other"}});
    qxvm::ClassBuilder automatic(table, library_.c_str(), "n_automatic", QXVM_CLASS_NONVISUALOBJECT);
    automatic.SetAutoInstantiate(automatic.Main(), true);
    struct Row {
        TypeId id;
        std::vector<std::string> problems;
    };
    const Row rows[] = {
        {clean.Main(), {}},
        {variable.Main(), {"The instance variable ii_count is public: a component exposes no instance variables."}},
        {object.Main(), {"The argument anv_other of of_take is of type n_cst_other, which is not a standard data type."}},
        {automatic.Main(), {"The class is autoinstantiated: a component must be created by its clients."}},
    };
    for (const Row& row : rows) EXPECT_EQ(qxhost::ComponentProblems(table, row.id), row.problems) << row.id;
    EXPECT_TRUE(qxhost::TorvanProblems(table, clean.Main()).empty());
}

// Control Names: cb_ok keeps to its prefix, button1 does not; the assistant's prefixes are the
// painters' default ones.
TEST_F(CodeAssistantsTest, TheControlNamesAssistantUsesThePaintersPrefixes) {
    qxvm::ClassBuilder window(Context()->ClassTable, library_.c_str(), "w_names", QXVM_CLASS_WINDOW);
    window.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
    window.AddControl("button1", QXVM_CLASS_COMMANDBUTTON);
    const std::vector<std::string> expected = {"The control button1 does not begin with \"cb_\"."};
    EXPECT_EQ(qxhost::ControlNameProblems(Context()->ClassTable, window.Main()), expected);
    for (UINT code = 0; code <= 0xFFFF; ++code) {
        const char* module = QXWS_DefaultNamePrefix(WORD(code));
        EXPECT_STREQ(qxhost::ControlNamePrefix(WORD(code)), module != nullptr ? module : "") << code;
    }
}

}  // namespace
