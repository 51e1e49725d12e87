#include "surface/objects/object_factory.h"

#include "surface/objects/object_creators.h"
#include "surface/objects/system_objects.h"

#include <algorithm>
#include <iterator>

namespace {

struct FactoryRow {
    WORD typeCode;
    QXWS_ObjectCreator create;
};

// By type code, ascending; the three horizontal/vertical pairs and the two exception codes
// share one create function.
constexpr FactoryRow kFactory[] = {
    {16483, &QXWS_CreateCustomClassObject},
    {16491, &QXWS_CreateUserObjectObject},
    {16492, &QXWS_MakeObject<CQXWS_ApplicationObject>},
    {16498, &QXWS_CreateRowSheetControlObject},
    {16499, &QXWS_MakeObject<CQXWS_DataStoreObject>},
    {16500, &QXWS_CreateWindowObject},
    {16501, &QXWS_CreateTransactionObject},
    {16502, &QXWS_MakeObject<CQXWS_DynamicDescriptionAreaObject>},
    {16503, &QXWS_MakeObject<CQXWS_DynamicStagingAreaObject>},
    {16504, &QXWS_MakeObject<CQXWS_ErrorObject>},
    {16506, &QXWS_CreateMessageObject},
    {16507, &QXWS_CreateMailSessionObject},
    {16511, &QXWS_CreatePipelineObject},
    {16512, &QXWS_CreateOleObjectObject},
    {16513, &QXWS_CreateOleStorageObject},
    {16514, &QXWS_CreateOleStreamObject},
    {16515, &QXWS_CreateOleTxnObjectObject},
    {16517, &QXWS_CreatePictureObject},
    {16518, &QXWS_CreateStaticTextObject},
    {16519, &QXWS_CreateCheckBoxObject},
    {16520, &QXWS_CreateCommandButtonObject},
    {16521, &QXWS_MakeObject<CQXWS_Type16521Object>},
    {16523, &QXWS_CreateDropDownListBoxObject},
    {16524, &QXWS_CreateDropDownPictureListBoxObject},
    {16525, &QXWS_CreateGraphObject},
    {16526, &QXWS_CreateGroupBoxObject},
    {16527, &QXWS_CreateProgressBarObject},
    {16528, &QXWS_CreateScrollBarObject},
    {16529, &QXWS_CreateTrackBarObject},
    {16530, &QXWS_CreateLineObject},
    {16531, &QXWS_CreateListBoxObject},
    {16532, &QXWS_CreatePictureListBoxObject},
    {16534, &QXWS_CreateListViewObject},
    {16536, &QXWS_CreateMenuObject},
    {16538, &QXWS_CreateMultiLineEditObject},
    {16539, &QXWS_CreateOvalObject},
    {16543, &QXWS_CreateOleControlObject},
    {16544, &QXWS_CreateOleCustomControlObject},
    {16545, &QXWS_CreateRadioButtonObject},
    {16546, &QXWS_CreateRectangleObject},
    {16547, &QXWS_CreateRichTextEditObject},
    {16548, &QXWS_CreateRoundRectangleObject},
    {16549, &QXWS_CreateSingleLineEditObject},
    {16550, &QXWS_CreateStaticHyperLinkObject},
    {16551, &QXWS_CreateTabObject},
    {16553, &QXWS_CreateTreeViewObject},
    {16554, &QXWS_CreateProgressBarObject},
    {16555, &QXWS_CreateScrollBarObject},
    {16556, &QXWS_CreateTrackBarObject},
    {16557, &QXWS_CreateEditMaskObject},
    {16558, &QXWS_CreatePictureButtonObject},
    {16559, &QXWS_CreatePictureHyperLinkObject},
    {16570, &QXWS_MakeObject<CQXWS_Type16570Object>},
    {16573, &QXWS_MakeObject<CQXWS_ConnectionObject>},
    {16574, &QXWS_CreateProxyObject},
    {16580, &QXWS_CreateProfilingObject},
    {16589, &QXWS_CreateTraceTreeObject},
    {16591, &QXWS_CreateTraceFileObject},
    {16612, &QXWS_CreateInternetResultObject},
    {16613, &QXWS_CreateServiceObject},
    {16614, &QXWS_MakeObject<CQXWS_ContextKeywordObject>},
    {16615, &QXWS_CreateInetObject},
    {16616, &QXWS_MakeObject<CQXWS_ContextInformationObject>},
    {16617, &QXWS_CreateTransactionServerObject},
    {16618, &QXWS_MakeObject<CQXWS_ErrorLoggingObject>},
    {16619, &QXWS_CreateTimingObject},
    {16621, &QXWS_MakeObject<CQXWS_CorbaUnionObject>},
    {16624, &QXWS_CreateTorvanOrbObject},
    {16625, &QXWS_CreateSslServiceProviderObject},
    {16626, &QXWS_CreateSslCallbackObject},
    {16627, &QXWS_MakeObject<CQXWS_AdoResultSetObject>},
    {16629, &QXWS_CreateThrowableObject},
    {16630, &QXWS_MakeObject<CQXWS_ExceptionObject>},
    {16631, &QXWS_CreateRuntimeErrorObject},
    {16635, &QXWS_MakeObject<CQXWS_ExceptionObject>},
};

static_assert(std::is_sorted(std::begin(kFactory), std::end(kFactory),
                             [](const FactoryRow& a, const FactoryRow& b) { return a.typeCode < b.typeCode; }));

}  // namespace

QXWS_ObjectCreator QXWS_FindObjectCreator(WORD typeCode) {
    const FactoryRow* row = std::lower_bound(std::begin(kFactory), std::end(kFactory), typeCode,
                                             [](const FactoryRow& entry, WORD code) { return entry.typeCode < code; });
    return row != std::end(kFactory) && row->typeCode == typeCode ? row->create : nullptr;
}

HRESULT QXWS_CreateObjectForType(WORD typeCode, IQXWS_ServiceContainer* container, CQXWS_Object** out) {
    QXWS_ObjectCreator create = QXWS_FindObjectCreator(typeCode);
    return create != nullptr ? create(container, out) : S_OK;
}
