/*
 * Keeps the registered window classes in a list and answers lookups by name or atom. Registering
 * copies the caller's description into a new entry, gives it an atom and a number, and files its
 * address in g_classesByNumber; unregistering undoes the filing and frees the number. Text lookups
 * go through a store of earlier answers, which has to be emptied whenever the list changes, since
 * it holds bare pointers to the entries.
 */
#include "platform/win32/window_classes.h"

#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/win32/atoms.h"
#include "platform/win32/crt_strings.h"
#include "platform/win32/kernel.h"
#include "platform/win32/standard_classes.h"
#include "platform/win32/window_class_registry.h"

namespace {

// A list keeps each class at one address for the windows that point at it.
std::list<qxwin::WindowClass>& Classes() {
    static std::list<qxwin::WindowClass> classes;
    return classes;
}
// Counts up with each registration; unlike a class number, an atom is not given back when its
// class is unregistered.
ATOM g_nextAtom = MAXINTATOM;

// The numbers of classes unregistered, given again before new ones.
std::vector<uint16_t>& FreeClassNumbers() {
    static std::vector<uint16_t> numbers;
    return numbers;
}
size_t g_classNumbersMade = 1;  // 0 stands for no class

// A number for a class being registered; false when all of them are in use.
bool TakeClassNumber(uint16_t* number) {
    std::vector<uint16_t>& free = FreeClassNumbers();
    if (!free.empty()) {
        *number = free.back();
        free.pop_back();
        return true;
    }
    // Numbers run from 1 to 65535, so the count stops at 65536, before the cast to 16 bits would
    // turn it into 0.
    if (g_classNumbersMade == qxwin::kMostClassNumbers) return false;
    *number = static_cast<uint16_t>(g_classNumbersMade++);
    return true;
}

bool NameMatches(const qxwin::WindowClass& windowClass, LPCSTR name) {
    // A name below 65536 is an atom and is compared as a number; reading it as a string would
    // follow an invalid pointer.
    if (IS_INTRESOURCE(name)) return windowClass.atom == static_cast<ATOM>(reinterpret_cast<ULONG_PTR>(name));
    return _stricmp(windowClass.name.c_str(), name) == 0;
}

// FindWindowClass's answers by the text name and instance as asked: each window made asks for
// its class, and the run-time asks for its own classes before each control it makes. Forgotten
// whenever a class is registered or unregistered; a run that asks for many names starts over.
class ClassAnswers {
public:
    // Returns the address of the kept answer, so that a kept null (a search that found no class)
    // differs from a question not asked before. The key holds the name as spelled, so "Edit" and
    // "EDIT" take two entries, though both lead to the same class.
    qxwin::WindowClass** Find(LPCSTR name, HINSTANCE instance) {
        key_.first = instance;
        key_.second.assign(name);
        auto found = answers_.find(key_);
        return found != answers_.end() ? &found->second : nullptr;
    }
    void Keep(qxwin::WindowClass* answer) {
        if (answers_.size() >= kMostKept) answers_.clear();
        answers_.emplace(key_, answer);  // key_ as the Find just before left it
    }
    void Forget() { answers_.clear(); }

private:
    static constexpr size_t kMostKept = 1024;
    using Key = std::pair<HINSTANCE, std::string>;
    struct KeyHash {
        size_t operator()(const Key& key) const {
            return std::hash<std::string>()(key.second) ^ std::hash<const void*>()(key.first);
        }
    };
    std::unordered_map<Key, qxwin::WindowClass*, KeyHash> answers_;
    Key key_;
};

ClassAnswers& Answers() {
    static auto* answers = new ClassAnswers;  // never destroyed: windows are made and looked at until the process ends
    return *answers;
}

std::list<qxwin::WindowClass>::iterator FindExact(LPCSTR name, HINSTANCE instance) {
    auto& classes = Classes();
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->info.hInstance == instance && NameMatches(*it, name)) return it;
    return classes.end();
}

}  // namespace

