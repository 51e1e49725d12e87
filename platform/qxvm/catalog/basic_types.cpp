// The basic types of the language, by type code.
#include "platform/qxvm/catalog/basic_types.h"

namespace qxvm::catalog {

namespace {
constexpr const char* kBasicTypeNames[QXVM_BASIC_TYPE_COUNT] = {
    "void", "integer", "long", "real", "double", "decimal", "string", "boolean", "any",
    "unsignedinteger", "unsignedlong", "blob", "date", "time", "datetime", "cursor", "dbproc",
    "basictype", "character", "objhandle", "longlong",
};
}  // namespace

std::span<const char* const> BasicTypeNames() { return kBasicTypeNames; }

}  // namespace qxvm::catalog
