// Where a painted object's OLE controls keep their data: the storage key names the library
// entry ("NAME.win", ".udo" or ".apl" by painter kind), and the data of every OLE control whose
// BinaryKey is that key are stored as records of the entry "NAME.bin" in the order of their
// BinaryIndex (each record a 32-bit length, then the object's storage block).
#pragma once

#include <string>
#include <vector>

#include "platform/qxvm/library_operations.h"

class CQXWS_ControlPainter;
class CQXWS_Object;
class CQXWS_OleContainerObject;

// The painted object's name with the suffix of the painter's kind.
std::string QXWS_OleStorageKeyOf(CQXWS_ControlPainter* painter);
// The OLE controls whose BinaryKey equals the key (without regard to case), by BinaryIndex.
std::vector<CQXWS_OleContainerObject*> QXWS_OleControlsOfKey(CQXWS_ControlPainter* painter, const std::string& key);
// The entry's bytes: each control's record in turn.
std::vector<BYTE> QXWS_OleDataRecords(const std::vector<CQXWS_OleContainerObject*>& controls);
