#include "surface/objects/object_name.h"

#include "framework/module/multibyte_strings.h"

#include <cstring>

void CQXWS_ObjectName::Assign(const char* text) {
    const char* source = text != nullptr ? text : "";
    // A text shorter than the room in the object is shorter than a name field too: kept whole.
    if (const size_t length = std::strlen(source); length < kInlineSize) {
        long_.reset();
        std::memcpy(short_, source, length + 1);
        return;
    }
    char field[QXWS_NAME_FIELD];
    QX_StrCpyBounded(field, sizeof field, source);
    const size_t size = std::strlen(field) + 1;
    long_ = std::make_unique<char[]>(size);
    std::memcpy(long_.get(), field, size);
}
