/*
 * Supplies two criteria property paths as format texts, where %s takes the name before the first
 * dot.
 */
#include "resources/update_setup_strings.h"

namespace {

constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_FORM_OVERRIDE_EDIT, "%s.criteria.override_edit"},
    {QXWS_IDS_FORM_CRITERIA_REQUIRED, "%s.criteria.required"},
};

}  // namespace

std::span<const qxwin::StringResource> QXWS_UpdateSetupStrings() { return kTexts; }
