// CQXWS_RichTextEditObject: the design-time object of a rich text edit. Its starting settings
// (the Init_ properties: bars, visible marks, margins, undo depth, document name, background)
// are fields of the definition's rich text record, from which the run-time makes the control,
// so a change of the record or of the window style makes the live window anew; the new
// window's children (its bars) are disabled so that the mouse reaches the surface. The scroll
// bar settings and Resizable are kept as flags only. At design time the edit never takes the
// focus, and the property list shows its accelerator as a one-character entry.
//
// Ownership: as the control object; the rich text record is the definition's first extension.
// Its DocumentName text is the object's own copy on the painter heap: a copy of the definition
// shares it, a re-created definition takes it over and the object frees it when it ends.
#pragma once

#include "platform/qxvm/rich_text_record.h"
#include "surface/objects/control_object.h"

class CQXWS_RichTextEditObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_RichTextEditObject(IQXWS_ServiceContainer* container);
    ~CQXWS_RichTextEditObject() override;

    // The activation and focus messages are swallowed, every other goes to the control object's.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT ApplyProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected) override;
    // Makes the window anew when the style or the record's settings differ from the copy's.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;


private:
    RichTextDefinitionExtension* RichRecord() const;
};
