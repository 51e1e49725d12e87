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
#include "platform/win32/common_controls.h"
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

// The environment's Code Assistants submenu as text: "-" a separator, "*" after a checked item's
// text, "#" before a grayed one's.
std::vector<std::string> AssistantMenu(CQXWS_CodeAssistHost* host) {
    std::vector<std::string> items;
    HMENU menu = host->GetAssistantMenu();
    for (int at = 0; menu != nullptr && at < GetMenuItemCount(menu); ++at) {
        const UINT state = GetMenuState(menu, UINT(at), MF_BYPOSITION);
        char text[80] = "";
        GetMenuStringA(menu, UINT(at), text, sizeof text, MF_BYPOSITION);
        if (state & MF_SEPARATOR) items.emplace_back("-");
        else items.push_back(std::string(state & MF_GRAYED ? "#" : "") + text + (state & MF_CHECKED ? "*" : ""));
    }
    return items;
}

// The Add or Remove dialog answered by choosing the named entry, by a click and OK or by a
// double click; an empty name presses OK on nothing, "cancel" cancels. Each answer notes the
// dialog's caption and its list's entries.
class CodeAssistSelectionTest : public CodeAssistantsTest {
protected:
    enum class Accept { Ok, DoubleClick };
    void Choose(const std::string& name, Accept accept = Accept::Ok) {
        responder_.HandleDialog([this, name, accept](qxwin::DialogDriver& dialog) {
            const int list = GetDlgItem(dialog.Dialog(), 7533) != nullptr ? 7533 : 7535;
            char caption[32] = "";
            GetWindowTextA(dialog.Dialog(), caption, sizeof caption);
            shown_.push_back(caption);
            HWND view = dialog.Item(list);
            listed_.clear();
            for (int at = 0; at < int(SendMessageA(view, LVM_GETITEMCOUNT, 0, 0)); ++at) {
                char text[80] = "";
                LVITEMA item{};
                item.iSubItem = 0;
                item.pszText = text;
                item.cchTextMax = sizeof text;
                SendMessageA(view, LVM_GETITEMTEXTA, WPARAM(at), LPARAM(&item));
                listed_.push_back(text);
            }
            if (name == "cancel") return dialog.Click(IDCANCEL);
            LVFINDINFOA find{};
            find.flags = LVFI_STRING;
            find.psz = name.c_str();
            const int entry = name.empty() ? -1 : int(SendMessageA(view, LVM_FINDITEMA, WPARAM(-1), LPARAM(&find)));
            if (entry >= 0) dialog.Select(list, entry);
            if (accept == Accept::Ok) return dialog.Click(IDOK);
            RECT bounds{LVIR_BOUNDS, 0, 0, 0};
            SendMessageA(view, LVM_GETITEMRECT, WPARAM(entry), LPARAM(&bounds));
            SendMessageA(view, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(bounds.left + 2, bounds.top + 2));
        });
    }
    CQXWS_CodeAssistHost* Host() { return painter_->CodeAssistHost.Get(); }

    std::vector<std::string> shown_;
    std::vector<std::string> listed_;
};

