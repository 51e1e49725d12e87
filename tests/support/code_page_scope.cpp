/*
 * Saves the current code page before switching, and re-runs the flag's setup after each change,
 * restoring included.
 */
#include "tests/support/code_page_scope.h"

#include "framework/module/multibyte_strings.h"

namespace qxtest {

CodePageScope::CodePageScope(UINT codePage) : previous_(GetACP()) {
    qxwin::SetCodePage(codePage);
    QX_InitMultiByteFlag();
}

CodePageScope::~CodePageScope() {
    qxwin::SetCodePage(previous_);
    QX_InitMultiByteFlag();
}

}  // namespace qxtest
