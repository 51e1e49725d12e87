#include "tests/surface/objects/ole_control_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxvm/display_units.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/ole_control_site.h"
#include "platform/win32/headless.h"

#include <functional>
#include <string>

namespace {

using namespace qxtest;

class OleControlSiteTest : public OleControlObjectTest {
protected:
    // The site binding gave the control's OLE object.
    static CQX_IfacePtr<IQXWS_OleControlSite> SiteOf(CQXWS_OleContainerObject* control) {
        return QueryAs<IQXWS_OleControlSite>(control->OleObject()->Site.Get());
    }
    CQXWS_OleContainerObject* PlacedGauge() {
        CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECONTROL);
        GiveGauge(ole);
        ControlDefinition* definition = ole->Definition;
        definition->TextColor = RGB(1, 2, 3);
        definition->BackColor = RGB(4, 5, 6);
        ole->OleRecord()->Alignment = 2;
        return ole;
    }
    bool CanUndo() {
        BOOL can = FALSE;
        painter->undoManager->CanUndo(&can);
        return can != FALSE;
    }
};

// Binding gives the object a site that answers its own interface and IUnknown only.
TEST_F(OleControlSiteTest, TheObjectGetsASiteThatAnswersItsInterfaceAndIUnknownOnly) {
    CQXWS_OleContainerObject* ole = PlacedGauge();
    CQX_IfacePtr<IQXWS_OleControlSite> site = SiteOf(ole);
    ASSERT_TRUE(site);
    void* found = nullptr;
    EXPECT_EQ(site->QueryInterface(IID_IUnknown, &found), S_OK);
    EXPECT_EQ(found, static_cast<IUnknown*>(site.Get()));
    static_cast<IUnknown*>(found)->Release();
    found = reinterpret_cast<void*>(1);
    EXPECT_EQ(site->QueryInterface(IID_IQXWS_ServiceProvider, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);
}

// | position | answer |: each clears its last argument first; the queries answer from the
// definition (the font by its address) and the OLE record; position 53 writes 1 and still
// answers E_NOTIMPL; a position without behaviour answers E_NOTIMPL.
TEST_F(OleControlSiteTest, PositionsAnswerFromTheDefinition) {
    CQXWS_OleContainerObject* ole = PlacedGauge();
    CQX_IfacePtr<IQXWS_OleControlSite> site = SiteOf(ole);
    ASSERT_TRUE(site);
    const ControlDefinition* definition = ole->Definition;
    RECT rect{};
    HWND window = nullptr;
    COLORREF colour = 0;
    const LOGFONTA* font = nullptr;
    LONG alignment = -1;
    DWORD one = 0;
    struct Row {
        const char* position;
        std::function<HRESULT(DWORD*)> call;
        HRESULT answer;
    };
    const Row rows[] = {
        {"39 GetWindow", [&](DWORD* last) { return site->GetWindow(&window, last); }, S_OK},
        {"44 GetRect", [&](DWORD* last) { return site->GetRect(&rect, last); }, S_OK},
        {"53 AnswerOne", [&](DWORD* last) { return site->AnswerOne(&one, last); }, E_NOTIMPL},
        {"54 GetTextColor", [&](DWORD* last) { return site->GetTextColor(&colour, last); }, S_OK},
        {"56 GetFont", [&](DWORD* last) { return site->GetFont(&font, last); }, S_OK},
        {"57 GetAlignment", [&](DWORD* last) { return site->GetAlignment(&alignment, last); }, S_OK},
        {"3 Repaint", [&](DWORD* last) { return site->Repaint(last); }, S_OK},
        {"4", [&](DWORD* last) { return site->Reserved4(last); }, E_NOTIMPL},
        {"20", [&](DWORD* last) { return site->Reserved20(1, 2, last); }, E_NOTIMPL},
        {"58", [&](DWORD* last) { return site->Reserved58(1, last); }, E_NOTIMPL},
    };
    for (const Row& row : rows) {
        DWORD last = 0xDEAD;
        EXPECT_EQ(row.call(&last), row.answer) << row.position;
        EXPECT_EQ(last, 0u) << row.position;
    }
    EXPECT_EQ(window, definition->Window);
    EXPECT_EQ(rect.left, definition->X);
    EXPECT_EQ(rect.top, definition->Y);
    EXPECT_EQ(rect.right, definition->X + definition->Width);
    EXPECT_EQ(rect.bottom, definition->Y + definition->Height);
    EXPECT_EQ(one, 1u);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(font, &definition->Font.Get());
    EXPECT_EQ(alignment, 2);
}

// | code | answer |: the callback answers the same queries through the record's answer field;
// 31 resizes the window and, with it, Width and Height (without an undo unit); a refresh that
// finds the object empty clears HasOleContents and the key; a code past 63 is ignored.
TEST_F(OleControlSiteTest, NotificationsByCode) {
    CQXWS_OleContainerObject* ole = PlacedGauge();
    ControlDefinition* definition = ole->Definition;
    RECT rect{};
    EXPECT_EQ(QXWS_SubOLENotify(definition, 53, reinterpret_cast<LPARAM>(&rect)), 0);
    EXPECT_EQ(rect.right, definition->X + definition->Width);
    EXPECT_EQ(rect.bottom, definition->Y + definition->Height);
    DWORD answer = 0;
    EXPECT_EQ(QXWS_SubOLENotify(definition, 30, reinterpret_cast<LPARAM>(&answer)), 0);
    EXPECT_EQ(answer, 1u);
    EXPECT_EQ(QXWS_SubOLENotify(definition, 61, reinterpret_cast<LPARAM>(&answer)), 0);
    EXPECT_EQ(answer, DWORD(RGB(4, 5, 6)));
    EXPECT_EQ(QXWS_SubOLENotify(definition, 63, reinterpret_cast<LPARAM>(&answer)), 0);
    EXPECT_EQ(answer, 2u);
    const LOGFONTA* font = nullptr;
    EXPECT_EQ(QXWS_SubOLENotify(definition, 62, reinterpret_cast<LPARAM>(&font)), 0);
    EXPECT_EQ(font, &definition->Font.Get());

    ole->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("w_main.win").Get());
    painter->undoManager->Clear();
    const RECT size{0, 0, 120, 48};
    EXPECT_EQ(QXWS_SubOLENotify(definition, 31, reinterpret_cast<LPARAM>(&size)), 0);
    RECT window{};
    GetWindowRect(definition->Window, &window);
    EXPECT_EQ(window.right - window.left, 120);
    EXPECT_EQ(window.bottom - window.top, 48);
    EXPECT_EQ(QXWS_CurrentPropertyValue(ole, QXWS_PropertyAtom::Width), QXVM_PixelsToUnits(120, QXVM_PIXELS_TO_UNITS_X));
    EXPECT_EQ(QXWS_CurrentPropertyValue(ole, QXWS_PropertyAtom::Height), QXVM_PixelsToUnits(48, QXVM_PIXELS_TO_UNITS_Y));
    EXPECT_FALSE(CanUndo());

    painter->Modified = 0;
    EXPECT_EQ(QXWS_SubOLENotify(definition, 64, 0), 0);
    EXPECT_EQ(painter->Modified, 0u);
    EXPECT_EQ(QXWS_SubOLENotify(definition, 6, 0), 0);  // the gauge holds contents
    EXPECT_NE(ole->BindingFlags & QXWS_BIND_HAS_OLE_CONTENTS, 0u);
    EXPECT_EQ(Key(ole), "w_main.win");
    EXPECT_EQ(painter->Modified, 1u);
    ole->OleObject()->Server = {};
    EXPECT_EQ(QXWS_SubOLENotify(definition, 24, 0), 0);
    EXPECT_EQ(ole->BindingFlags & QXWS_BIND_HAS_OLE_CONTENTS, 0u);
    EXPECT_EQ(Key(ole), "(none)");
}

