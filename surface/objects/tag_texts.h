// CQXWS_TagTexts: the Tag, Pointer and DragIcon texts of a design-time object. Nearly every
// control of a window holds the same three (no tag, its type's default pointer, no drag icon),
// so the objects holding the same three share one counted record of them instead of three
// fields each.
//
// Each text is one kept for the run or a counted one (CQXWS_CountedTexts): equal texts are one
// text, so a record is found by the three addresses. A record holds one holder of each of its
// counted texts and lets them go with its last holder; it needs no heap to end. A record of
// texts kept for the run only is kept for the run.
#pragma once

#include <cstdint>

class CQXWS_TagTexts {
public:
    struct Texts {
        const char* tag = nullptr;
        const char* pointer = nullptr;
        const char* dragIcon = nullptr;
        bool operator==(const Texts&) const = default;
    };

    // The record of the three texts, one holder more; a record made now holds each counted
    // text once more, so that the caller may let go of its own holds after.
    static const CQXWS_TagTexts* Hold(const Texts& texts);
    // One holder lets the record go; the last ends a record of counted texts, letting them go.
    void Release() const;

    const Texts& Get() const { return texts_; }
    // The holders of the record of the three, 0 for none.
    static uint32_t HoldersOf(const Texts& texts);

    // Made by Hold only (public for the table's node).
    explicit CQXWS_TagTexts(const Texts& texts) : texts_(texts) {}

private:
    struct Table;
    static Table& TheTable();
    [[gnu::noinline]] static const CQXWS_TagTexts* FindOrMake(Table& table, const Texts& texts);

    Texts texts_;
    mutable uint32_t holders_ = 0;
    mutable bool holdsCounted_ = false;  // one of the texts is a counted one
};
