/*
 * Supplies the texts for tying a detail rowsheet to its master: WHERE conditions, parts of the
 * rowfocuschanged script and dialog messages. They sit in one constant table, paired with the
 * header's ids, and the accessor returns a view of it without copying.
 */
#include "resources/master_detail_strings.h"

namespace {

// The %s places are filled by position, so arguments must follow the order in the text: a WHERE
// format takes the EXP1 column first, then the name after the colon. Three conditions need
// WHERE_AND, WHERE_AND, WHERE_LAST, since the last one must not end in a logic="and" that joins
// nothing.
constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_JOIN_WHERE_AND, " where(EXP1 = \"%s\" OP=\"=\" EXP2 = \":%s\" logic=\"and\" )"},
    {QXWS_IDS_JOIN_WHERE_LAST, " where(EXP1 = \"%s\" OP=\"=\" EXP2 = \":%s\" )"},
    {QXWS_IDS_JOIN_GET_DATE, "                %s.GetItemDate( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_GET_DATETIME, "                %s.GetItemDateTime( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_GET_DECIMAL, "                %s.GetItemDecimal( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_GET_NUMBER, "                %s.GetItemNumber( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_GET_STRING, "                %s.GetItemString( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_GET_TIME, "                %s.GetItemTime( lRow, \"%s\" )"},
    {QXWS_IDS_JOIN_NOT_RESOLVED,
     "Master/Detail Relationship could not be resolved, please select another. All columns in master table primary index must be "
     "selected for primary key to be usable."},
    {QXWS_IDS_JOIN_LOADING_COLUMNS, "Loading columns . . ."},
    {QXWS_IDS_LOADING_TABLES, "Loading tables . . ."},
    {QXWS_IDS_JOIN_SCRIPT_HEAD,
     "on rowfocuschanged;long lRow\r\nif %s.Describe(\"rowsheet.queryMode\")<>\"yes\" then\r\n   lRow = %s.GetRow()\r\n"},
    {QXWS_IDS_JOIN_SCRIPT_RETRIEVE, "   if lRow <> 0 then\r\n      %s.Retrieve(&\r\n"},
    {QXWS_IDS_JOIN_RESET_SCRIPT, "on rowfocuschanged;\r\nbeep(1)\r\nend on"},
    {QXWS_IDS_JOIN_NONE, "(None)"},
    {QXWS_IDS_JOIN_DETAIL_ERROR, "Set Detail Error"},
    {QXWS_IDS_JOIN_ESTABLISHING, "Establishing Master/Detail Relationship . . ."},
    {QXWS_IDS_JOIN_NO_DETAIL, "The form has no detail rowsheet to relate."},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_MasterDetailStrings() { return kTexts; }
