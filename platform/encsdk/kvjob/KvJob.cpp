// kvjob: writes a job file of the encoder SDK stand-in, through the staged
// SDK itself, for the encoder's demos and its default job.
//
//   kvjob out.ctjf [--input file] [--output file] [--audience name] [--kbps rate] [--two-pass]
//   kvjob out.ctad --template [--audience name] [--kbps rate]
//
// The job has one audience ("Broadband" at 300 kbps unless named), the input
// file and the file destination when given, and is named after the job file.
// With --template the audience alone is written, as an audience template.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "DemoJob.h"
#include "core/com/InterfacePtr.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFactoryFace.h"
#include "jobmodel/MediaProfileFace.h"
#include "jobmodel/SettingsFiles.h"

namespace {

struct Options {
  std::string jobFile;
  std::string input;
  std::string output;
  std::string audience = "Broadband";
  ULONG kbps = 300;
  bool twoPass = false;
  bool audienceTemplate = false;
};

int Usage() {
  std::fprintf(stderr,
               "usage: kvjob out.ctjf [--input file] [--output file] [--audience name] [--kbps rate] [--two-pass]\n"
               "       kvjob out.ctad --template [--audience name] [--kbps rate]\n");
  return 2;
}

std::optional<Options> ParseArguments(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return false;
      *into = argv[++i];
      return true;
    };
    if (argument == "--input") {
      if (!value(&options.input)) return std::nullopt;
    } else if (argument == "--output") {
      if (!value(&options.output)) return std::nullopt;
    } else if (argument == "--audience") {
      if (!value(&options.audience)) return std::nullopt;
    } else if (argument == "--kbps") {
      std::string rate;
      if (!value(&rate) || std::atol(rate.c_str()) <= 0) return std::nullopt;
      options.kbps = static_cast<ULONG>(std::atol(rate.c_str()));
    } else if (argument == "--two-pass") {
      options.twoPass = true;
    } else if (argument == "--template") {
      options.audienceTemplate = true;
    } else if (argument.rfind("--", 0) == 0 || !options.jobFile.empty()) {
      return std::nullopt;
    } else {
      options.jobFile = argument;
    }
  }
  if (options.jobFile.empty()) return std::nullopt;
  return options;
}

int Fail(const std::string& why) {
  std::fprintf(stderr, "kvjob: %s\n", why.c_str());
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

// A bag of the factory holding "pluginType" and "filename", made into an
// object of the class.
HRESULT MakeFileObject(IKVJobFactory* factory, REFCLSID clsid, const char* type, const std::string& file,
                       InterfacePtr<ITypedPropertyBag>& out) {
  InterfacePtr<ITypedPropertyBag> settings;
  HRESULT hr = MakeBag(factory, IID_ITypedPropertyBag, nullptr, settings);
  if (FAILED(hr)) return hr;
  settings->SetString("pluginType", type);
  settings->SetString("filename", file.c_str());
  return MakeBag(factory, clsid, settings.Get(), out);
}

// The job's audience as a template file.
int WriteTemplate(IKVJob* job, const std::string& path) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  InterfacePtr<IKVAudience> audience;
  InterfacePtr<IKestrinSettingsFile> file;
  if (FAILED(job->GetMediaProfile(0, profile.Receive())) || FAILED(profile->GetAudiences(audiences.Receive())) ||
      FAILED(audiences->GetAudience(0, audience.Receive())) || FAILED(file.QueryFrom(audience.Get())) ||
      FAILED(file->Save(path.c_str(), nullptr))) {
    return Fail("cannot write " + path);
  }
  return 0;
}

int Write(const Options& options, IKVJobFactory* factory) {
  DemoJobSettings settings;
  settings.name = JobTitle(options.jobFile);
  settings.twoPass = options.twoPass;
  DemoStream video;
  video.video = true;
  video.maxFrameRate = 25;
  DemoStream audio;
  audio.avgBitrate = 32000;
  settings.audiences.push_back({options.audience, options.kbps * 1000, {video, audio}});
  InterfacePtr<IKVJob> job;
  HRESULT hr = MakeDemoJob(factory, settings, job);
  if (FAILED(hr)) return Fail("the SDK could not make the job");
  if (options.audienceTemplate) return WriteTemplate(job.Get(), options.jobFile);

  InterfacePtr<ITypedPropertyBag> input;
  if (!options.input.empty() && FAILED(MakeFileObject(factory, CLSID_KVInput, "avFileInput", options.input, input))) {
    return Fail("the SDK refused the input " + options.input);
  }
  job->SetInput(input.Get());
  if (!options.output.empty()) {
    InterfacePtr<ITypedPropertyBag> destination;
    InterfacePtr<IKVMediaProfile> profile;
    hr = MakeFileObject(factory, CLSID_KVDestination, "fileDestination", options.output, destination);
    if (SUCCEEDED(hr)) hr = job->GetMediaProfile(0, profile.Receive());
    if (SUCCEEDED(hr)) hr = profile->AppendDestination(destination.Get());
    if (FAILED(hr)) return Fail("the SDK refused the output " + options.output);
  }
  InterfacePtr<IKestrinSettingsFile> file;
  if (FAILED(file.QueryFrom(job.Get())) || FAILED(file->Save(options.jobFile.c_str(), nullptr))) {
    return Fail("cannot write " + options.jobFile);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) return Usage();
  const std::string sdkFolder = StagedFolder("EncSDK");
  HMODULE sdk = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
  if (!sdk) return Fail("cannot load the encoder SDK from " + sdkFolder);
  const std::string paths = "DT_Factorium=" + StagedFolder("Factorium") + '\0' + "DT_EncSDK=" + sdkFolder + '\0' + '\0';
  auto setPaths = reinterpret_cast<HRESULT(__cdecl*)(const char*)>(
      reinterpret_cast<void*>(GetProcAddress(sdk, "SetDLLAccessPath")));
  if (setPaths) setPaths(paths.c_str());
  auto create = reinterpret_cast<KSOCreateKVJobFactoryProc>(
      reinterpret_cast<void*>(GetProcAddress(sdk, "KSOCreateKVJobFactory")));
  InterfacePtr<IKVJobFactory> factory;
  if (!create || FAILED(create(factory.Receive()))) return Fail("the encoder SDK has no job factory");
  const int code = Write(*options, factory.Get());
  factory.Release();
  return code;
}
