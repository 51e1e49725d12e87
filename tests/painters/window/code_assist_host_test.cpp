#include "framework/controls/code_assist_host.h"

#include <gtest/gtest.h>

#include "framework/module/qx_string.h"
#include "framework/painter/command_ids.h"
#include "framework/types/type_interfaces.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/attribute_set.h"
#include "tests/painters/window/window_painter_fixture.h"

namespace {

// A new window in a window painter. The environment's catalog lists neither named assistant for
// a window, and no assistant for a CLSID of its own, so the host refuses: nothing starts, and the
// Design items keep their marks.
class CodeAssistHostTest : public qxtest::WindowPainterTest {
protected:
    void SetUp() override {
        frame_ = OpenPainter(1);
        ASSERT_NE(frame_, nullptr);
        painter_ = PainterOf(frame_);
        ASSERT_NE(painter_->CodeAssistHost, nullptr);
    }
    void TearDown() override {
        SendMessageA(frame_, WM_CLOSE, 0, 0);
        qxwin::Pump();
    }
    void ListAssistants(const char* value) {
        void* found = nullptr;
        ASSERT_EQ(painter_->PaintedObject->QueryCollectionInterface(IID_IQXWS_PropertyCollection, &found), S_OK);
        CQX_IfacePtr<IQXWS_PropertyCollection> collection;
        collection.Attach(static_cast<IQXWS_PropertyCollection*>(found));
        ASSERT_EQ(collection->QueryInterface(IID_IQXWS_AttributeSet, &found), S_OK);
        CQX_IfacePtr<IQXWS_AttributeSet> attributes;
        attributes.Attach(static_cast<IQXWS_AttributeSet*>(found));
        CQX_String name("QX_ObjectCodeAssistants");
        CQX_String text(value);
        ASSERT_EQ(attributes->SetAttribute(name.Object(), text.Object()), S_OK);
    }
    bool Checked(UINT command) {
        HMENU menu = QXSYS_GetPainterMenu(Context(), painter_->Window());
        const UINT state = GetMenuState(menu, command, MF_BYCOMMAND);
        return state != UINT(-1) && (state & MF_CHECKED) != 0;
    }

    qxtest::StrictResponder responder_;
    HWND frame_ = nullptr;
    CQXWS_WindowPainter* painter_ = nullptr;
};

TEST_F(CodeAssistHostTest, AnObjectListingNoAssistantsStartsNoneAndSucceeds) {
    EXPECT_EQ(painter_->CodeAssistHost->BuildMenu(), S_OK);
    EXPECT_TRUE(painter_->CodeAssistHost->NotifySaved());
}

TEST_F(CodeAssistHostTest, ListedAssistantsThatCannotBeMadeAreRefused) {
    ListAssistants("{6B29FC40-CA47-1067-B31D-00DD010662DA},not-a-clsid,");
    EXPECT_EQ(painter_->CodeAssistHost->BuildMenu(), E_FAIL);
    EXPECT_TRUE(painter_->CodeAssistHost->NotifySaved());  // nothing runs, so nothing can refuse
    EXPECT_FALSE(Checked(QXWS_CMD_VALIDATE_COM_MTS));
}

// Starting or stopping an assistant that does not exist fails, and the menu does not claim
// that it runs.
TEST_F(CodeAssistHostTest, TheValidationCommandsChangeNoMarkWhenTheAssistantDoesNotStart) {
    for (UINT command : {QXWS_CMD_VALIDATE_COM_MTS, QXWS_CMD_VALIDATE_KESTRION}) {
        SCOPED_TRACE(command);
        EXPECT_EQ(painter_->CodeAssistHost->StartAssistant(command), E_FAIL);
        EXPECT_EQ(painter_->CodeAssistHost->StopAssistant(command), E_FAIL);
        Command(frame_, command);
        EXPECT_FALSE(Checked(command));
        EXPECT_EQ(painter_->Modified, 0u);
    }
}

TEST_F(CodeAssistHostTest, TheSiteMarksTheObjectModified) {
    void* found = nullptr;
    ASSERT_EQ(painter_->serviceContainer->QueryService(IID_IQXWS_CodeAssistSite, &found), S_OK);
    auto* site = static_cast<IQXWS_CodeAssistSite*>(found);
    EXPECT_EQ(site->SetModified(), S_OK);
    site->Release();
    EXPECT_EQ(painter_->Modified, 1u);
    painter_->Modified = 0;  // closes without the save prompt
}

}  // namespace
