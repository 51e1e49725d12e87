// The classes every program can make windows of: the dialog class and the standard controls.
#pragma once

namespace qxwin {

// The standard classes (the dialog class and the common controls too), registered as global classes on first need.
void RegisterStandardClasses();

}  // namespace qxwin
