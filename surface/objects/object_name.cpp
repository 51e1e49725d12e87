#include "surface/objects/object_name.h"

#include "framework/module/multibyte_strings.h"

#include <cstring>

void CQXWS_ObjectName::Assign(const char* text) {
    const char* source = text != nullptr ? text : "";
    // A text shorter than the room is shorter than a name field too: kept whole. It may be the
    // room's own text, so it is moved rather than copied.
    if (const size_t length = std::strlen(source); length < kRoomSize) {
        FreeLong();
        std::memmove(room_, source, length + 1);
        room_[kLast] = kShort;
        return;
    }
    // Cut first: the text may be the block's own, which is freed after.
    char field[QXWS_NAME_FIELD];
    QX_StrCpyBounded(field, sizeof field, source);
    const size_t size = std::strlen(field) + 1;
    char* block = new char[size];
    std::memcpy(block, field, size);
    FreeLong();
    std::memcpy(room_, &block, sizeof block);
    room_[kLast] = kLong;
}

void CQXWS_ObjectName::FreeLong() {
    if (room_[kLast] != kLong) return;
    delete[] Text();
    room_[kLast] = kShort;
    room_[0] = '\0';
}
