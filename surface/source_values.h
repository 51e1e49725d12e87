// The property lines and the descriptors of one class in object source text, read from the
// class's type object and its ancestor's: a member is written when the ancestor has it with
// another value; a descriptor when the ancestor lacks it or has another value.
#pragma once

#include "framework/types/class_type_object.h"
#include "framework/types/type_interfaces.h"

#include <memory>
#include <string>

class CQXWS_Object;

// Appends one line per member of the type whose value differs from the same member's in the
// ancestor type, in the type's member order. Declaration form "TYPE NAME = VALUE" ("TYPE
// NAME[] = VALUE" for an array, "TYPE NAME[]" for the empty array); with assignment set
// "this.NAME = VALUE". Values: strings and characters quoted with tilde escapes, dates
// Date("…"), times Time("…"), datetimes DateTime(Date("…"), Time("…")), others as their text.
// A type without an ancestor gives no line. Answers S_OK.
HRESULT QXWS_WriteInitialValues(BOOL assignment, IQXWS_PropertyCollection* type, std::string& text);
// The same for a class kept unmade, read as its type object would be once made; it stays unmade.
HRESULT QXWS_WriteInitialValues(BOOL assignment, const CQXWS_ClassTypeObject::Unmade& unmade, std::string& text);

// Appends one group ' descriptor "NAME" = "VALUE" ' per descriptor of the type that the
// ancestor type lacks or has with another value. E_FAIL, nothing written, when the type has no
// descriptors; else S_OK.
HRESULT QXWS_WriteDescriptors(IQXWS_PropertyCollection* type, IQXWS_PropertyCollection* ancestor, std::string& text);

// The object's type object, or an empty holder when it has none.
CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_TypeObjectOf(CQXWS_Object* object);
// The type's ancestor type object, or an empty holder (also for no type).
CQX_IfacePtr<IQXWS_PropertyCollection> QXWS_AncestorTypeOf(IQXWS_PropertyCollection* type);

// While one is alive, QXWS_WriteInitialValues remembers what each ancestor type answered for a
// member name (whether it has the member and its value), so that the many controls of one
// class look their ancestor's members up once. The source writer holds one for its run: the
// run reads values and changes none. It holds a reference on every ancestor it remembers.
// Scopes nest; the innermost one is used.
class CQXWS_InheritedValueScope {
public:
    CQXWS_InheritedValueScope();
    ~CQXWS_InheritedValueScope();
    CQXWS_InheritedValueScope(const CQXWS_InheritedValueScope&) = delete;
    CQXWS_InheritedValueScope& operator=(const CQXWS_InheritedValueScope&) = delete;

    struct Memo;

private:
    std::unique_ptr<Memo> memo_;
    Memo* previous_;
};
