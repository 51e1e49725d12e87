// The structure view's member rows read out of the grid, the member rules, the structure's
// source text and its compile.

#include <cctype>
#include <cstring>
#include <string>
#include <unordered_map>

#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "framework/module/qx_string.h"
#include "painters/structure/structure_view.h"
#include "platform/qxcmp/compiler.h"
#include "platform/qxsys/qxsys.h"
#include "resources/string_ids.h"

namespace {

constexpr int kMaxDecimalPlaces = 18;
constexpr WORD kArrayMember = 0x2000;

// The one cursor of the text being compiled, shared by every structure view of the process.
const char* g_sourceCursor = nullptr;

// A string that cannot be loaded comes back empty, since the buffer starts zeroed; one longer than
// 255 characters is cut.
std::string LoadText(UINT id) {
    char text[256] = {};
    LoadStringA(g_qxwsProcess.workspaceInstance, id, text, sizeof text);
    return text;
}

bool SameIgnoringCase(const std::string& a, const std::string& b) { return QX_StrICmp(a.c_str(), b.c_str()) == 0; }

// The length is the one just measured for the same cell and must not be negative. The extra byte
// leaves room for a terminator, and a failed read yields an empty string.
std::string ItemText(HWND grid, LONG row, LONG column, LONG length) {
    std::string text(size_t(length) + 1, '\0');
    const LONG copied = QXRSE_GetItemString(grid, row, column, text.data(), length + 1, 0, 0);
    text.resize(copied > 0 ? size_t(copied) : 0);
    return text;
}

enum class DecimalCheck { NotDecimal, Plain, Valid, Invalid };

// The decimal rule on a member type: whether it is a decimal, a bare "decimal", one with valid
// places in braces, or a bad one. Reading stops at the text's end.
DecimalCheck CheckDecimal(const std::string& type) {
    // Only the first seven characters count here, so a longer word such as decimals gets through
    // and is told apart at the brace check below.
    if (type.size() < 7 || QX_StrICmp(type.substr(0, 7).c_str(), "decimal") != 0) return DecimalCheck::NotDecimal;
    if (type.size() == 7) return DecimalCheck::Plain;
    const auto at = [&](size_t p) { return p < type.size() ? type[p] : '\0'; };
    size_t p = 7;
    if (at(p) == ' ') while (at(p) == ' ') ++p;
    if (at(p) != '{') return DecimalCheck::NotDecimal;
    ++p;
    while (at(p) == ' ') ++p;
    if (at(p) == '\0') return DecimalCheck::Invalid;
    // For decimal { 12 } digits starts as 1, the next character makes it 12, and because the value
    // is above 9, p moves over that second digit to reach the brace. For decimal{5} the next
    // character is already the brace, so digits and p stay put.
    std::string digits(1, at(p));
    ++p;
    while (at(p) == ' ') ++p;
    if (at(p) != '}' && at(p) != '\0') digits += at(p);
    const int value = atoi(digits.c_str());
    if (value > 9) ++p;
    while (at(p) == ' ') ++p;
    // The value and the closing brace are both required: decimal{18} is Valid, decimal{19} and an
    // unclosed decimal{5 are Invalid.
    return value >= 0 && value <= kMaxDecimalPlaces && at(p) == '}' ? DecimalCheck::Valid : DecimalCheck::Invalid;
}

}  // namespace

// Compile points the cursor at its text and hands this function to the compiler as the reader. The
// cursor is only meaningful during that call, since the text is freed afterwards, and one compile
// must end before another sets it.
char PST_UpdateStructureGetChar() { return *g_sourceCursor++; }

MemberTexts QXWS_MemberTexts(ClassTableRecord* table, const VariableRecord& member) {
    MemberTexts texts{member.TypeName != nullptr ? member.TypeName : "", member.Name != nullptr ? member.Name : ""};
    if (member.Flags & kArrayMember) {
        if (char* bounds = QXVM_ClassOp2622(table, &member)) {
            texts.Name += bounds;
            QXVM_ContextFree(table, bounds);
        }
    }
    char text[64];
    if (SameIgnoringCase(texts.Type, "blob") && LONG(member.Length) > 0) {
        wsprintfA(text, "%s%c%d%c", "blob", '{', int(member.Length), '}');
        texts.Type = text;
    } else if (SameIgnoringCase(texts.Type, "decimal")) {
        // Bits 1 to 5 of Flags hold the decimal places: a value of 5 shifted right by one gives 2,
        // shown as decimal { 2 }. CheckDecimal skips these spaces, so the text passes when it is
        // read back.
        wsprintfA(text, "%s %c %d %c", texts.Type.c_str(), '{', (member.Flags >> 1) & 31, '}');
        texts.Type = text;
    }
    return texts;
}

