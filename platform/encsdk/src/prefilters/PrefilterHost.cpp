/*
 * Runs one filter from a plug-in DLL. LoadFilter searches a folder for the DLL that has the named
 * component, StartFilter configures it, agrees the formats and starts the stream, and then
 * PushFrame, or NewSample followed by PushSample, feeds it until EndStream. The stream interface
 * marks a loaded filter, and without it the start and sample calls fail. The filter, stream and
 * library objects run code of the loaded DLL, so Unload drops them before it frees the module.
 */
#include "prefilters/PrefilterHost.h"

#include <cstring>
#include <string>

#include "core/dll/DllAccessPath.h"
#include "core/dll/ModuleFunction.h"
#include "foundation/PropertyBag.h"
#include "interfaces/Buffer.h"
#include "interfaces/Plugin.h"
#include "interfaces/PropertyList.h"
#include "prefilter/PrefilterConfig.h"
#include "prefilters/PrefilterContext.h"
#include "prefilters/SdkSample.h"

namespace {

// Also what LoadFilter returns when a DLL had the named component but its filter could not be
// created.
constexpr HRESULT kPluginNotFound = HRESULT_FROM_WIN32(ERROR_MOD_NOT_FOUND);

// A buffer's bytes; empty when it has none.
std::string BufferBytes(IKSOBuffer* buffer) {
  BYTE* data = nullptr;
  ULONG length = 0;
  if (!buffer || FAILED(buffer->Get(&data, &length)) || !data) return {};
  // The length decides, not a zero byte, so a terminator or a zero inside a class id is kept.
  return std::string(reinterpret_cast<const char*>(data), length);
}

}  // namespace

HRESULT PrefilterHost::Create(IPrefilterHost** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IPrefilterHost, PrefilterHost>(), out);
}

PrefilterHost::PrefilterHost() { PrefilterContext::Create(context_.Receive()); }

PrefilterHost::~PrefilterHost() { Unload(); }

void PrefilterHost::Unload() {
  configured_ = false;
  stream_.Release();
  filter_.Release();
  library_.Release();
  if (plugin_) {
    // KSOShutdown is optional, and runs after the host's references are gone but while the DLL is
    // still loaded.
    if (auto shutdown = ModuleFunction<KSOShutdownProc>(plugin_, "KSOShutdown")) shutdown();
    FreeLibrary(plugin_);
    plugin_ = nullptr;
  }
}

HRESULT PrefilterHost::LoadFilter(const char* folder, const char* pluginName) {
  if (!folder || !pluginName) return E_POINTER;
  // The previous filter goes first, so a failed search leaves the host empty rather than with the
  // old filter.
  Unload();
  std::string base(folder);
  // The separator is added only when missing: plugins gets a backslash, plugins/ stays as it is.
  // An empty folder stays empty and so searches the current directory.
  if (!base.empty() && base.back() != '\\' && base.back() != '/') base += '\\';
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "*.dll").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return kPluginNotFound;
  HRESULT result = kPluginNotFound;
  do {
    plugin_ = LoadLibraryA((base + found.cFileName).c_str());
    if (!plugin_) continue;
    auto create = ModuleFunction<KSOCreateInstanceProc>(plugin_, "KSOCreateInstance");
    if (create && SUCCEEDED(create(library_.Receive())) && SUCCEEDED(FindInLibrary(library_.Get(), pluginName))) {
      result = S_OK;
      break;
    }
    // Undoes a partial load before the next DLL is tried, since every try uses the same members.
    Unload();
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return result;
}

HRESULT PrefilterHost::FindInLibrary(IUnknown* library, const char* pluginName) {
  InterfacePtr<IKSOPlugin> plugin;
  InterfacePtr<IComponentLibrary> components;
  if (FAILED(plugin.QueryFrom(library)) || FAILED(plugin->InitPlugin(context_.Get()))) return E_FAIL;
  if (FAILED(components.QueryFrom(library))) return E_FAIL;
  for (int ordinal = 0; ordinal < components->GetComponentCount(); ++ordinal) {
    InterfacePtr<IKSOPropertyList> description;
    InterfacePtr<IKSOBuffer> name, classId;
    if (FAILED(components->DescribeComponent(ordinal, description.Receive()))) continue;
    if (FAILED(description->GetPropertyCString("pluginName", name.Receive()))) continue;
    // The stored name counts its terminator: for abc the buffer must hold four bytes, the last one
    // zero.
    if (BufferBytes(name.Get()) != std::string(pluginName) + '\0') continue;
    const std::string idBytes =
        SUCCEEDED(description->GetPropertyBuffer("ComponentCLSID", classId.Receive())) ? BufferBytes(classId.Get())
                                                                                     : std::string();
    // The id is the raw 16 bytes of a CLSID. Another size ends the search in this library, though
    // later DLLs are still tried.
    if (idBytes.size() != sizeof(CLSID)) return E_FAIL;
    CLSID clsid;
    std::memcpy(&clsid, idBytes.data(), sizeof clsid);
    HRESULT hr = components->CreateComponent(&clsid, filter_.Receive(), nullptr);
    if (SUCCEEDED(hr)) hr = stream_.QueryFrom(filter_.Get());
    return hr;
  }
  return E_FAIL;
}

