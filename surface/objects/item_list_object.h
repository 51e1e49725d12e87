// CQXWS_ItemListObject: what the list box and combo box objects share. Both keep their items in
// the definition's first extension, whose painter-heap blocks (named by Blocks) the object frees
// when it ends; both show the accelerator as a one-character entry, start with the input colours
// and a border, and make their right-to-left and border kind styles the same way.
#pragma once

#include "framework/language/brace_lists.h"
#include "framework/language/item_lists.h"
#include "platform/qxvm/control_windows.h"
#include "surface/objects/control_object.h"
#include "surface/objects/control_style_steps.h"
#include "surface/objects/item_picture_properties.h"
#include "surface/objects/property_entry_holder.h"

template <typename Blocks>
class CQXWS_ItemListObject : public CQXWS_ControlObject {
public:
    using Record = typename Blocks::Record;

    // Frees the record's blocks, which no copy of the definition outlives.
    ~CQXWS_ItemListObject() override { Blocks::Free(Heap(), ItemRecord()); }

    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override {
        HRESULT result = CQXWS_ControlObject::DescribeProperties(list, severalSelected);
        DescribeAccelerator(list, severalSelected);
        return result;
    }
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override {
        HRESULT result = CQXWS_ControlObject::ApplyProperty(list, entry, severalSelected);
        QXWS_ApplyAcceleratorProperty(FoundAcceleratorHolder(), this, entry);
        return result;
    }
    HRESULT PushInitialValues() override {
        HRESULT result = CQXWS_ControlObject::PushInitialValues();
        static constexpr QXWS_ColorKind kColours = QXWS_ColorKind::Input;
        QXWS_PushNewControlLook(this, {.width = 60, .height = 50, .withBorder = true, .colours = &kColours});
        return result;
    }

protected:
    CQXWS_ItemListObject(IQXWS_ServiceContainer* container, WORD typeCode) : CQXWS_ControlObject(container) {
        FrameFlags |= QXWS_FRAME_STANDARD_VISUAL;
        TypeCode = typeCode;
    }

    Record* ItemRecord() const {
        return Definition != nullptr ? static_cast<Record*>(Definition->Extension1) : nullptr;
    }

    // When the name is Item: the text parsed into the record's item list and the window
    // refilled, and true.
    bool SetItemProperty(IQXWS_Property* property, NameAtom name) {
        if (!QXWS_IsProperty(name, QXWS_PropertyAtom::Item)) return false;
        Record* record = ItemRecord();
        QXWS_ParsePropertyText(this, property, [&](const char* text) {
            if (record != nullptr) QXWS_UtilParseStringList(Heap(), text, &record->Item);
        });
        QXWS_UtilFillItemList(Definition);
        return true;
    }

    // The styles with the border kind's, and the extended styles (right to left when the flag
    // is on) with the border kind's; the border and colours are brought up to date.
    void FinishStyles(ControlDefinition* before, DWORD* style, DWORD* exStyle) {
        constexpr DWORD kRightToLeftExStyle = WS_EX_RIGHT | WS_EX_RTLREADING | WS_EX_LEFTSCROLLBAR;
        *exStyle = (BindingFlags & QXWS_BIND_RIGHT_TO_LEFT) != 0 ? kRightToLeftExStyle : 0;
        *style = QXVM_BorderStyle(*style, Definition->BorderStyle);
        *exStyle = QXVM_BorderExStyle(*exStyle, Definition->BorderStyle);
        QXWS_RefreshBorderAndColors(this, before);
    }
};
