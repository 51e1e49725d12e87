/*
 * Moves a column's edit style between the rowsheet's attribute texts and a ColumnEditBlock.
 * Reading asks for one attribute at a time through QXRSE_Describe and turns the answers into flag
 * bits and heap copies; writing turns the block back into Modify texts, one per attribute. Both
 * directions walk the same tables, so a row added to a table is both read and written. Reading
 * makes the block when there is none, while writing needs one that already names its column.
 */
#include "platform/qxrsp/edit_style_info.h"

#include "platform/qxrse/qxrse.h"
#include "platform/qxrse/rowsheet_syntax.h"

#include <charconv>
#include <new>
#include <optional>
#include <string>
#include <string_view>

namespace {

using Block = ColumnEditBlock;

struct StyleWord {
    DWORD code;
    std::string_view word;
};
// The order decides when several style bits are set: flags 18 (ddlb and ddrs) give "ddrs", whose
// row comes first. The first row is also the answer when no bit is set.
constexpr StyleWord kStyleWords[] = {{QXRSP_STYLE_EDIT, "edit"},         {QXRSP_STYLE_CHECKBOX, "checkbox"},
                                     {QXRSP_STYLE_DDRS, "ddrs"},         {QXRSP_STYLE_DDLB, "ddlb"},
                                     {QXRSP_STYLE_EDITMASK, "editmask"}, {QXRSP_STYLE_RADIOBUTTONS, "radiobuttons"}};

struct TextAttribute {
    const char* name;
    char* Block::*field;
};
constexpr TextAttribute kTextAttributes[] = {
    {"values", &Block::CodeTable},      {"ddrs.name", &Block::DdrsName},     {"ddrs.displaycolumn", &Block::DisplayColumn},
    {"ddrs.datacolumn", &Block::DataColumn}, {"editmask.spinrange", &Block::SpinRange}, {"editmask.mask", &Block::Mask},
    {"edit.name", &Block::StyleName},
};

struct SwitchAttribute {
    const char* name;
    DWORD flag;
};
constexpr SwitchAttribute kSwitchAttributes[] = {
    {"checkbox.threestates", QXRSP_CHECKBOX_THREE_STATES},
    {"editmask.spin", QXRSP_EDIT_MASK_SPIN},
    {"editmask.codetable", QXRSP_EDIT_MASK_CODE_TABLE},
};
constexpr char kSpinIncrement[] = "editmask.spinincr";
constexpr char kStyle[] = "edit.style";
// 1 + 2 + 4 + 8 + 16 + 32 = 63, the six style bits, all below the switch bits.
constexpr DWORD kStyleBits = 0x3F;

// The column's attribute as the rowsheet describes it; none for "?".
std::optional<std::string> Attribute(const ColumnEditInfo& info, const char* attribute) {
    const std::string expression = std::string(info.ColumnName) + "." + attribute;
    char* answer = QXRSE_Describe(info.RowsheetWindow, expression.c_str());
    std::optional<std::string> value;
    if (answer != nullptr && std::string_view(answer) != "?") value = answer;
    // The answer is copied into value first, since this call frees it.
    QXRSE_FreeText(info.RowsheetWindow, answer);
    return value;
}

// Sets the attribute; a value that only says "none" is sent only to a column that has the
// attribute, so that a column keeps no attributes of the styles it does not use.
void Send(const ColumnEditInfo& info, const char* attribute, const std::string& value, bool none = false) {
    if (none && !Attribute(info, attribute)) return;
    const std::string text = std::string(info.Block->ColumnName) + "." + attribute + "=" + value;
    QXRSE_FreeText(info.RowsheetWindow, QXRSE_Modify(info.RowsheetWindow, text.c_str()));
}

// The style that the flags word stands for, the first set bit in the order of kStyleWords.
std::string_view StyleWordOf(DWORD flags) {
    for (const StyleWord& style : kStyleWords)
        if ((flags & style.code) != 0) return style.word;
    return kStyleWords[0].word;
}

}  // namespace

void QXRSP_GetEditStyleInfo(ColumnEditInfo* info) {
    if (info == nullptr || info->Heap == nullptr || info->ColumnName == nullptr) return;
    if (info->Block == nullptr) {
        void* made = QXVM_HeapAlloc(info->Heap, sizeof(Block), info->Group);
        if (made == nullptr) return;
        // Placement new only sets the default values; the memory belongs to the heap group, so the
        // block must not be passed to delete.
        info->Block = new (made) Block{};
    }
    Block& block = *info->Block;
    block.ColumnName = QXVM_HeapStrDup(info->Heap, info->ColumnName, info->Group);
    const std::string style = Attribute(*info, kStyle).value_or("");
    // Assigning here drops switches left from an earlier fill; with a missing or unknown style
    // word the column counts as edit.
    block.Flags = QXRSP_STYLE_EDIT;
    for (const StyleWord& row : kStyleWords)
        if (style == row.word) block.Flags = row.code;
    for (const SwitchAttribute& row : kSwitchAttributes)
        if (Attribute(*info, row.name).value_or("") == "yes") block.Flags |= row.flag;
    for (const TextAttribute& row : kTextAttributes) {
        const auto value = Attribute(*info, row.name);
        // A missing attribute and an empty one both become null, which the update turns back into
        // an empty text.
        block.*row.field = value && !value->empty() ? QXVM_HeapStrDup(info->Heap, value->c_str(), info->Group) : nullptr;
    }
    const std::string increment = Attribute(*info, kSpinIncrement).value_or("0");
    int number = 0;
    // Text that does not start with a number leaves the 0 in place: "5" gives 5, "abc" gives 0.
    std::from_chars(increment.data(), increment.data() + increment.size(), number);
    block.SpinIncrement = static_cast<SHORT>(number);
    block.DataType = static_cast<WORD>(
        QXRSE_GetColumnDataType(info->RowsheetWindow, QXRSE_GetColumnNumber(info->RowsheetWindow, info->ColumnName)));
}

void QXRSP_UpdateEditStyleInfo(ColumnEditInfo* info) {
    if (info == nullptr || info->Block == nullptr || info->Block->ColumnName == nullptr) return;
    const Block& block = *info->Block;
    // The mask drops the switches: 0x20000020 leaves 0x20, so "editmask" is sent. The style goes
    // first and is sent unconditionally.
    Send(*info, kStyle, std::string(StyleWordOf(block.Flags & kStyleBits)));
    for (const SwitchAttribute& row : kSwitchAttributes) {
        const bool on = (block.Flags & row.flag) != 0;
        // An off switch counts as none: "no" reaches a column that already has the attribute and
        // clears an earlier "yes", while other columns gain nothing.
        Send(*info, row.name, on ? "yes" : "no", !on);
    }
    for (const TextAttribute& row : kTextAttributes) {
        const char* text = block.*row.field != nullptr ? block.*row.field : "";
        Send(*info, row.name, qxrse::QuotedText(text), *text == '\0');
    }
    Send(*info, kSpinIncrement, std::to_string(block.SpinIncrement), block.SpinIncrement == 0);
}
