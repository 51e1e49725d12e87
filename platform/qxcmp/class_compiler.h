// Builds classes in the class table from a parsed object source (source_model.h): ancestors and
// nesting from the type headers, attribute values from the property lines (checked against the
// ancestor's members and their types), own variables, descriptors, events with their arguments,
// the children's holders and their order from the create script, event and function bodies and
// declaration sections. A fault anywhere puts the group back as it was before the compile.
// Classes whose names start with byte 7 (deleted items held for undo) are left alone.
//
// Ownership: a compile borrows the request's table, text and loader, and takes the parsed
// source, which it consumes.
#pragma once

#include "platform/qxcmp/source_model.h"
#include "platform/qxvm/class_table.h"
#include "platform/qxvm/shared_text.h"

#include <functional>
#include <string>
#include <vector>

namespace qxcmp {

// Loads a class the table does not hold yet (an ancestor in a library); true when it did.
using ClassLoader = std::function<bool(const std::string& name)>;

struct CompileRequest {
    ClassTableRecord* table = nullptr;
    WORD group = 0;
    TypeId target = 0;      // the class that blocks without a class of their own go to (CompileText)
    bool handOver = false;  // also hand the texts over, as if the writer had (a text read from an entry)
    ClassLoader loader;
    // The parsed text itself (held by the source's store), in whose bytes a hand-over may keep
    // the handed texts, moved towards its start, instead of copying them; the block they are then
    // kept in is also given to `handed`, to be fitted to them once the parse records are gone.
    std::string* text = nullptr;
    qxvm::SharedBytes* handed = nullptr;
};

// The source is the compile's: it lets go of the blocks' lists once it has read them.
std::vector<SourceFault> CompileSource(const CompileRequest& request, ObjectSource&& source);

}  // namespace qxcmp
