// The texts an edit style keeps in one field of the column's edit-style block:
// - the checkbox text: pairs of the checkbox's display text and a data value, a tab between
//   them and "/" between the pairs (on, off and, with a third state, other), a "/" inside a part
//   written "//";
// - the spin range of an edit mask: the minimum, "~~", the maximum.
#pragma once

#include <string>

struct PF_CheckBoxParts {
    std::string Text;
    std::string On;
    std::string Off;
    std::string Other;
};

// The parts of a checkbox text: a leading "/" is skipped; a part ending at a tab is the display
// text while no value was read yet (later ones are dropped); the parts ending at "/" or at the
// end are the on, off and other values in turn, and the walk stops after the third.
PF_CheckBoxParts PF_ReadCheckBoxText(const std::string& text);
// The checkbox text of the parts, every "/" of a part doubled: the display text gets a blank
// before a leading "/", and is a single blank when empty in the first pair; the other pair only
// when threeStates is set.
std::string PF_BuildCheckBoxText(const PF_CheckBoxParts& parts, bool threeStates);

struct PF_SpinRange {
    std::string Min;
    std::string Max;
};
// The minimum before the first "~" (looked for from the second character on) and the rest
// without its tildes; none shown (both empty) for a text without "~".
PF_SpinRange PF_ReadSpinRange(const std::string& text);
std::string PF_BuildSpinRange(const PF_SpinRange& range);
