// kvjob: writes a job file of the encoder SDK stand-in, through the staged
// SDK itself, for the encoder's demos and its default job.
//
//   kvjob out.ctjf [--input file] [--output file] [--audience name] [--two-pass]
//         [--vbr] [--bitrate kbps] [--server legacy|push|pull[=address]]...
//   kvjob out.ctad --template [--audience name] [--vbr] [--bitrate kbps]
//
// The job has one audience ("Broadband" unless named; with --vbr its video
// has a variable bit rate), the input file (with the encoder's default gain
// entry) and the file destination when given, a server destination for each --server (a standard push server, an
// advanced push or an advanced pull server, at 127.0.0.1 unless given), and
// is named after the job file. With --template the file is that audience
// alone as an audience template: a video stream and the four audio streams
// of a new template (voice and music, with and without video).
//
// The job file is never a file the job names, and an existing file is
// replaced only when it is a job (or with --template an audience template).
#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "DemoJob.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ModuleFunction.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/SameFile.h"
#include "core/util/ToolOutput.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/MediaProfileFace.h"
#include "jobmodel/SettingsFiles.h"

namespace {

// The files as named on the command line; the texts for the ANSI calls.
struct Options {
  std::wstring jobFile;
  std::wstring input;
  std::wstring output;
  std::string audience = "Broadband";
  bool twoPass = false;
  bool vbr = false;
  ULONG bitrate = 300000;
  bool asTemplate = false;
  std::vector<std::string> servers;  // "kind" or "kind=address"
};

int Usage() {
  ToolPrintf(stderr,
               "usage: kvjob out.ctjf [--input file] [--output file] [--audience name] [--two-pass] [--vbr]\n"
               "             [--bitrate kbps] [--server legacy|push|pull[=address]]...\n"
               "       kvjob out.ctad --template [--audience name] [--vbr] [--bitrate kbps]\n");
  return 2;
}

std::optional<Options> ParseArguments(int argc, wchar_t** wide) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::wstring argument = wide[i];
    auto file = [&](std::wstring* into) {
      if (i + 1 >= argc) return false;
      *into = wide[++i];
      return true;
    };
    // A text the code page cannot spell would reach the job as question marks.
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      if (AnsiText(wide[++i], *into)) return true;
      ToolPrintf(stderr, "kvjob: the ANSI code page cannot spell %s, and the job keeps its texts in it\n",
                   ShownName(wide[i]).c_str());
      return false;
    };
    if (argument == L"--input") {
      if (!file(&options.input)) return std::nullopt;
    } else if (argument == L"--output") {
      if (!file(&options.output)) return std::nullopt;
    } else if (argument == L"--audience") {
      if (!value(&options.audience)) return std::nullopt;
    } else if (argument == L"--two-pass") {
      options.twoPass = true;
    } else if (argument == L"--vbr") {
      options.vbr = true;
    } else if (argument == L"--template") {
      options.asTemplate = true;
    } else if (argument == L"--bitrate") {
      std::string kbps;
      if (!value(&kbps) || kbps.find_first_not_of("0123456789") != std::string::npos || kbps.empty() ||
          kbps.size() > 6) {
        return std::nullopt;
      }
      options.bitrate = std::stoul(kbps) * 1000;
    } else if (argument == L"--server") {
      options.servers.emplace_back();
      if (!value(&options.servers.back())) return std::nullopt;
    } else if (argument.rfind(L"--", 0) == 0 || !options.jobFile.empty()) {
      return std::nullopt;
    } else {
      options.jobFile = argument;
    }
  }
  if (options.jobFile.empty()) return std::nullopt;
  // A template is an audience alone.
  if (options.asTemplate &&
      (!options.input.empty() || !options.output.empty() || !options.servers.empty() || options.twoPass)) {
    return std::nullopt;
  }
  return options;
}

int Fail(const std::string& why) {
  ToolPrintf(stderr, "kvjob: %s\n", why.c_str());
  return 1;
}

// The staged folder of a DLL type, beside this program's own folder.
std::string StagedFolder(const char* type) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of('\\'));
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + type + "\\";
}

// A job names its files by their full paths: the encoder opens them from
// its own working folder, not from the one kvjob ran in.
std::string FullPath(const std::string& path) {
  char full[MAX_PATH];
  const DWORD length = GetFullPathNameA(path.c_str(), MAX_PATH, full, nullptr);
  return length == 0 || length >= MAX_PATH ? path : std::string(full, length);
}

