// nrfilter: runs the noise-reduction prefilter plug-in through the encoder
// SDK stand-in over a raw I420 file.
//   nrfilter in.yuv out.yuv WIDTHxHEIGHT [--level off|low|high] [--disabled] [--timing N]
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
#include "FrameTiming.h"
#include "ReplacingOutput.h"
#include "core/dll/ModuleFunction.h"
#include "core/util/AnsiPath.h"
#include "core/util/CommandLineFile.h"
#include "core/util/SameFile.h"
#include "core/util/ToolOutput.h"
#include "encsdk/PrefilterHostFace.h"
#include "foundation/RefObject.h"
#include "interfaces/ObjectFactory.h"
#include "prefilter/PluginNames.h"

namespace {

constexpr char kUsage[] =
    "usage: nrfilter in.yuv out.yuv WIDTHxHEIGHT [--level off|low|high] [--disabled] [--timing N]\n";

struct Options {
  std::wstring input, output;  // as named on the command line
  ULONG width = 0, height = 0;
  std::optional<std::string> level;
  bool disabled = false;
  // Report the time of the first this many frames and of those after them.
  std::optional<unsigned> timing;
};

int Fail(const std::string& message) {
  ToolPrintf(stderr, "nrfilter: %s\n", message.c_str());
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
std::optional<Options> ParseArguments(int argc, wchar_t** wide) {
  std::vector<std::wstring> positional;
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = AnsiPath(wide[i]);
    if (arg == "--disabled") {
      options.disabled = true;
    } else if (arg == "--level") {
      if (i + 1 == argc) {
        Fail("--level needs a value: off, low or high");
        return std::nullopt;
      }
      options.level = AnsiPath(wide[++i]);
      // The plug-in reads levels without regard to case.
      std::string lower = *options.level;
      std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
      if (lower != "off" && lower != "low" && lower != "high") {
        Fail("unknown level '" + *options.level + "': expected off, low or high");
        return std::nullopt;
      }
    } else if (arg == "--timing") {
      const std::string count = i + 1 < argc ? AnsiPath(wide[++i]) : std::string();
      if (count.empty() || count.size() > 9 || count.find_first_not_of("0123456789") != std::string::npos) {
        Fail("--timing needs a number of frames");
        return std::nullopt;
      }
      options.timing = static_cast<unsigned>(std::strtoul(count.c_str(), nullptr, 10));
    } else if (arg.rfind("--", 0) == 0) {
      Fail("unknown option '" + arg + "'");
      return std::nullopt;
    } else {
      positional.push_back(wide[i]);
    }
  }
  if (positional.size() != 3) {
    ToolWrite(stderr, kUsage);
    return std::nullopt;
  }
  options.input = positional[0];
  options.output = positional[1];
  const std::string size = AnsiPath(positional[2]);
  if (!ParseSize(size, &options.width, &options.height)) {
    Fail("bad frame size '" + size + "': expected WIDTHxHEIGHT, such as 640x480");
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

// The input and output by their ANSI paths; a name the code page cannot
// spell goes by its short name.
int Run(const Options& options, const std::string& inputPath, const std::string& outputPath, IPrefilterHost* host) {
  const std::string inputName = ShownName(options.input), outputName = ShownName(options.output);
  // Closed last, after the frame reader's thread has ended.
  const std::unique_ptr<FILE, FileCloser> input(std::fopen(inputPath.c_str(), "rb"));
  if (!input) return Fail("cannot open '" + inputName + "' for reading");
  if (IsSameFile(inputPath, outputPath)) {
    return Fail("'" + outputName + "' is the input file; name another file for the output");
  }
  const std::string sizeText = std::to_string(options.width) + "x" + std::to_string(options.height);
  HRESULT hr = host->LoadFilter(StagedFolder("Plugins").c_str(), kNoiseFilterPluginName);
  if (FAILED(hr)) return Fail("the noise-reduction prefilter plug-in was not found");
  ReplacingOutput output(outputPath, outputName);
  const InterfacePtr<IPrefilterSampleReceiver> sink = MakeRef<IPrefilterSampleReceiver, FileSink>(&output);
  InterfacePtr<ITypedPropertyBag> settings = Settings(host, options);
  hr = host->StartFilter(settings.Get(), options.width, options.height, 25.0, sink.Get());
  if (FAILED(hr)) return Fail("the prefilter does not take frames of " + sizeText);
  if (std::string error = output.Open(); !error.empty()) return Fail(error);

  const size_t frameBytes = size_t{options.width} * options.height + 2 * size_t{options.width / 2} * (options.height / 2);
  // Started as the reading starts; the reader's buffers are made within its first frames.
  std::optional<FrameTiming> timing;
  if (options.timing) timing.emplace(*options.timing);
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
    if (timing) timing->FrameWritten();
  }
  const std::string timingReport = timing ? timing->Report() : std::string();
  if (frames.Failed()) return Fail("cannot read '" + inputName + "'");
  const std::string shortFrame =
      frames.ShortBytes() == 0 ? std::string()
                               : "frame " + std::to_string(index) + " is short: " + std::to_string(frames.ShortBytes()) +
                                     " of its " + std::to_string(frameBytes) + " bytes; the frames before it are written";
  hr = host->EndStream();
  if (FAILED(hr)) return Fail("the stream could not be ended");
  if (std::string error = output.Commit(); !error.empty()) return Fail(error);
  if (!shortFrame.empty()) return Fail(shortFrame);
  if (timing) ToolPrintf(stdout, "%s\n", timingReport.c_str());
  return 0;
}

}  // namespace

// Wide arguments: a file whose name the ANSI code page cannot spell is read
// by its short name, and written under a short name it is given.
int wmain(int argc, wchar_t** wide) {
  const std::optional<Options> options = ParseArguments(argc, wide);
  if (!options) return 2;
  const CommandLineFile input = FileToRead(options->input);
  if (input.path.empty()) return Fail(input.refusal);
  const std::string sdkFolder = StagedFolder("EncSDK");
  HMODULE sdk = LoadLibraryA((sdkFolder + "kvse3290.dll").c_str());
  if (!sdk) return Fail("cannot load the encoder SDK from " + sdkFolder);
  const std::string paths = "DT_Factorium=" + StagedFolder("Factorium") + '\0' + "DT_EncSDK=" + sdkFolder + '\0' + '\0';
  ModuleFunction<HRESULT(__cdecl*)(const char*)>(sdk, "SetDLLAccessPath")(paths.c_str());
  InterfacePtr<IPrefilterHost> host;
  auto create = ModuleFunction<KSOCreatePrefilterHostProc>(sdk, "KSOCreatePrefilterHost");
  if (!create || FAILED(create(host.Receive()))) return Fail("the encoder SDK has no prefilter host");
  // A filter's output may be a device, such as NUL.
  const CommandLineFile output = FileToWrite(options->output, true);
  if (!output.refusal.empty()) return Fail(output.refusal);
  const int code = Run(*options, input.path, output.path, host.Get());
  host.Release();
  // A made file left empty took nothing; one with frames keeps those before a short one.
  WIN32_FILE_ATTRIBUTE_DATA made{};
  if (code != 0 && output.made && GetFileAttributesExW(options->output.c_str(), GetFileExInfoStandard, &made) &&
      made.nFileSizeLow == 0 && made.nFileSizeHigh == 0) {
    DeleteFileW(options->output.c_str());
  }
  return code;
}
