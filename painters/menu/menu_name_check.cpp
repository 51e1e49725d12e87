/*
 * Turns a text into the name of a menu item, asking the user when the text does not pass.
 * QXWS_MakeMenuItemName cuts the text to length, has FirstReason strip and test it, numbers a
 * duplicate until it is free and puts the result to the modal dialog as a suggestion. A changed
 * answer goes through the same tests again. After that the item's type object is renamed, and the
 * item's own Name follows only if that succeeded. The dialog makes no checks itself: it gets its
 * texts through Run and hands the answer back in ResultName.
 */
#include "painters/menu/menu_name_check.h"

#include "framework/language/keyword_tables.h"
#include "framework/module/module_startup.h"
#include "framework/module/multibyte_strings.h"
#include "painters/menu/menu_model.h"
#include "painters/menu/menu_property_source.h"
#include "platform/qxsys/messages.h"
#include "platform/win32/code_page.h"
#include "resources/resource_ids.h"

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr DWORD kNameHelpContext = 93;
constexpr INT_PTR kDialogDone = 2;
constexpr size_t kLookedAtBytes = QXWS_MENU_NAME_DIALOG_TEXT - 1;  // 79

// Cuts the text to at most max bytes, never inside a double-byte character.
void CutToBytes(char* text, size_t max) {
    size_t kept = 0;
    while (text[kept] != '\0') {
        size_t length = size_t(QX_CharLength(text + kept));
        // A character that would cross the limit is dropped whole: with max 3, two single bytes
        // followed by a double-byte character keep 2 bytes, because 2 + 2 is over 3.
        if (kept + length > max) break;
        kept += length;
    }
    text[kept] = '\0';
}

// The base cut so that base and counter fit in an item name, then the counter.
void Number(char* name, size_t firstLength, int counter) {
    std::string digits = std::to_string(counter);
    // Cutting to the first length also takes off the counter of the previous round: with the base
    // m_open (6 bytes), m_open0 is followed by m_open1 and not by m_open01. Near the limit the
    // base gives up as many bytes as the counter has digits.
    CutToBytes(name, std::min(firstLength, QXWS_MENU_NAME_MAX - digits.size()));
    std::strcat(name, digits.c_str());
}

// The reason the name fails, later checks overriding earlier ones.
UINT FirstReason(CQXWS_MenuItem* item, char* name) {
    // The removal edits name in place, so the checks below see the cleaned text. A name that is
    // both a duplicate and a keyword is reported as reserved.
    UINT reason = CQXWS_MenuPropertySource::RemoveInvalidChars(name) ? QXWS_MENU_NAME_INVALID_CHARS : QXWS_MENU_NAME_PASSED;
    if (!item->IsNameUnique(name, nullptr)) reason = QXWS_MENU_NAME_DUPLICATE;
    if (!item->IsNotAncestorName(name)) reason = QXWS_MENU_NAME_ANCESTOR;
    if (QXWS_IsKeyword(name)) reason = QXWS_MENU_NAME_RESERVED;
    return reason;
}

}  // namespace

BOOL CQXWS_MenuPropertySource::IsNameChar(UINT character) {
    if (character >= 0x80) return TRUE;  // double-byte characters and every upper byte
    // strchr also finds the terminator of the string it searches, so a zero character has to be
    // ruled out first.
    return QX_IsAlnum(character) || (character != 0 && std::strchr("-_$%#", int(character)) != nullptr);
}

