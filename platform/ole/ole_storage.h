// The storage of an object of the in-process control server: its class and its named streams,
// kept in one block. The block is a header (the mark "QXOS", a 32-bit version, the 16-byte
// CLSID), then per stream a 16-bit name length, the name, a 32-bit data length and the data,
// all little-endian, written field by field. The reader checks every length against the block
// and refuses a malformed block whole.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/ole/guid.h"

struct QXOLE_Storage {
    CLSID ClassId = GUID_NULL;
    std::vector<std::pair<std::string, std::string>> Streams;  // name, bytes

    // The stream of the name, or null.
    const std::string* Find(const std::string& name) const;
};

std::vector<BYTE> QXOLE_WriteStorage(const QXOLE_Storage& storage);
// False, with the storage left empty, for a block that is not a whole storage.
bool QXOLE_ReadStorage(const BYTE* bytes, size_t length, QXOLE_Storage* storage);
