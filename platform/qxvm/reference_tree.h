// The current application's reference tree: the objects its scripts name, each found in the
// application's libraries, and below each window what that window names in turn. A script names
// an object when it opens a window by its name, calls or uses an object by the name of a window,
// menu, function or rowsheet entry, or gives such a name as a text; a window also names its
// MenuName and the DataObject of its rowsheet controls. An opened window, a MenuName and a
// DataObject that no entry holds are kept as undeclared. A tree is made whole by ClassOp2275 and
// freed whole by ClassOp2276; its nodes and texts live inside it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/qxvm/class_table.h"

struct QXVM_ReferenceNode {
    const char* SecondText;        // the library of the object's entry; null when none holds it
    const char* Name;
    QXVM_ReferenceNode* Children;  // null when it names nothing
    DWORD ChildCount;
    DWORD TypeCode;                // the entry's kind (QXVM_CLASS_…); 0xC000 when no entry holds it
};

// The root's children are the objects the application names.
struct QXVM_ReferenceTree {
    QXVM_ReferenceNode Root;
};

extern "C" {
// The tree of the table's current application (its class, loaded with its group); null when
// the table has no current application.
QXVM_ReferenceTree* QXVM_ClassOp2275(ClassTableRecord* table);
void QXVM_ClassOp2276(ClassTableRecord* table, QXVM_ReferenceTree* tree);
}

namespace qxvm {
// A name a part of a source gives: named when it stands for an object even though no entry holds
// it (a window an open call names, a MenuName or DataObject text).
struct SourceReference {
    std::string name;
    bool named;
};
// The names the part gives, in order: in a type block its MenuName and DataObject texts only; in
// a script also each window an open call names, and every other name or text (not behind a "."
// or ":", not in a comment) that isEntryName accepts.
std::vector<SourceReference> ReferencesInPart(std::string_view part, bool typeBlock,
                                              const std::function<bool(std::string_view)>& isEntryName);
}  // namespace qxvm
