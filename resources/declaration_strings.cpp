/*
 * Holds the messages shown when a routine's declaration is checked or applied, and returns them as
 * a view of constant static data. The texts fall into three kinds: refusals of a name, type or
 * exception, questions that end in "Continue?", and notes that an argument hides a variable.
 */
#include "resources/declaration_strings.h"

namespace {

// A text with %s takes exactly one string, the offending name: "Argument name %s is a duplicate."
// with as_key gives "Argument name as_key is a duplicate." The function name and return type texts
// have no placeholder, so a caller has to know which kind it formats. The entries stand in
// ascending order of id. The last three texts also state the outcome, that the argument takes
// precedence, so they must stay in step with how scripts resolve names.
constexpr qxwin::StringResource kTexts[] = {
    {QXWS_IDS_REGENERATE_EVENT,
     "Changing the event arguments requires that you regenerate all objects that reference this event. Continue?"},
    {QXWS_IDS_ARGUMENT_NAME_INVALID, "Argument name %s is not a valid name."},
    {QXWS_IDS_FUNCTION_NAME_INVALID, "Function name is not a valid name."},
    {QXWS_IDS_RETURN_TYPE_INVALID, "Return type is not a valid name."},
    {QXWS_IDS_ARGUMENT_TYPE_INVALID, "Argument type %s is an invalid name."},
    {QXWS_IDS_ARGUMENT_NAME_DUPLICATE, "Argument name %s is a duplicate."},
    {QXWS_IDS_ARGUMENT_NAME_RESERVED, "Argument name %s is a reserved word."},
    {QXWS_IDS_FUNCTION_NAME_RESERVED, "Function name is a reserved word."},
    {QXWS_IDS_RETURN_TYPE_UNDEFINED, "Return type is not defined."},
    {QXWS_IDS_ARGUMENT_TYPE_UNDEFINED, "Argument type %s is not defined."},
    {QXWS_IDS_REGENERATE_FUNCTION,
     "Changing the function arguments requires that you regenerate all objects that call this function. Continue?"},
    {QXWS_IDS_OVERLOAD_BY_PASS, "This function already exists, and may not be overloaded by changing the \"pass by\" style"},
    {QXWS_IDS_OVERLOAD_BY_RETURN, "This function already exists, and may not be overloaded by return type"},
    {QXWS_IDS_FUNCTION_IN_LIBRARY, "Function already exists in library."},
    {QXWS_IDS_FUNCTION_IN_OBJECT, "Function already exists in object"},
    {QXWS_IDS_DUPLICATE_EVENT, "Duplicate event name."},
    {QXWS_IDS_ARGUMENT_NAME_TOO_LONG, "Argument name cannot be greater than 80 character."},
    {QXWS_IDS_EXCEPTION_UNKNOWN, "Exception %s is not valid."},
    {QXWS_IDS_EXCEPTION_NAME_INVALID, "Exception name %s is not a valid name."},
    {QXWS_IDS_EXCEPTION_DUPLICATE, "Exception %s is a duplicate exception."},
    {QXWS_IDS_EVENT_NAME_RESERVED, "Event name is a reserved word."},
    {QXWS_IDS_EXCEPTION_DELIMITER, "Exception name is expected before or after delimiter(,)."},
    {QXWS_IDS_ARGUMENT_HIDES_GLOBAL,
     "Argument %s conflicts with an existing global variable. The argument value will take precedence in this script."},
    {QXWS_IDS_ARGUMENT_HIDES_SHARED,
     "Argument %s conflicts with an existing shared variable in this object. The argument value will take precedence in this script."},
    {QXWS_IDS_ARGUMENT_HIDES_PROPERTY,
     "Argument %s conflicts with an existing property in this object. The argument value will take precedence in this script."},
};

}  // namespace

// The view stays valid for the whole run, as the array is static.
std::span<const qxwin::StringResource> QXWS_DeclarationStrings() { return kTexts; }
