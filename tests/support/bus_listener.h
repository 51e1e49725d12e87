// A listener for tests on a painter's notification bus.
#pragma once

#include <cstring>
#include <vector>

#include "framework/painter/bus_messages.h"
#include "framework/painter/navigation_records.h"
#include "platform/qxdev/notify_bus.h"
#include "platform/qxvm/type_id.h"
#include "tests/support/test_object.h"

struct IQXWS_PropertyCollection;

namespace qxtest {

// A request to the event list ("WSEL"): a script view's editor sends one whenever it is
// activated, to show the events of the class being typed in.
inline bool IsEventListRecord(WPARAM record) {
    const char* code = record != 0 ? reinterpret_cast<const EntryLocation*>(record)->ViewCode : nullptr;
    return code != nullptr && std::strcmp(code, "WSEL") == 0;
}

// Hears the painter's bus: every message and the collections of QXWSN_OBJECTSELECTION.
class BusListener final : public TestObject<IQXWS_NotifySink> {
public:
    HRESULT OnNotify(UINT message, WPARAM wParam, LPARAM) override {
        messages.push_back(message);
        if (message == QXWSN_CURRENTCLASS) classes.push_back(*reinterpret_cast<TypeId*>(wParam));
        if (message == QXWSN_OBJECTSELECTION) {
            std::vector<IQXWS_PropertyCollection*> entries;
            for (auto** entry = reinterpret_cast<IQXWS_PropertyCollection**>(wParam); *entry != nullptr; ++entry)
                entries.push_back(*entry);
            selections.push_back(entries);
        }
        return S_OK;
    }
    HRESULT NotifyAux(DWORD) override { return 0; }
    int Count(UINT message) const {
        int count = 0;
        for (UINT heard : messages) count += heard == message;
        return count;
    }
    void Clear() {
        messages.clear();
        classes.clear();
        selections.clear();
    }
    std::vector<UINT> messages;
    std::vector<TypeId> classes;
    std::vector<std::vector<IQXWS_PropertyCollection*>> selections;
};

}  // namespace qxtest
