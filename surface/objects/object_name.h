// CQXWS_ObjectName: a design-time object's name. A name fits in the object itself while it is
// short, as nearly every control's is; a longer one is kept in a block of its own. Either way it
// reads as the name field of the saved records would hold it: cut to a name field's bytes
// (QX_StrCpyBounded's cut, which never splits a double-byte character).
#pragma once

#include <cstddef>
#include <cstring>

constexpr size_t QXWS_NAME_FIELD = 121;  // the bytes of a name field with its terminator: Name, GroupName, AncestorName, InstanceName

class CQXWS_ObjectName {
public:
    CQXWS_ObjectName() = default;
    ~CQXWS_ObjectName() { FreeLong(); }
    CQXWS_ObjectName(const CQXWS_ObjectName&) = delete;
    CQXWS_ObjectName& operator=(const CQXWS_ObjectName&) = delete;

    const char* Text() const {
        if (room_[kLast] == kShort) return room_;
        const char* text = nullptr;
        std::memcpy(&text, room_, sizeof text);
        return text;
    }
    // The text, cut to a name field; null is the empty text.
    void Assign(const char* text);

private:
    // The room's last byte tells which it holds: kShort (the terminator of a name that fills
    // the room) for a name in the room, kLong for the address of its block in the first bytes.
    static constexpr size_t kRoomSize = 24;
    static constexpr size_t kLast = kRoomSize - 1;
    static constexpr char kShort = '\0';
    static constexpr char kLong = '\1';
    static_assert(kRoomSize > sizeof(char*));

    void FreeLong();

    char room_[kRoomSize] = {};
};
