#include "platform/host/context_services.h"


namespace qxhost {

namespace {

// The caption text as a service; the text is fixed for the object's life.
class CaptionContext : public CQX_ComObject<IQXWS_CaptionContext> {
public:
    explicit CaptionContext(std::string caption) : caption_(std::move(caption)) {}
    HRESULT GetCaption(IQXVM_String** caption) override {
        if (caption == nullptr) return E_POINTER;
        return QXVM_NewString(caption_.c_str(), caption);
    }

private:
    std::string caption_;
};

class ContextServices : public CQX_ComObject<IQXWS_ServiceProvider> {
public:
    explicit ContextServices(ContextRecord* context) : context_(context) {}
    ~ContextServices() { SetCaption(nullptr); }

    HRESULT QueryService(REFGUID id, void** service) override {
        if (service == nullptr) return E_POINTER;
        *service = nullptr;
        if (IsEqualGUID(id, IID_IQXWS_Context)) {
            *service = context_;
            return S_OK;
        }
        if (IsEqualGUID(id, IID_IQXWS_CaptionContextService) && caption_ != nullptr) {
            caption_->AddRef();
            *service = static_cast<IUnknown*>(caption_);
            return S_OK;
        }
        return E_NOINTERFACE;
    }

    void SetCaption(CaptionContext* caption) {
        if (caption_ != nullptr) caption_->Release();
        caption_ = caption;
    }

private:
    ContextRecord* context_;
    CaptionContext* caption_ = nullptr;
};

}  // namespace

IQXWS_ServiceProvider* NewContextServices(ContextRecord* context) { return new ContextServices(context); }

void SetCaptionContext(IQXWS_ServiceProvider* services, std::optional<std::string> caption) {
    static_cast<ContextServices*>(services)->SetCaption(caption ? new CaptionContext(std::move(*caption)) : nullptr);
}

}  // namespace qxhost
