#include "tests/support/control_class_fixture.h"

#include "framework/module/com_helpers.h"
#include "platform/qxdev/property_list.h"

#include <string>

namespace {

using namespace qxtest;

class AcceleratorEntryTest : public ControlClassTest {
protected:
    static std::string MemberValue(CQXWS_Object* object, const char* name) {
        void* found = nullptr;
        if (FAILED(object->PropertyCollection()->FindMember(QX_MakeString(name).Get(), IID_IQXWS_Property, &found)))
            return "<none>";
        auto member = CQX_IfacePtr<IQXWS_Property>::Adopt(static_cast<IQXWS_Property*>(found));
        IQXVM_String* value = nullptr;
        return SUCCEEDED(member->GetValue(&value)) ? QX_TextOf(QX_Adopt(value).Get()) : "<no value>";
    }
    static std::string EntryText(IQXWS_PropertyEntry* entry) {
        IQXVM_String* text = nullptr;
        entry->GetText(&text);
        return QX_TextOf(QX_Adopt(text).Get());
    }
};

// The key typed into the Accelerator entry is the character member's value as the key itself
// (the source writes it as that character), the definition holds its code, and the entry shows
// the key again; an emptied entry clears all three. Every class with an accelerator.
TEST_F(AcceleratorEntryTest, TheKeyTypedIsKeptAsTheCharacter) {
    const WORD kClasses[] = {QXVM_CLASS_LISTBOX,        QXVM_CLASS_PICTURELISTBOX, QXVM_CLASS_DROPDOWNLISTBOX,
                             QXVM_CLASS_DROPDOWNPICTURELISTBOX, QXVM_CLASS_LISTVIEW, QXVM_CLASS_TREEVIEW,
                             QXVM_CLASS_SINGLELINEEDIT, QXVM_CLASS_MULTILINEEDIT, QXVM_CLASS_EDITMASK};
    for (WORD type : kClasses) {
        SCOPED_TRACE(type);
        CQXWS_Object* control = Live(type);
        ASSERT_NE(control, nullptr);
        CQX_IfacePtr<CQXDEV_PropertyList> list;
        list.Attach(new CQXDEV_PropertyList());
        control->DescribeProperties(list.Get(), FALSE);
        IQXWS_PropertyEntry* entry = list->Find("Accelerator");
        ASSERT_NE(entry, nullptr);
        for (const char* key : {"R", ""}) {
            entry->SetText(QX_MakeString(key).Get());
            control->ApplyProperty(list.Get(), entry, FALSE);
            EXPECT_EQ(MemberValue(control, "Accelerator"), key);
            EXPECT_EQ(control->Definition->Accelerator, DWORD(BYTE(key[0])));
            EXPECT_EQ(EntryText(entry), key);
        }
    }
}

}  // namespace
