// The measurement conversion of band heights and other lengths a user types: the rowsheet keeps
// them in thousandths of an inch; a person sees and types them in inches or centimeters, as the
// user's setting ("units" of section "row sheet": "inches", the default, or anything else for
// centimeters) says.
#pragma once

#include "platform/win32/windows.h"

#define QXVM_MEASURE_INCHES 1
#define QXVM_MEASURE_CENTIMETERS 2
#define QXVM_MEASURE_FROM_UNITS 8  // the text is in the rowsheet's units

// With from QXVM_MEASURE_FROM_UNITS: the whole number the text starts with, in thousandths of an
// inch, becomes the length in the user's measurement (three decimals at most, no trailing
// zeros) and the answer is that measurement's kind. With any other from, the text is a length in
// that kind (1 inches, else centimeters; a sign, digits and one "." or ",") and becomes whole
// units, rounded; a text that is no length gives "0". The buffer (size bytes) gets the result,
// cut to fit; reserved is not used; window is the dialog asking, whose context holds the setting.
extern "C" int QXVM_WndOp5205(LPCSTR text, LPSTR buffer, int size, int from, int reserved, HWND window);

namespace qxvm {
// Where the setting is read: the system services install the reader of a window's context.
// Without one the measurement is inches.
using MeasurementSettingReader = bool (*)(HWND window, char* value, DWORD size);
void SetMeasurementSettingReader(MeasurementSettingReader reader);
}  // namespace qxvm
