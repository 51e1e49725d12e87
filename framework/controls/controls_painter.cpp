#include "framework/controls/controls_painter.h"

CQXWS_ControlPainter::CQXWS_ControlPainter(ContextRecord* painterContext)
    : CQXWS_Painter(painterContext), Context(painterContext), Heap(painterContext->Heap) {
    SelectionList = QXVM_ListCreate(Heap, 0);
    registered_ = serviceContainer != nullptr &&
                  SUCCEEDED(serviceContainer->RegisterService(IID_IQXWS_ControlPainter, static_cast<IQXWS_NotifySink*>(this)));
}

CQXWS_ControlPainter::~CQXWS_ControlPainter() {
    if (registered_) serviceContainer->RevokeService(IID_IQXWS_ControlPainter);
    if (SelectionList != nullptr) QXVM_ListDestroy(SelectionList);
}
