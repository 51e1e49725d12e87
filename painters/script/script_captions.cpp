// The captions of the script view's pane, the titles built for them, and its message boxes.
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include "framework/module/com_helpers.h"
#include "framework/module/module_startup.h"
#include "framework/module/module_strings.h"
#include "framework/module/multibyte_strings.h"
#include "painters/script/script_view.h"
#include "platform/qxlib/qxlib.h"
#include "resources/string_ids.h"

namespace {

// Turns class table entries and string resources into display text. An event's title is put
// together from its name, object part and return type, a function's from a prefix and its
// prototype; the refresh methods keep the results in titleText and prototypeText and pass captions
// on through SetCaptions. Resource texts pass through one shared buffer that the next load
// overwrites, so callers copy them into a std::string first. Names from the class table may be
// null and go through TextOrEmpty.
constexpr size_t kResourceTextSize = 128;
constexpr size_t kUntitledNameLimit = 20;
constexpr const char kNoneReturn[] = " returns (none)";

// The module-wide title of the script views' message boxes: the one last loaded.
std::string g_messageTitle;
// LoadStringA cuts a longer resource to fit, so at most 127 bytes of text arrive here.
char g_resourceText[kResourceTextSize];

// A range of objectKind values, both ends included, and the title used for it.
struct MessageTitle {
    DWORD firstKind;
    DWORD lastKind;
    UINT stringId;
};
constexpr MessageTitle kMessageTitles[] = {
    {QXWS_SCRIPT_EVENT_DECLARATION, QXWS_SCRIPT_EVENT_DECLARATION, QXWS_IDS_EVENT_DECLARATION},
    {QXWS_SCRIPT_APPLICATION, QXWS_SCRIPT_FORM, QXWS_IDS_SCRIPT},
    {QXWS_SCRIPT_FILE_EDITOR, QXWS_SCRIPT_FILE_EDITOR, QXWS_IDS_FILE_EDITOR},
};

// The letter an untitled object's name starts with, by class type; types not in the table use
// kOtherUntitledLetter.
struct UntitledLetter {
    UINT typeCode;
    char letter;
};
constexpr UntitledLetter kUntitledLetters[] = {{QXVM_CLASS_WINDOW, 'w'}, {QXVM_CLASS_MENU, 'm'}};
constexpr char kOtherUntitledLetter = 'u';


// The text formatted, in a buffer as large as it needs.
std::string FormatText(const char* format, va_list arguments) {
    va_list copy;
    // Measuring uses up a va_list, so it runs on a copy and the original is left for the second
    // pass.
    va_copy(copy, arguments);
    const int needed = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative result is a formatting error: the raw format is returned, so that some text still
    // appears.
    if (needed <= 0) return needed == 0 ? std::string() : std::string(format);
    // The measured length leaves out the terminator: "abc" gives 3 and needs 4 bytes.
    std::vector<char> buffer(static_cast<size_t>(needed) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, arguments);
    return buffer.data();
}

// The compiler does not check these arguments against a format loaded from resources: pass C
// strings, not std::string, in the order the format expects.
std::string Formatted(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string text = FormatText(format, arguments);
    va_end(arguments);
    return text;
}

// Neither std::string nor %s accepts a null pointer.
const char* TextOrEmpty(const char* text) { return text != nullptr ? text : ""; }


}  // namespace

// Cuts to at most limit bytes without splitting a double-byte character. With a limit of 4 and
// three single bytes before a double-byte character, end stops at 3, as 3 + 2 exceeds 4.
std::string QXWS_CutText(const std::string& text, size_t limit) {
    if (text.size() <= limit) return text;
    size_t end = 0;
    while (end < limit) {
        // A lead byte at the very end has no second byte and counts as one.
        const size_t step = IsDBCSLeadByte(static_cast<BYTE>(text[end])) && end + 1 < text.size() ? 2 : 1;
        if (end + step > limit) break;
        end += step;
    }
    return text.substr(0, end);
}

std::string CQXWS_ScriptView::FormatRoutinePrototype(ContextRecord* context, const char* name, DWORD count,
                                                     const ArgumentRecord* arguments, const char* returnType) {
    // The first call has no buffer and only asks for the length; the second one fills a buffer
    // with one byte more for the terminator.
    const DWORD needed = QXLIB_FormatPrototype(context, nullptr, 0, name, count, arguments, returnType);
    std::vector<char> buffer(needed + 1);
    QXLIB_FormatPrototype(context, buffer.data(), needed + 1, name, count, arguments, returnType);
    std::string text = buffer.data();
    // A text without a return clause gets one, so "f ( )" becomes "f ( ) returns (none)".
    if (text.find("returns") == std::string::npos) text += kNoneReturn;
    return text;
}

