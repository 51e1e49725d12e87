/*
 * Remembers the painter of the latest Describe, even one answered with false, so that later apply
 * and edit calls can be forwarded to it; without a painter they answer E_FAIL.
 */
#include "painters/window/window_property_source.h"

bool CQXWS_WindowPropertySource::Describe(CQXWS_ControlPainter* painter, PropertyRequest* request) {
    painter_ = painter;
    return AnswerRequest(painter, request);
}

HRESULT CQXWS_WindowPropertySource::ApplyProperty(IQXWS_PropertyEntry* entry) {
    if (painter_ == nullptr) return E_FAIL;
    return ForwardApply(painter_, entry);
}

HRESULT CQXWS_WindowPropertySource::EditProperty(IQXWS_PropertyEntry* entry, LONG kind, PropertyEditRequest* request) {
    if (painter_ == nullptr) return E_FAIL;
    return ForwardEdit(painter_, entry, kind, request);
}
