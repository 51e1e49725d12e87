// Marks a function the loadable module exports; everything else in the module is hidden.
#pragma once

#define QXWS_EXPORT extern "C" __attribute__((visibility("default")))
