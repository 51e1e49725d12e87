// CQXWS_ObjectName: a design-time object's name. A name fits in the object itself while it is
// short, as nearly every control's is; a longer one is kept in a block of its own. Either way it
// reads as the name field of the saved records would hold it: cut to a name field's bytes
// (QX_StrCpyBounded's cut, which never splits a double-byte character).
#pragma once

#include <cstddef>
#include <memory>

constexpr size_t QXWS_NAME_FIELD = 121;  // the bytes of a name field with its terminator: Name, GroupName, AncestorName, InstanceName

class CQXWS_ObjectName {
public:
    const char* Text() const { return long_ != nullptr ? long_.get() : short_; }
    // The text, cut to a name field; null is the empty text.
    void Assign(const char* text);

private:
    static constexpr size_t kInlineSize = 24;  // with the pointer, a 32-byte member

    char short_[kInlineSize] = {};
    std::unique_ptr<char[]> long_;  // null: the name is in short_
};
