/*
 * Pairs the parts of fifteen statement templates through their position, counted from 0 to 14. The
 * name and keyword ids each form one rising run, so a template's position added to the first id of
 * the run gives its entry. The text ids form no single run, so an array lists them in template
 * order. The id array and the string table must therefore be changed together. Both functions
 * return views of constant static arrays, so a caller has nothing to release.
 */
#include "resources/statement_template_strings.h"

#include <iterator>

namespace {

// The texts' ids run downwards within each group of templates.
constexpr UINT kTextIds[QXWS_STATEMENT_TEMPLATE_COUNT] = {50093, 50092, 50091, 50090, 50028, 50027, 50026, 50025,
                                                          50070, 50069, 50012, 50011, 51559, 51558, 51557};

// Position 8 ties three entries together: 51537 + 8 = 51545 is the name "for next step", 51573 + 8
// = 51581 is the keyword "for", and the id at index 8 of kTextIds, 50070, is the statement with
// the step part.
constexpr qxwin::StringResource kStrings[] = {
    {51537, "if then elseif then"},
    {51538, "if then elseif"},
    {51539, "if then else"},
    {51540, "if then"},
    {51541, "do loop while"},
    {51542, "do loop until"},
    {51543, "do while"},
    {51544, "do until"},
    {51545, "for next step"},
    {51546, "for next"},
    {51547, "choose case else"},
    {51548, "choose case"},
    {51549, "try catch finally"},
    {51550, "try finally"},
    {51551, "try catch"},
    {51573, "if"},
    {51574, "if"},
    {51575, "if"},
    {51576, "if"},
    {51577, "do"},
    {51578, "do"},
    {51579, "do while"},
    {51580, "do until"},
    {51581, "for"},
    {51582, "for"},
    {51583, "choose case"},
    {51584, "choose case"},
    {51585, "try"},
    {51586, "try"},
    {51587, "try"},
    {50093, "if /*condition1*/ then\r\n\t/*action1*/\r\nelseif /*condition2*/ then\r\n\t/*action2*/\r\nelse\r\n\t/*action3*/\r\nend if\r\n"},
    {50092, "if /*condition1*/ then\r\n\t/*action1*/\r\nelseif /*condition2*/ then\r\n\t/*action2*/\r\nend if\r\n"},
    {50091, "if /*condition*/ then\r\n\t/*action1*/\r\nelse\r\n\t/*action2*/\r\nend if\r\n"},
    {50090, "if /*condition*/ then\r\n\t/*action*/\r\nend if\r\n"},
    {50028, "do \r\n\t/*statementblock*/\r\nloop while /*condition*/\r\n"},
    {50027, "do\r\n\t/*statementblock*/\r\nloop until /*condition*/\r\n"},
    {50026, "do while /*condition*/\r\n\t/*statementblock*/\r\nloop\r\n"},
    {50025, "do until /*condition*/\r\n\t/*statementblock*/\r\nloop\r\n"},
    {50070, "for /*varname*/=/*start*/ to /*end*/ step /*increment*/\r\n\t/*statementblock*/\r\nnext\r\n"},
    {50069, "for /*varname*/=/*start*/ to /*end*/\r\n\t/*statementblock*/\r\nnext\r\n"},
    {50012, "choose case /*expression*/\r\n\tcase /*item*/\r\n\t\t/*statementblock*/\r\n\tcase else\r\n\t\t/*statementblock*/\r\nend choose\r\n"},
    {50011, "choose case /*expression*/\r\n\tcase /*item*/\r\n\t\t/*statementblock*/\r\nend choose\r\n"},
    {51559, "try \r\n\t/*statementBlock*/\r\ncatch ( /*ThrowableType*/ /*exIdentifier*/ )\r\n\t/*statementBlock*/\r\nfinally\r\n\t/*statementBlock*/\r\nend try"},
    {51558, "try\r\n\t/*statementBlock*/\r\nfinally\r\n\t/*statementBlock*/\r\nend try"},
    {51557, "try \r\n\t/*statementBlock*/\r\ncatch ( /*ThrowableType*/ /*exIdentifier*/ )\r\n\t/*statementBlock*/\r\nend try"},
};

}  // namespace

// The order must match the name and keyword runs, because position is the only link between a text
// id and its template.
std::span<const UINT> QXWS_StatementTemplateTextIds() { return kTextIds; }
// One view covers names, keywords and texts together; the id tells them apart.
std::span<const qxwin::StringResource> QXWS_StatementTemplateStrings() { return kStrings; }