// The caller walks the name from index 0 with the state at 0 and must test the state at the end
// too, as no single character reveals an unclosed bracket.
LONG QXWS_CheckNameChar(const char* name, int index, BOOL isFirst, LONG* bracketState) {
    const unsigned char c = static_cast<unsigned char>(name[index]);
    const bool inside = *bracketState == 1;
    // The second byte of a double-byte character can equal an ASCII sign; in Shift-JIS 0x5B may be
    // one. Looking at the byte before keeps it from being taken for an opening bracket.
    if (QX_IsAlpha(c) || IsDBCSLeadByte(c) || (index > 0 && IsDBCSLeadByte(static_cast<unsigned char>(name[index - 1]))))
        return 0;
    if (c >= '0' && c <= '9') return isFirst ? 1 : 0;
    if (c == ' ') {
        // Inside brackets spaces are free, as in m[1 to 5]. Outside, a space must belong to a
        // trailing run: "ab  " passes, while "a b" fails at its space.
        if (inside) return 0;
        for (const char* rest = name + index; *rest != '\0'; ++rest)
            if (*rest != ' ') return 1;
        return 0;
    }
    switch (c) {
    case '#': case '$': case '%': case '_': return 0;
    case ',': return inside ? 0 : 1;
    case '-': case '@': return isFirst ? 1 : 0;
    case '[':
        if (inside || isFirst) return 1;
        *bracketState = 1;
        return 0;
    case ']':
        if (!inside) return 1;
        *bracketState = 0;
        return 0;
    default: return 1;
    }
}

// TRUE needs both a name and a type. The call is more than a read: it may show the name-length
// message, and it writes the type back to the grid even for a row without a name. Its callers
// share these effects.
BOOL CQXWS_StructureView::ReadMemberRow(MemberRowRecord* record, LONG row) {
    *record = MemberRowRecord{};
    const LONG nameLength = QXRSE_GetItemStringLength(gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, 0, 0);
    if (nameLength > QXWS_STRUCTURE_NAME_LIMIT) {
        ShowMessage(QXWS_IDS_VARIABLE_NAME_TOO_LONG);
        return FALSE;
    }
    if (nameLength > 0) {
        record->Name = ItemText(gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, nameLength);
        // Only a name that fills all 40 characters loses its trailing spaces; a shorter one keeps
        // them, and QXWS_CheckNameChar accepts them.
        if (nameLength == QXWS_STRUCTURE_NAME_LIMIT) record->Name.erase(record->Name.find_last_not_of(' ') + 1);
    }
    const LONG typeLength = QXRSE_GetItemStringLength(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, 0, 0);
    if (typeLength <= 0) return FALSE;
    record->Type = ItemText(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, typeLength);
    // Both words of a pair come from string resources, so the accepted abbreviations change with
    // the resources, not with this table. Case is ignored.
    static constexpr std::pair<UINT, UINT> kAbbreviations[] = {{QXWS_IDS_ABBREVIATION_INT, QXWS_IDS_TYPE_INTEGER},
                                                               {QXWS_IDS_ABBREVIATION_DEC, QXWS_IDS_TYPE_DECIMAL},
                                                               {QXWS_IDS_ABBREVIATION_CHAR, QXWS_IDS_TYPE_CHARACTER}};
    for (auto [abbreviation, expanded] : kAbbreviations)
        if (SameIgnoringCase(record->Type, LoadText(abbreviation))) {
            record->Type = LoadText(expanded);
            break;
        }
    QXRSE_SetItemString(gridWindow, row, QXWS_STRUCTURE_TYPE_COLUMN, record->Type.c_str());
    return nameLength > 0 ? TRUE : FALSE;
}

