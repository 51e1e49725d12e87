// CQXWS_WindowPropertySource: the property source of the window painter. It answers the
// property list's request for the painter's current object and hands the list's apply and edit
// calls to the selected controls, or to the painted window when nothing is selected.
//
// Ownership: the window painter holds the construction reference and the property list view
// one more while it shows the source's entries, so the source may outlive the painter. It
// borrows the painter until the painter forgets it on going; the calls after that are refused.
// The user object painter's source is this one under its own name.
#pragma once

#include "framework/controls/property_source.h"

class CQXWS_ControlPainter;

class CQXWS_WindowPropertySource : public CQXWS_PropertySource {
public:
    using CQXWS_PropertySource::CQXWS_PropertySource;

    // Answers the request when its first object is the painter's current object; false otherwise.
    bool Describe(CQXWS_ControlPainter* painter, PropertyRequest* request);

    HRESULT ApplyProperty(IQXWS_PropertyEntry* entry) override;
    HRESULT EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) override;

    // The painter is going: the list's calls from now on answer E_FAIL.
    void ForgetPainter() { painter_ = nullptr; }

private:
    CQXWS_ControlPainter* painter_ = nullptr;  // 0 until the first Describe and once forgotten
};
