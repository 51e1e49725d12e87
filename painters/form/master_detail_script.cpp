// What a master/detail relationship generates from its pairs: the master's rowfocuschanged
// script, which retrieves the detail with the related columns of the master's current row, and
// the detail's SELECT, compared column by column with one retrieval argument per pair.
#include <cstring>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "painters/form/form_painter.h"
#include "painters/form/form_record.h"
#include "painters/form/form_rowsheets.h"
#include "painters/form/form_utilities.h"
#include "painters/form/master_detail.h"
#include "platform/qxcmp/qxcmp.h"
#include "platform/qxrse/qxrse.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/select_text.h"
#include "resources/action_strings.h"
#include "resources/master_detail_strings.h"
#include "resources/string_ids.h"
#include "surface/objects/object_root.h"

namespace {

constexpr int kTextCapacity = 260;
constexpr const char* kRowFocusChanged = "rowfocuschanged";

// The getter, kind and type text by the master column's database type.
struct Getter {
    UINT stringId;
    DWORD kind;
    const char* typeText;
};
// Database types without a case get the string getter, so every pair still yields a script line.
// The kind is the number ArgumentTypeOf later turns back into text: 1 string, 2 number, 3
// datetime, 4 date, 5 time. Decimal and number columns differ only in their getter and share kind
// 2.
Getter GetterOf(DWORD masterType) {
    switch (masterType) {
    case 3: case 4: case 17: case 21: return {QXWS_IDS_JOIN_GET_DECIMAL, 2, "number"};
    case 5: case 6: case 11: case 19: case 20: case 22: return {QXWS_IDS_JOIN_GET_NUMBER, 2, "number"};
    case 7: return {QXWS_IDS_JOIN_GET_DATE, 4, "date"};
    case 8: return {QXWS_IDS_JOIN_GET_TIME, 5, "time"};
    case 9: return {QXWS_IDS_JOIN_GET_DATETIME, 3, "datetime"};
    default: return {QXWS_IDS_JOIN_GET_STRING, 1, "string"};
    }
}

// Kind 1 and any kind outside 2 to 5 give "string", in step with the default case of GetterOf.
const char* ArgumentTypeOf(DWORD kind) {
    switch (kind) {
    case 2: return "number";
    case 3: return "datetime";
    case 4: return "date";
    case 5: return "time";
    default: return "string";
    }
}

// Taking the array by reference keeps its size, so sizeof is 15 and not that of a pointer.
// lstrcpynA stops after 14 characters and ends the text with a zero; the longest text passed here,
// "datetime", fits.
void CopyTypeText(char (&field)[15], const char* text) { lstrcpynA(field, text, sizeof field); }

// The name the script gives a control: its form style's, never its own.
std::string StyleName(DWORD style, DWORD bit, UINT withBit, UINT without) {
    return QXWS_LoadModuleString((style & bit) != 0 ? withBit : without, kTextCapacity);
}

// A pair's retrieval argument: its detail column after the last ".".
std::string ArgumentName(const MasterDetailPair& pair) {
    // "orders.cust_id" gives "cust_id"; a name without a dot is used whole.
    const size_t dot = pair.detailColumn.rfind('.');
    return dot == std::string::npos ? pair.detailColumn : pair.detailColumn.substr(dot + 1);
}

// The callers treat 0xFFFF as "this class has no such event" and leave the scripts alone.
WORD RowFocusRoutine(CQXWS_FormPainter* painter, CQXWS_Object* master) {
    return PF_UtilEventRoutine(painter->Context->ClassTable, master->ClassId, kRowFocusChanged);
}

}  // namespace

// Fills in kind and typeText of each pair as a side effect. PF_StyleJoinDetailSelectText reads
// kind, so this has to run before it on the same pairs.
std::string PF_StyleJoinScriptText(DWORD masterStyle, DWORD detailStyle, std::vector<MasterDetailPair>& pairs) {
    const std::string master =
        StyleName(masterStyle, QXWS_FORM_STYLE_MASTER_12MANY, QXWS_IDS_FORM_STYLE_MASTER_12MANY, QXWS_IDS_FORM_STYLE_MASTER_MANY21);
    const std::string detail =
        StyleName(detailStyle, QXWS_FORM_STYLE_DETAIL_12MANY, QXWS_IDS_FORM_STYLE_DETAIL_12MANY, QXWS_IDS_FORM_STYLE_DETAIL_MANY21);
    std::string script = PF_UtilFillTemplate(QXWS_IDS_JOIN_SCRIPT_HEAD, master.c_str(), master.c_str()) +
                         PF_UtilFillTemplate(QXWS_IDS_JOIN_SCRIPT_RETRIEVE, detail.c_str());
    for (size_t i = 0; i < pairs.size(); ++i) {
        MasterDetailPair& pair = pairs[i];
        const Getter getter = GetterOf(pair.masterType);
        pair.kind = getter.kind;
        CopyTypeText(pair.typeText, getter.typeText);
        script += PF_UtilFillTemplate(getter.stringId, master.c_str(), pair.masterColumn.c_str());
        // The last pair closes the argument list and both if blocks, so at least one pair is
        // needed for a complete script. With two pairs the first getter is followed by a comma and
        // a line continuation, the second by the closing text.
        script += i + 1 < pairs.size() ? ", & \r\n" : " )\r\n   end if\r\nend if\r\n";
    }
    return script + QXWS_LoadModuleString(QXWS_IDS_ACTION_SCRIPT_END, kTextCapacity);
}