// RequestResize sets Width and Height in units through the properties, records no undo unit
// and gives back the undo manager's suspension as it was; the site's refresh finds an emptied
// object as the callback does.
TEST_F(OleControlSiteTest, RequestResizeGoesThroughThePropertiesWithoutAnUndoUnit) {
    CQXWS_OleContainerObject* ole = PlacedGauge();
    CQX_IfacePtr<IQXWS_OleControlSite> site = SiteOf(ole);
    ASSERT_TRUE(site);
    painter->undoManager->Clear();
    DWORD last = 7;
    const RECT size{10, 10, 110, 40};
    EXPECT_EQ(site->RequestResize(&size, &last), S_OK);
    EXPECT_EQ(last, 0u);
    EXPECT_EQ(QXWS_CurrentPropertyValue(ole, QXWS_PropertyAtom::Width), QXVM_PixelsToUnits(100, QXVM_PIXELS_TO_UNITS_X));
    EXPECT_EQ(QXWS_CurrentPropertyValue(ole, QXWS_PropertyAtom::Height), QXVM_PixelsToUnits(30, QXVM_PIXELS_TO_UNITS_Y));
    EXPECT_EQ(ole->Definition->Width, 100);
    EXPECT_FALSE(CanUndo());
    BOOL suspended = TRUE;
    painter->undoManager->IsSuspended(&suspended);
    EXPECT_FALSE(suspended);

    ole->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("w_main.win").Get());
    ole->OleObject()->Server = {};
    EXPECT_EQ(site->ContentsChanged(&last), S_OK);
    EXPECT_EQ(ole->BindingFlags & QXWS_BIND_HAS_OLE_CONTENTS, 0u);
    EXPECT_EQ(Key(ole), "(none)");
}

