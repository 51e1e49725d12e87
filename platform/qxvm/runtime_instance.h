// The inside of a run-time instance: its values, the child instances and the non-visual
// member objects it owns. Shared by instances.cpp and control_definition.cpp.
#pragma once

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/decimal.h"
#include "platform/qxvm/folded_name.h"
#include "platform/qxvm/instances.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

struct AttributeArray {
    std::vector<struct AttributeValue> elements;
};

// A value in each form it is read in: an instance holds many, so the forms a value of one type
// alone has share their bytes.
struct AttributeValue {
    WORD typeWord = QXVM_TYPE_STRING;
    WORD flags = 0;
    FLOAT realValue = 0;    // the 32-bit form of real
    LONGLONG integer = 0;   // integers of every width (the narrower forms are made when read)
    double real = 0;
    std::string text;       // strings; the text form of every other value
    union Stored {
        BYTE dateRecord[12];   // dates and times
        QXVM_Decimal decimal;  // decimals
    } stored = {};
    qxvm::RarePart<AttributeArray> array;  // the elements of an array
    RuntimeInstance* object = nullptr;     // an element of a control array; owned by the instance
};

// The attributes every instance of one system class starts with (flagged inherited for the
// instances of user classes), their initial values and the first index of each name, ASCII case
// folded. Made once per class table and flag, and shared by the instances; never changed but
// for the memo of FindSlottedAttribute.
struct AttributeTemplate {
    std::vector<qxvm::Variable> attributes;
    std::vector<AttributeValue> values;
    std::unordered_map<std::string, int, qxvm::FoldedNameHasher, qxvm::FoldedNameEquality> firstByName;
    // firstByName's answers to the names asked last, by their bytes as asked (or by their
    // number, for a property value's name that is numbered): the classes of a window's controls
    // give the same few property names over and over. Replaced in turn.
    static constexpr int kNotAsked = -3;
    struct AskedName {
        std::string name;
        int index = kNotAsked;
        int number = -1;  // the name's AttributeNames number when it was asked with it
    };
    mutable std::array<AskedName, 8> askedLast;
    mutable size_t nextAsked = 0;
    // firstByName's answer (-1: none) by the slot its caller gives the name; kUnknownSlot while
    // not asked yet.
    static constexpr int kUnknownSlot = -2;
    mutable std::vector<int> bySlot;
};

struct RuntimeInstance {
    ClassTableRecord* table = nullptr;
    TypeId classId = QXVM_NONE_ID;
    mutable unsigned scannedLookups = 0;  // look-ups of variables by name before variableIndex
    // The class's members: its system class's attributes (shared, null for a structure), then
    // the instance variables of its user classes, root first.
    std::shared_ptr<const AttributeTemplate> attributes;
    std::vector<qxvm::Variable> variables;
    // The values: an attribute's is the template's until the instance is given its own (while it
    // is made; it never changes after); an instance variable's is its own.
    std::vector<std::pair<UINT, AttributeValue>> ownAttributeValues;  // by attribute index, in order
    // Bit (index % 64) set for the index of each own attribute value: an attribute whose bit is
    // clear has none, and Value answers the template's without looking through them.
    uint64_t ownIndexBits = 0;
    std::vector<AttributeValue> variableValues;                       // by variable index
    std::vector<RuntimeInstance*> children;
    // The control array's elements: one per child, in children's order, after those it had.
    AttributeArray* controlElements = nullptr;
    // The non-visual objects the create scripts of the class chain make: {member index, instance}.
    std::vector<std::pair<UINT, RuntimeInstance*>> memberInstances;
    // The first index in variables of each name, ASCII case folded: FindAttribute makes it once
    // an instance is asked more than a few times (members do not change once it is made).
    mutable std::unique_ptr<std::unordered_map<std::string, int>> variableIndex;
    // A bit set for each variable's name, picked by its length and its first letter (case
    // folded): a name whose bit is clear names none. Made on the first look-up (0 while not made).
    mutable uint64_t variableNameBits = 0;

    size_t AttributeCount() const { return attributes != nullptr ? attributes->attributes.size() : 0; }
    size_t MemberCount() const { return AttributeCount() + variables.size(); }
    const qxvm::Variable& Member(size_t index) const {
        const size_t shared = AttributeCount();
        return index < shared ? attributes->attributes[index] : variables[index - shared];
    }
    static uint64_t OwnIndexBit(size_t index) { return uint64_t(1) << (index % 64); }
    // index < MemberCount(). The own attribute values are few (the values its classes set), so
    // they are looked through in order.
    const AttributeValue& Value(size_t index) const {
        const size_t shared = AttributeCount();
        if (index >= shared) return variableValues[index - shared];
        if (ownIndexBits & OwnIndexBit(index))
            for (const auto& [own, value] : ownAttributeValues)
                if (own >= index) {
                    if (own == index) return value;
                    break;
                }
        return attributes->values[index];
    }
    // visit(index, member, value) for each member in index order, the own attribute values met
    // as the walk passes them (Value(index) for each, without a search per member).
    template <typename Visit>
    void ForEachMember(Visit visit) const {
        const size_t shared = AttributeCount();
        auto own = ownAttributeValues.begin();
        for (size_t index = 0; index < shared; ++index) {
            const bool isOwn = own != ownAttributeValues.end() && own->first == index;
            visit(index, attributes->attributes[index], isOwn ? own->second : attributes->values[index]);
            if (isOwn) ++own;
        }
        for (size_t index = 0; index < variables.size(); ++index) visit(shared + index, variables[index], variableValues[index]);
    }
    AttributeValue& OwnValue(size_t index);    // the instance's own, made from the template's
    AttributeValue& FreshValue(size_t index);  // the instance's own, a default value to fill

private:
    AttributeValue& OwnSlot(size_t index, bool fresh);
};

namespace qxvm {
// The value as QXVM_GetAttrString hands it out: a decimal, double, 64-bit integer or date as its
// stored bytes, every other value as its text.
const char* StoredBytes(const AttributeValue& value);
int FindAttribute(const RuntimeInstance& instance, const char* name);  // -1 when absent
// FindAttribute's answer for the name of a property value of a class record (its texts end in a
// NUL), given with the name's number (PropertyValues::Iterator::NameNumber).
int FindValueMember(const RuntimeInstance& instance, std::string_view name, int number);
// The same answer for a name that its caller gives a slot of its own (below slots, the same
// name in a slot for the whole run): the template remembers each slot's answer, so a name read
// for every control is folded and hashed once per system class, and an attribute's index is
// then answered in line.
int FindSlottedAttributeByName(const RuntimeInstance& instance, size_t slot, const char* name, size_t slots);
inline int FindSlottedAttribute(const RuntimeInstance& instance, size_t slot, const char* name, size_t slots) {
    const AttributeTemplate* attributes = instance.attributes.get();
    if (attributes != nullptr && slot < attributes->bySlot.size()) {
        const int kept = attributes->bySlot[slot];
        if (kept >= 0) return kept;
        if (kept == -1 && instance.variables.empty()) return -1;  // no attribute, and no variable either
    }
    return FindSlottedAttributeByName(instance, slot, name, slots);
}
}