// The first Add leaves the new item checked above a separator, Add and Remove; a second goes on
// top, checked, the first unchecked; adding a running one changes nothing; removing them again
// leaves Add and Remove alone, and an item added after a removal takes a free id.
TEST_F(CodeAssistSelectionTest, AddAndRemoveKeepTheSubmenu) {
    const std::vector<std::string> bare = {"&Add...", "&Remove..."};
    EXPECT_EQ(AssistantMenu(Host()), bare);
    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), 1);
    EXPECT_EQ(shown_, std::vector<std::string>{"Add"});
    EXPECT_EQ(listed_, (std::vector<std::string>{"COM/MTS", "Torvan"}));
    EXPECT_EQ(Listed(), kComponentClsid);
    EXPECT_EQ(AssistantMenu(Host()), (std::vector<std::string>{"COM/MTS*", "-", "&Add...", "&Remove..."}));
    Choose("Torvan", Accept::DoubleClick);
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), 1);
    EXPECT_EQ(AssistantMenu(Host()), (std::vector<std::string>{"Torvan*", "COM/MTS", "-", "&Add...", "&Remove..."}));
    EXPECT_EQ(Host()->CountActive(), 2);
    painter_->Modified = 0;
    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), 0);
    EXPECT_EQ(painter_->Modified, 0u);
    EXPECT_EQ(Host()->CountActive(), 2);

    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 1);
    EXPECT_EQ(shown_.back(), "Remove");
    EXPECT_EQ(listed_, (std::vector<std::string>{"COM/MTS", "Torvan"}));
    EXPECT_EQ(Listed(), kTorvanClsid);
    EXPECT_EQ(AssistantMenu(Host()), (std::vector<std::string>{"Torvan*", "-", "&Add...", "&Remove..."}));
    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), 1);
    UINT first = 0, second = 0;
    ASSERT_TRUE(Host()->FindMenuItemByName(QX_MakeString("Torvan").Get(), &first));
    ASSERT_TRUE(Host()->FindMenuItemByName(QX_MakeString("COM/MTS").Get(), &second));
    EXPECT_EQ(first, QXWS_CMD_FIRST_CODE_ASSISTANT + 1);
    EXPECT_EQ(second, QXWS_CMD_FIRST_CODE_ASSISTANT);
    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 1);
    Choose("Torvan");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 1);
    EXPECT_EQ(AssistantMenu(Host()), bare);
    EXPECT_EQ(Listed(), "(none)");
}

// The item's command selects its assistant: it becomes the current one, its item alone checked;
// the current assistant is answered with its name.
TEST_F(CodeAssistSelectionTest, SelectingAnItemMakesItsAssistantCurrent) {
    Choose("COM/MTS");
    Host()->QXWS_AddCodeAssistant();
    Choose("Torvan");
    Host()->QXWS_AddCodeAssistant();
    UINT component = 0;
    ASSERT_TRUE(Host()->FindMenuItemByName(QX_MakeString("COM/MTS").Get(), &component));
    Command(frame_, component);
    EXPECT_EQ(AssistantMenu(Host()), (std::vector<std::string>{"Torvan", "COM/MTS*", "-", "&Add...", "&Remove..."}));
    IUnknown* assistant = nullptr;
    IQXVM_String* name = nullptr;
    EXPECT_EQ(Host()->GetCurrentAssistant(&assistant, nullptr), 0);
    ASSERT_EQ(Host()->GetCurrentAssistant(&assistant, &name), 1);
    EXPECT_NE(assistant, nullptr);
    EXPECT_EQ(QX_TextOf(name), "COM/MTS");
    EXPECT_EQ(Host()->QXWS_SelectCodeAssistant(QXWS_CMD_LAST_CODE_ASSISTANT), 1);
    EXPECT_EQ(AssistantMenu(Host()), (std::vector<std::string>{"Torvan", "COM/MTS*", "-", "&Add...", "&Remove..."}));
}

// | situation | answer |: Cancel and OK on nothing give E_FAIL and change nothing; Remove with
// no running assistant answers 0 without a dialog; choosing in Remove an assistant that does not
// run still takes its CLSID out of the object's list.
TEST_F(CodeAssistSelectionTest, CancelledAndEmptyChoicesChangeNothing) {
    Choose("cancel");
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), E_FAIL);
    Choose("");
    EXPECT_EQ(Host()->QXWS_AddCodeAssistant(), E_FAIL);
    EXPECT_EQ(Host()->CountActive(), 0);
    EXPECT_EQ(Listed(), "(none)");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 0);
    EXPECT_EQ(shown_.size(), 2u);
    Command(frame_, QXWS_CMD_VALIDATE_KESTRION);
    ASSERT_EQ(Attributes()->SetAttribute(QX_MakeString(kAttribute).Get(),
                                         QX_MakeString(std::string(kTorvanClsid) + "," + kComponentClsid).Get()), S_OK);
    Choose("COM/MTS");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 1);
    EXPECT_EQ(Listed(), kTorvanClsid);
    EXPECT_EQ(Host()->CountActive(), 1);
    Choose("cancel");
    EXPECT_EQ(Host()->QXWS_RemoveCodeAssistant(), 0);
    EXPECT_EQ(CQXWS_CodeAssistHost::TestOutPointers(0, &shown_, nullptr), 0);
}

}  // namespace
