// The application's Additional Properties: a sheet of six pages over the painter's record, the
// run-time's four font pages and its icon page (filled from the record and written back through
// the apply callbacks below) and the module's page of the five global variables' classes, which
// checks every class before it stores any.
#include "painters/window/application_properties.h"

#include <cstring>
#include <string>

#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "platform/qxsys/qxsys.h"
#include "platform/qxvm/qxvm.h"
#include "platform/qxvm/type_codes.h"
#include "resources/resource_ids.h"
#include "resources/string_ids.h"

namespace {

constexpr DWORD kFontPageKind = 278;
constexpr DWORD kTextFontOptions = 0x9E;
// Differs from the text font's options by the bits in 0x18: 0x9E is 0x86 with those set.
constexpr DWORD kOtherFontOptions = 0x86;
constexpr DWORD kIconPageKind = 308;
constexpr DWORD kIconPageOptions = 17;
constexpr DWORD kVariableTypesHelp = 516;
constexpr int kCaptionCapacity = 384;
constexpr int kClassTextLimit = 40;
// Four font pages, the icon page and the variable types page; pages[4] and pages[5] below rely on
// there being four fonts.
constexpr UINT kPageCount = 6;

// Indexed like the record's Fonts, so the order of the titles must follow that of the entries.
constexpr const char* kFontPageTitles[kApplicationFontCount] = {"Text Font", "Column Font", "Header Font", "Label Font"};

// The variable types page's edits in the order they are checked, with the class each variable
// must be of.
struct VariableType {
    UINT edit;
    const char* variable;
    // The type code decides whether a class is accepted; requiredClass is only shown in the
    // refusal.
    WORD typeCode;
    const char* requiredClass;
};
constexpr VariableType kVariableTypes[] = {
    {QXWS_ITEM_SQLCA_CLASS, "sqlca", QXVM_CLASS_TRANSACTION, "transaction"},
    {QXWS_ITEM_SQLDA_CLASS, "sqlda", QXVM_CLASS_DYNAMICDESCRIPTIONAREA, "dynamicdescriptionarea"},
    {QXWS_ITEM_SQLSA_CLASS, "sqlsa", QXVM_CLASS_DYNAMICSTAGINGAREA, "dynamicstagingarea"},
    {QXWS_ITEM_ERROR_CLASS, "error", QXVM_CLASS_ERROR, "error"},
    {QXWS_ITEM_MESSAGE_CLASS, "message", QXVM_CLASS_MESSAGE, "message"},
};

std::string EditText(HWND page, UINT edit) {
    char text[kClassTextLimit + 1] = {};
    GetDlgItemTextA(page, edit, text, sizeof text);
    return text;
}

// A name passes by its class's type code and not by its spelling, so a class with a name of its
// own is accepted when the table gives it the required code. An unknown name is turned down before
// its code is asked for.
bool IsOfClass(ClassTableRecord* table, const std::string& name, WORD typeCode) {
    WORD group = QXVM_NO_GROUP;
    const TypeId found = QXVM_LookupClass(table, name.c_str(), &group);
    return !QXVM_IsNoneClass(found) && QXVM_GetClassTypeCode(table, found) == typeCode;
}

// The focus goes back to the refused edit after the message is closed. Selecting 0 to 41 covers
// all that the 40-character limit lets in, so typing replaces it.
void RefuseClass(CQXWS_ApplicationPainter* painter, HWND page, const VariableType& row, const std::string& typed) {
    const std::string caption = QXWS_LoadModuleString(QXWS_IDS_APPLICATION, kCaptionCapacity);
    QXSYS_MessageBoxFmt(painter->Context, page, caption.c_str(), MB_ICONEXCLAMATION, g_qxwsProcess.workspaceInstance,
                        QXWS_IDS_ILLEGAL_GLOBAL_TYPE, row.variable, typed.c_str(), row.requiredClass);
    HWND edit = GetDlgItem(page, row.edit);
    SetFocus(edit);
    QXVM_EditSetSel(edit, 0, kClassTextLimit + 1);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
}

// The stock font supplies the LOGFONT fields that are not set from the entry, such as width and
// quality. The face name is copied whole and its last byte forced to zero, so a name that fills
// the array still ends.
LOGFONTA SeededFont(const ApplicationFont& entry) {
    LOGFONTA font{};
    GetObjectA(GetStockObject(ANSI_FIXED_FONT), sizeof font, &font);
    font.lfHeight = entry.Height;
    font.lfWeight = entry.Weight;
    font.lfItalic = static_cast<BYTE>(entry.Italic);
    font.lfUnderline = static_cast<BYTE>(entry.Underline);
    font.lfCharSet = entry.CharSet;
    font.lfPitchAndFamily = entry.PitchAndFamily;
    std::memcpy(font.lfFaceName, entry.FaceName, LF_FACESIZE);
    font.lfFaceName[LF_FACESIZE - 1] = '\0';
    return font;
}

PROPSHEETPAGEA Page(DWORD flags, HINSTANCE instance, UINT templateId, DLGPROC procedure, const char* title, LPARAM parameter) {
    PROPSHEETPAGEA page{};
    page.dwSize = 40;
    page.dwFlags = flags;
    page.hInstance = instance;
    page.pszTemplate = MAKEINTRESOURCEA(templateId);
    page.pszTitle = title;
    page.pfnDlgProc = procedure;
    page.lParam = parameter;
    return page;
}

}  // namespace

