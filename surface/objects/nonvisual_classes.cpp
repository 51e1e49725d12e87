#include "surface/objects/nonvisual_classes.h"

#include "framework/module/com_helpers.h"

namespace {
// The values a runtime error reports; the class lists them, the user cannot change them.
constexpr const char* kReportedValues[] = {"Number", "Text", "RoutineName", "ObjectName", "Class", "Line"};
}  // namespace

HRESULT CQXWS_RuntimeErrorObject::DescribeProperties(IQXWS_PropertyList* list, BOOL) {
    if (list == nullptr) return S_OK;
    for (const char* name : kReportedValues)
        if (auto entry = QXWS_FindEntry(list, QX_MakeString(name).Get())) entry->Enable(FALSE);
    return S_OK;
}
