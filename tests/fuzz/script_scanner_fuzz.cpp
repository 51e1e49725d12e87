// The script text scanner and the completion engine's parses over any text, on the single-byte
// and the double-byte code page: NextWord and NextToken always move forward and never past the
// end, and stop the scan (null) only where a comment is opened; the declaration search, the
// context parse before any caret and the insert text of what was offered end without fault.
#include <cstdint>
#include <cstring>
#include <string>

#include "painters/script/quickfill_provider.h"
#include "painters/script/script_scanner.h"
#include "platform/host/context_record.h"
#include "platform/qxdev/undo_manager.h"
#include "platform/qxvm/class_builder.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

// Looks anywhere in the text, also before the place the scan reached, so it only shows that a null
// result can have a cause, not that the scan stopped at the right place.
bool OpensComment(const std::string& text) {
    return text.find("/*") != std::string::npos || text.find("//") != std::string::npos;
}

// Walks the text by feeding each returned pointer back in as the next start, until the closing
// zero, a null result or an empty word.
void CheckWords(const std::string& text) {
    const CQXWS_ScriptScanner scanner;
    const char* end = text.c_str() + text.size();
    char word[128];
    for (const char* p = text.c_str(); *p != '\0';) {
        int kind = 0;
        const char* next = scanner.NextWord(p, &kind, word, sizeof word);
        if (next == nullptr) {
            QX_FUZZ_CHECK(OpensComment(text));
            return;
        }
        // The lower bound makes the loop end, since each pass uses up at least one byte; the upper
        // bound lets next be the closing zero itself, which the loop condition may still read.
        QX_FUZZ_CHECK(next > p && next <= end);
        // However long the word in the text is, at most 127 characters and a zero may come back.
        QX_FUZZ_CHECK(std::strlen(word) < sizeof word);
        if (word[0] == '\0') return;
        p = next;
    }
}

void CheckTokens(const std::string& text) {
    const CQXWS_ScriptScanner scanner;
    const char* end = text.c_str() + text.size();
    char word[128];
    for (const char* p = text.c_str(); *p != '\0';) {
        int kind = 0;
        const char* start = nullptr;
        const char* next = scanner.NextToken(p, end, &kind, &start, word, sizeof word);
        if (next == nullptr) {
            QX_FUZZ_CHECK(OpensComment(text));
            return;
        }
        // Only the upper bound holds for every result: when start stays null there is no token,
        // and next need not have moved.
        QX_FUZZ_CHECK(next <= end);
        if (start == nullptr) return;
        // Characters before the token may be skipped, but the token itself cannot be empty: from
        // offset 0 of "  ab", start 2 and next 4 pass, while start 4 and next 4 would not.
        QX_FUZZ_CHECK(next > p && start >= p && start < next);
        p = next;
    }
}

// One painter's classes and services for the engine, made once.
struct EngineSetting {
    // The class table and the heap are put into the context before the type info service is
    // created with it.
    EngineSetting() {
        context.ClassTable = QXVM_CreateClassTable();
        context.Heap = QXVM_HeapCreate();
        QXVM_NewServiceContainer(nullptr, &container);
        IQXWS_UndoManager* undo = nullptr;
        QXDEV_CreateUndoManager(&undo);
        container->RegisterService(IID_IQXWS_UndoManager, undo);
        undo->Release();
        IQXWS_TypeInfoService* service = nullptr;
        CQXWS_TypeInfoService::Create(container, &context, &service);
        container->RegisterService(IID_IQXWS_TypeInfoService, service);
        service->Release();
        qxvm::ClassBuilder window(context.ClassTable, "app.qxl", "w_main", QXVM_CLASS_WINDOW);
        mainClass = window.Main();
        window.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
        window.AddInstanceVariable(mainClass, "ii_count", "integer");
        routine = window.AddFunction(mainClass, "of_add", "integer", {{"ai_a", "integer"}, {"ai_b", "integer"}});
        window.AddEvent(mainClass, "ue_go");
    }
    // The service and each engine get this member's address, so the setting has to stay in one
    // place, as the static in Setting() does.
    ContextRecord context{};
    IQXWS_ServiceContainer* container = nullptr;
    TypeId mainClass = 0;
    WORD routine = 0;
};

// Built at the first call and shared by all later inputs; only the engine is made anew for each
// one.
EngineSetting& Setting() {
    static EngineSetting setting;
    return setting;
}

// Clears the caller's own pointer, so a list the next call leaves unset is not released a second
// time.
void Release(IEnumUnknown*& items) {
    if (items != nullptr) items->Release();
    items = nullptr;
}

// The insert text of the first item the enumerator gives, if any.
void PickFirst(IQXWS_QuickfillProvider* engine, IEnumUnknown* items, const std::string& text, DWORD caret) {
    IUnknown* item = nullptr;
    if (items == nullptr || items->Next(1, &item, nullptr) != S_OK) return;
    char* insert = nullptr;
    LONG before = 0;
    LONG after = 0;
    if (SUCCEEDED(engine->GetInsertText(item, text.c_str(), caret, &insert, &before, &after))) {
        // Only after may be -1, the same lower bound that trailing has in CheckEngine.
        QX_FUZZ_CHECK(insert != nullptr && before >= 0 && after >= -1);
        QXVM_ContextFree(Setting().context.ClassTable, insert);
    }
    item->Release();
}

void CheckEngine(const std::string& text, DWORD caret) {
    EngineSetting& setting = Setting();
    IQXWS_QuickfillProvider* engine = nullptr;
    QX_FUZZ_CHECK(CQXWS_QuickfillProvider::Create(setting.container, nullptr, &setting.context, setting.mainClass,
                                                  34655, 59335, &engine) == S_OK);
    engine->SetArguments(setting.mainClass, setting.routine, 34655);
    engine->ParseLocals(text.c_str());
    IEnumUnknown* variables = nullptr;
    IEnumUnknown* functions = nullptr;
    IEnumUnknown* events = nullptr;
    BOOL unchanged = FALSE;
    char word[50] = "\x01";  // no word: the query writes over it whatever the text
    LONG typed = 0;
    LONG trailing = 0;
    QX_FUZZ_CHECK(engine->Query(text.c_str(), 0, caret, &variables, &functions, &events, &unchanged, sizeof word, word,
                                &typed, &trailing) == S_OK);
    // A changed first byte shows that Query wrote the buffer; an empty word passes too, as its
    // first byte is then zero.
    QX_FUZZ_CHECK(word[0] != '\x01' && std::strlen(word) < sizeof word && typed >= 0 && trailing >= -1);
    for (IEnumUnknown* items : {variables, functions, events}) PickFirst(engine, items, text, caret);
    for (IEnumUnknown** items : {&variables, &functions, &events}) Release(*items);
    // The same three pointers are filled again, so the lists from Query had to be released first.
    engine->BuildNoContextLists(text.c_str(), setting.mainClass, setting.mainClass, setting.routine, &variables,
                                &functions, &events);
    for (IEnumUnknown** items : {&variables, &functions, &events}) Release(*items);
    engine->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    qxfuzz::FuzzInput input(data, size);
    qxfuzz::UseCodePageOf(input.Byte());
    const DWORD caret = DWORD(input.Number(2));
    // The cut makes size() agree with the zero at which the c_str() walks stop.
    const std::string text = qxfuzz::UpToZero(input.Rest());
    CheckWords(text);
    CheckTokens(text);
    CheckEngine(text, caret);
    return 0;
}