// Returns a block from the context's heap that the caller must free, or null after a message or
// when the heap gives no memory. Rows that ReadMemberRow refuses, such as an empty new-member row,
// add no line.
char* CQXWS_StructureView::BuildSource(const char* structureName) {
    const std::string format = LoadText(kind == QXWS_STRUCTURE_GLOBAL ? QXWS_IDS_GLOBAL_STRUCTURE_HEADER : QXWS_IDS_STRUCTURE_HEADER);
    // The header string must contain %s; the name is spliced in there as it stands, without a
    // length limit.
    std::string text = std::string(format.substr(0, format.find("%s")));
    text += structureName;
    text += format.substr(format.find("%s") + 2);
    const LONG count = RowCount();
    MemberRowRecord member;
    for (LONG row = 1; row <= count; ++row) {
        if (!ReadMemberRow(&member, row)) continue;
        const DecimalCheck decimal = CheckDecimal(member.Type);
        if (decimal == DecimalCheck::Invalid) {
            ShowMessage(QXWS_IDS_DECIMAL_POSITIONS);
            return nullptr;
        }
        // A bare decimal gets explicit places, so the type decimal with the name price becomes a
        // tab, decimal{0}, two tabs, price and a line end.
        if (decimal == DecimalCheck::Plain) member.Type += "{0}";
        LONG brackets = 0;
        for (int i = 0; i < int(member.Name.size()); ++i)
            if (QXWS_CheckNameChar(member.Name.c_str(), i, i == 0, &brackets) != 0) brackets = 2;
        // A name such as list[3 ends with state 1, its bracket still open, and is refused here.
        if (brackets != 0) {
            ShowMessage(QXWS_IDS_INVALID_VARIABLE_NAME);
            return nullptr;
        }
        ((text += '\t') += member.Type) += "\t\t";
        (text += member.Name) += "\r\n";
    }
    text += LoadText(QXWS_IDS_STRUCTURE_FOOTER);
    char* block = static_cast<char*>(QXVM_HeapAlloc(context->Heap, text.size() + 1, 0));
    if (block != nullptr) std::memcpy(block, text.c_str(), text.size() + 1);
    return block;
}

// Returns the first earlier row with the same name; rows count from 1, so 0 can mean none. Case
// matters here, unlike in the checks against the structure's own name.
LONG CQXWS_StructureView::FindDuplicateMember(LONG row) {
    MemberRowRecord member, earlier;
    if (!ReadMemberRow(&member, row)) return 0;
    for (LONG other = 1; other < row; ++other)
        if (ReadMemberRow(&earlier, other) && earlier.Name == member.Name) return other;
    return 0;
}

BOOL CQXWS_StructureView::MemberTypeIs(LONG row, const char* text) {
    MemberRowRecord member;
    return ReadMemberRow(&member, row) && SameIgnoringCase(member.Type, text) ? TRUE : FALSE;
}

BOOL CQXWS_StructureView::MemberNameIsStructureName(LONG row) {
    MemberRowRecord member;
    return ReadMemberRow(&member, row) && SameIgnoringCase(member.Name, structName) ? TRUE : FALSE;
}

// Each row is read once; duplicates are found through the names seen so far, so the first
// failure reported is the one the rules' order gives.
BOOL CQXWS_StructureView::ValidateMembers() {
    const LONG count = RowCount();
    UINT failure = 0;
    LONG duplicateRow = 0;
    // A single row is just the new-member row, so there is no member yet. The rule is waived while
    // suppressGridEvents is set.
    if (count <= 1 && !suppressGridEvents) failure = QXWS_IDS_STRUCTURE_NEEDS_VARIABLE;
    std::vector<MemberRowRecord> rows(size_t(std::max<LONG>(count, 0)));
    std::vector<bool> usable(rows.size());
    for (LONG row = 1; failure == 0 && row <= count; ++row) {
        if (QXRSE_GetItemStringLength(gridWindow, row, QXWS_STRUCTURE_NAME_COLUMN, 0, 0) > QXWS_STRUCTURE_NAME_LIMIT && row < count)
            return FALSE;
        usable[size_t(row - 1)] = ReadMemberRow(&rows[size_t(row - 1)], row) != FALSE;
    }
    if (failure == 0) {
        std::unordered_map<std::string, LONG> seen;
        for (LONG row = 1; row <= count && duplicateRow == 0; ++row) {
            if (!usable[size_t(row - 1)]) continue;
            // emplace inserts nothing when the name is already present, so the later of two equal
            // rows is the one reported.
            if (!seen.emplace(rows[size_t(row - 1)].Name, row).second) duplicateRow = row;
        }
        if (duplicateRow != 0) failure = QXWS_IDS_DUPLICATE_VARIABLE;
    }
    const auto anyRow = [&](auto matches) {
        // The last row is left out as the new-member row, whereas the duplicate search above
        // includes it.
        for (LONG row = 1; row < count; ++row)
            if (usable[size_t(row - 1)] && matches(rows[size_t(row - 1)])) return true;
        return false;
    };
    if (failure == 0 && anyRow([&](const MemberRowRecord& m) { return SameIgnoringCase(m.Type, structName); }))
        failure = QXWS_IDS_VARIABLE_TYPE_IS_STRUCTURE;
    if (failure == 0 && anyRow([&](const MemberRowRecord& m) { return SameIgnoringCase(m.Name, structName); }))
        failure = QXWS_IDS_VARIABLE_NAME_IS_STRUCTURE;
    if (failure == 0) return TRUE;
    if (!structName.empty()) {
        ShowMessage(failure);
        if (duplicateRow != 0) {
            SendMessageA(gridWindow, WM_SETREDRAW, FALSE, 0);
            QXRSE_SetCurrentCell(gridWindow, duplicateRow, QXWS_STRUCTURE_NAME_COLUMN);
            RedrawGrid(TRUE);
        }
    }
    return FALSE;
}

