// Code completion over the real type-information service: an application with a global
// variable, a window w_base with a private and a public function, and w_main inheriting it
// with the controls cb_ok and sle_name, instance (one private, one hidden) and shared
// variables, a function of two arguments, a function returning the window, events with and
// without arguments, and a function and an event of cb_ok. Helpers make the engine and read
// the names its enumerators give.
#pragma once

#include "painters/script/quickfill_provider.h"
#include "platform/qxvm/class_builder.h"
#include "tests/framework/types/type_info_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace qxtest {

using EnumPtr = CQX_IfacePtr<IEnumUnknown>;
using ProviderPtr = CQX_IfacePtr<IQXWS_QuickfillProvider>;

// The words as the Options sheet's Quickfill page writes its defaults, every list on.
constexpr DWORD kAllQuickfill = 34655;
constexpr DWORD kAllQuickfillType = 59335;

class QuickfillTest : public TypeInfoTest {
protected:
    void SetUp() override {
        TypeInfoTest::SetUp();
        heap_ = QXVM_HeapCreate();
        context_.Heap = heap_;
        qxvm::ClassBuilder app(table_, "app.qxl", "app", QXVM_CLASS_APPLICATION);
        app.AddGlobalVariable("gs_user", "string");
        table_->CurrentClass = app.Main();
        qxvm::ClassBuilder base(table_, "app.qxl", "w_base", QXVM_CLASS_WINDOW);
        base.AddFunction(base.Main(), "of_private", "integer", {}, kPrivate);
        base.AddFunction(base.Main(), "of_public", "integer");
        auto window = qxvm::ClassBuilder::Inheriting(table_, "app.qxl", "w_main", base.Main());
        main_ = window.Main();
        cbOk_ = window.AddControl("cb_ok", QXVM_CLASS_COMMANDBUTTON);
        sleName_ = window.AddControl("sle_name", QXVM_CLASS_SINGLELINEEDIT);
        window.AddInstanceVariable(main_, "ii_count", "integer")
            .AddInstanceVariable(main_, "ii_secret", "integer", "", kPrivate)
            .AddInstanceVariable(main_, "__ii_hidden", "integer")
            .AddSharedVariable("si_total", "integer");
        ofAdd_ = window.AddFunction(main_, "of_add", "integer", {{"ai_a", "integer"}, {"ai_b", "integer"}});
        window.AddFunction(main_, "of_get", "w_main", {{"ai_key", "integer"}});
        window.AddEvent(main_, "ue_go");
        window.AddEvent(main_, "ue_arg", {{"ai_x", "integer"}});
        window.AddFunction(cbOk_, "of_ok_only", "integer");
        window.AddEvent(cbOk_, "ue_ok_only");
    }
    void TearDown() override {
        provider_.Attach(nullptr);
        QXVM_HeapDestroy(heap_);
        TypeInfoTest::TearDown();
    }

    IQXWS_QuickfillProvider* Make(DWORD quickfill = kAllQuickfill, DWORD quickfillType = kAllQuickfillType) {
        provider_.Attach(nullptr);
        IQXWS_QuickfillProvider* made = nullptr;
        EXPECT_EQ(CQXWS_QuickfillProvider::Create(container_.Get(), nullptr, &context_, main_, quickfill,
                                                  quickfillType, &made),
                  S_OK);
        provider_.Attach(made);
        return made;
    }
    CQXWS_QuickfillProvider* Engine() { return CQXWS_QuickfillProvider::From(provider_.Get()); }

    // The three lists a query at the end of the text gives.
    struct Lists {
        HRESULT result = E_FAIL;
        IEnumUnknown* variables = nullptr;
        IEnumUnknown* functions = nullptr;
        IEnumUnknown* events = nullptr;
        BOOL unchanged = -1;
        char word[128] = "";
        LONG typed = -2;
        LONG trailing = -2;
        ~Lists() {
            for (IEnumUnknown* held : {variables, functions, events})
                if (held != nullptr) held->Release();
        }
    };
    void Query(Lists& lists, const char* text, DWORD caret) {
        lists.result = provider_->Query(text, 0, caret, &lists.variables, &lists.functions, &lists.events,
                                        &lists.unchanged, sizeof lists.word, lists.word, &lists.typed,
                                        &lists.trailing);
    }
    void Query(Lists& lists, const std::string& text) { Query(lists, text.c_str(), DWORD(text.size())); }

    // The names an enumerator gives, in its order ("" for none).
    static std::string Names(IEnumUnknown* items) {
        if (items == nullptr) return "<none>";
        std::string names;
        IUnknown* item = nullptr;
        items->Reset();
        while (items->Next(1, &item, nullptr) == S_OK) {
            names += (names.empty() ? "" : " ") + NameOf(item);
            item->Release();
        }
        items->Reset();
        return names;
    }
    static bool Holds(IEnumUnknown* items, const char* name) {
        const std::string names = " " + Names(items) + " ";
        return names.find(std::string(" ") + name + " ") != std::string::npos;
    }
    // The item of that name, with a reference.
    static CQX_IfacePtr<IUnknown> ItemNamed(IEnumUnknown* items, const char* name) {
        CQX_IfacePtr<IUnknown> found;
        IUnknown* item = nullptr;
        items->Reset();
        while (!found && items->Next(1, &item, nullptr) == S_OK) {
            if (NameOf(item) == name) found = CQX_IfacePtr<IUnknown>(item);
            item->Release();
        }
        items->Reset();
        return found;
    }
    static std::string NameOf(IUnknown* item) {
        IQXVM_String* name = nullptr;
        if (auto variable = As<IQXWS_Property>(item, IID_IQXWS_Property)) variable->GetName(&name);
        else if (auto routine = As<IQXWS_MemberCollection>(item, IID_IQXWS_MemberCollection)) routine->GetName(&name);
        std::string text = TextOf(name);
        if (name != nullptr) name->Release();
        return text;
    }
    std::string TypeNameOf(IQXWS_PropertyCollection* type) {
        if (type == nullptr) return "";
        IQXVM_String* name = nullptr;
        type->GetName(&name);
        std::string text = TextOf(name);
        if (name != nullptr) name->Release();
        return text;
    }

    static constexpr DWORD kPrivate = 1;
    QXVM_HEAP heap_ = nullptr;
    TypeId main_ = 0;
    TypeId cbOk_ = 0;
    TypeId sleName_ = 0;
    WORD ofAdd_ = 0;
    ProviderPtr provider_;
};

}  // namespace qxtest