// The record's font and owner pointers stay null here: the page is returned by value, and pointers
// to members of this local could be left dangling. The caller sets them once the page has its
// place.
QXWS_AppFontPage QXWS_MakeFontPage(CQXWS_ApplicationPainter* painter, size_t index) {
    QXWS_AppFontPage page;
    page.owner = {painter, index};
    page.font = SeededFont(painter->Record->Fonts[index]);
    page.record = {kFontPageKind,
                   painter->Record->DefaultBackColor,
                   index == kApplicationTextFont ? kTextFontOptions : kOtherFontOptions,
                   painter->Record->DefaultTextColor,
                   nullptr,
                   painter->Heap,
                   painter->Context,
                   nullptr,
                   QXWS_AppFontPageApply};
    return page;
}

// Owner leads back to the painter and to the index of the font being applied. The two colours
// belong to the application rather than to a font, so applying a page sets both whatever its
// index.
void QXWS_AppFontPageApply(QXVM_FontPageRecord* record) {
    auto* owner = static_cast<QXWS_AppFontPageOwner*>(record->Owner);
    ApplicationRecord& application = *owner->painter->Record;
    const LOGFONTA& font = *record->Font;
    ApplicationFont& entry = application.Fonts[owner->index];
    entry.Height = static_cast<SHORT>(font.lfHeight);
    entry.Weight = static_cast<SHORT>(font.lfWeight);
    entry.Italic = font.lfItalic;
    entry.Underline = font.lfUnderline;
    entry.CharSet = font.lfCharSet;
    entry.PitchAndFamily = font.lfPitchAndFamily;
    std::memcpy(entry.FaceName, font.lfFaceName, LF_FACESIZE);
    application.DefaultTextColor = record->TextColor;
    application.DefaultBackColor = record->BackColor;
    owner->painter->Modified = 1;
}

void QXWS_AppIconPageApply(QXVM_IconPageRecord* record) {
    auto* painter = static_cast<CQXWS_ApplicationPainter*>(record->Owner);
    lstrcpynA(painter->Record->IconFile, record->IconFile, sizeof painter->Record->IconFile);
    painter->Modified = 1;
}

// Two passes keep the record whole: if the third name is refused, the first two have been checked
// but not stored, and FALSE leaves all five classes as they were. The texts are kept from the
// first pass, so what is stored is what was checked.
BOOL QXWS_AppApplyVariableTypes(CQXWS_ApplicationPainter* painter, HWND page) {
    ClassTableRecord* table = painter->Context->ClassTable;
    std::string typed[std::size(kVariableTypes)];
    for (size_t at = 0; at < std::size(kVariableTypes); ++at) {
        typed[at] = EditText(page, kVariableTypes[at].edit);
        if (IsOfClass(table, typed[at], kVariableTypes[at].typeCode)) continue;
        RefuseClass(painter, page, kVariableTypes[at], typed[at]);
        return FALSE;
    }
    for (size_t at = 0; at < std::size(kVariableTypes); ++at)
        lstrcpynA(ApplicationGlobalClass(painter->Record, kVariableTypes[at].variable), typed[at].c_str(), kGlobalClassSize);
    painter->Modified = 1;
    return TRUE;
}

