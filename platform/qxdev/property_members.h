// What a member row of the property list stands for: one ordinary property of the selected
// objects, the member of that name in each selected object's class. It reads the value text
// from the members, knows the editor and the values the member's type takes, and writes a
// value into every member (through IQXWS_PropertyValue::SetValue, which records the undo unit
// and tells the objects that listen). It holds the selected objects' property collections and
// finds each member by name when it is used, so that it follows a class whose members were
// made again (after a save).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/qxdev/property_interfaces.h"

// The editor a value is edited with; List edits an array, one value a line.
enum class QXDEV_Editor { Text, Number, CheckBox, DropDown, List };

// How the values of one kind of type are edited and which texts it takes.
struct QXDEV_TypeRule;

class CQXDEV_PropertyMembers {
public:
    // The ordinary properties that every object of the null-terminated array has (a member of
    // the same name and type in every object's class), in the member order of the class that
    // declares the first object's (its system class, or a structure itself). Left out: hidden,
    // constant and non-public members, variables declared in scripts (only fields), members
    // whose type has no value texts (classes, handles, arrays of them or of several dimensions).
    // An array's value text is its elements, one a line.
    static std::vector<CQXDEV_PropertyMembers> Shared(IQXWS_PropertyCollection* const* objects);

    const std::string& Name() const { return name_; }
    QXDEV_Editor Editor() const;
    // The value names of an enumerated type ("left!"), in the type's order; none for others.
    const std::vector<std::string>& Choices() const { return choices_; }
    // The type's name as the language writes it ("integer", "alignment").
    const std::string& TypeName() const { return typeName_; }
    // The value text the objects' members hold: for several objects the one they all hold, empty
    // when they differ (a value written goes to them all) or when the member has none.
    std::string ValueText() const;
    // The value text of the first object's member (what a click on a check box turns over).
    std::string FirstValueText() const;
    // The value text of each object's member, in the objects' order (empty where one has none).
    std::vector<std::string> EachValueText() const;
    // The text the members are to hold for what a person typed, when the type takes it: a
    // whole number within the type's range (written as plain digits), a decimal number, a
    // date "yyyy-mm-dd", a time, "true" or "false", one of the enumerated values; any text
    // for texts. For an array, each line a value its element type takes, given as the array's
    // text ("{"a","b"}", "{8,16}").
    std::optional<std::string> Accepted(const std::string& typed) const;
    // Writes the text into the member of every object; false when a member is gone.
    bool Write(const std::string& text) const;

private:
    CQXDEV_PropertyMembers(CQX_IfacePtr<IQXVM_String> name, const QXDEV_TypeRule& rule, std::string typeName,
                           std::vector<std::string> choices, bool array);
    std::optional<std::string> AcceptedValue(const std::string& typed) const;
    CQX_IfacePtr<IQXWS_Property> MemberOf(IQXWS_PropertyCollection* object) const;
    std::string ValueOf(IQXWS_PropertyCollection* object) const;

    std::string name_;
    CQX_IfacePtr<IQXVM_String> nameObject_;
    const QXDEV_TypeRule* rule_;
    std::string typeName_;
    std::vector<std::string> choices_;
    bool array_ = false;
    std::vector<CQX_IfacePtr<IQXWS_PropertyCollection>> objects_;
};
