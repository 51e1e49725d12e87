/*
 * Decides whether two rich text records hold the same settings by walking two tables of member
 * pointers, then comparing the name pointer and the run-time stretches.
 */
#include "platform/qxvm/rich_text_record.h"

#include <cstring>

namespace qxvm {
namespace {

using Rich = RichTextDefinitionExtension;

// A DWORD setting missing from this table would be ignored by the comparison. Values are compared
// whole, so 1 and 2 differ.
constexpr DWORD Rich::*kFlagFields[] = {
    &Rich::InputFieldBackColor, &Rich::Modified,     &Rich::PicturesAsFrame,        &Rich::ReturnsVisible,
    &Rich::SpacesVisible,       &Rich::TabsVisible,  &Rich::InputFieldsVisible,     &Rich::InputFieldNamesVisible,
    &Rich::RulerBar,            &Rich::TabBar,       &Rich::ToolBar,                &Rich::HeaderFooter,
    &Rich::PopMenu,             &Rich::BackColor,    &Rich::DisplayOnly,
};
constexpr LONG Rich::*kNumberFields[] = {&Rich::UndoDepth, &Rich::LeftMargin, &Rich::TopMargin, &Rich::RightMargin,
                                         &Rich::BottomMargin};

template <size_t N>
bool SameBytes(const BYTE (&a)[N], const BYTE (&b)[N]) {
    return std::memcmp(a, b, N) == 0;
}

}  // namespace

bool SameRichTextSettings(const Rich& a, const Rich& b) {
    for (DWORD Rich::*field : kFlagFields)
        if (a.*field != b.*field) return false;
    for (LONG Rich::*field : kNumberFields)
        if (a.*field != b.*field) return false;
    // Under default alignment two padding bytes follow the 26 of RuntimeArea4, so one memcmp over
    // the record could report a false difference.
    return a.DocumentName == b.DocumentName && SameBytes(a.RuntimeArea1, b.RuntimeArea1) &&
           SameBytes(a.RuntimeArea2, b.RuntimeArea2) && SameBytes(a.RuntimeArea3, b.RuntimeArea3) &&
           SameBytes(a.RuntimeArea4, b.RuntimeArea4) && SameBytes(a.RuntimeArea5, b.RuntimeArea5);
}

}  // namespace qxvm
