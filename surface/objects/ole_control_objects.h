// The design-time objects of the OLE controls: CQXWS_OleContainerObject, the common base, keeps
// the OLE record of the definition (its BinaryKey and second text are the object's own copies
// on the painter heap, freed when the object ends), applies Border, BinaryKey and BinaryIndex,
// restyles the live window and hands the OLE settings to the control's OLE object, and loads
// the object the painter chose in the Insert Object dialog, or the stored data the record
// names, into the control's OLE object when its window is made. CQXWS_OleControlObject is the
// container of an embedded object (16543); CQXWS_OleCustomControlObject a custom control
// (16544) with fixed OLE settings.
//
// The OLE object itself belongs to the run-time (the definition's second extension record).
#pragma once

#include "platform/qxvm/ole_objects.h"
#include "surface/objects/control_object.h"

// BindingFlags bit: the OLE object holds contents whose data a save stores.
constexpr DWORD QXWS_BIND_HAS_OLE_CONTENTS = 0x20000;
constexpr DWORD QXWS_FRAME_OLE = 0x400;

class CQXWS_OleContainerObject : public CQXWS_ControlObject {
public:
    explicit CQXWS_OleContainerObject(IQXWS_ServiceContainer* container);
    ~CQXWS_OleContainerObject() override;

    HRESULT CreateControlWindow(HWND parent) override;
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
    // A copy of the definition owns copies of the record's two texts; freeing it frees them.
    HRESULT DuplicateDefinition(ControlDefinition** copy) override;
    HRESULT FreeDefinition(ControlDefinition* copy) override;

    OleDefinitionExtension1* OleRecord() const;
    QXVM_OleObject* OleObject() const;

protected:
    // Takes the record's texts as the object's own copies.
    void OwnRecordTexts();

private:
    // The stored data the record names: record BinaryIndex of the entry "NAME.bin" of the
    // painted object's library (NAME the key up to its last period).
    void LoadStoredData();
    void HandSettingsToObject(const ControlDefinition* before);
};

class CQXWS_OleControlObject : public CQXWS_OleContainerObject {
public:
    explicit CQXWS_OleControlObject(IQXWS_ServiceContainer* container);
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;
};

// The custom control lists three entries of its own when it alone is selected: the commands
// OLE Control Properties and OLE Control Help (held until the next description) and the
// control's class name; its Default and Cancel are read-only.
class CQXWS_OleCustomControlObject : public CQXWS_OleContainerObject {
public:
    explicit CQXWS_OleCustomControlObject(IQXWS_ServiceContainer* container);
    HRESULT DescribeProperties(IQXWS_PropertyList* list, BOOL severalSelected) override;
    HRESULT EditProperty(IQXWS_PropertyList* list, IQXWS_PropertyEntry* entry, BOOL severalSelected, LONG kind,
                         PropertyEditRequest* request) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;

private:
    // Runs the command with the control as the painter's current object, then puts the
    // previous one back.
    template <typename Command>
    HRESULT AsCurrentObject(Command command);

    CQX_IfacePtr<IQXWS_PropertyEntry> propertiesEntry_;
    CQX_IfacePtr<IQXWS_PropertyEntry> helpEntry_;
};
