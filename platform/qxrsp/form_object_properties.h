// The property collections the rowsheet painter library makes for the objects of a form's
// rowsheet, one per object kind and, for columns, per edit style. Each takes the painter's
// site, the rowsheet window, the object's name and the out collection.
#pragma once

#include "platform/qxdev/property_interfaces.h"
#include "platform/qxvm/service_container.h"

using QXRSP_PropertiesCreator = HRESULT (*)(IQXWS_ServiceContainer* site, HWND rowsheet, const char* objectName,
                                            IQXWS_PropertyCollection** out);

extern "C" {
// The rowsheet control's own: the rowsheet's color and Pointer (the control's name is not read).
HRESULT QXRSP_CreateRSControlProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateTextProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateComputeProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateLineProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateOvalProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateRectangleProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateRoundRectProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreatePictureProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateEditColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateDdlbColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateDdrsColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateCheckBoxColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateRadioButtonsColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
HRESULT QXRSP_CreateEditMaskColumnProperties(IQXWS_ServiceContainer*, HWND, const char*, IQXWS_PropertyCollection**);
}
