// CQXWS_AttributeForwarding: the IQXWS_AttributeSet side of type objects, members and routine
// descriptors. It makes a run-time attribute set at construction (none when that fails, which
// the owner's create function reports as out of memory), passes every operation to it
// unchanged and releases it at destruction. The reference counting is the owner's, which lists
// this class among its interfaces.
#pragma once

#include "platform/qxvm/qxvm.h"

class CQXWS_AttributeForwarding : public IQXWS_AttributeSet {
public:
    using BaseInterface = IQXWS_AttributeSet;

    HRESULT GetAttribute(IQXVM_String* name, IQXVM_String** value) override {
        return attributes_->GetAttribute(name, value);
    }
    HRESULT SetAttribute(IQXVM_String* name, IQXVM_String* value) override {
        return attributes_->SetAttribute(name, value);
    }
    HRESULT RemoveAttribute(IQXVM_String* name) override { return attributes_->RemoveAttribute(name); }
    HRESULT EnumNames(IQXVM_EnumString** names) override { return attributes_->EnumNames(names); }
    HRESULT AttributeSlot07(void* first, void* second) override { return attributes_->AttributeSlot07(first, second); }
    HRESULT AttributeSlot08(void* first, void* second) override { return attributes_->AttributeSlot08(first, second); }
    HRESULT AttributeSlot09(void* first, void* second) override { return attributes_->AttributeSlot09(first, second); }
    HRESULT AttributeSlot10(void* first, void* second) override { return attributes_->AttributeSlot10(first, second); }

protected:
    CQXWS_AttributeForwarding() {
        IQXWS_AttributeSet* made = nullptr;
        if (SUCCEEDED(QXVM_NewAttributeSet(&made))) attributes_.Attach(made);
    }
    ~CQXWS_AttributeForwarding() = default;
    CQXWS_AttributeForwarding(const CQXWS_AttributeForwarding&) = delete;
    CQXWS_AttributeForwarding& operator=(const CQXWS_AttributeForwarding&) = delete;

    bool HasAttributeSet() const { return static_cast<bool>(attributes_); }

private:
    CQX_IfacePtr<IQXWS_AttributeSet> attributes_;
};
