// kvedit: edits a media file through the editing-tools DLL.
//   kvedit info <file>
//   kvedit cut <in> <out> <mark-in ms> <mark-out ms>
//   kvedit append <a> <b> <out>
//   kvedit merge-events|merge-imagemap <in> <text> <out>
//   kvedit set <file> title=...|author=...|copyright=...|description=...|keywords=...|rating=N ...
// A time or rating that is not a whole number in its range is refused with a
// message and exit code 1, before anything is written.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/dll/ModuleFunction.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/ToolOutput.h"
#include "kvtools/KVToolsFaces.h"

namespace {

// Prints the DLL's text of a failure and gives the exit code.
int Fail(HMODULE tools, HRESULT code, const char* what) {
  char text[1024] = "unknown error";
  auto create = ModuleFunction<KSOCreateObjectProc>(tools, "KSOCreateKVEdit");
  IUnknown* object = nullptr;
  if (create && SUCCEEDED(create(&object))) {
    IKVEdit* edit = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IKVEdit, reinterpret_cast<void**>(&edit)))) {
      edit->GetErrorText(code, text, sizeof text);
      edit->Release();
    }
    object->Release();
  }
  ToolPrintf(stderr, "kvedit: %s failed (0x%08lX): %s\n", what, static_cast<unsigned long>(code), text);
  return 1;
}

