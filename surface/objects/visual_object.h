// CQXWS_VisualObject: the base of every design-time object with a control definition (windowed
// controls and drawn shapes). It makes, copies and frees the definition records and releases
// the live control when the object ends.
//
// Ownership: the object owns its Definition record (on the painter's heap) and, while
// AttributeFlags has QXWS_ATTR_OWN_TEXT, the record's Text; the record owns its RuntimeText and
// extension records, which the run-time releases through QXVM_FreeControlWindow. A copy made by
// DuplicateDefinition owns only its own extension records: it shares every text with the
// record it was made from, and FreeDefinition frees no text.
#pragma once

#include "surface/objects/object_root.h"

class CQXWS_VisualObject : public CQXWS_Object {
public:
    explicit CQXWS_VisualObject(IQXWS_ServiceContainer* container);
    // Frees the owned Text, lets the run-time release what hangs on the record, frees the
    // record and unbinds the live window.
    ~CQXWS_VisualObject() override;

    // A zeroed record on the painter's heap, filled by the run-time for the object's type from
    // the instance; it becomes the object's Definition.
    HRESULT AllocDefinition(RuntimeInstance* instance) override;
    // A byte copy of the Definition with fresh copies of the class's extension records.
    HRESULT DuplicateDefinition(ControlDefinition** copy) override;
    // Frees a copy's extension records and the copy (never a text, never the window).
    HRESULT FreeDefinition(ControlDefinition* copy) override;

    // A property that changes the window style: keeps a copy of the record, lets the change
    // write the object's record, hands the copy to ApplyStyle and frees it.
    template <typename Change>
    HRESULT ChangeStyleProperty(Change change) {
        ControlDefinition* before = nullptr;
        HRESULT result = DuplicateDefinition(&before);
        if (FAILED(result)) return result;
        change(*Definition);
        result = ApplyStyle(before);
        FreeDefinition(before);
        return result;
    }

protected:
    // A zero-filled record on the painter's heap (null without a heap or memory).
    ControlDefinition* NewRecord() const;
};

// The style bits every control window starts from (WS_CHILD | WS_CLIPSIBLINGS).
constexpr DWORD QXWS_CONTROL_BASE_STYLE = WS_CHILD | WS_CLIPSIBLINGS;
static_assert(QXWS_CONTROL_BASE_STYLE == 0x44000000);
