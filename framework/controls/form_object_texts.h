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

// The line of the rowsheet syntax that describes the named object, from the character after the
// preceding line feed to the line's end; empty when the syntax does not name the object. With
// "create " before it, it makes the object again with every attribute it has.
std::string QXWS_FormObjectSyntaxLine(const char* syntax, const char* name);
