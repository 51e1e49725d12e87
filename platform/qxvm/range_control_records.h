// The first extension records of the range controls' definitions (progress bars, scroll bars,
// track bars): the run-time builds the control's window from them. Every field is 32 bits;
// the integers hold the 16-bit property values sign-extended.
#pragma once

#include "platform/win32/windows.h"

// Horizontal and vertical progress bar (QXVM_CLASS_HPROGRESSBAR, QXVM_CLASS_VPROGRESSBAR).
struct ProgressBarDefinitionExtension {
    LONG MinPosition;
    LONG MaxPosition;
    LONG Position;
    LONG SetStep;
    DWORD SmoothScroll;
    DWORD RuntimeField;
};
static_assert(sizeof(ProgressBarDefinitionExtension) == 24);

// Horizontal and vertical scroll bar (QXVM_CLASS_HSCROLLBAR, QXVM_CLASS_VSCROLLBAR).
struct ScrollBarDefinitionExtension {
    DWORD StdHeight;  // the bar keeps the system's thickness
    LONG MinPosition;
    LONG MaxPosition;
    LONG Position;
};
static_assert(sizeof(ScrollBarDefinitionExtension) == 16);

// Horizontal and vertical track bar (QXVM_CLASS_HTRACKBAR, QXVM_CLASS_VTRACKBAR).
struct TrackBarDefinitionExtension {
    LONG MinPosition;
    LONG MaxPosition;
    LONG Position;
    LONG TickFrequency;
    LONG PageSize;
    LONG LineSize;
    LONG SliderSize;
    DWORD Slider;
    LONG TickMarks;  // 0 below (right of) the bar, 1 above (left), 2 both sides, 3 none
};
static_assert(sizeof(TrackBarDefinitionExtension) == 36);
