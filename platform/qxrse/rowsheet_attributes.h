// Attributes: the `name=value` list of a rowsheet object, band, column, the settings or the
// table, kept in one compact block. A name the engine knows, spelt as the engine spells it, is
// one byte (its place in a fixed table of names); any other name is kept as written. A text
// value is its bytes after a length; a list value lives beside the block. On a rowsheet of
// thousands of objects a look-up then reads one or two cache lines of the object rather than
// one separate string per attribute.
//
// Names compare without regard to case; a list holds each name once (setting a name it has
// replaces the value in place, keeping the name's first spelling and place).
//
// Ownership: plain value; the block and the lists are the object's own.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxrse/rowsheet_syntax.h"

namespace qxrse {

// The order attributes are written in, by statement; attributes not named there follow in the
// order they came. One order serves every object kind: each uses its own subset of it. These
// names, and those of kMoreKnownNames, make the table of names the engine knows.
inline constexpr std::string_view kSettingsOrder[] = {"units", "color", "pointer", "grid.lines", "show.definition",
                                                      "selected.mouse", "help.file", "help.command", "help.typeid"};
inline constexpr std::string_view kTableOrder[] = {"retrieve", "update", "updatewhere", "updatekeyinplace", "arguments"};
inline constexpr std::string_view kColumnOrder[] = {"type", "name", "dbname", "key", "update", "values", "validation",
                                                    "validationmsg", "initial"};
inline constexpr std::string_view kBandOrder[] = {"height", "color"};
inline constexpr std::string_view kObjectOrder[] = {
    "name", "band", "id", "x", "y", "width", "height", "x1", "y1", "x2", "y2", "text", "expression", "filename",
    "invert", "alignment", "border", "color", "format", "tabsequence", "edit.style", "font.face", "font.height",
    "font.weight", "font.family", "font.pitch", "font.charset", "font.italic", "font.underline",
    "font.strikethrough", "background.mode", "background.color", "pen.style", "pen.width", "pen.color",
    "brush.hatch", "brush.color", "height.autosize", "criteria.required", "criteria.override_edit"};
inline constexpr std::string_view kMoreKnownNames[] = {"font.width"};

class Attributes {
public:
    Attributes() = default;
    Attributes(std::initializer_list<Item> items);
    explicit Attributes(const std::vector<Item>& items);

    // The value of the attribute, none when the list lacks it.
    std::optional<Value> Find(std::string_view name) const;
    // The text of a bare or quoted value, valid until the list changes; empty when it lacks the
    // attribute or holds a list under that name.
    std::string_view TextOf(std::string_view name) const;
    bool Has(std::string_view name) const;
    // Replaces the attribute's value or appends the attribute.
    void Set(std::string_view name, Value value);
    // Sets each of the items' values in turn (the items' values are moved out).
    void SetAll(std::vector<Item>& items);

    bool empty() const { return block_.empty(); }
    void clear();
    // The attributes in their order, as items.
    std::vector<Item> Items() const;

private:
    struct Entry {
        size_t begin = 0, end = 0;  // its bytes in the block
        uint8_t key = 0;
        Value::Kind kind = Value::Kind::Bare;
        std::string_view name;  // a name kept as written; known names are their key
        std::string_view text;  // a text value's bytes
        size_t list = 0;        // a list value's place in lists_
    };
    Entry EntryAt(size_t at) const;
    // The entry of the name, none when the list lacks it.
    std::optional<Entry> FindEntry(std::string_view name) const;
    static std::string_view NameOf(const Entry& entry);
    Value ValueOf(const Entry& entry) const;
    // The bytes of an entry holding the value under the name; a list value is moved to
    // lists_[list], which is lists_.size() for a new one.
    std::string Encoded(std::string_view name, Value& value, size_t list);
    // Encodes the entries afresh, without the lists none of them holds any more.
    void DropLooseLists();

    std::string block_;
    std::vector<Value> lists_;
};

}  // namespace qxrse