// The pointer leads to the shared buffer and its text lasts only until the next call.
const char* CQXWS_ScriptView::LoadResourceText(UINT stringId) {
    // A failed load empties the buffer, so the text of an earlier load does not show up instead.
    if (LoadStringA(g_qxwsProcess.workspaceInstance, stringId, g_resourceText, sizeof g_resourceText) == 0) g_resourceText[0] = '\0';
    return g_resourceText;
}

void CQXWS_ScriptView::SetCaptions(const std::string& caption, const std::string& shortCaption) {
    if (pane == nullptr) return;
    // Only the long caption is cut to kCaptionLimit; the short one goes to the pane as given.
    CQX_StringPtr longText = QX_MakeString(QXWS_CutText(caption, kCaptionLimit));
    CQX_StringPtr shortText = QX_MakeString(shortCaption);
    if (!longText || !shortText) allocationFailed = TRUE;
    pane->SetCaption(longText.Get());
    pane->SetShortCaption(shortText.Get());
}

// An objectKind outside the table leaves the title as it was. The pointer belongs to the
// module-wide string, so it should be used before the next call.
const char* CQXWS_ScriptView::GetMessageTitle() {
    for (const MessageTitle& title : kMessageTitles)
        if (objectKind >= title.firstKind && objectKind <= title.lastKind) g_messageTitle = LoadResourceText(title.stringId);
    return g_messageTitle.c_str();
}

int CQXWS_ScriptView::ShowMessage(WORD style, UINT stringId, ...) {
    // The arguments after stringId must match the placeholders of this resource string in number
    // and type.
    const std::string format = QXWS_LoadModuleString(stringId, 512);
    va_list arguments;
    va_start(arguments, stringId);
    const std::string text = FormatText(format.c_str(), arguments);
    va_end(arguments);
    return MessageBoxA(context->FrameWindow, text.c_str(), GetMessageTitle(), style);
}

// Accepts the class type's letter followed by digits alone: for a window "w12" passes, while "w",
// "w1a" and "m1" do not.
BOOL CQXWS_ScriptView::IsUntitledName(TypeId classId, const char* name) {
    if (name == nullptr || std::strlen(name) <= 1) return FALSE;
    const UINT typeCode = QXVM_GetClassTypeCode(context->ClassTable, classId);
    char letter = kOtherUntitledLetter;
    for (const UntitledLetter& known : kUntitledLetters)
        if (known.typeCode == typeCode) letter = known.letter;
    if (name[0] != letter) return FALSE;
    for (const char* at = name + 1; *at != '\0'; ++at)
        if (IsDBCSLeadByte(static_cast<BYTE>(*at)) || !QX_IsAsciiDigit(static_cast<unsigned char>(*at))) return FALSE;
    return TRUE;
}

std::string CQXWS_ScriptView::BuildClassTitle(const char* separator, const char* className) {
    ClassTableRecord* table = context->ClassTable;
    // A class that is not nested yields its ancestor's name alone; separator and className play no
    // part.
    if ((classFlags & QXWS_CLASS_NESTED) == 0)
        return TextOrEmpty(QXVM_GetClassName(table, QXVM_GetAncestorClass(table, currentClassId)));
    TypeId outermost = currentClassId;
    // Climbs to the outermost class, because its type decides which letter marks the group name as
    // untitled.
    for (TypeId outer = QXVM_GetOuterClass(table, outermost); !QXVM_IsNoneClass(outer); outer = QXVM_GetOuterClass(table, outer))
        outermost = outer;
    std::string objectName = TextOrEmpty(QXVM_GetGroupName(table, QXVM_GroupWord(currentClassId)));
    if (IsUntitledName(outermost, objectName.c_str())) objectName = QXWS_CutText(LoadResourceText(QXWS_IDS_UNTITLED_OBJECT), kUntitledNameLimit);
    const char* name = className != nullptr ? className : TextOrEmpty(QXVM_GetClassName(table, currentClassId));
    // With "::" as separator, group "order" and class "ok" give "order::ok"; a null separator
    // joins them directly.
    return Formatted("%s%s%s", objectName.c_str(), TextOrEmpty(separator), name);
}

