// A menu painter with items, the current item shown in a property list as the list asks for
// it, and the entries driven as the list drives them after the user changed one.
#pragma once

#include "painters/menu/menu_property_source.h"
#include "platform/qxdev/property_list.h"
#include "tests/painters/menu/menu_painter_fixture.h"

namespace qxtest {

class MenuPropertyTest : public MenuPainterTest {
protected:
    ~MenuPropertyTest() override { list->Release(); }

    // A new menu; the caller adds the items.
    void SetUp() override {
        painter = OpenMenu(1);
        ASSERT_NE(painter, nullptr);
        root = painter->Model()->RootItem.get();
    }
    // Makes the item current and has the list ask for its properties: true when answered.
    bool Show(CQXWS_MenuItem* item) {
        painter->Broadcast(nullptr, QXWSN_MENUCURRENTITEM, reinterpret_cast<WPARAM>(item));
        list->RemoveAllEntries();
        objects[0] = item->TypeObject.Get();
        request = PropertyRequest{objects, list, nullptr};
        painter->Broadcast(nullptr, QXWSN_PROPERTYREQUEST, reinterpret_cast<WPARAM>(&request));
        return request.answer != nullptr;
    }
    CQXDEV_PropertyEntry* Entry(const char* name) {
        CQXDEV_PropertyEntry* entry = list->Find(name);
        EXPECT_NE(entry, nullptr) << name;
        return entry;
    }
    std::string Value(const char* name) {
        CQXDEV_PropertyEntry* entry = Entry(name);
        return entry != nullptr ? entry->Value() : "";
    }
    // The user's change of an entry, handed to the source.
    void TypeText(const char* name, const char* text) {
        CQXDEV_PropertyEntry* entry = Entry(name);
        if (entry == nullptr) return;
        entry->SetText(QX_MakeString(text).Get());
        request.answer->ApplyProperty(entry);
    }
    void SetFlag(const char* name, BOOL value) {
        CQXDEV_PropertyEntry* entry = Entry(name);
        if (entry == nullptr) return;
        entry->SetBool(value);
        request.answer->ApplyProperty(entry);
    }
    SHORT Shortcut(CQXWS_MenuItem* item) {
        SHORT value = 0;
        item->GetShortProperty(QXWS_Atom(QXWS_PropertyAtom::Shortcut), &value);
        return value;
    }
    std::string ClassName(CQXWS_MenuItem* item) {
        const char* name = QXVM_GetClassName(Table(), item->ClassId);
        return name != nullptr ? name : "";
    }

    CQXWS_MenuPainter* painter = nullptr;
    CQXWS_MenuItem* root = nullptr;
    CQXDEV_PropertyList* list = new CQXDEV_PropertyList;
    IQXWS_PropertyCollection* objects[2] = {};
    PropertyRequest request{};
};

}  // namespace qxtest
