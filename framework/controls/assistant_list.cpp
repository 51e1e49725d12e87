/*
 * Edits a comma-separated text of CLSIDs as plain string work. The text is split into pieces, the
 * pieces are compared as binary CLSIDs, and the result is joined again. Adding and removing return
 * std::nullopt when the CLSID is already in the wanted state.
 */
#include "framework/controls/assistant_list.h"

#include "platform/win32/windows.h"

namespace {

std::string Joined(const std::vector<std::string>& pieces) {
    std::string text;
    for (const std::string& piece : pieces) (text += text.empty() ? "" : ",") += piece;
    return text;
}

}  // namespace

std::vector<std::string> QXWS_AssistantListPieces(const std::string& text) {
    std::vector<std::string> pieces;
    std::string current;
    for (const char* at = text.c_str(); *at != '\0';) {
        // A double-byte character is stepped over whole, so its second byte is not taken for a
        // comma. A lead byte just before the terminator counts as one byte, which keeps the
        // pointer inside the text.
        const char* next = IsDBCSLeadByte(static_cast<BYTE>(*at)) && at[1] != '\0' ? at + 2 : at + 1;
        if (*at == ',' && next == at + 1) {
            if (!current.empty()) pieces.push_back(current);
            current.clear();
        } else {
            current.append(at, static_cast<size_t>(next - at));
        }
        at = next;
    }
    if (!current.empty()) pieces.push_back(current);
    return pieces;
}

bool QXWS_ParseAssistantClsid(const std::string& piece, CLSID* clsid) {
    return SUCCEEDED(CLSIDFromString(qxole::Widen(piece.c_str()).c_str(), clsid));
}

std::string QXWS_AssistantClsidText(const CLSID& clsid) {
    OLECHAR text[64] = {};
    StringFromGUID2(clsid, text, 64);
    return qxole::Narrow(text);
}

// The pieces kept are those that were CLSIDs, so the list written is one of CLSID texts only.
std::optional<std::string> QXWS_AssistantListWith(const std::string* list, const CLSID& clsid) {
    const std::string added = QXWS_AssistantClsidText(clsid);
    if (list == nullptr) return added;
    std::vector<std::string> pieces = QXWS_AssistantListPieces(*list);
    for (const std::string& piece : pieces) {
        CLSID listed{};
        // The scan stops at whichever comes first. With A added, "A,junk" returns nothing because
        // A matches first, while "junk,A" returns A alone.
        if (!QXWS_ParseAssistantClsid(piece, &listed)) return added;
        // Comparing the parsed values makes the letter case of the hex digits irrelevant.
        if (listed == clsid) return std::nullopt;
    }
    pieces.push_back(added);
    return Joined(pieces);
}

std::optional<std::string> QXWS_AssistantListWithout(const std::string& list, const CLSID& clsid) {
    std::vector<std::string> kept;
    bool found = false;
    for (const std::string& piece : QXWS_AssistantListPieces(list)) {
        CLSID listed{};
        if (!QXWS_ParseAssistantClsid(piece, &listed)) continue;
        if (listed == clsid) found = true;
        else kept.push_back(piece);
    }
    if (!found) return std::nullopt;
    return Joined(kept);
}