namespace qxwin {

namespace {
// Prefers the instance's own class, then the first global one, then the first of that name. If A
// registered "Panel" without CS_GLOBALCLASS and C later with it, a search for instance B passes
// over A's and returns C's.
WindowClass* SearchWindowClass(LPCSTR className, HINSTANCE instance) {
    auto exact = FindExact(className, instance);
    if (exact != Classes().end()) return &*exact;
    WindowClass* other = nullptr;
    for (WindowClass& candidate : Classes()) {
        if (!NameMatches(candidate, className)) continue;
        if (candidate.info.style & CS_GLOBALCLASS) return &candidate;
        if (other == nullptr) other = &candidate;
    }
    return other;
}
}  // namespace

WindowClass* FindWindowClass(LPCSTR className, HINSTANCE instance) {
    if (className == nullptr) return nullptr;
    // Comes before the search, so that the standard classes can be found by the first caller.
    RegisterStandardClasses();
    // Atoms go round the kept answers, whose key copies the name as text.
    if (IS_INTRESOURCE(className)) return SearchWindowClass(className, instance);
    if (WindowClass** kept = Answers().Find(className, instance)) return *kept;
    WindowClass* found = SearchWindowClass(className, instance);
    Answers().Keep(found);
    return found;
}

void ForgetClassAnswers() { Answers().Forget(); }

}  // namespace qxwin

ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* info) {
    if (info == nullptr || info->lpszClassName == nullptr || IS_INTRESOURCE(info->lpszClassName) ||
        *info->lpszClassName == '\0' || info->lpfnWndProc == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Only the same instance is a conflict; another instance may register the same name as a class
    // of its own.
    if (FindExact(info->lpszClassName, info->hInstance) != Classes().end()) {
        SetLastError(ERROR_CLASS_ALREADY_EXISTS);
        return 0;
    }
    // The number is taken before anything else changes, so running out leaves the list and the
    // kept answers as they were.
    uint16_t number = 0;
    if (!TakeClassNumber(&number)) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // A kept answer may be null or another instance's class for the very name now being added, and
    // would hide the new class.
    Answers().Forget();
    qxwin::WindowClass& added = Classes().emplace_back();
    added.number = number;
    qxwin::g_classesByNumber[number] = &added;
    added.atom = g_nextAtom++;
    added.name = info->lpszClassName;
    // This copies the caller's string pointers too, which may not outlive the call. The text ones
    // are pointed at the entry's own strings below; a menu given by number stays as it is.
    added.info = *info;
    added.info.cbSize = sizeof(WNDCLASSEXA);
    // A negative size counts as 0, and the bytes start out zeroed.
    added.extraBytes.assign(static_cast<size_t>(std::max(0, info->cbClsExtra)), 0);
    if (info->lpszMenuName != nullptr && !IS_INTRESOURCE(info->lpszMenuName)) {
        added.menuName = info->lpszMenuName;
        added.info.lpszMenuName = added.menuName.c_str();
    }
    added.info.lpszClassName = added.name.c_str();
    return added.atom;
}

ATOM WINAPI RegisterClassA(const WNDCLASSA* info) {
    if (info == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    WNDCLASSEXA extended{sizeof(WNDCLASSEXA), info->style, info->lpfnWndProc, info->cbClsExtra, info->cbWndExtra,
                         info->hInstance, info->hIcon, info->hCursor, info->hbrBackground, info->lpszMenuName,
                         info->lpszClassName, nullptr};
    return RegisterClassExA(&extended);
}

BOOL WINAPI UnregisterClassA(LPCSTR className, HINSTANCE instance) {
    // Only a class of this very instance can be unregistered; the wider search of FindWindowClass
    // is not used, so another instance's class is not removed by mistake.
    auto it = className == nullptr ? Classes().end() : FindExact(className, instance);
    if (it == Classes().end()) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    if (it->liveWindows > 0) {
        SetLastError(ERROR_CLASS_HAS_WINDOWS);
        return FALSE;
    }
    Answers().Forget();
    // The table slot and the number are dealt with before the erase, which destroys the entry they
    // are read from.
    qxwin::g_classesByNumber[it->number] = nullptr;
    FreeClassNumbers().push_back(it->number);
    Classes().erase(it);
    return TRUE;
}

// The name and menu pointers given out lead into the registry's own strings, so they hold only
// until the class is unregistered. Success is the class's atom rather than TRUE, so callers should
// test for nonzero.
BOOL WINAPI GetClassInfoExA(HINSTANCE instance, LPCSTR className, LPWNDCLASSEXA info) {
    qxwin::WindowClass* found = qxwin::FindWindowClass(className, instance);
    if (found == nullptr || info == nullptr) {
        SetLastError(ERROR_CLASS_DOES_NOT_EXIST);
        return FALSE;
    }
    *info = found->info;
    return found->atom;
}

BOOL WINAPI GetClassInfoA(HINSTANCE instance, LPCSTR className, LPWNDCLASSA info) {
    WNDCLASSEXA extended;
    if (info == nullptr || !GetClassInfoExA(instance, className, &extended)) return FALSE;
    *info = WNDCLASSA{extended.style, extended.lpfnWndProc, extended.cbClsExtra, extended.cbWndExtra,
                      extended.hInstance, extended.hIcon, extended.hCursor, extended.hbrBackground,
                      extended.lpszMenuName, extended.lpszClassName};
    return TRUE;
}
