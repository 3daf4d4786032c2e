/*
 * Starts the program, runs it and takes it down. EditorMain opens the log, derives the DLL folders
 * from the module's own folder, starts the GUI library and then the string resources, and passes
 * the file argument to Go. Go creates, initializes, starts and destroys the app object. Strings
 * and GUI library are shut down afterwards, in the reverse order of their start.
 */
#include "app/ProgramEntry.h"

#include <algorithm>
#include <utility>

#include "core/util/AnsiPath.h"
#include "app/App.h"
#include "media/DllAccess.h"
#include "media/EditorLog.h"
#include "media/RefString.h"
#include "media/ResourceStrings.h"
#include "qvgui/QVGui.h"

using editor::WriteLog;

namespace {
HINSTANCE g_instance = nullptr;

// Type, folder under the program's own.
constexpr std::pair<unsigned, const char*> kAccessPaths[] = {
    {1, "Plugins\\"}, {2, "Codecs\\"}, {3, "Tools\\"}, {4, "Common\\"}, {5, ""}};

void InitInstance(HINSTANCE instance) {
  // Without the manager every localized string is empty; the program runs on.
  editor::InitResourceStrings();
  editor::AddStringModule(instance, editor::kEditorStringModule);
  editor::SetDefaultStringModule(editor::kEditorStringModule);
}
}  // namespace

namespace {
// Serves narrow and wide text alike. Outer blanks go first, then one pair of quotes, so blanks
// inside the quotes survive. A line of blanks gives an empty text, and a single quote mark alone
// is kept because a pair needs two characters.
template <class Text>
Text TrimmedArgument(Text text, const typename Text::value_type* blanks) {
  const size_t first = text.find_first_not_of(blanks);
  if (first == Text::npos) return Text();
  text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  return text;
}
}  // namespace

std::string FileArgument(const char* commandLine) {
  return TrimmedArgument(std::string(commandLine ? commandLine : ""), " \t");
}

// Takes a whole command line including the program's name, unlike FileArgument, which expects the
// arguments alone. From "C:\x y\e.exe" "a b.txt", both quoted, the first part is cut off and a
// b.txt remains.
std::string FileArgumentOf(const wchar_t* commandLine) {
  std::wstring line = commandLine ? commandLine : L"";
  // The program's name: quoted up to the closing quote, else up to a blank.
  std::size_t end = 0;
  if (!line.empty() && line[0] == L'"') {
    // The search starts behind the opening quote. If no closing one follows, the whole line counts
    // as the name and the argument is empty.
    end = line.find(L'"', 1);
    end = end == std::wstring::npos ? line.size() : end + 1;
  } else {
    // With no blank the search gives npos, which min turns into the line's length, so that substr
    // stays in range.
    end = std::min(line.find_first_of(L" \t"), line.size());
  }
  return AnsiPath(TrimmedArgument(line.substr(end), L" \t"));
}

const char* GetModuleFolder() {
  // Static, so the returned pointer outlives the call. The next call assigns it anew, so copy the
  // text if it is to be kept.
  static editor::CRefString folder;
  // Zero-filled and one longer than the size passed on, so the text is terminated even when the
  // path is cut short.
  char path[MAX_PATH + 1] = {};
  GetModuleFileNameA(g_instance, path, MAX_PATH);
  std::string text(path);
  // The +1 keeps the trailing backslash, which the suffixes in kAccessPaths rely on. With no
  // backslash, npos + 1 wraps to 0 and the folder is empty.
  folder = text.substr(0, text.find_last_of('\\') + 1).c_str();
  return folder.c_str();
}

void SetupDllAccessPaths() {
  const std::string folder = GetModuleFolder();
  for (const auto& [type, suffix] : kAccessPaths)
    editor::GetDllAccessPath().SetPathForType(type, (folder + suffix).c_str());
}

HRESULT Go(const char* commandLine, const AppFactory& makeApp) {
  WriteLog(0, "Go: Allocating app object");
  std::unique_ptr<App> app = makeApp();
  if (!app) {
    WriteLog(0, "Go: pApp is NULL");
    WriteLog(0, "Go: pApp->Init() failed, res = 0x%08lx", static_cast<unsigned long>(E_OUTOFMEMORY));
    WriteLog(0, "Go: returning result = 0x%08lx", static_cast<unsigned long>(E_OUTOFMEMORY));
    return E_OUTOFMEMORY;
  }
  WriteLog(0, "Go: pApp->Init()");
  const HRESULT hr = app->Init();
  if (FAILED(hr)) {
    WriteLog(0, "Go: pApp->Init() failed, res = 0x%08lx", static_cast<unsigned long>(hr));
  } else {
    WriteLog(0, "Go: pApp->Start()");
    app->Start(commandLine);
  }
  WriteLog(0, "Go: deleting pApp...");
  // Destroyed here after a failed Init as well, while the string resources and the GUI library are
  // still up; EditorMain shuts them down after Go returns.
  app.reset();
  WriteLog(0, "Go: done deleting pApp");
  WriteLog(0, "Go: returning result = 0x%08lx", static_cast<unsigned long>(hr));
  return hr;
}

int EditorMain(HINSTANCE instance, const char* commandLine, int show, const AppFactory& makeApp) {
  editor::InitLog("KVEditorGUILogging", "trimdesk.log");
  // Must be set before SetupDllAccessPaths, since GetModuleFolder asks for the path of this
  // instance.
  g_instance = instance;
  WriteLog(0, "main: Getting DLL Access Paths");
  SetupDllAccessPaths();
  const editor::DllAccessPath& paths = editor::GetDllAccessPath();
  const char* names[] = {"PLUGIN", "CODEC", "ENCSDK", "COMMON", "UPDATE"};
  // Types count from 1 but the names from 0, hence the index type - 1.
  for (unsigned type = 1; type <= 5; ++type) {
    const char* folder = paths.GetPathForType(type);
    WriteLog(0, "main: InitInstance: %s path is '%s'", names[type - 1], folder ? folder : "");
  }
  // Handed over before QVGuiInitialize, so the library has its folders when it starts.
  paths.PassToDll(&QVGuiImplicitSetDLLAccessPath);
  WriteLog(0, "main: Initializing QVGUI (hInstance = %p)", static_cast<void*>(instance));
  QVGuiInitialize(instance);
  WriteLog(0, "main: InitInstance(nCmdShow = %d)", show);
  InitInstance(instance);
  const std::string file = FileArgument(commandLine);
  WriteLog(0, "main: Go(%s)", file.c_str());
  Go(file.c_str(), makeApp);
  WriteLog(0, "main: CleanupInstance()");
  editor::ShutdownResourceStrings();
  WriteLog(0, "main: QVGuiTerminate()");
  QVGuiTerminate();
  WriteLog(0, "main: exit");
  return 0;
}
