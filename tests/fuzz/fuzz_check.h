// What every fuzz harness uses to state its parser's promises: a broken promise prints the
// condition and where it is, then aborts, which libFuzzer and the replay driver both report.
#pragma once

#include <cstdio>
#include <cstdlib>

#define QX_FUZZ_CHECK(condition)                                                                   \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: broken promise: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)
