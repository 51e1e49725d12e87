// Master/detail relationships: a form's master rowsheet control selects what its detail shows.
// "Select Master/Detail Relationship" (dialog 6143) relates the two, by a primary/foreign key
// of their tables or by up to four pairs of a master and a detail column; OK turns the choice
// into column pairs, from which the master's rowfocuschanged script, the detail's SELECT with
// its retrieval arguments (master_detail_script.cpp) and the master's Tag are made. The Tag
// keeps the pairs so that the dialog shows them again.
//
// Ownership: the form painter holds the dialog's state while it is open (the two controls,
// borrowed; the detail columns and the table catalog, owned, released when the dialog goes).
// The pairs of one OK live in a vector for that press.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "framework/module/exports.h"
#include "platform/qxdts/database_catalog.h"
#include "platform/win32/windows.h"

class CQXWS_FormPainter;
class CQXWS_ControlPainter;
class CQXWS_Object;
struct FormColumnRecord;

// A detail column offered in the To lists: the catalog's column and the name shown, qualified
// by its table when the detail draws on more than one.
struct DetailColumnEntry {
    const CatalogColumn* column;
    std::string displayName;
};

// One related pair of a master and a detail column. The relationship sets the two columns and
// types; the script step sets the kind and the type texts.
struct MasterDetailPair {
    char typeText[15];
    char argumentTypeText[15];
    std::string masterColumn;  // the master's rowsheet column name
    std::string detailColumn;  // bare, or "table.column" when the detail has more than one table
    DWORD masterType;          // database type codes
    DWORD detailType;
    DWORD kind;                // 1 string, 2 number, 3 datetime, 4 date, 5 time
};

// An entry of the relationship text kept as the master's Tag:
// "MASTER,TYPE,DETAIL,ARGTYPE;" per pair.
struct MasterDetailTagEntry {
    std::string masterColumn;
    std::string typeText;
    std::string detailColumn;
    std::string argumentTypeText;
};

// The Tag's entries in order, at most limit of them: reading stops at an entry without its
// three commas or with an empty detail column, and after an entry no ";" closes.
std::vector<MasterDetailTagEntry> PF_StyleJoinReadTag(std::string_view tag, size_t limit);
// The relationship text of the pairs.
std::string PF_StyleJoinTagText(const std::vector<MasterDetailPair>& pairs);

// The owner-qualified name of a catalog table: "owner." before it when the owner is not the
// connection's user.
std::string PF_UtilQualifiedTableName(CQXWS_FormPainter* painter, const CatalogTable& table);
// Loads the painter's table catalog when it has none.
void PF_UtilLoadTableCatalog(CQXWS_FormPainter* painter);

// Finds the form's master and detail rowsheet controls afresh (the last of each in the list).
void PF_StyleJoinFindControls(CQXWS_FormPainter* painter);
// The catalog's first table that is not excluded and whose name (qualified when the name has a
// ".") equals the name; none.
CatalogTable* PF_StyleJoinFindTable(CQXWS_FormPainter* painter, const std::string& name);
// The detail table's first foreign key referencing the master table, when the master has a
// primary key; none.
const CatalogKey* PF_StyleJoinFindForeignKey(CQXWS_FormPainter* painter, CatalogTable* master, CatalogTable* detail);

void PF_StyleJoinInit(CQXWS_FormPainter* painter, HWND dialog);
void PF_StyleJoinRestore(CQXWS_FormPainter* painter, HWND dialog);
void PF_StyleJoinShowPairs(CQXWS_FormPainter* painter, HWND dialog);
void PF_StyleJoinFromChanged(HWND dialog, int row);
void PF_StyleJoinToChanged(HWND dialog, int row);
void PF_StyleJoinUpdateKeyState(HWND dialog);
// OK: the pairs, the script, the detail's SELECT and the Tag; the dialog ends with 1 when the
// relationship is made, and stays open saying why when it is not.
void PF_StyleJoinScript(CQXWS_FormPainter* painter, HWND dialog);
// Writes the pairs' relationship text as the master's Tag (no undo step).
void PF_StyleJoinSaveTag(CQXWS_FormPainter* painter, const std::vector<MasterDetailPair>& pairs);
QXWS_EXPORT INT_PTR CALLBACK PF_StyleJoinProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// After a new data source: the master's script beeps, the detail's SELECT loses its WHERE part
// and the dialog is asked for again; the Tag stays.
void PF_StyleJoinReset(CQXWS_ControlPainter* painter);

// Command 40145: the relationship dialog, or the reason it cannot open.
void PF_FormMasterDetail(CQXWS_FormPainter* painter);

// The script and SELECT steps (master_detail_script.cpp).
// The master's rowfocuschanged script of the pairs (their kinds and type texts set on the way).
std::string PF_StyleJoinScriptText(DWORD masterStyle, DWORD detailStyle, std::vector<MasterDetailPair>& pairs);
// Compiles the script against the master's class and stores it as its rowfocuschanged script
// when it compiles (always when told); whether it was stored.
bool PF_StyleJoinStoreScript(CQXWS_FormPainter* painter, CQXWS_Object* master, const std::string& script, bool always);
// The text cut after its first ") )" (those three characters kept) and what followed.
void PF_StyleJoinSplitSelect(const std::string& text, std::string& head, std::string& rest);
// The detail's SELECT in the painter form with the pairs' where( ) clauses and retrieval
// arguments in place of any WHERE part it had (the argument type texts set on the way).
std::string PF_StyleJoinDetailSelectText(const std::string& select, std::vector<MasterDetailPair>& pairs);
// Rebuilds the detail's table part from that SELECT; false (after "Set Detail Error") when no
// syntax could be generated, the detail unchanged.
bool PF_StyleJoinDetailSelect(CQXWS_FormPainter* painter, std::vector<MasterDetailPair>& pairs);
// The master's script, or none, as it stands; put back with PF_StyleJoinPutBackScript.
struct MasterDetailKeptScript {
    bool had = false;
    std::string text;
};
MasterDetailKeptScript PF_StyleJoinKeepScript(CQXWS_FormPainter* painter, CQXWS_Object* master);
void PF_StyleJoinPutBackScript(CQXWS_FormPainter* painter, CQXWS_Object* master, const MasterDetailKeptScript& kept);
