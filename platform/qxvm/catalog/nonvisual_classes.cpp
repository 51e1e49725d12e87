// The non-visual system classes. All but the data store and the transaction keep the attributes
// of nonvisualobject until their own are catalogued.
#include "platform/qxvm/catalog/nonvisual_classes.h"

namespace qxvm::catalog {

namespace {
// Each row holds an index, a name, a type name and a default written as text, even for numbers and
// booleans. The \x01 is a real first character of the name, so "\x01Name" and "Name" are different
// strings. A hex escape takes in every hex digit after it: a name starting with A to F, such as
// "\x01Border", would be read wrongly and needs the literal split after \x01.
constexpr AttributeDef kDataStoreOwn[] = {
    {0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
    {3, "DataObject", "string", ""},
};
// One block without an offset, so the rows keep the indexes 0 to 3 they are written with.
constexpr AttributeBlock kDataStoreBlocks[] = {{kDataStoreOwn}};
// The connection a transaction makes to a database.
constexpr AttributeDef kTransactionOwn[] = {
    {0, "\x01Name", "string", ""},    {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
    {3, "DBMS", "string", ""},        {4, "Database", "string", ""},      {5, "ServerName", "string", ""},
    {6, "LogID", "string", ""},       {7, "LogPass", "string", ""},       {8, "UserID", "string", ""},
    {9, "DBPass", "string", ""},      {10, "DBParm", "string", ""},       {11, "Lock", "string", ""},
    {12, "AutoCommit", "boolean", "false"},
};
// The transaction doesn't reuse the data store's rows. Both lists have the same rows at 0 to 2,
// but index 3 is DBMS here and DataObject there, so an index means something only together with
// its class.
constexpr AttributeBlock kTransactionBlocks[] = {{kTransactionOwn}};

// Ancestors are linked by type code, not by position. Most rows hang directly from
// nonvisualobject, which is not in this list; the deeper chains are oletxnobject under oleobject,
// and sysclass16635 under exception, under throwable. Where an ancestor is in this list, it stands
// before the classes derived from it. A row without .attributes adds none of its own. The
// designated initialisers must follow the order in which ClassDef declares its members, or the
// table won't compile.
constexpr ClassDef kNonVisualClasses[] = {
    {.typeCode = QXVM_CLASS_DATASTORE, .name = "datastore", .ancestor = QXVM_CLASS_NONVISUALOBJECT,
     .attributes = kDataStoreBlocks},
    {.typeCode = QXVM_CLASS_TRANSACTION, .name = "transaction", .ancestor = QXVM_CLASS_NONVISUALOBJECT,
     .attributes = kTransactionBlocks},
    {.typeCode = QXVM_CLASS_DYNAMICDESCRIPTIONAREA, .name = "dynamicdescriptionarea",
     .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_DYNAMICSTAGINGAREA, .name = "dynamicstagingarea", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_ERROR, .name = "error", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_MESSAGE, .name = "message", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_MAILSESSION, .name = "mailsession", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_PIPELINE, .name = "pipeline", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_OLEOBJECT, .name = "oleobject", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_OLESTORAGE, .name = "olestorage", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_OLESTREAM, .name = "olestream", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_OLETXNOBJECT, .name = "oletxnobject", .ancestor = QXVM_CLASS_OLEOBJECT},
    // Two system classes whose names nothing in the designer uses.
    {.typeCode = QXVM_CLASS_SYSCLASS16521, .name = "sysclass16521", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_SYSCLASS16570, .name = "sysclass16570", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_CONNECTION, .name = "connection", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_PROXY, .name = "proxy", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_PROFILING, .name = "profiling", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_TRACETREE, .name = "tracetree", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_TRACEFILE, .name = "tracefile", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_INTERNETRESULT, .name = "internetresult", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_SERVICE, .name = "service", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_CONTEXTKEYWORD, .name = "contextkeyword", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_INET, .name = "inet", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_CONTEXTINFORMATION, .name = "contextinformation", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_TRANSACTIONSERVER, .name = "transactionserver", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_ERRORLOGGING, .name = "errorlogging", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_TIMING, .name = "timing", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_CORBAUNION, .name = "corbaunion", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_TORVANORB, .name = "torvanorb", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_SSLSERVICEPROVIDER, .name = "sslserviceprovider", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_SSLCALLBACK, .name = "sslcallback", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_ADORESULTSET, .name = "adoresultset", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_THROWABLE, .name = "throwable", .ancestor = QXVM_CLASS_NONVISUALOBJECT},
    {.typeCode = QXVM_CLASS_EXCEPTION, .name = "exception", .ancestor = QXVM_CLASS_THROWABLE},
    {.typeCode = QXVM_CLASS_RUNTIMEERROR, .name = "runtimeerror", .ancestor = QXVM_CLASS_THROWABLE},
    {.typeCode = QXVM_CLASS_SYSCLASS16635, .name = "sysclass16635", .ancestor = QXVM_CLASS_EXCEPTION},
};
}  // namespace

// The array is converted to a span without copying. It has static storage, so the span and the
// name pointers in it stay valid for the whole run.
std::span<const ClassDef> NonVisualClasses() { return kNonVisualClasses; }

}  // namespace qxvm::catalog
