// The host's parent service provider, the one every painter's service container falls back to.
// It answers IQXWS_Context with the context record itself (not a counted object: the host
// owns the record); IQXWS_ClassTableService with an object that gives the context's class
// table; while the host offers a caption text, IQXWS_CaptionContextService with an object whose
// IQXWS_CaptionContext gives that text; the image list and image index services
// (image_services.h), the environment's drop-target registry, its output service
// (output_pane.h) and its catalog of code assistants (code_assist_catalog.h).
#pragma once

#include <optional>
#include <string>

#include "platform/qxvm/service_container.h"
#include "platform/qxvm/string_object.h"

struct ContextRecord;

// {00E541B0-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_GUID(IID_IQXWS_Context, 0x00E541B0, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);
// {4D291CC2-070B-11D3-810B-00104BA05E59}
QX_DEFINE_GUID(IID_IQXWS_CaptionContextService, 0x4D291CC2, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0,
               0x5E, 0x59);
// {4D291CC3-070B-11D3-810B-00104BA05E59}
QX_DEFINE_IID(IQXWS_CaptionContext, 0x4D291CC3, 0x070B, 0x11D3, 0x81, 0x0B, 0x00, 0x10, 0x4B, 0xA0, 0x5E,
               0x59);

// The text the environment puts in parentheses after a painter's caption.
struct IQXWS_CaptionContext : IUnknown {
    virtual HRESULT GetCaption(IQXVM_String** caption) = 0;  // a new string object for the caller
};

namespace qxhost {

// One reference for the caller. The provider keeps no reference to the record.
IQXWS_ServiceProvider* NewContextServices(ContextRecord* context);
// The caption text the provider offers from now on; none: the caption service is not offered.
void SetCaptionContext(IQXWS_ServiceProvider* services, std::optional<std::string> caption);

}  // namespace qxhost
