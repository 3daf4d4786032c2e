// nrfilter: runs the noise-reduction prefilter plug-in through the encoder
// SDK stand-in over a raw I420 file.
//   nrfilter in.yuv out.yuv WIDTHxHEIGHT [--level off|low|high] [--disabled]
#include <windows.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameReader.h"
#include "ReplacingOutput.h"
#include "core/dll/ModuleFunction.h"
#include "core/util/SameFile.h"
#include "encsdk/PrefilterHostFace.h"
#include "foundation/RefObject.h"
#include "interfaces/ObjectFactory.h"
#include "prefilter/PluginNames.h"

namespace {

constexpr char kUsage[] = "usage: nrfilter in.yuv out.yuv WIDTHxHEIGHT [--level off|low|high] [--disabled]\n";

struct Options {
  std::string input, output;
  ULONG width = 0, height = 0;
  std::optional<std::string> level;
  bool disabled = false;
};

int Fail(const std::string& message) {
  std::fprintf(stderr, "nrfilter: %s\n", message.c_str());
  return 1;
}

bool ParseSize(const std::string& text, ULONG* width, ULONG* height) {
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos || x == 0 || x + 1 == text.size()) return false;
  const std::string w = text.substr(0, x), h = text.substr(x + 1);
  if (w.find_first_not_of("0123456789") != std::string::npos || h.find_first_not_of("0123456789") != std::string::npos ||
      w.size() > 5 || h.size() > 5) {
    return false;
  }
  *width = std::strtoul(w.c_str(), nullptr, 10);
  *height = std::strtoul(h.c_str(), nullptr, 10);
  return *width > 0 && *height > 0;
}

// Nothing, with the message printed, when the arguments are not usable.
std::optional<Options> ParseArguments(int argc, char** argv) {
  std::vector<std::string> positional;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--disabled") {
      options.disabled = true;
    } else if (arg == "--level") {
      if (i + 1 == argc) {
        Fail("--level needs a value: off, low or high");
        return std::nullopt;
      }
      options.level = argv[++i];
      // The plug-in reads levels without regard to case.
      std::string lower = *options.level;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower != "off" && lower != "low" && lower != "high") {
        Fail("unknown level '" + *options.level + "': expected off, low or high");
        return std::nullopt;
      }
    } else if (arg.rfind("--", 0) == 0) {
      Fail("unknown option '" + arg + "'");
      return std::nullopt;
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 3) {
    std::fputs(kUsage, stderr);
    return std::nullopt;
  }
  options.input = positional[0];
  options.output = positional[1];
  if (!ParseSize(positional[2], &options.width, &options.height)) {
    Fail("bad frame size '" + positional[2] + "': expected WIDTHxHEIGHT, such as 640x480");
    return std::nullopt;
  }
  return options;
}

struct FileCloser {
  void operator()(FILE* file) const { std::fclose(file); }
};

// Writes every frame the filter passes on, in order.
class FileSink final : public RefObject<IPrefilterSampleReceiver> {
 public:
  explicit FileSink(ReplacingOutput* output) : output_(output) {}
  HRESULT STDMETHODCALLTYPE Receive(IPrefilterSample* sample) override {
    BYTE* data = nullptr;
    ULONG size = 0;
    if (FAILED(sample->GetBuffer(&data)) || FAILED(sample->GetSize(&size))) return E_FAIL;
    return output_->Write(data, size) ? S_OK : E_FAIL;
  }

 private:
  ReplacingOutput* output_;
};

// The staged folder of a DLL type, beside this program's own folder.
std::string StagedFolder(const char* type) {
  char path[MAX_PATH];
  const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path, length);
  folder.erase(folder.find_last_of('\\'));
  folder.erase(folder.find_last_of('\\') + 1);
  return folder + type + "\\";
}