HRESULT PrefilterHost::StartFilter(ITypedPropertyBag* settings, ULONG width, ULONG height, double rate,
                                   IPrefilterSampleReceiver* sink) {
  if (!stream_.IsSet()) return E_UNEXPECTED;
  HRESULT hr = S_OK;
  // A filter takes its settings once; a later start only negotiates anew.
  if (!configured_) {
    InterfacePtr<IPrefilterConfig> config;
    hr = stream_->SetConfiguration(context_.Get());
    if (SUCCEEDED(hr)) hr = config.QueryFrom(filter_.Get());
    if (SUCCEEDED(hr)) hr = config->Apply(settings);
    // configured_ is still false here, so the next start repeats the whole configuration.
    if (FAILED(hr)) return hr;
    configured_ = true;
  }
  hr = Negotiate(width, height, rate);
  if (FAILED(hr)) return hr;
  // Each start gets a new allocator, which NewSample then draws from; before the first start
  // NewSample fails with E_UNEXPECTED.
  allocator_ = MakeRef<SdkSampleAllocator, SdkSampleAllocator>();
  stream_->SetAllocator(allocator_.Get());
  stream_->SetSink(sink);
  return stream_->StartStream();
}

// The size must lie in the ranges the filter offers for I420 input.
HRESULT PrefilterHost::Negotiate(ULONG width, ULONG height, double rate) {
  InterfacePtr<IPrefilterFormat> format;
  InterfacePtr<ITypedPropertyBag> offered, input, output;
  HRESULT hr = format.QueryFrom(filter_.Get());
  if (SUCCEEDED(hr)) hr = format->GetInputFormats(offered.Receive());
  if (FAILED(hr)) return hr;
  InterfacePtr<IUInt32Range> widths, heights;
  // A filter that offers no such range is refused like a size outside it. The rate is not checked
  // here, only passed on.
  if (FAILED(offered->GetUInt32Range("videoFrameWidth", widths.Receive())) ||
      FAILED(offered->GetUInt32Range("videoFrameHeight", heights.Receive())) || !widths->Contains(width) ||
      !heights->Contains(height)) {
    return E_INVALIDARG;
  }
  hr = PropertyBag::Create(input.Receive());
  if (FAILED(hr)) return hr;
  input->SetString("MediaFormat", "UncompressedVideo");
  input->SetUInt32("videoColorFormat", 24);
  input->SetUInt32("videoFrameWidth", width);
  input->SetUInt32("videoFrameHeight", height);
  input->SetDouble("videoFrameRate", rate);
  hr = format->SetInputFormat(input.Get());
  if (SUCCEEDED(hr)) hr = format->GetOutputFormat(output.Receive());
  return hr;
}

HRESULT PrefilterHost::PushFrame(const BYTE* frame, ULONG size) {
  if (!frame) return E_POINTER;
  InterfacePtr<IPrefilterSample> sample;
  HRESULT hr = NewSample(size, sample.Receive());
  if (FAILED(hr)) return hr;
  BYTE* data = nullptr;
  hr = sample->GetBuffer(&data);
  if (FAILED(hr)) return hr;
  // The frame is copied, so the caller may reuse its memory after the call. A size of zero skips
  // the copy.
  if (size) std::memcpy(data, frame, size);
  return PushSample(sample.Get());
}

// Lets the caller fill a sample in place and hand it to PushSample, without the copy PushFrame
// makes.
HRESULT PrefilterHost::NewSample(ULONG size, IPrefilterSample** sample) {
  if (!sample) return E_POINTER;
  *sample = nullptr;
  if (!stream_.IsSet() || !allocator_.IsSet()) return E_UNEXPECTED;
  InterfacePtr<IPrefilterSample> made = allocator_->NewSample(size);
  if (!made.IsSet()) return E_OUTOFMEMORY;
  return HandOut(made, sample);
}

HRESULT PrefilterHost::PushSample(IPrefilterSample* sample) {
  if (!stream_.IsSet()) return E_UNEXPECTED;
  if (!sample) return E_POINTER;
  return stream_->ProcessSample(sample);
}

HRESULT PrefilterHost::EndStream() {
  if (!stream_.IsSet()) return E_UNEXPECTED;
  // The end takes the same path as the frames, as a sample without data whose flag marks it.
  InterfacePtr<IPrefilterSample> end = SdkSample::Create(nullptr, 0);
  if (!end.IsSet()) return E_OUTOFMEMORY;
  end->SetFlags(kSampleEndOfStream);
  return stream_->ProcessSample(end.Get());
}
