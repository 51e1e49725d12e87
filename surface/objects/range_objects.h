// The design-time objects of the controls that show a value in a range: CQXWS_ProgressBarObject,
// CQXWS_ScrollBarObject and CQXWS_TrackBarObject, each serving a horizontal and a vertical type:
// one create function makes both, the object starts horizontal and the class it is bound to
// gives its type code. Their range properties are fields of the
// definition's range record, which the run-time reads when it makes the window, so a progress
// bar or track bar gets a new window on every change of its own properties; a scroll bar only
// takes the system's thickness again when StdHeight (StdWidth on a vertical bar) is turned on.
// Every mouse message of their windows goes to the surface, so the bars never scroll or move
// their thumb in the painter.
//
// Ownership: as the control object; the range record is the definition's first extension.
#pragma once

#include "platform/qxvm/range_control_records.h"
#include "surface/objects/control_object.h"

#include <span>

// What the three share: reading the definition, the size of a new control and the rebuilt
// window of the bars that need one. The window procedure is the control object's, which hands
// every mouse message to the surface.
class CQXWS_RangeObject : public CQXWS_ControlObject {
public:
    HRESULT ReadDefinition(ControlDefinition* definition) override;

protected:
    CQXWS_RangeObject(IQXWS_ServiceContainer* container, WORD typeCode);
    // The record's 16-bit fields the table names, each by the style protocol; true when the
    // name was one of them.
    template <typename Record>
    struct IntegerField {
        QXWS_PropertyAtom name;
        LONG Record::*field;
    };
    template <typename Record>
    bool SetIntegerField(std::span<const IntegerField<Record>> table, IQXWS_Property* property, NameAtom name);
    bool IsHorizontal() const;
    // The size of a new control: units of the system's scroll bar size per orientation.
    struct NewSize {
        int lengthTimes, thicknessTimes;
    };
    void PushNewSize(NewSize size);
    // A new window from the definition, on top and shown as the old one was, which goes.
    HRESULT RebuildWindow(ControlDefinition* before);
};

class CQXWS_ProgressBarObject : public CQXWS_RangeObject {
public:
    explicit CQXWS_ProgressBarObject(IQXWS_ServiceContainer* container);

    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

private:
    ProgressBarDefinitionExtension* Record() const;
};

class CQXWS_ScrollBarObject : public CQXWS_RangeObject {
public:
    explicit CQXWS_ScrollBarObject(IQXWS_ServiceContainer* container);

    // Only a StdHeight turned on changes the window: it takes the system's thickness.
    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT ReadDefinition(ControlDefinition* definition) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

private:
    ScrollBarDefinitionExtension* Record() const;
};

class CQXWS_TrackBarObject : public CQXWS_RangeObject {
public:
    explicit CQXWS_TrackBarObject(IQXWS_ServiceContainer* container);

    HRESULT ApplyStyle(ControlDefinition* before) override;
    HRESULT PushInitialValues() override;
    HRESULT SetProperty(IQXWS_Property* property, NameAtom name) override;

private:
    TrackBarDefinitionExtension* Record() const;
};
