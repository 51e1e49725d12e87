// The non-visual system classes. All but the data store keep the attributes of
// nonvisualobject until their own are catalogued.
#include "platform/qxvm/catalog/catalog.h"

namespace qxvm::catalog {

namespace {
constexpr AttributeDef kDataStoreOwn[] = {
    {0, "\x01Name", "string", ""}, {1, "\x01Parent", "objhandle", "0"}, {2, "\x01Text", "string", ""},
    {3, "DataObject", "string", ""},
};
constexpr AttributeBlock kDataStoreBlocks[] = {{kDataStoreOwn}};

constexpr ClassDef kNonVisualClasses[] = {
    {.typeCode = 16499, .name = "datastore", .ancestor = 16483, .attributes = kDataStoreBlocks},
    {.typeCode = 16501, .name = "transaction", .ancestor = 16483},
    {.typeCode = 16502, .name = "dynamicdescriptionarea", .ancestor = 16483},
    {.typeCode = 16503, .name = "dynamicstagingarea", .ancestor = 16483},
    {.typeCode = 16504, .name = "error", .ancestor = 16483},
    {.typeCode = 16506, .name = "message", .ancestor = 16483},
    {.typeCode = 16507, .name = "mailsession", .ancestor = 16483},
    {.typeCode = 16511, .name = "pipeline", .ancestor = 16483},
    {.typeCode = 16512, .name = "oleobject", .ancestor = 16483},
    {.typeCode = 16513, .name = "olestorage", .ancestor = 16483},
    {.typeCode = 16514, .name = "olestream", .ancestor = 16483},
    {.typeCode = 16515, .name = "oletxnobject", .ancestor = 16512},
    // Two system classes whose names nothing in the designer uses.
    {.typeCode = 16521, .name = "sysclass16521", .ancestor = 16483},
    {.typeCode = 16570, .name = "sysclass16570", .ancestor = 16483},
    {.typeCode = 16573, .name = "connection", .ancestor = 16483},
    {.typeCode = 16574, .name = "proxy", .ancestor = 16483},
    {.typeCode = 16580, .name = "profiling", .ancestor = 16483},
    {.typeCode = 16589, .name = "tracetree", .ancestor = 16483},
    {.typeCode = 16591, .name = "tracefile", .ancestor = 16483},
    {.typeCode = 16612, .name = "internetresult", .ancestor = 16483},
    {.typeCode = 16613, .name = "service", .ancestor = 16483},
    {.typeCode = 16614, .name = "contextkeyword", .ancestor = 16483},
    {.typeCode = 16615, .name = "inet", .ancestor = 16483},
    {.typeCode = 16616, .name = "contextinformation", .ancestor = 16483},
    {.typeCode = 16617, .name = "transactionserver", .ancestor = 16483},
    {.typeCode = 16618, .name = "errorlogging", .ancestor = 16483},
    {.typeCode = 16619, .name = "timing", .ancestor = 16483},
    {.typeCode = 16621, .name = "corbaunion", .ancestor = 16483},
    {.typeCode = 16624, .name = "torvanorb", .ancestor = 16483},
    {.typeCode = 16625, .name = "sslserviceprovider", .ancestor = 16483},
    {.typeCode = 16626, .name = "sslcallback", .ancestor = 16483},
    {.typeCode = 16627, .name = "adoresultset", .ancestor = 16483},
    {.typeCode = 16629, .name = "throwable", .ancestor = 16483},
    {.typeCode = 16630, .name = "exception", .ancestor = 16629},
    {.typeCode = 16631, .name = "runtimeerror", .ancestor = 16629},
    {.typeCode = 16635, .name = "sysclass16635", .ancestor = 16630},
};
}  // namespace

std::span<const ClassDef> NonVisualClasses() { return kNonVisualClasses; }

}  // namespace qxvm::catalog
