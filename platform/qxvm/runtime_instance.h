// The inside of a run-time instance: its values, the child instances and the non-visual
// member objects it owns. Shared by instances.cpp and control_definition.cpp.
#pragma once

#include "platform/qxvm/class_model.h"
#include "platform/qxvm/decimal.h"
#include "platform/qxvm/instances.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

struct AttributeArray {
    std::vector<struct AttributeValue> elements;
};

struct AttributeValue {
    WORD typeWord = QXVM_TYPE_STRING;
    WORD flags = 0;
    LONGLONG integer = 0;
    SHORT shortValue = 0;   // the 16-bit form an integer array element is read in
    LONG longValue = 0;     // the 32-bit form
    double real = 0;
    FLOAT realValue = 0;
    std::string text;       // strings; the text form of every other value
    BYTE dateRecord[12] = {};
    QXVM_Decimal decimal = {};
    AttributeArray array;
    RuntimeInstance* object = nullptr;  // an element of a control array; owned by the instance
};

struct RuntimeInstance {
    ClassTableRecord* table = nullptr;
    TypeId classId = QXVM_NONE_ID;
    std::vector<qxvm::Variable> members;  // the class's attributes and instance variables
    std::vector<AttributeValue> values;   // by attribute index
    std::vector<RuntimeInstance*> children;
    // The non-visual objects the create scripts of the class chain make: {member index, instance}.
    std::vector<std::pair<UINT, RuntimeInstance*>> memberInstances;
    // The first member index of each name, ASCII case folded: FindAttribute makes it once an
    // instance is asked more than a few times (members do not change once it is made).
    mutable std::unordered_map<std::string, int> memberIndex;
    mutable unsigned scannedLookups = 0;
};

namespace qxvm {
int FindAttribute(const RuntimeInstance& instance, const char* name);  // -1 when absent
}
