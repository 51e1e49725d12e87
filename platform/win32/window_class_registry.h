// The registry behind the class functions, for the window manager: it finds the class a new
// window is made of and counts the live windows of each class.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win32/window_classes.h"

namespace qxwin {

struct WindowClass {
    ATOM atom = 0;
    std::string name;
    WNDCLASSEXA info{};      // lpszClassName and lpszMenuName point into the strings below
    std::string menuName;    // empty when the menu is given by number (or there is none)
    int liveWindows = 0;     // a class with live windows cannot be unregistered
    std::vector<unsigned char> extraBytes;  // cbClsExtra bytes, read and written by the class longs
    uint16_t number = 0;     // its place in g_classesByNumber
};

// Every registered class has a number from 1 on (0 stands for none), so that a window's record
// keeps its class in 16 bits (as many classes as class atoms); the number of an unregistered
// class is given again. The table takes address space for every number, but only the pages of
// those in use are touched. An inline variable: the host and the module each link this library
// and share one copy.
constexpr size_t kMostClassNumbers = size_t(1) << 16;
inline WindowClass* g_classesByNumber[kMostClassNumbers] = {};  // [0] stays null
inline WindowClass* ClassByNumber(uint16_t number) { return g_classesByNumber[number]; }

// The class of that name (or atom) registered by the instance; failing that, a global class
// or one that any instance registered, so that windows of classes other modules register
// can be made as they are on Windows.
WindowClass* FindWindowClass(LPCSTR className, HINSTANCE instance);
// FindWindowClass keeps its answers until the classes change; a change of a class's style (its
// CS_GLOBALCLASS bit decides a search) calls this.
void ForgetClassAnswers();

}  // namespace qxwin
