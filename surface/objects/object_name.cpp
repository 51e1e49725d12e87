#include "surface/objects/object_name.h"

#include "framework/module/multibyte_strings.h"

#include <cstring>

void CQXWS_ObjectName::Assign(const char* text) {
    char field[QXWS_NAME_FIELD];
    QX_StrCpyBounded(field, sizeof field, text != nullptr ? text : "");
    const size_t size = std::strlen(field) + 1;
    if (size <= kInlineSize) {
        long_.reset();
        std::memcpy(short_, field, size);
        return;
    }
    long_ = std::make_unique<char[]>(size);
    std::memcpy(long_.get(), field, size);
}