// Rewrites the caller's buffer with a text that is never longer than the one it held. Bytes past
// the first 79 are dropped without counting as removed; a null name gives FALSE.
BOOL CQXWS_MenuPropertySource::RemoveInvalidChars(char* name) {
    if (name == nullptr) return FALSE;
    size_t length = std::min(std::strlen(name), kLookedAtBytes);
    char clean[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    size_t written = 0;
    BOOL removed = FALSE;
    BOOL multiByte = QX_IsMultiByteCodePage();
    for (size_t at = 0; at < length; ++at) {
        BYTE byte = BYTE(name[at]);
        if (multiByte && IsDBCSLeadByte(byte)) {
            // A pair is copied whole without asking IsNameChar. A lead byte with no trail byte
            // after it is dropped alone, and the byte that follows is then judged for itself.
            if (at + 1 < length && qxwin::IsTrailByte(BYTE(name[at + 1]))) {
                clean[written++] = name[at];
                clean[written++] = name[++at];
            } else {
                removed = TRUE;
            }
            continue;
        }
        if (IsNameChar(byte))
            clean[written++] = name[at];
        else
            removed = TRUE;
    }
    std::memcpy(name, clean, written + 1);
    return removed;
}

BOOL CQXWS_MenuPropertySource::QXWS_MakeMenuItemName(const char* text) {
    if (item_ == nullptr || text == nullptr || *text == '\0') return FALSE;
    CQXWS_MenuModel* model = item_->Model();
    // Names are cut to what an item's Name holds before any check, so that the checks and the
    // numbering see the name the item will get.
    char name[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    QX_StrCpyBounded(name, sizeof name, text);
    CutToBytes(name, QXWS_MENU_NAME_MAX);
    // Measured before a 0 is added to a bare prefix below, so that numbering m_0 cuts back to m_
    // and goes on to m_1, not to m_01.
    size_t firstLength = std::strlen(name);

    char prefix[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    QX_StrCpyBounded(prefix, sizeof prefix, model != nullptr ? model->ItemPrefix : "m_");
    // A bare prefix stands for an automatic name. Making prefix equal to the name, and so to
    // entered, is the mark the loop tests: a duplicate of such a name is numbered and taken
    // without the dialog.
    if (QX_StrICmp(name, prefix) == 0) {
        std::strcat(name, "0");
        std::strcpy(prefix, name);
    }
    char entered[QXWS_MENU_NAME_DIALOG_TEXT] = {};
    std::strcpy(entered, name);

    int counter = 0;
    for (;;) {
        CutToBytes(name, QXWS_MENU_NAME_MAX);
        UINT reason = FirstReason(item_, name);
        if (reason == QXWS_MENU_NAME_PASSED) break;
        while (!item_->IsNameUnique(name, nullptr)) Number(name, firstLength, counter++);
        if (reason == QXWS_MENU_NAME_DUPLICATE && std::strcmp(prefix, entered) == 0) break;

        std::unique_ptr<CQXWS_InvalidMenuNameDialog> dialog(new CQXWS_InvalidMenuNameDialog(
            model != nullptr ? model->Context : nullptr, g_qxwsProcess.workspaceInstance));
        if (dialog == nullptr) break;  // no memory for the question: the suggestion stands
        CQX_StringPtr label;
        if (FAILED(item_->GetTextLabel(label))) label = QX_MakeString("");
        dialog->Run(reason, name, entered, QX_TextOf(label.Get()).c_str());
        bool unchanged = std::strcmp(dialog->ResultName, name) == 0;
        // A changed answer is treated like a first entry in the next round, while entered keeps
        // the text the user began with.
        std::strcpy(name, dialog->ResultName);
        if (unchanged) break;
    }

    // An empty name (all of it invalid) is never given; the item keeps its name.
    auto typeEdit = QueryAs<IQXWS_TypeEdit>(item_->TypeObject.Get());
    // The type object is renamed first and Name is copied only when that worked, so the two do not
    // drift apart.
    BOOL renamed = name[0] != '\0' && typeEdit && SUCCEEDED(typeEdit->Rename(QX_MakeString(name).Get()));
    if (renamed) QX_StrCpyBounded(item_->Name, sizeof item_->Name, name);
    ShowNameEntries(item_->Inherited != 0);
    return renamed;
}

CQXWS_InvalidMenuNameDialog::CQXWS_InvalidMenuNameDialog(ContextRecord* context, HINSTANCE instance)
    : CQX_Dialog(context, instance) {
    templateId = QXWS_DIALOG_INVALID_MENU_NAME;
}

INT_PTR CQXWS_InvalidMenuNameDialog::Run(UINT reason, const char* suggested, const char* entered, const char* label) {
    Reason = reason;
    QX_StrCpyBounded(SuggestedName, sizeof SuggestedName, suggested != nullptr ? suggested : "");
    QX_StrCpyBounded(EnteredName, sizeof EnteredName, entered != nullptr ? entered : "");
    QX_StrCpyBounded(ItemLabel, sizeof ItemLabel, label != nullptr ? label : "");
    // The seed is the suggestion as already cut, so it fits the equally large ResultName.
    std::strcpy(ResultName, SuggestedName);
    return DoModal();
}

void CQXWS_InvalidMenuNameDialog::ShowTexts() {
    struct ReasonText {
        UINT reason;
        int item;
    };
    constexpr ReasonText kReasonTexts[] = {
        {QXWS_MENU_NAME_DUPLICATE, QXWS_ITEM_MENU_NAME_DUPLICATE},
        {QXWS_MENU_NAME_ANCESTOR, QXWS_ITEM_MENU_NAME_DUPLICATE},
        {QXWS_MENU_NAME_RESERVED, QXWS_ITEM_MENU_NAME_RESERVED_WORD},
        {QXWS_MENU_NAME_INVALID_CHARS, QXWS_ITEM_MENU_NAME_INVALID_CHARACTER},
    };
    // Two reasons share one text item, so all texts are hidden before one is shown. In a single
    // pass a duplicate would be shown by the first row and hidden again by the second.
    for (const ReasonText& text : kReasonTexts) ShowWindow(GetDlgItem(window, text.item), SW_HIDE);
    SetDlgItemTextA(window, QXWS_ITEM_MENU_NAME_ENTERED, EnteredName);
    SetDlgItemTextA(window, QXWS_ITEM_MENU_NAME_LABEL, ItemLabel);
    SetDlgItemTextA(window, QXWS_ITEM_MENU_NAME_SUGGESTED, SuggestedName);
    for (const ReasonText& text : kReasonTexts)
        if (text.reason == Reason) ShowWindow(GetDlgItem(window, text.item), SW_SHOW);
}

BOOL CQXWS_InvalidMenuNameDialog::DialogProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_INITDIALOG:
        QXSYS_InitDialog(context, window);
        ShowTexts();
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // The text must be read while the window still has its controls, before the dialog
            // ends.
            GetDlgItemTextA(window, QXWS_ITEM_MENU_NAME_SUGGESTED, ResultName, sizeof ResultName);
            EndDialog(window, kDialogDone);
            return TRUE;
        }
        if (LOWORD(wParam) == QXWS_ITEM_MENU_NAME_HELP) {
            QXSYS_ShowHelp(context, kNameHelpContext);
            return TRUE;
        }
        // Other commands, IDCANCEL among them, stop here without reaching the base, so they do not
        // end the dialog.
        return FALSE;
    case WM_DESTROY:
        return TRUE;
    default:
        return CQX_Dialog::DialogProc(message, wParam, lParam);
    }
}
