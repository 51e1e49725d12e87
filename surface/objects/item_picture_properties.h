// The properties the picture list controls (the picture list box and the picture drop-down list
// box) share: the picture index of each item, which refills the live window, and the picture
// list with its size and mask colour, which change the definition by the style protocol. Both
// classes keep these fields under the same names in their list records.
#pragma once

#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "surface/objects/property_entry_holder.h"
#include "surface/objects/visual_object.h"

#include <functional>

// The text of the property handed to the parser (the empty text when it gives none), then freed.
template <typename Parse>
void QXWS_ParsePropertyText(CQXWS_Object* object, IQXWS_Property* property, Parse parse) {
    char* text = nullptr;
    object->GetPropertyText(property, &text);
    parse(text != nullptr ? text : "");
    if (text != nullptr) QXVM_HeapFree(object->Heap(), text);
}

// When the name is one of the picture properties: its change, and true. ItemPictureIndex
// refills the window and then runs refreshGrid; the others go through the style protocol.
template <typename Record>
bool QXWS_SetItemPictureProperty(CQXWS_VisualObject* object, Record* record, IQXWS_Property* property, NameAtom name,
                                 const std::function<void()>& refreshGrid) {
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::ItemPictureIndex)) {
        QXWS_ParsePropertyText(object, property, [&](const char* text) {
            if (record != nullptr) QXWS_UtilParseNumberList(object->Heap(), text, &record->ItemPictureIndex, FALSE);
        });
        QXWS_UtilFillItemList(object->Definition);
        refreshGrid();
        return true;
    }
    auto change = [&](auto write) {
        object->ChangeStyleProperty([&](ControlDefinition&) {
            if (record != nullptr) write(*record);
        });
        return true;
    };
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::PictureName)) {
        return change([&](Record& changed) {
            QXWS_ParsePropertyText(object, property, [&](const char* text) {
                QXWS_UtilParseStringList(object->Heap(), text, &changed.PictureName);
            });
        });
    }
    struct PictureSize {
        QXWS_PropertyAtom name;
        LONG Record::*field;
    };
    static constexpr PictureSize kPictureSizes[] = {
        {QXWS_PropertyAtom::PictureWidth, &Record::PictureWidth},
        {QXWS_PropertyAtom::PictureHeight, &Record::PictureHeight},
    };
    for (const PictureSize& row : kPictureSizes) {
        if (!QXWS_IsProperty(name, row.name)) continue;
        const LONG value = object->GetPropertyShort(property);
        return change([&](Record& changed) { changed.*row.field = value; });
    }
    if (QXWS_IsProperty(name, QXWS_PropertyAtom::PictureMaskColor)) {
        const DWORD colour = DWORD(object->GetPropertyLong(property));
        return change([&](Record& changed) { changed.PictureMaskColor = colour; });
    }
    return false;
}

// The picture variant of a list control class: the Items grid (texts with their picture
// indexes) in place of the plain Item entry, the picture names read with the definition, the
// picture mask colour of a new control and the picture properties above. Base answers the
// class's list record, the definition's first extension, with ItemRecord.
template <typename Base>
class CQXWS_PictureItemsObject : public Base {
public:
    using Base::Base;

    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override {
        HRESULT result = Base::DescribeProperties(list, severalSelected);
        if (list == nullptr) return result;
        CQX_IfacePtr<IQXWS_PropertyEntry> plainItem;
        if (SUCCEEDED(list->FindProperty(QXWS_Atom(QXWS_PropertyAtom::Item), plainItem.Receive())) && plainItem)
            plainItem->Show(FALSE);
        QXWS_DescribeItemsProperty(&ItemsEntry, list, severalSelected);
        RefreshItemsGrid();
        return result;
    }
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override {
        HRESULT result = Base::ApplyProperty(list, entry, severalSelected);
        QXWS_ApplyItemsProperty(&ItemsEntry, this, entry);
        return result;
    }
    HRESULT ReadDefinition(ControlDefinition* definition) override {
        HRESULT result = Base::ReadDefinition(definition);
        if (this->Definition != nullptr) QXWS_UtilCopyItemList(this->Heap(), this->Definition, nullptr, TRUE, 0);
        return result;
    }
    HRESULT PushInitialValues() override {
        HRESULT result = Base::PushInitialValues();
        this->SetLongProperty(QXWS_Atom(QXWS_PropertyAtom::PictureMaskColor), LONG(QXWS_NEW_PICTURE_MASK_COLOR));
        return result;
    }
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override {
        if (QXWS_IsProperty(name, QXWS_PropertyAtom::Item)) {
            HRESULT result = Base::SetProperty(property, name);
            RefreshItemsGrid();
            return result;
        }
        if (QXWS_SetItemPictureProperty(this, this->ItemRecord(), property, name, [this] { RefreshItemsGrid(); }))
            return S_OK;
        return Base::SetProperty(property, name);
    }

    PropertyEntryHolder ItemsEntry;

private:
    void RefreshItemsGrid() {
        const auto* record = this->ItemRecord();
        QXWS_RefreshItemsProperty(&ItemsEntry, record != nullptr ? record->Item : nullptr,
                                  record != nullptr ? record->ItemPictureIndex : nullptr);
    }
};
