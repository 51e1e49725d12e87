/*
 * Holders share reference-counted string objects: copying adds a reference, while creating or
 * joining text replaces the held object, leaving the holder empty on failure.
 */
#include "framework/module/qx_string.h"

CQX_String::CQX_String(const CQX_String& other) { Hold(other.object_); }

CQX_String& CQX_String::operator=(const CQX_String& other) {
    Hold(other.object_);
    return *this;
}

CQX_String::~CQX_String() {
    if (object_ != nullptr) object_->Release();
}

void CQX_String::Hold(IQXVM_String* object) {
    // AddRef comes first so that self-assignment cannot free an object whose only reference is
    // this one.
    if (object != nullptr) object->AddRef();
    if (object_ != nullptr) object_->Release();
    object_ = object;
}

void CQX_String::ConstructFromText(const char* text) {
    IQXVM_String* made = nullptr;
    if (FAILED(QXVM_NewString(text, &made))) made = nullptr;
    // Released only now because text may point into the old object; made's reference is then taken
    // over without another AddRef.
    Hold(nullptr);
    object_ = made;
}

const char* CQX_String::GetText() const {
    const char* text = nullptr;
    if (object_ == nullptr || FAILED(object_->GetText(&text))) return nullptr;
    return text;
}

CQX_String& CQX_String::Append(CQX_String& out, const CQX_String& other) {
    if (object_ == nullptr) {
        Hold(other.object_);
    } else {
        IQXVM_String* joined = nullptr;
        // An empty other or a failed join leaves this holder and out empty, dropping the earlier
        // text.
        if (other.object_ == nullptr || FAILED(object_->Concat(other.object_, &joined))) joined = nullptr;
        Hold(nullptr);
        object_ = joined;
    }
    out = *this;
    return out;
}

CQX_String& CQX_String::Assign(CQX_String& out, const char* text) {
    ConstructFromText(text);
    out = *this;
    return out;
}
