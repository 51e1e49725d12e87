// The two texts that bring a form's rowsheet object back after it was deleted: the create
// statement (the object's kind, its band and the attributes a create takes) and the assignments
// of its other attributes, both in the form the rowsheet engine's Modify executes. Values inside
// quotes are escaped (~' for a quote, ~t for a tab, ~~ for a tilde), so no value can end its
// statement early.
#pragma once

#include <string>
#include <vector>

#include "platform/win32/windows.h"

// One attribute of a form object, as its property collection gives it.
struct QXWS_FormAttribute {
    std::string name;
    std::string value;
    std::string expression;
    bool hasExpression = false;
};

struct QXWS_FormObjectTexts {
    std::string create;       // empty for a kind that has no create statement
    std::string assignments;  // tab-separated "object.attribute=value" statements
};

// headerBand: the object is a text in the header band of a grid form.
QXWS_FormObjectTexts QXWS_BuildFormObjectTexts(LONG kind, bool headerBand, const std::string& objectName,
                                               const std::vector<QXWS_FormAttribute>& attributes);