std::string CQXWS_ScriptView::EventObjectPart(const char* className) {
    std::string name = TextOrEmpty(className);
    if (objectKind == QXWS_SCRIPT_APPLICATION) return name;
    // Replaced before the branches below, so the nested and the inherited form both show the
    // untitled text.
    if (IsUntitledName(currentClassId, name.c_str())) name = LoadResourceText(QXWS_IDS_UNTITLED_OBJECT);
    if ((classFlags & QXWS_CLASS_NESTED) != 0) return BuildClassTitle("::", name.c_str());
    // The nested flag is ruled out by now, so BuildClassTitle returns the ancestor's name for the
    // second placeholder.
    if (classFlags != 0) {
        const std::string format = LoadResourceText(QXWS_IDS_CLASS_INHERITED_FROM);
        return Formatted(format.c_str(), name.c_str(), BuildClassTitle(nullptr, nullptr).c_str());
    }
    return name;
}

void CQXWS_ScriptView::BuildEventCaption() {
    // Once noScript is set, later calls stop here until it is reset elsewhere.
    if (noScript || currentRoutine == QXWS_NO_ROUTINE) return;
    // With no class left, the view goes over to its no-script state: routine dropped, editor
    // disabled, and both captions reduced to the plain script text.
    if (QXVM_IsNoneClass(currentClassId)) {
        if (editor != nullptr) editor->SetReadOnly(FALSE);
        currentRoutine = QXWS_NO_ROUTINE;
        if (selector != nullptr) selector->ShowNoScript();
        if (editor != nullptr) editor->Enable(FALSE);
        noScript = TRUE;
        scriptShown = FALSE;
        const std::string script = LoadResourceText(QXWS_IDS_SCRIPT);
        SetCaptions(script, script);
        return;
    }
    ClassTableRecord* table = context->ClassTable;
    const std::string eventName = TextOrEmpty(QXVM_FindEvent(table, currentClassId, currentRoutine));
    const std::string objectPart = EventObjectPart(QXVM_GetClassName(table, currentClassId));
    const std::string format = LoadResourceText(QXWS_IDS_EVENT_CAPTION);
    // The return type comes from the view's returnType member, not from the argument lookup below.
    titleText = Formatted(format.c_str(), eventName.c_str(), objectPart.c_str(), returnType.c_str());
    SetCaptions(titleText, eventName);
    DWORD count = 0;
    const char* returned = nullptr;
    DWORD access = 0;
    ArgumentRecord* arguments = QXVM_GetRoutineArguments(table, currentClassId, currentRoutine, &count, &returned, &access);
    prototypeText = FormatRoutinePrototype(context, eventName.c_str(), count, arguments, nullptr);
    // The lookup hands over the argument block, which can be freed only after the prototype has
    // been formatted from it.
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
}

void CQXWS_ScriptView::RefreshEventCaption() {
    // Kinds outside this range lose their titleText, but the pane's captions and prototypeText
    // stay as they are.
    if (objectKind >= QXWS_SCRIPT_APPLICATION && objectKind <= QXWS_SCRIPT_FORM) BuildEventCaption();
    else titleText.clear();
}

void CQXWS_ScriptView::RefreshFunctionCaption() {
    if (currentRoutine == QXWS_NO_ROUTINE) return;
    ClassTableRecord* table = context->ClassTable;
    DWORD count = 0, access = 0, hidden = 0, excluded = 0, inherited = 0, external = 0;
    const char* name = nullptr;
    const char* returned = nullptr;
    WORD eventCode = 0;
    // Fetches name, arguments and return type in one call; the block is freed once the prototype
    // is built.
    ArgumentRecord* arguments = QXVM_GetRoutineInfo(table, currentClassId, currentRoutine, &count, &name, &returned, &access,
                                                    &hidden, &excluded, &eventCode, &inherited, &external);
    const std::string routineName = TextOrEmpty(name);
    const std::string prototype = FormatRoutinePrototype(context, routineName.c_str(), count, arguments, returned);
    if (arguments != nullptr) QXVM_ContextFree(table, arguments);
    prototypeText = prototype;
    // titleText keeps the full length, while SetCaptions cuts its own copy for the pane.
    titleText = std::string(LoadResourceText(QXWS_IDS_SCRIPT_TITLE_PREFIX)) + prototype;
    SetCaptions(titleText, routineName);
}
