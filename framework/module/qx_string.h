// CQX_String: holds one string object of the run-time library (or nothing, when one could not
// be made).
#pragma once

#include "platform/qxvm/qxvm.h"

class CQX_String {
public:
    CQX_String() = default;
    explicit CQX_String(const char* text) { ConstructFromText(text); }
    CQX_String(const CQX_String& other);
    CQX_String& operator=(const CQX_String& other);
    ~CQX_String();

    void ConstructFromText(const char* text);
    const char* GetText() const;  // null for an empty holder
    IQXVM_String* Object() const { return object_; }

    // Joins the other holder's text to this one (taking the other's object when this one is
    // empty) and copies the result into out.
    CQX_String& Append(CQX_String& out, const CQX_String& other);
    // Replaces the held object with a new one of the text and copies it into out.
    CQX_String& Assign(CQX_String& out, const char* text);

private:
    void Hold(IQXVM_String* object);  // AddRefs the new object, Releases the old one

    IQXVM_String* object_ = nullptr;
};
