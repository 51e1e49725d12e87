#include "resources/update_setup_strings.h"

namespace {

constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_FORM_OVERRIDE_EDIT, "%s.criteria.override_edit"},
    {QXWS_IDS_FORM_SET_UPDATE_TABLE, "rowsheet.table.updatewhere=1 rowsheet.table.updatekeyinplace=no rowsheet.table.updatetable=\"%s\""},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_UpdateSetupStrings() { return kTexts; }
