/*
 * Hands out the table with the question asked before a query changes a form.
 */
#include "resources/data_source_strings.h"

namespace {

constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_FORM_QUERY_AFFECTS_FORM, "This query may affect the current form content. OK to proceed?"},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_DataSourceStrings() { return kTexts; }
