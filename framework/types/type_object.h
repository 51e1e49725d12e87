// CQXWS_TypeObject: the type object of a basic type, and the common part of every type object.
// One reference-counted object with four interfaces: IQXWS_PropertyCollection (primary),
// IQXWS_TypeEdit, IQXWS_ValueConversion and IQXWS_AttributeSet. It answers E_NOTIMPL for what
// only some kinds of type do; the void, boolean, enumerated, array and class type objects
// override what concerns them. It holds one reference on its name and on the painter's service
// container, and keeps its attributes itself, so it may outlive the type-information service
// that made it; the last Release destroys it.
#pragma once

#include "platform/qxvm/qxvm.h"
#include "framework/types/type_interfaces.h"
#include "platform/qxdev/property_collection_base.h"

class CQXWS_TypeObject
    : public CQXDEV_PropertyCollectionBase<IQXWS_TypeEdit, IQXWS_ValueConversion, CQXVM_OwnAttributes> {
public:
    // A basic type object named by name (null: none); S_OK, or E_OUTOFMEMORY with out null.
    static HRESULT Create(IQXWS_ServiceContainer* container, IQXVM_String* name, IQXWS_PropertyCollection** out);

    // IQXWS_PropertyCollection.
    HRESULT GetName(IQXVM_String** name) override;
    // The others are the common answers.

    // IQXWS_TypeEdit: only classes are edited.
    HRESULT Rename(IQXVM_String*) override { return E_NOTIMPL; }
    HRESULT AddMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT RemoveMember(IQXWS_Property*) override { return E_NOTIMPL; }
    HRESULT AddRoutine(IQXWS_MemberCollection*) override { return E_NOTIMPL; }
    HRESULT EditSlot04(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot05(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot08(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot10(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot11(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot12(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot13(void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot14(void*) override { return E_NOTIMPL; }
    HRESULT EditSlot15(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot16(void*, void*, void*) override { return E_NOTIMPL; }
    HRESULT EditSlot17(void*) override { return E_NOTIMPL; }

    // IQXWS_ValueConversion.
    HRESULT IntToText(LONG value, IQXVM_String** text) override;
    HRESULT LongToText(LONG value, IQXVM_String** text) override;
    HRESULT DoubleToText(double value, IQXVM_String** text) override;
    HRESULT DecimalToText(const QXVM_Decimal* value, IQXVM_String** text) override;
    HRESULT RealToText(float value, IQXVM_String** text) override;
    HRESULT DateToText(const QXVM_DateTime* value, IQXVM_String** text) override;
    HRESULT DateTimeToText(const QXVM_DateTime* value, IQXVM_String** text) override;
    HRESULT TimeToText(const QXVM_DateTime* value, IQXVM_String** text) override;
    HRESULT TextToInt(IQXVM_String* text, LONG* value) override;
    HRESULT TextToLong(IQXVM_String* text, LONG* value) override;
    HRESULT TextToDouble(IQXVM_String* text, double* value) override;
    HRESULT TextToDecimal(IQXVM_String* text, QXVM_Decimal* value) override;
    HRESULT TextToReal(IQXVM_String* text, float* value) override;

protected:
    CQXWS_TypeObject(IQXWS_ServiceContainer* container, IQXVM_String* name);
    ~CQXWS_TypeObject() override = default;

    // Finishes a new object for its creator: E_OUTOFMEMORY when it could not be made, else S_OK
    // with the primary interface in out.
    static HRESULT Deliver(CQXWS_TypeObject* made, IQXWS_PropertyCollection** out);

    IQXVM_String* Name() const { return name_.Get(); }
    IQXWS_ServiceContainer* Container() const { return container_.Get(); }
    void SetName(CQX_IfacePtr<IQXVM_String> name) { name_ = std::move(name); }

private:
    CQX_IfacePtr<IQXVM_String> name_;
    CQX_IfacePtr<IQXWS_ServiceContainer> container_;
};