bool PF_StyleJoinStoreScript(CQXWS_FormPainter* painter, CQXWS_Object* master, const std::string& script, bool always) {
    const WORD routine = RowFocusRoutine(painter, master);
    if (routine == 0xFFFF) return false;
    PF_UtilSetCompileSource(script.c_str());
    // The callback captures nothing, so the compiler draws its characters from the source set just
    // before. That text must stay alive until the source is cleared again below.
    const int compiled = QXCMP_CompileText(painter->Context->Compiler, master->ClassId, [] { return char(PF_UtilCompileNextChar()); });
    QXCMP_ResetErrors(painter->Context->Compiler);
    PF_UtilSetCompileSource(nullptr);
    // A script that does not compile is dropped and the stored one stays, unless the caller
    // insists with always.
    if (compiled != 1 && !always) return false;
    painter->Modified = 1;
    // The body taken from the script is what gets stored, not the whole text that was compiled.
    // Its length counts the closing zero.
    const std::string body = PF_UtilGeneratedBody(script);
    return QXVM_SetEventScript(painter->Context->ClassTable, master->ClassId, routine, body.c_str(), DWORD(body.size() + 1)) != FALSE;
}

MasterDetailKeptScript PF_StyleJoinKeepScript(CQXWS_FormPainter* painter, CQXWS_Object* master) {
    const WORD routine = RowFocusRoutine(painter, master);
    const char* script = routine != 0xFFFF ? QXVM_GetEventScript(painter->Context->ClassTable, master->ClassId, routine) : nullptr;
    // The text is copied, so it outlasts the replacement of the script in the class table.
    return script != nullptr ? MasterDetailKeptScript{true, script} : MasterDetailKeptScript{};
}

void PF_StyleJoinPutBackScript(CQXWS_FormPainter* painter, CQXWS_Object* master, const MasterDetailKeptScript& kept) {
    const WORD routine = RowFocusRoutine(painter, master);
    if (routine == 0xFFFF) return;
    ClassTableRecord* table = painter->Context->ClassTable;
    // A master that had no script before gets its script cleared, so that the generated one does
    // not stay behind.
    if (kept.had) QXVM_SetEventScript(table, master->ClassId, routine, kept.text.c_str(), DWORD(kept.text.size() + 1));
    else QXVM_ClearEventScript(table, master->ClassId, routine);
}

void PF_StyleJoinSplitSelect(const std::string& text, std::string& head, std::string& rest) {
    const size_t cut = text.find(") )");
    // The cut falls after the first ") )", which stays in the head: "A ) ) B" gives "A ) )" and "
    // B". Without it the head is the whole text and the rest is empty.
    head = cut == std::string::npos ? text : text.substr(0, cut + 3);
    rest = cut == std::string::npos ? std::string() : text.substr(cut + 3);
}

std::string PF_StyleJoinDetailSelectText(const std::string& select, std::vector<MasterDetailPair>& pairs) {
    std::string cut = select;
    PF_UtilReplaceTail(cut, " WHERE", " )");
    std::string head, rest;
    PF_StyleJoinSplitSelect(cut, head, rest);
    // The head's last parenthesis is taken off so that the comparisons land inside the SELECT; it
    // is put back after the loop.
    const size_t close = head.rfind(')');
    std::string text = close == std::string::npos ? head : head.substr(0, close);
    for (size_t i = 0; i < pairs.size(); ++i)
        text += PF_UtilFillTemplate(i + 1 < pairs.size() ? QXWS_IDS_JOIN_WHERE_AND : QXWS_IDS_JOIN_WHERE_LAST, pairs[i].detailColumn.c_str(),
                                    ArgumentName(pairs[i]).c_str());
    text += ") " + rest;
    // Arguments are declared in the order of the pairs, the same order in which the script lists
    // its getters. A pair with kind 2 and detail column "orders.cust_id" adds ARG(NAME = "cust_id"
    // TYPE = number ).
    for (MasterDetailPair& pair : pairs) {
        CopyTypeText(pair.argumentTypeText, ArgumentTypeOf(pair.kind));
        text += " ARG(NAME = \"" + ArgumentName(pair) + "\" TYPE = " + pair.argumentTypeText + " )";
    }
    return text;
}

bool PF_StyleJoinDetailSelect(CQXWS_FormPainter* painter, std::vector<MasterDetailPair>& pairs) {
    CQXWS_Object* detail = painter->DetailControl;
    if (detail == nullptr || detail->Definition == nullptr) return false;
    HWND window = detail->Definition->Window;
    char* described = QXRSE_Describe(window, "rowsheet.table.select.attribute");
    const std::string select = PF_StyleJoinDetailSelectText(described != nullptr ? described : "", pairs);
    QXRSE_FreeText(window, described);
    SqlQuery* query = nullptr;
    std::string error;
    std::optional<std::string> table;
    // Parsing and building the definition share one error text, so the message box below shows the
    // reason of whichever step failed. Up to that point the detail window has not been modified.
    if (QXVM_SqlParseSelectAttr(select.c_str(), painter->Heap, painter->AllocationGroup, &query, &error)) {
        table = PF_FormTableDefinition(painter, select.c_str(), query, &error);
        QXVM_SqlFreeQuery(painter->Heap, query);
    }
    if (!table) {
        MessageBoxA(GetActiveWindow(), error.c_str(), QXWS_LoadModuleString(QXWS_IDS_JOIN_DETAIL_ERROR, kTextCapacity).c_str(), MB_OK);
        return false;
    }
    // Drawing is held back while the definition is replaced and the design set up again. An early
    // return added before drawing is turned on would leave the window frozen.
    SendMessageA(window, WM_SETREDRAW, FALSE, 0);
    PF_UtilModify(window, table->c_str());
    FormRecord* record = detail->FormRecord();
    record->modified = record->tempModified = 1;
    PF_FormInitRSDesign(painter, detail);
    SendMessageA(window, WM_SETREDRAW, TRUE, 0);
    return true;
}