// A site whose control has no window in a painter cannot resize it.
TEST_F(OleControlSiteTest, RequestResizeWithoutAPainterFails) {
    ControlDefinition definition{};
    auto site = CQX_IfacePtr<IQXWS_OleControlSite>::Adopt(new CQXWS_OleControlSite(&definition));
    DWORD last = 7;
    const RECT size{0, 0, 10, 10};
    EXPECT_EQ(site->RequestResize(&size, &last), E_FAIL);
    EXPECT_EQ(last, 0u);
}

// The gauge draws its caption in the font and text colour its site gives, and its AutoSize
// asks the site for the size that fits the caption.
TEST_F(OleControlSiteTest, TheGaugeAsksItsSiteForFontColourAndSize) {
    CQXWS_OleContainerObject* ole = PlacedGauge();
    IQXOLE_ServerObject* gauge = ole->OleObject()->Server.Get();
    ASSERT_EQ(gauge->SetProperty("Caption", "A much longer caption than fits"), S_OK);
    ASSERT_EQ(gauge->SetProperty("AutoSize", "true"), S_OK);
    qxwin::Responder responder(qxwin::ResponderMode::Strict, [](const std::string& problem) { ADD_FAILURE() << problem; });
    qxwin::InstallResponder(&responder);
    responder.HandleDialog([](qxwin::DialogDriver& dialog) { dialog.Click(IDOK); });
    const LONG widthBefore = ole->Definition->Width;
    EXPECT_EQ(gauge->DoVerb(QXOLE_VERB_EDIT, Parent()), S_OK);
    qxwin::InstallResponder(nullptr);
    EXPECT_GT(ole->Definition->Width, widthBefore);
    EXPECT_EQ(QXWS_CurrentPropertyValue(ole, QXWS_PropertyAtom::Width),
              QXVM_PixelsToUnits(ole->Definition->Width, QXVM_PIXELS_TO_UNITS_X));
}

}  // namespace
