/*
 * Supplies the default behaviour that type objects share: creation through Deliver, the name, and
 * conversion between values and text. Each conversion hands its arguments to one QXWS_Format or
 * QXWS_Parse function and returns that function's HRESULT. The conversions use neither the name
 * nor the container, so a derived type can override one without touching the others.
 */
#include "framework/types/type_object.h"

#include "framework/types/value_conversion.h"

CQXWS_TypeObject::CQXWS_TypeObject(IQXWS_ServiceContainer* container, IQXVM_String* name)
    : name_(name), container_(container) {}

HRESULT CQXWS_TypeObject::Create(IQXWS_ServiceContainer* container, IQXVM_String* name,
                                 IQXWS_PropertyCollection** out) {
    if (out == nullptr) return E_POINTER;
    return Deliver(new CQXWS_TypeObject(container, name), out);
}

// Clears out first, so a failed creation leaves null there. No reference is added: the caller
// takes over the creation reference. Create checks out for null before calling; other creators
// have to do the same.
HRESULT CQXWS_TypeObject::Deliver(CQXWS_TypeObject* made, IQXWS_PropertyCollection** out) {
    *out = nullptr;
    if (made == nullptr) return E_OUTOFMEMORY;
    *out = made;
    return S_OK;
}

HRESULT CQXWS_TypeObject::GetName(IQXVM_String** name) {
    name_.CopyTo(name);
    // A type made without a name answers E_FAIL, not S_OK with a null string.
    return name == nullptr ? E_POINTER : name_ ? S_OK : E_FAIL;
}

HRESULT CQXWS_TypeObject::IntToText(LONG value, IQXVM_String** text) { return QXWS_FormatLong(value, text); }
HRESULT CQXWS_TypeObject::LongToText(LONG value, IQXVM_String** text) { return QXWS_FormatLong(value, text); }
HRESULT CQXWS_TypeObject::DoubleToText(double value, IQXVM_String** text) { return QXWS_FormatDouble(value, text); }
HRESULT CQXWS_TypeObject::DecimalToText(const QXVM_Decimal* value, IQXVM_String** text) {
    return QXWS_FormatDecimal(value, text);
}
HRESULT CQXWS_TypeObject::RealToText(float value, IQXVM_String** text) { return QXWS_FormatReal(value, text); }
// Date, date with time and time share one value type and one formatter; the format constant alone
// tells them apart.
HRESULT CQXWS_TypeObject::DateToText(const QXVM_DateTime* value, IQXVM_String** text) {
    return QXWS_FormatDateTime(kQXWS_DateFormat, value, text);
}
HRESULT CQXWS_TypeObject::DateTimeToText(const QXVM_DateTime* value, IQXVM_String** text) {
    return QXWS_FormatDateTime(kQXWS_DateTimeFormat, value, text);
}
HRESULT CQXWS_TypeObject::TimeToText(const QXVM_DateTime* value, IQXVM_String** text) {
    return QXWS_FormatDateTime(kQXWS_TimeFormat, value, text);
}
HRESULT CQXWS_TypeObject::TextToInt(IQXVM_String* text, LONG* value) { return QXWS_ParseLong(text, value); }
HRESULT CQXWS_TypeObject::TextToLong(IQXVM_String* text, LONG* value) { return QXWS_ParseLong(text, value); }
HRESULT CQXWS_TypeObject::TextToDouble(IQXVM_String* text, double* value) { return QXWS_ParseDouble(text, value); }
HRESULT CQXWS_TypeObject::TextToDecimal(IQXVM_String* text, QXVM_Decimal* value) {
    return QXWS_ParseDecimal(text, value);
}
HRESULT CQXWS_TypeObject::TextToReal(IQXVM_String* text, float* value) { return QXWS_ParseReal(text, value); }