// The job file's name without its folder and extension.
std::string JobTitle(const std::string& path) {
  std::string name = path.substr(path.find_last_of("\\/") == std::string::npos ? 0 : path.find_last_of("\\/") + 1);
  const size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

HRESULT MakeBag(IKVJobFactory* factory, REFCLSID clsid, ITypedPropertyBag* settings,
                InterfacePtr<ITypedPropertyBag>& out) {
  InterfacePtr<IUnknown> made;
  const HRESULT hr = settings ? factory->CreateFromProperties(clsid, settings, made.Receive(), 1, 0)
                              : factory->CreateInstance(clsid, made.Receive());
  return FAILED(hr) ? hr : out.QueryFrom(made.Get());
}

// A bag of the factory holding "pluginType" and "filename".
HRESULT FileSettings(IKVJobFactory* factory, const char* type, const std::string& file,
                     InterfacePtr<ITypedPropertyBag>& settings) {
  const HRESULT hr = MakeBag(factory, IID_ITypedPropertyBag, nullptr, settings);
  if (FAILED(hr)) return hr;
  settings->SetString("pluginType", type);
  settings->SetString("filename", file.c_str());
  return S_OK;
}

// A server destination's bag with the keys the encoder writes for its kind;
// false for a kind it does not know.
bool FillServer(const std::string& wanted, ITypedPropertyBag* bag) {
  const size_t equals = wanted.find('=');
  const std::string kind = wanted.substr(0, equals);
  const std::string address = equals == std::string::npos ? "127.0.0.1" : wanted.substr(equals + 1);
  if (kind == "pull") {
    bag->SetString("name", "Pull Server");
    bag->SetString("pluginType", "pullServer");
    bag->SetString("pluginName", "qm-server-vlt");
    bag->SetString("path", "/");
    bag->SetString("listenAddress", address.c_str());
    bag->SetUInt32("listenPort", 8080);
    bag->SetString("password", "");
    bag->SetBool("savePassword", FALSE);
    bag->SetUInt32("serverTimeout", 60);
    bag->SetString("streamname", "live");
    return true;
  }
  if (kind != "legacy" && kind != "push") return false;
  const bool legacy = kind == "legacy";
  bag->SetString("name", address.c_str());
  bag->SetString("pluginType", legacy ? "k4PushServer" : "pushServer");
  bag->SetString("pluginName", legacy ? "qm-server-k4" : "qm-server-vlt");
  bag->SetString("address", address.c_str());
  bag->SetString("path", "/");
  bag->SetUInt32("port", legacy ? 4040 : 80);
  bag->SetString("transport", legacy ? "tcp" : "http");
  bag->SetString("username", "");
  bag->SetString("password", "");
  bag->SetBool("savePassword", FALSE);
  bag->SetString("streamname", "live");
  if (!legacy) bag->SetString("authType", "basic");
  return true;
}

// The gain entry the encoder gives every file input (no gain, enabled), so
// that the gain window can set the job's gain, during a run too.
HRESULT AppendDefaultGain(IKVJobFactory* factory, ITypedPropertyBag* input) {
  InterfacePtr<IKVFilterChain> chain;
  InterfacePtr<ITypedPropertyBag> record;
  InterfacePtr<ITypedPropertyBag> prefilter;
  HRESULT hr = chain.QueryFrom(input);
  if (SUCCEEDED(hr)) hr = MakeBag(factory, IID_ITypedPropertyBag, nullptr, record);
  if (FAILED(hr)) return hr;
  record->SetString("pluginType", "audioGainPrefilter");
  record->SetDouble("gain", 0.0);
  record->SetBool("enabled", TRUE);
  hr = MakeBag(factory, CLSID_KVPrefilter, record.Get(), prefilter);
  return SUCCEEDED(hr) ? chain->AppendFilter(prefilter.Get()) : hr;
}

HRESULT AppendDestination(IKVJob* job, IKVJobFactory* factory, ITypedPropertyBag* settings) {
  InterfacePtr<ITypedPropertyBag> destination;
  InterfacePtr<IKVMediaProfile> profile;
  HRESULT hr = MakeBag(factory, CLSID_KVDestination, settings, destination);
  if (SUCCEEDED(hr)) hr = job->GetMediaProfile(0, profile.Receive());
  if (SUCCEEDED(hr)) hr = profile->AppendDestination(destination.Get());
  return hr;
}

// The audience of the job or template: a variable one may reach half again
// its target.
DemoAudience Audience(const Options& options) {
  DemoStream video;
  video.video = true;
  video.maxFrameRate = options.asTemplate ? 15 : 25;
  video.vbrBitrate = options.vbr;
  video.quality = 30;
  DemoAudience audience{options.audience, options.bitrate, {video}, options.vbr ? options.bitrate / 2 * 3 : 0};
  if (!options.asTemplate) {
    DemoStream audio;
    audio.avgBitrate = 32000;
    audience.streams.push_back(audio);
    return audience;
  }
  struct AudioRow {
    const char* presentation;
    const char* mode;
    const char* codec;
    ULONG flavor;
    ULONG bitrate;
  };
  static const AudioRow kAudio[] = {{"audio-only", "voice", "kva", 7, 16000},
                                    {"audio-only", "music", "kva", 21, 32000},
                                    {"audio-video", "voice", "kvvoice", 0, 8000},
                                    {"audio-video", "music", "kva", 0, 11000}};
  for (const AudioRow& row : kAudio) {
    DemoStream audio;
    audio.avgBitrate = row.bitrate;
    audio.presentationType = row.presentation;
    audio.audioMode = row.mode;
    audio.codecName = row.codec;
    audio.codecFlavor = row.flavor;
    audience.streams.push_back(audio);
  }
  return audience;
}

// The ANSI paths of the files, which the SDK's calls and the job take.
struct Paths {
  std::string jobFile, input, output;
};

// Why the job file must not be written: it is a file the job names, or an
// existing file that is not of the kind written (a media file named by
// mistake would be lost); empty when it may be.
std::string OverwriteRefusal(const Options& options, const Paths& paths, IKVJobFactory* factory) {
  const std::string shown = ShownName(options.jobFile);
  for (const std::string* named : {&paths.input, &paths.output}) {
    if (!named->empty() && IsSameFile(paths.jobFile, *named)) {
      return shown + " is a file the job names; name another file for the job";
    }
  }
  const HANDLE existing = CreateFileA(paths.jobFile.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (existing == INVALID_HANDLE_VALUE) return {};
  const bool regular = GetFileType(existing) == FILE_TYPE_DISK;
  CloseHandle(existing);
  InterfacePtr<IUnknown> probe;
  InterfacePtr<IKestrinSettingsFile> file;
  const bool ours = regular &&
                    SUCCEEDED(factory->CreateInstance(options.asTemplate ? CLSID_KVAudience : CLSID_KVJob,
                                                      probe.Receive())) &&
                    SUCCEEDED(file.QueryFrom(probe.Get())) && SUCCEEDED(file->Load(paths.jobFile.c_str(), 0));
  if (ours) return {};
  return shown + " exists and is not " + (options.asTemplate ? "an audience template" : "a job file") +
         "; it is left as it is";
}

int SaveAs(IUnknown* object, const std::string& path, const std::wstring& name) {
  InterfacePtr<IKestrinSettingsFile> file;
  if (FAILED(file.QueryFrom(object)) || FAILED(file->Save(path.c_str(), nullptr))) {
    return Fail("cannot write " + ShownName(name));
  }
  return 0;
}

int WriteTemplate(const Options& options, const Paths& paths, IKVJobFactory* factory) {
  InterfacePtr<IKVAudience> audience;
  if (FAILED(MakeDemoAudience(factory, Audience(options), true, audience))) {
    return Fail("the SDK could not make the audience");
  }
  return SaveAs(audience.Get(), paths.jobFile, options.jobFile);
}

int Write(const Options& options, const Paths& paths, IKVJobFactory* factory) {
  DemoJobSettings settings;
  settings.name = JobTitle(paths.jobFile);
  settings.twoPass = options.twoPass;
  settings.audiences.push_back(Audience(options));
  InterfacePtr<IKVJob> job;
  HRESULT hr = MakeDemoJob(factory, settings, job);
  if (FAILED(hr)) return Fail("the SDK could not make the job");

  InterfacePtr<ITypedPropertyBag> input;
  if (!paths.input.empty()) {
    InterfacePtr<ITypedPropertyBag> settings;
    hr = FileSettings(factory, "avFileInput", FullPath(paths.input), settings);
    if (SUCCEEDED(hr)) hr = MakeBag(factory, CLSID_KVInput, settings.Get(), input);
    if (SUCCEEDED(hr)) hr = AppendDefaultGain(factory, input.Get());
    if (FAILED(hr)) return Fail("the SDK refused the input " + ShownName(options.input));
  }
  job->SetInput(input.Get());
  if (!paths.output.empty()) {
    InterfacePtr<ITypedPropertyBag> settings;
    hr = FileSettings(factory, "fileDestination", FullPath(paths.output), settings);
    if (SUCCEEDED(hr)) {
      settings->SetString("name", paths.output.substr(paths.output.find_last_of("\\/") + 1).c_str());
      hr = AppendDestination(job.Get(), factory, settings.Get());
    }
    if (FAILED(hr)) return Fail("the SDK refused the output " + ShownName(options.output));
  }
  for (const std::string& server : options.servers) {
    InterfacePtr<ITypedPropertyBag> settings;
    hr = MakeBag(factory, IID_ITypedPropertyBag, nullptr, settings);
    if (FAILED(hr) || !FillServer(server, settings.Get())) return Fail("no such server: " + server);
    if (FAILED(AppendDestination(job.Get(), factory, settings.Get()))) {
      return Fail("the SDK refused the server " + server);
    }
  }
  return SaveAs(job.Get(), paths.jobFile, options.jobFile);
}

// The path the job keeps for a file it names, or a refusal printed. The job
// keeps code-page text: a name the code page cannot spell goes by the short
// name of a file that is there. An input that is not there yet is named
// with a warning; a folder or a device is not an input.
std::optional<std::string> NamedPath(const std::wstring& name, bool input) {
  if (name.empty()) return std::string();
  const CommandLineFile file = FileToRead(name);
  if (file.kind == NamedKind::kMissing && !file.path.empty()) {
    if (input) ToolPrintf(stderr, "kvjob: warning: %s does not exist yet; the job names it all the same\n", ShownName(name).c_str());
    return file.path;
  }
  if (file.kind == NamedKind::kMissing) {
    Fail("the ANSI code page cannot spell " + ShownName(name) +
         ", in which the job keeps its names, and there is no file yet to go by its short name");
    return std::nullopt;
  }
  if (file.refusal.empty() || (!input && file.kind != NamedKind::kFile && !file.path.empty())) return file.path;
  Fail(file.refusal);
  return std::nullopt;
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell goes by
// its short name, and a text it cannot spell is refused.
int wmain(int argc, wchar_t** wide) {
  const std::optional<Options> options = ParseArguments(argc, wide);
  if (!options) return Usage();
  Paths paths;
  const std::optional<std::string> input = NamedPath(options->input, true);
  const std::optional<std::string> output = NamedPath(options->output, false);
  if (!input || !output) return 1;
  paths.input = *input;
  paths.output = *output;
  const std::string sdkFolder = StagedFolder("EncSDK");
  HMODULE sdk = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
  if (!sdk) return Fail("cannot load the encoder SDK from " + sdkFolder);
  const std::string accessPaths =
      "DT_Factorium=" + StagedFolder("Factorium") + '\0' + "DT_EncSDK=" + sdkFolder + '\0' + '\0';
  auto setPaths = ModuleFunction<HRESULT(__cdecl*)(const char*)>(sdk, "SetDLLAccessPath");
  if (setPaths) setPaths(accessPaths.c_str());
  auto create = ModuleFunction<KSOCreateKVJobFactoryProc>(sdk, "KSOCreateKVJobFactory");
  InterfacePtr<IKVJobFactory> factory;
  if (!create || FAILED(create(factory.Receive()))) return Fail("the encoder SDK has no job factory");
  const CommandLineFile job = FileToWrite(options->jobFile);
  if (!job.refusal.empty()) return Fail(job.refusal);
  paths.jobFile = job.path;
  // A file made just now for its short name is new: neither named by the job nor another's.
  if (!job.made) {
    if (const std::string refusal = OverwriteRefusal(*options, paths, factory.Get()); !refusal.empty()) {
      return Fail(refusal);
    }
  }
  const int code =
      options->asTemplate ? WriteTemplate(*options, paths, factory.Get()) : Write(*options, paths, factory.Get());
  factory.Release();
  if (code != 0 && job.made) DeleteFileW(options->jobFile.c_str());
  return code;
}
