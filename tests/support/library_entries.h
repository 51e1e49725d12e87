// The bytes of a library entry as the library file holds them, for tests that check what was stored.
#pragma once

#include "platform/qxvm/qxvm.h"

#include <string>

namespace qxtest {

// The entry's bytes; empty when the library or the entry cannot be opened.
inline std::string LibraryEntryText(const std::string& library, const std::string& entry) {
    QXVM_LIBRARY file = QXVM_LibOpen(nullptr, library.c_str(), QXVM_LIB_READ, 0);
    std::string text;
    if (QXVM_LibEntryOpen(file, entry.c_str(), QXVM_LIB_READ, 0) == 0) {
        char chunk[4096];
        for (int got; (got = QXVM_LibEntryRead(file, chunk, sizeof chunk)) > 0;) text.append(chunk, size_t(got));
        QXVM_LibEntryClose(file);
    }
    QXVM_LibClose(file);
    return text;
}

}  // namespace qxtest
