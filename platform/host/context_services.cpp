/*
 * Answers service requests by GUID, mostly from objects the provider makes in its constructor and
 * then holds; the caption object alone can be put in, swapped or taken out later. A request runs
 * through a chain of GUID comparisons in QueryService, and the first match decides the answer. The
 * provider and its class table service both keep a bare pointer to the context record, so the
 * record must outlive them.
 */
#include "platform/host/context_services.h"

#include "platform/host/class_table_service.h"
#include "platform/host/code_assist_catalog.h"
#include "platform/host/context_record.h"
#include "platform/host/drop_target_registry.h"
#include "platform/host/image_services.h"
#include "platform/host/output_pane.h"

namespace qxhost {

namespace {

// The caption text as a service; the text is fixed for the object's life.
class CaptionContext final : public CQX_ComObject<IQXWS_CaptionContext> {
public:
    explicit CaptionContext(std::string caption) : caption_(std::move(caption)) {}
    HRESULT GetCaption(IQXVM_String** caption) override {
        if (caption == nullptr) return E_POINTER;
        return QXVM_NewString(caption_.c_str(), caption);
    }

private:
    std::string caption_;
};

// The context's class table as a service; the table is read at each call, so a table the host
// makes or replaces later is the one answered.
class ClassTableService final : public CQX_ComObject<IQXWS_ClassTableService> {
public:
    explicit ClassTableService(ContextRecord* context) : context_(context) {}
    HRESULT GetClassTable(ClassTableRecord** table) override {
        if (table == nullptr) return E_POINTER;
        *table = context_->ClassTable;
        return *table != nullptr ? S_OK : E_FAIL;
    }

private:
    ContextRecord* context_;
};

class ContextServices final : public CQX_ComObject<IQXWS_ServiceProvider> {
public:
    explicit ContextServices(ContextRecord* context) : context_(context) {
        classTable_.Attach(new ClassTableService(context));
        catalog_.Attach(NewCodeAssistCatalog(context));
    }

    HRESULT QueryService(REFGUID id, void** service) override {
        if (service == nullptr) return E_POINTER;
        *service = nullptr;
        // The record goes out as a plain pointer without AddRef: it has no count, so a caller must
        // not Release what it gets here.
        if (IsEqualGUID(id, IID_IQXWS_Context)) {
            *service = context_;
            return S_OK;
        }
        if (IsEqualGUID(id, IID_IQXWS_ClassTableService))
            return classTable_.CopyTo(reinterpret_cast<IQXWS_ClassTableService**>(service));
        // Without a caption object this test fails even for the matching GUID, and the request
        // falls through to E_NOINTERFACE at the end.
        if (IsEqualGUID(id, IID_IQXWS_CaptionContextService) && caption_)
            return caption_.CopyTo(reinterpret_cast<IQXWS_CaptionContext**>(service));
        // One object stands behind both GUIDs, so QueryInterface picks the interface that fits the
        // one asked for.
        if (IsEqualGUID(id, IID_IQXWS_ImageListService) || IsEqualGUID(id, IID_IQXWS_ImageIndexService))
            return images_.Get()->QueryInterface(id, service);
        if (IsEqualGUID(id, IID_IQXWS_DropTargetRegistry)) return DropTargetRegistry()->QueryInterface(id, service);
        if (IsEqualGUID(id, IID_IQXWS_OutputService)) return output_.CopyTo(reinterpret_cast<IQXWS_OutputService**>(service));
        if (IsEqualGUID(id, IID_IQXWS_CodeAssistCatalog)) return catalog_.Get()->QueryInterface(id, service);
        return E_NOINTERFACE;
    }

    // Takes over the caller's reference.
    void SetCaption(IQXWS_CaptionContext* caption) { caption_.Attach(caption); }

private:
    ContextRecord* context_;
    CQX_IfacePtr<IQXWS_ClassTableService> classTable_;
    CQX_IfacePtr<IQXWS_CaptionContext> caption_;
    CQX_IfacePtr<IUnknown> images_ = CQX_IfacePtr<IUnknown>::Adopt(NewImageServices());
    CQX_IfacePtr<IUnknown> catalog_;
    CQX_IfacePtr<IQXWS_OutputService> output_ = CQX_IfacePtr<IQXWS_OutputService>::Adopt(NewOutputService());
};

}  // namespace

IQXWS_ServiceProvider* NewContextServices(ContextRecord* context) { return new ContextServices(context); }

// The cast is unchecked: services must come from NewContextServices. No text passes a null
// pointer, which empties the caption slot; an empty text still makes a caption object, so the
// service stays offered.
void SetCaptionContext(IQXWS_ServiceProvider* services, std::optional<std::string> caption) {
    static_cast<ContextServices*>(services)->SetCaption(caption ? new CaptionContext(std::move(*caption)) : nullptr);
}

}  // namespace qxhost
