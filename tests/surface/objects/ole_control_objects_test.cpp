#include "tests/surface/objects/ole_control_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/ole/server_resources.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/ole_control_objects.h"

#include <cstring>
#include <string>

namespace {

using namespace qxtest;

// BinaryKey and BinaryIndex go into the record only: the window and the object stay as they were.
TEST_F(OleControlObjectTest, BinaryKeyAndBinaryIndexTouchNeitherWindowNorObject) {
    CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECONTROL);
    HWND window = ole->Definition->Window;
    QXVM_OleObject* object = ole->OleObject();
    object->DisplayType = 99;
    ASSERT_EQ(ole->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("w_main.win").Get()), S_OK);
    ASSERT_EQ(ole->SetIntegerProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryIndex), -2), S_OK);
    EXPECT_EQ(Key(ole), "w_main.win");
    EXPECT_EQ(ole->OleRecord()->BinaryIndex, -2);
    EXPECT_EQ(ole->Definition->Window, window);
    EXPECT_EQ(ole->OleObject(), object);
    EXPECT_EQ(object->DisplayType, 99u);
    ASSERT_EQ(ole->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("").Get()), S_OK);
    EXPECT_EQ(Key(ole), "(none)");  // an empty text is no key
}

// A change of any of the three hands all three current values to the object again.
TEST_F(OleControlObjectTest, ChangingAnObjectSettingHandsAllThreeToTheObject) {
    const QXWS_PropertyAtom settings[] = {QXWS_PropertyAtom::ContentsAllowed, QXWS_PropertyAtom::DisplayType,
                                          QXWS_PropertyAtom::SizeMode};
    CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECONTROL);
    for (QXWS_PropertyAtom setting : settings) {
        QXVM_OleObject* object = ole->OleObject();
        object->ContentsAllowed = object->DisplayType = object->SizeMode = 99;
        ASSERT_EQ(ole->SetEnumProperty(QXWS_Atom(setting), 1), S_OK);
        const OleDefinitionExtension1* record = ole->OleRecord();
        EXPECT_EQ(object->ContentsAllowed, DWORD(record->ContentsAllowed));
        EXPECT_EQ(object->DisplayType, DWORD(record->DisplayType));
        EXPECT_EQ(object->SizeMode, DWORD(record->SizeMode));
    }
    EXPECT_EQ(ole->OleRecord()->SizeMode, 1);
}

// Border off clears the border kind and a BorderStyle change is then ignored.
TEST_F(OleControlObjectTest, BorderOffIgnoresBorderStyle) {
    CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECUSTOMCONTROL);
    ASSERT_EQ(ole->SetBooleanProperty(QXWS_Atom(QXWS_PropertyAtom::Border), FALSE), S_OK);
    EXPECT_EQ(ole->Definition->BorderStyle, 0u);
    EXPECT_EQ(ole->SetEnumProperty(QXWS_Atom(QXWS_PropertyAtom::BorderStyle), 2), S_OK);
    EXPECT_EQ(ole->Definition->BorderStyle, 0u);
}

// A copy of the definition owns its texts: freeing it leaves the object's record whole.
TEST_F(OleControlObjectTest, DuplicateAndFreeLeaveEachRecordItsOwnTexts) {
    CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECUSTOMCONTROL);
    ASSERT_EQ(ole->SetStringProperty(QXWS_Atom(QXWS_PropertyAtom::BinaryKey), QX_MakeString("w_main.win").Get()), S_OK);
    ControlDefinition* copy = nullptr;
    ASSERT_EQ(ole->DuplicateDefinition(&copy), S_OK);
    const char* copied = static_cast<OleDefinitionExtension1*>(copy->Extension1)->BinaryKey;
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, ole->OleRecord()->BinaryKey);
    EXPECT_STREQ(copied, "w_main.win");
    EXPECT_EQ(ole->FreeDefinition(copy), S_OK);
    EXPECT_EQ(Key(ole), "w_main.win");
}

// The custom control reads its fixed settings whatever the record held.
TEST_F(OleControlObjectTest, TheCustomControlHasFixedSettings) {
    CQXWS_OleContainerObject* ole = LiveOle(QXVM_CLASS_OLECUSTOMCONTROL);
    const OleDefinitionExtension1* record = ole->OleRecord();
    EXPECT_EQ(record->Activation, 1);
    EXPECT_EQ(record->DisplayType, 1);
    EXPECT_EQ(record->ContentsAllowed, 2);
    EXPECT_EQ(record->LinkUpdateOptions, 0);
    EXPECT_NE(ole->BindingFlags & QXWS_BIND_HAS_OLE_CONTENTS, 0u);
}

}  // namespace