// The source is stored with the class and structName changes only after success, so a failed
// compile leaves both as they were. The block from BuildSource is freed on both paths.
HRESULT CQXWS_StructureView::Compile(const char* structureName, const char*, TypeId classId, DWORD) {
    char* text = BuildSource(structureName);
    if (text == nullptr) return E_FAIL;
    g_sourceCursor = text;
    const int compiled = QXCMP_CompileText(context->Compiler, classId, &PST_UpdateStructureGetChar);
    if (compiled == 0) ShowCompileFaults();
    QXCMP_ResetErrors(context->Compiler);
    if (compiled == 0) {
        QXVM_HeapFree(context->Heap, text);
        return E_FAIL;
    }
    QXVM_AddClassDeclSource(context->ClassTable, classId, text, DWORD(strlen(text) + 1));
    QXVM_HeapFree(context->Heap, text);  // the run-time library keeps its own copy
    structName = structureName;
    SetCaption(structName);
    return S_OK;
}

HRESULT CQXWS_StructureView::DeclareAndCompile(const char* structureName, const char* typeCheckName, TypeId classId,
                                               WORD group, DWORD declare, DWORD textCompile) {
    const LONG count = RowCount();
    for (LONG row = 1; row < count; ++row)
        if (MemberTypeIs(row, typeCheckName)) {
            ShowMessage(QXWS_IDS_STRUCTURE_NAME_IS_TYPE);
            return E_FAIL;
        }
    if (textCompile) return Compile(structureName, typeCheckName, classId, declare);
    // Here the source is stored with the class first and the class is then compiled through its
    // group, whereas Compile feeds the text straight to the compiler and stores it afterwards.
    char* text = BuildSource(typeCheckName);
    if (text == nullptr) return E_FAIL;
    QXVM_AddClassDeclSource(context->ClassTable, classId, text, DWORD(strlen(text) + 1));
    QXVM_HeapFree(context->Heap, text);
    if (QXCMP_CompileClass(context->Compiler, group) != 1) {
        ShowCompileFaults();
        QXCMP_ResetErrors(context->Compiler);
        return E_FAIL;
    }
    SetCaption(structName);
    return S_OK;
}

// Reads the messages the compiler still holds, so it must run before QXCMP_ResetErrors. When the
// box is shown, nothing goes to the message list.
void CQXWS_StructureView::ShowCompileFaults() {
    if (const CompilerMessage* cycle = QXCMP_FindMessage(context->Compiler, QXCMP_MSG_CONTAINS_ITSELF)) {
        const std::string title = LoadText(QXWS_IDS_STRUCTURE_TITLE);
        MessageBoxA(window, cycle->text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    QXSYS_ShowCompileErrors(context, gridWindow);
}

// Once CanClose has set closing, messages go out with the closing status instead of the error one.
void CQXWS_StructureView::ShowMessage(UINT stringId, const char* insert) {
    QXSYS_StatusMessage(context, g_qxwsProcess.workspaceInstance, stringId, closing ? kStatusClosing : kStatusError,
                        insert != nullptr ? insert : "");
}
