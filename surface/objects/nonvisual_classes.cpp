#include "surface/objects/nonvisual_classes.h"

#include "framework/module/com_helpers.h"

namespace {
// The values a runtime error reports; the class lists them, the user cannot change them.
constexpr const char* kReportedValues[] = {"Number", "Text", "RoutineName", "ObjectName", "Class", "Line"};
}  // namespace

HRESULT CQXWS_RuntimeErrorObject::DescribeProperties(IQXWS_PropertyList* list, BOOL) {
    if (list == nullptr) return S_OK;
    for (const char* name : kReportedValues) {
        CQX_StringPtr text = QX_MakeString(name);
        IQXWS_PropertyEntry* found = nullptr;
        if (!text || FAILED(list->FindProperty(text.Get(), &found)) || found == nullptr) continue;
        QX_Adopt(found)->Enable(FALSE);
    }
    return S_OK;
}
