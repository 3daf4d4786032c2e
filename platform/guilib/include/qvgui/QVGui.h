#pragma once
// The GUI class library qvgu3266: its start and end entry points, and the
// resource ids its windows, menus and icons are loaded by.
#include <windows.h>

#ifdef QVGUI_BUILD
#define QVGUI_API __declspec(dllexport)
#else
#define QVGUI_API __declspec(dllimport)
#endif

// The program's own module: the instance handed to QVGuiInitialize.
constexpr UINT kQVProgramModule = 1500;

// A resource id names its module in the high word and the resource in the low.
constexpr UINT QVResourceId(UINT module, UINT id) { return (module << 16) | (id & 0xFFFF); }

extern "C" {
// Keeps the DLL access paths of a "type=folder" block in the library's table.
QVGUI_API HRESULT __cdecl QVGuiImplicitSetDLLAccessPath(const char* block);
// Registers the window classes the dialogs use and takes the program's
// instance as module 1500. FALSE when the classes cannot be registered.
QVGUI_API BOOL __cdecl QVGuiInitialize(HINSTANCE instance);
QVGUI_API void __cdecl QVGuiTerminate();
}

// The module a resource id loads from: the program's instance for module 1500
// and for plain ids (module 0); null for any other module or before
// QVGuiInitialize.
QVGUI_API HINSTANCE QVResourceModule(UINT id);