INT_PTR CALLBACK QXWS_AppVariableTypesProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
    const MSG hooked{page, message, wParam, lParam, 0, {}};
    QXVM_DialogMessageHook(page, &hooked);
    // Null until WM_INITDIALOG has stored the pointer, which is why the notifications below test
    // it.
    auto* painter = static_cast<CQXWS_ApplicationPainter*>(QXVM_DialogGetData(page));
    switch (message) {
    case WM_INITDIALOG:
        // For a property sheet page lParam points to its PROPSHEETPAGE, and the painter is in that
        // structure's own lParam.
        painter = reinterpret_cast<CQXWS_ApplicationPainter*>(reinterpret_cast<const PROPSHEETPAGEA*>(lParam)->lParam);
        QXVM_DialogSetData(page, painter);
        for (const VariableType& row : kVariableTypes) {
            SetDlgItemTextA(page, row.edit, ApplicationGlobalClass(painter->Record, row.variable));
            SendDlgItemMessageA(page, row.edit, EM_LIMITTEXT, kClassTextLimit, 0);
        }
        return TRUE;
    case WM_COMMAND:
        QXVM_DialogCommand(page, WM_COMMAND, wParam, lParam);
        return TRUE;
    case WM_NOTIFY: {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == static_cast<UINT>(PSN_APPLY) && painter != nullptr) {
            const BOOL stored = QXWS_AppApplyVariableTypes(painter, page);
            // A dialog procedure's return value only says the message was handled; the answer goes
            // through DWLP_MSGRESULT. PSNRET_INVALID keeps the sheet open on this page, where
            // RefuseClass has put the focus.
            SetWindowLongPtrA(page, DWLP_MSGRESULT, stored ? PSNRET_NOERROR : PSNRET_INVALID);
            if (stored) SendMessageA(GetParent(page), PSM_UNCHANGED, reinterpret_cast<WPARAM>(page), 0);
            return TRUE;
        }
        if (code == static_cast<UINT>(PSN_HELP)) {
            QXSYS_ShowHelp(painter != nullptr ? painter->Context : nullptr, kVariableTypesHelp);
            return TRUE;
        }
        return FALSE;
    }
    default:
        return FALSE;
    }
}

// The pages hold pointers into the local arrays, which must therefore outlive the sheet; it is
// modal, since PSH_MODELESS is not set. Without a record nothing opens.
void QXWS_ShowApplicationProperties(CQXWS_ApplicationPainter* painter, LPARAM, int) {
    if (painter == nullptr || painter->Record == nullptr) return;
    QXWS_AppFontPage fonts[kApplicationFontCount];
    PROPSHEETPAGEA pages[kPageCount];
    const HINSTANCE runtime = QXVM_GetModuleInstance();
    for (size_t index = 0; index < kApplicationFontCount; ++index) {
        fonts[index] = QXWS_MakeFontPage(painter, index);
        fonts[index].record.Font = &fonts[index].font;
        fonts[index].record.Owner = &fonts[index].owner;
        pages[index] = Page(PSP_USETITLE | PSP_HASHELP, runtime, QXVM_TEMPLATE_FONT_PAGE, QXVM_FontPageDlgProc,
                            kFontPageTitles[index], reinterpret_cast<LPARAM>(&fonts[index].record));
    }
    // The icon page works on its own copy of the path, so a sheet closed without applying leaves
    // the record's as it was.
    QXVM_IconPageRecord icon{0, {}, kIconPageKind, kIconPageOptions, painter->Heap, painter->Context, painter, QXWS_AppIconPageApply};
    lstrcpynA(icon.IconFile, painter->Record->IconFile, sizeof icon.IconFile);
    // Without PSP_USETITLE the tab's title comes from the dialog template.
    pages[4] = Page(PSP_HASHELP, runtime, QXVM_TEMPLATE_ICON_PAGE, QXVM_PageDlgProc5281, nullptr, reinterpret_cast<LPARAM>(&icon));
    pages[5] = Page(PSP_HASHELP, g_qxwsProcess.workspaceInstance, QXWS_DIALOG_VARIABLE_TYPES, QXWS_AppVariableTypesProc,
                    nullptr, reinterpret_cast<LPARAM>(painter));
    PROPSHEETHEADERA header{};
    header.dwSize = 40;
    header.dwFlags = PSH_PROPSHEETPAGE;
    header.hwndParent = painter->Window();
    header.hInstance = g_qxwsProcess.workspaceInstance;
    header.pszCaption = MAKEINTRESOURCEA(QXWS_IDS_APPLICATION);
    header.nPages = kPageCount;
    // The start page is fixed; the caller's third argument is not read.
    header.nStartPage = 0;
    header.ppsp = pages;
    QXVM_PropertySheet(&header);
}