InterfacePtr<ITypedPropertyBag> Settings(IPrefilterHost* host, const Options& options) {
  InterfacePtr<IUnknown> context, object;
  InterfacePtr<IKSOObjectFactory> factory;
  InterfacePtr<ITypedPropertyBag> settings;
  if (SUCCEEDED(host->GetContext(context.Receive())) && SUCCEEDED(factory.QueryFrom(context.Get())) &&
      SUCCEEDED(factory->CreateInstance(IID_ITypedPropertyBag, object.Receive()))) {
    settings.QueryFrom(object.Get());
  }
  if (!settings.IsSet()) return settings;
  if (options.level) settings->SetString("level", options.level->c_str());
  if (options.disabled) settings->SetBool("enabled", FALSE);
  return settings;
}

int Run(const Options& options, IPrefilterHost* host) {
  // Closed last, after the frame reader's thread has ended.
  const std::unique_ptr<FILE, FileCloser> input(std::fopen(options.input.c_str(), "rb"));
  if (!input) return Fail("cannot open '" + options.input + "' for reading");
  if (IsSameFile(options.input, options.output)) {
    return Fail("'" + options.output + "' is the input file; name another file for the output");
  }
  const std::string sizeText = std::to_string(options.width) + "x" + std::to_string(options.height);
  HRESULT hr = host->LoadFilter(StagedFolder("Plugins").c_str(), kNoiseFilterPluginName);
  if (FAILED(hr)) return Fail("the noise-reduction prefilter plug-in was not found");
  ReplacingOutput output(options.output);
  const InterfacePtr<IPrefilterSampleReceiver> sink = MakeRef<IPrefilterSampleReceiver, FileSink>(&output);
  InterfacePtr<ITypedPropertyBag> settings = Settings(host, options);
  hr = host->StartFilter(settings.Get(), options.width, options.height, 25.0, sink.Get());
  if (FAILED(hr)) return Fail("the prefilter does not take frames of " + sizeText);
  if (std::string error = output.Open(); !error.empty()) return Fail(error);

  const size_t frameBytes = size_t{options.width} * options.height + 2 * size_t{options.width / 2} * (options.height / 2);
  FrameReader frames(input.get(), static_cast<ULONG>(frameBytes), host);
  unsigned index = 0;
  for (;; ++index) {
    const InterfacePtr<IPrefilterSample> frame = frames.Next();
    if (!frame.IsSet()) break;
    hr = host->PushSample(frame.Get());
    if (FAILED(hr)) {
      const std::string writeFailure = output.WriteFailure();
      return Fail("frame " + std::to_string(index) + " could not be " +
                  (writeFailure.empty() ? std::string("filtered") : "written: " + writeFailure));
    }
  }
  if (frames.Failed()) return Fail("cannot read '" + options.input + "'");
  const std::string shortFrame =
      frames.ShortBytes() == 0 ? std::string()
                               : "frame " + std::to_string(index) + " is short: " + std::to_string(frames.ShortBytes()) +
                                     " of its " + std::to_string(frameBytes) + " bytes; the frames before it are written";
  hr = host->EndStream();
  if (FAILED(hr)) return Fail("the stream could not be ended");
  if (std::string error = output.Commit(); !error.empty()) return Fail(error);
  return shortFrame.empty() ? 0 : Fail(shortFrame);
}

}  // namespace

int main(int argc, char** argv) {
  const std::optional<Options> options = ParseArguments(argc, argv);
  if (!options) return 2;
  const std::string sdkFolder = StagedFolder("EncSDK");
  HMODULE sdk = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
  if (!sdk) return Fail("cannot load the encoder SDK from " + sdkFolder);
  const std::string paths = "DT_Factorium=" + StagedFolder("Factorium") + '\0' + "DT_EncSDK=" + sdkFolder + '\0' + '\0';
  ModuleFunction<HRESULT(__cdecl*)(const char*)>(sdk, "SetDLLAccessPath")(paths.c_str());
  InterfacePtr<IPrefilterHost> host;
  auto create = ModuleFunction<KSOCreatePrefilterHostProc>(sdk, "KSOCreatePrefilterHost");
  if (!create || FAILED(create(host.Receive()))) return Fail("the encoder SDK has no prefilter host");
  const int code = Run(*options, host.Get());
  host.Release();
  return code;
}
