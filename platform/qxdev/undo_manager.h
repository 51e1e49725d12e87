// The undo manager of a painter and the undo units it keeps. Units are the module's; the
// manager holds them in an undo and a redo stack of steps, a step being one unit or the
// units of one group.
#pragma once

#include "platform/ole/ole.h"
#include "platform/qxvm/qxvm.h"

// {53E2F180-5115-11D1-9B56-006097558DDF}
QX_DEFINE_IID(IQXWS_UndoUnit, 0x53E2F180, 0x5115, 0x11D1, 0x9B, 0x56, 0x00, 0x60, 0x97, 0x55, 0x8D, 0xDF);
// {53E2F182-5115-11D1-9B56-006097558DDF}
QX_DEFINE_IID(IQXWS_UndoManager, 0x53E2F182, 0x5115, 0x11D1, 0x9B, 0x56, 0x00, 0x60, 0x97, 0x55, 0x8D, 0xDF);
// {00E541BC-AF00-11D1-BB3E-000086095DDA}
QX_DEFINE_IID(IQXWS_UndoUnitMerge, 0x00E541BC, 0xAF00, 0x11D1, 0xBB, 0x3E, 0x00, 0x00, 0x86, 0x09, 0x5D, 0xDA);

struct IQXWS_UndoUnit : IUnknown {
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
    virtual HRESULT GetDescription(IQXVM_String** description) = 0;
};

// Answered by units that can fold a later unit of their kind into themselves.
struct IQXWS_UndoUnitMerge : IUnknown {
    virtual HRESULT CanMerge(IQXWS_UndoUnitMerge* other, BOOL* canMerge) = 0;
    virtual HRESULT Merge(IQXWS_UndoUnitMerge* other) = 0;
    virtual HRESULT GetMergeKind(GUID* kind) = 0;
};

struct IQXWS_UndoManager : IUnknown {
    // Keeps its own reference; clears the redo stack; offers the unit to the previous one to
    // merge. A suspended manager drops the unit (S_FALSE).
    virtual HRESULT Add(IQXWS_UndoUnit* unit) = 0;
    virtual HRESULT CanUndo(BOOL* canUndo) = 0;
    virtual HRESULT CanRedo(BOOL* canRedo) = 0;
    virtual HRESULT Clear() = 0;
    // S_FALSE with nothing to do; E_FAIL while a group is open or when a unit fails.
    virtual HRESULT Undo() = 0;
    virtual HRESULT Redo() = 0;
    virtual HRESULT Reserved9() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT SetSuspended(BOOL suspended) = 0;
    virtual HRESULT IsSuspended(BOOL* suspended) = 0;
    // Groups nest; the units added until the outermost EndGroup make one step with the
    // outermost description.
    virtual HRESULT BeginGroup(IQXVM_String* description) = 0;
    virtual HRESULT EndGroup() = 0;  // E_FAIL without an open group
    // The move/size gate: FALSE while an Undo or Redo runs (its units move and size controls
    // back, which must not record new units), else TRUE.
    virtual HRESULT GetMoveSizeGate(BOOL* open) = 0;
    virtual HRESULT Reserved15() = 0;  // no caller; answers E_NOTIMPL
    virtual HRESULT GetUndoDescription(IQXVM_String** description) = 0;
    virtual HRESULT GetRedoDescription(IQXVM_String** description) = 0;
    // The unit at that index of the step an Undo would run now (a reference added); E_FAIL past
    // its units or with nothing to undo.
    virtual HRESULT GetUndoUnit(ULONG index, IQXWS_UndoUnit** unit) = 0;
};

extern "C" HRESULT QXDEV_CreateUndoManager(IQXWS_UndoManager** manager);