// Prints each percent on one line of the console.
class ConsoleProgress : public IKVProgressSink {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (!out) return E_POINTER;
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IKVProgressSink)) {
      *out = this;
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
  ULONG STDMETHODCALLTYPE Release() override { return --refs_; }
  HRESULT STDMETHODCALLTYPE OnProgress(std::uint32_t percent) override {
    ToolPrintf(stderr, "\r%3u%%", static_cast<unsigned>(percent));
    if (percent >= 100) ToolPrintf(stderr, "\n");
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved1(std::uint32_t) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved2(std::uint32_t) override { return S_OK; }

 private:
  ULONG refs_ = 1;
};

struct OpenedFile {
  IKVFile* file = nullptr;
  IKVFileProperties* properties = nullptr;
  ~OpenedFile() {
    if (properties) properties->Release();
    if (file) file->Release();
  }
};

HRESULT Open(HMODULE tools, const char* path, OpenedFile& open) {
  return OpenToolsFile(tools, path, &open.file, &open.properties);
}

HRESULT WriteWithProgress(IKVFile* file, const char* target) {
  ConsoleProgress progress;
  file->AttachProgress(&progress);
  const HRESULT result = file->Write(target);
  file->DetachProgress();
  return result;
}

int Info(HMODULE tools, const char* path, const std::string& name) {
  OpenedFile open;
  HRESULT result = Open(tools, path, open);
  if (FAILED(result)) return Fail(tools, result, "opening");
  IKVFileProperties* p = open.properties;
  char text[1024];
  std::uint32_t value = 0, width = 0, height = 0;
  p->GetLength(&value);
  if (value == 0) return Fail(tools, kvtools::KV_E_DAMAGED, "opening");
  ToolPrintf(stdout, "File: %s\nLength: %u ms\n", name.c_str(), static_cast<unsigned>(value));
  p->GetStreamCount(&value);
  ToolPrintf(stdout, "Streams: %u\n", static_cast<unsigned>(value));
  p->GetHasVideo(&value);
  p->GetVideoSize(&width, &height);
  ToolPrintf(stdout, "Video: %s %ux%u\n", value ? "yes" : "no", static_cast<unsigned>(width), static_cast<unsigned>(height));
  const struct {
    const char* name;
    HRESULT (STDMETHODCALLTYPE IKVFileProperties::*get)(char*, std::uint32_t);
  } texts[] = {{"Title", &IKVFileProperties::GetTitle},
               {"Author", &IKVFileProperties::GetAuthor},
               {"Copyright", &IKVFileProperties::GetCopyright},
               {"Description", &IKVFileProperties::GetDescription},
               {"Keywords", &IKVFileProperties::GetKeywords}};
  for (const auto& entry : texts) {
    (p->*entry.get)(text, sizeof text);
    ToolPrintf(stdout, "%s: %s\n", entry.name, text);
  }
  p->GetRating(&value);
  ToolPrintf(stdout, "Rating: %u\n", static_cast<unsigned>(value));
  return 0;
}

// Times are the format's 32-bit milliseconds; ratings are the content
// rating codes the editor knows (0 none, 1-8).
constexpr std::uint32_t kLatestTime = 0xFFFFFFFF;
constexpr std::uint32_t kHighestRating = 8;

// A number of the command line: decimal digits only (no sign, no blanks) and
// no more than `largest`; otherwise a message naming `what`, and false.
bool ReadNumber(const char* what, const char* text, std::uint32_t largest, std::uint32_t& value) {
  std::uint64_t parsed = 0;
  bool valid = *text != '\0';
  for (const char* digit = text; valid && *digit != '\0'; ++digit) {
    valid = *digit >= '0' && *digit <= '9';
    parsed = parsed * 10 + static_cast<std::uint64_t>(*digit - '0');
    valid = valid && parsed <= largest;
  }
  if (!valid) {
    ToolPrintf(stderr, "kvedit: %s must be a whole number from 0 to %lu, not \"%s\"\n", what,
                 static_cast<unsigned long>(largest), text);
    return false;
  }
  value = static_cast<std::uint32_t>(parsed);
  return true;
}

int Set(HMODULE tools, const char* path, const std::vector<std::string>& argv, wchar_t** wide) {
  OpenedFile open;
  HRESULT result = Open(tools, path, open);
  if (FAILED(result)) return Fail(tools, result, "opening");
  IKVFileProperties* p = open.properties;
  const struct {
    const char* name;
    HRESULT (STDMETHODCALLTYPE IKVFileProperties::*set)(const char*);
  } setters[] = {{"title", &IKVFileProperties::SetTitle},
                 {"author", &IKVFileProperties::SetAuthor},
                 {"copyright", &IKVFileProperties::SetCopyright},
                 {"description", &IKVFileProperties::SetDescription},
                 {"keywords", &IKVFileProperties::SetKeywords}};
  for (std::size_t i = 3; i < argv.size(); ++i) {
    const std::string item = argv[i];
    const std::size_t equals = item.find('=');
    const std::string name = item.substr(0, equals);
    const std::string value = equals == std::string::npos ? std::string() : item.substr(equals + 1);
    bool known = false;
    for (const auto& setter : setters) {
      if (name == setter.name) {
        // The file keeps code-page text: the system would store question marks.
        if (!AnsiSpells(wide[i])) {
          ToolPrintf(stderr, "kvedit: the ANSI code page cannot spell the %s given, and the file keeps its texts in it; "
                               "the file is left as it is\n", setter.name);
          return 1;
        }
        (p->*setter.set)(value.c_str());
        known = true;
      }
    }
    if (name == "rating" && equals != std::string::npos) {
      std::uint32_t rating = 0;
      if (!ReadNumber("the rating", value.c_str(), kHighestRating, rating)) return 1;
      p->SetRating(rating);
      known = true;
    }
    if (equals == std::string::npos || !known) {
      ToolPrintf(stderr, "kvedit: unknown setting %s\n", argv[i].c_str());
      return 2;
    }
  }
  result = WriteWithProgress(open.file, nullptr);
  return FAILED(result) ? Fail(tools, result, "writing") : 0;
}

int Usage() {
  ToolPrintf(stderr,
               "usage: kvedit info <file>\n"
               "       kvedit cut <in> <out> <mark-in ms> <mark-out ms>\n"
               "       kvedit append <a> <b> <out>\n"
               "       kvedit merge-events|merge-imagemap <in> <text> <out>\n"
               "       kvedit set <file> title=...|author=...|copyright=...|description=...|keywords=...|rating=N ...\n");
  return 2;
}

// A file to read named on the command line: a missing one fails as the DLL
// fails it, whatever its name; a folder, a device or a name without an ANSI
// spelling is refused with its own message.
bool ReadArgument(HMODULE tools, const wchar_t* name, std::string& path, int& exitCode) {
  const CommandLineFile file = FileToRead(name);
  if (file.refusal.empty()) {
    path = file.path;
    return true;
  }
  if (file.kind == NamedKind::kMissing) {
    exitCode = Fail(tools, kvtools::KV_E_NOT_FOUND, "opening");
  } else {
    ToolPrintf(stderr, "kvedit: %s\n", file.refusal.c_str());
    exitCode = 1;
  }
  return false;
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name, a new one written under a short name it is given, and
// each is shown by the name given.
int wmain(int argc, wchar_t** wide) {
  if (argc < 3) return Usage();
  const std::vector<std::string> argv = AnsiArguments(argc, wide);
  const std::string& command = argv[1];
  const bool known = (command == "info" && argc == 3) || (command == "set" && argc >= 4) ||
                     (command == "cut" && argc == 6) || (command == "append" && argc == 5) ||
                     ((command == "merge-events" || command == "merge-imagemap") && argc == 5);
  if (!known) return Usage();
  HMODULE tools = LoadToolsBesideProgram();
  if (!tools) {
    ToolPrintf(stderr, "kvedit: the editing-tools DLL kvto3260.dll is not in the Tools folder\n");
    return 1;
  }
  std::string source;
  int exitCode = 1;
  if (!ReadArgument(tools, wide[2], source, exitCode)) return exitCode;
  if (command == "info") return Info(tools, source.c_str(), ShownName(wide[2]));
  if (command == "set") return Set(tools, source.c_str(), argv, wide);
  OpenedFile open;
  int targetArgument = 0;
  HRESULT result = S_OK;
  if (command == "cut") {
    std::uint32_t in = 0, out = 0;
    if (!ReadNumber("mark-in", argv[4].c_str(), kLatestTime, in) ||
        !ReadNumber("mark-out", argv[5].c_str(), kLatestTime, out))
      return 1;
    result = Open(tools, source.c_str(), open);
    if (SUCCEEDED(result)) result = open.properties->SetSelectionStart(in);
    if (SUCCEEDED(result)) result = open.properties->SetSelectionEnd(out);
    targetArgument = 3;
  } else {
    std::string second;
    if (!ReadArgument(tools, wide[3], second, exitCode)) return exitCode;
    result = Open(tools, source.c_str(), open);
    if (SUCCEEDED(result)) {
      result = command == "append"         ? open.file->Append(second.c_str())
               : command == "merge-events" ? open.file->MergeEvents(second.c_str())
                                           : open.file->MergeImageMap(second.c_str());
    }
    targetArgument = 4;
  }
  if (FAILED(result)) return Fail(tools, result, "opening");
  const CommandLineFile target = FileToWrite(wide[targetArgument]);
  if (!target.refusal.empty()) {
    ToolPrintf(stderr, "kvedit: %s\n", target.refusal.c_str());
    return 1;
  }
  result = WriteWithProgress(open.file, target.path.c_str());
  if (FAILED(result) && target.made) DeleteFileW(wide[targetArgument]);
  return FAILED(result) ? Fail(tools, result, "writing") : 0;
}
