#pragma once
// Localized texts from the outside resource-string manager (qvrs3260.dll,
// looked for in the DT_Common folder, else beside the program). An id is
// (module << 16) | number: module 0 means the default module, 0xFFFF no
// module (the id goes out with module 0). Without the manager every load
// gives 0 and the caller shows its own fallback text.
#include <windows.h>

namespace editor {

inline constexpr unsigned short kEditorStringModule = 1500;

// Loads the manager unless one exists; `path` names its DLL instead of the
// built name.
void InitResourceStrings(const char* path = nullptr);
// The first module ever added is the one ShutdownResourceStrings removes.
void AddStringModule(HMODULE module, unsigned short number);
void SetDefaultStringModule(unsigned short number);
// The manager's answer (characters copied), 0 without a manager.
int LoadResString(unsigned id, char* buffer, int size);
// Removes the remembered module, releases the manager and closes its DLL
// when that was the last reference.
void ShutdownResourceStrings();

// The id with its module part completed as above.
unsigned CompleteStringId(unsigned id);

}  // namespace editor
