// CQXWS_NonVisualObjectProperties: the property source of the non-visual object list. For one
// selected non-visual instance it adds the "Name" entry to the property list (the instance's
// other properties are its type object's rows) and renames the instance when the person
// changes that entry: a name the painted object already uses, or one the language does not
// take, is refused with a message box and the old name shown again.
//
// Ownership: the list view makes it and holds the construction reference. It holds the service
// container, the controls painter service and the last Name entry; the described instance is
// borrowed from the list view's items.
#pragma once

#include "framework/controls/property_source.h"
#include "platform/qxdev/property_interfaces.h"

#include <string>
#include "platform/qxvm/service_container.h"

class CQXWS_ControlPainter;

class CQXWS_NonVisualObjectProperties final : public CQXWS_PropertySource {
public:
    CQXWS_NonVisualObjectProperties(IQXWS_NotifyBus* bus, IQXWS_UndoManager* undoManager,
                                    IQXWS_ServiceContainer* container);
    ~CQXWS_NonVisualObjectProperties() override;

    // Answers the property request whose first object is a non-visual instance.
    void Describe(PropertyRequest* request);
    // Whether no class of the painted object's group, the painted object, its ancestor or the
    // window's menu has the name (without regard to case). The painted class and the described
    // instance's own class are passed over, so a new letter case of its own name is free.
    bool IsNameFree(const char* name);

    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override;
    HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) override;

private:
    // Refuses the name with the message of the string, names it, puts the old name back.
    void Refuse(UINT messageId, const std::string& name, const std::string& oldName);

    CQX_IfacePtr<IQXWS_ServiceContainer> serviceContainer_;
    CQX_IfacePtr<IUnknown> controlsPainter_;
    CQXWS_ControlPainter* painter_ = nullptr;          // borrowed through controlsPainter_
    IQXWS_PropertyCollection* describedObject_ = nullptr;  // borrowed from the list's item
    CQX_IfacePtr<IQXWS_PropertyEntry> nameEntry_;
};
