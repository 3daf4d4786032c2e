/*
 * Presents the noise filter to its host as a component configured through property bags and named
 * properties. Format calls read or fill a bag, and the frame size, sink, allocator, switch and
 * modes are handed on to stream_, which does the sample work. The property setters translate a
 * name and value into one such call; a name or level they do not know is logged and answered with
 * E_FAIL, leaving the earlier setting in force.
 */
#include "prefilter/VideoNoiseFilter.h"

#include "foundation/LogBinding.h"
#include "prefilter/ContextObjects.h"
#include "prefilter/FilterLevel.h"
#include "prefilter/PluginNames.h"

namespace {

constexpr unsigned long kFilterLogClass = 0xFF00;
constexpr int kFilterLogArea = 20;
constexpr ULONG kI420ColorFormat = 24;

// A macro, so that __LINE__ is the line of the call; the do-while lets it stand as one statement
// after an if.
#define FILTER_LOG(...)                                      \
  do {                                                       \
    BindLogSystem();                                         \
    SetLogLocation("VideoNoiseFilter", __LINE__);            \
    LogMessage(kFilterLogClass, kFilterLogArea, __VA_ARGS__); \
  } while (0)

// Ignores case, unlike the comparisons for "enabled" and "pluginType", which need the exact
// spelling.
bool IsLevel(const char* name) { return lstrcmpiA(name, "level") == 0; }

}  // namespace

// The earlier interface id is answered with the same IPrefilterStream pointer; other ids, and a
// null out, go to the base class.
HRESULT VideoNoiseFilter::InnerQueryInterface(REFIID iid, void** out) {
  if (out && IsEqualIID(iid, IID_IPrefilterStreamEarlier)) return Answer(static_cast<IPrefilterStream*>(this), out);
  return MultiInterfaceObject::InnerQueryInterface(iid, out);
}

HRESULT VideoNoiseFilter::NewFormatBag(InterfacePtr<ITypedPropertyBag>& bag) {
  const HRESULT hr = CreateBag(Context(), bag);
  if (FAILED(hr)) return hr;
  bag->SetString("MediaFormat", "UncompressedVideo");
  bag->SetUInt32("videoColorFormat", kI420ColorFormat);
  return S_OK;
}

// Frame sizes of 32 to 2048 in steps of 4, rates up to 60. A range that
// cannot be made leaves the later ones unmade; the bag is handed out anyway.
HRESULT VideoNoiseFilter::GetInputFormats(ITypedPropertyBag** formats) {
  if (!formats) return E_POINTER;
  *formats = nullptr;
  if (!Context()) return E_FAIL;
  InterfacePtr<ITypedPropertyBag> bag;
  HRESULT hr = NewFormatBag(bag);
  if (FAILED(hr)) return hr;
  InterfacePtr<IUInt32Range> width, height;
  InterfacePtr<IDoubleRange> rate;
  // The range is set up through one interface of the new object and kept through another, so it is
  // filled only after SetRange has succeeded.
  const auto makeSize = [&](InterfacePtr<IUInt32Range>& range) {
    InterfacePtr<IUInt32RangeSetup> setup;
    HRESULT made = CreateThroughContext(Context(), CLSID_UInt32RangeObject, setup);
    if (SUCCEEDED(made)) made = setup->SetRange(32, 2048, 4);
    if (SUCCEEDED(made)) made = range.QueryFrom(setup.Get());
    return made;
  };
  hr = makeSize(width);
  if (SUCCEEDED(hr)) hr = makeSize(height);
  if (SUCCEEDED(hr)) {
    InterfacePtr<IDoubleRangeSetup> setup;
    hr = CreateThroughContext(Context(), CLSID_DoubleRangeObject, setup);
    if (SUCCEEDED(hr)) hr = setup->SetRange(0.0, 60.0, 0.0, 0.0);
    if (SUCCEEDED(hr)) hr = rate.QueryFrom(setup.Get());
  }
  bag->SetUInt32Range("videoFrameWidth", width.Get());
  bag->SetUInt32Range("videoFrameHeight", height.Get());
  bag->SetDoubleRange("videoFrameRate", rate.Get());
  bag.CopyTo(formats);
  // Still the first failure from making the ranges, so a caller can receive a failure code
  // together with a bag.
  return hr;
}

HRESULT VideoNoiseFilter::SetInputFormat(ITypedPropertyBag* format) {
  if (!format) return E_POINTER;
  ULONG width = 0, height = 0;
  HRESULT hr = format->GetUInt32("videoFrameWidth", &width);
  if (SUCCEEDED(hr)) hr = format->GetUInt32("videoFrameHeight", &height);
  if (SUCCEEDED(hr)) hr = format->GetDouble("videoFrameRate", &rate_);
  if (FAILED(hr)) return hr;
  // The stream gets the new size only once all three values have been read.
  stream_.SetFrameSize(width, height);
  return S_OK;
}

HRESULT VideoNoiseFilter::GetOutputFormat(ITypedPropertyBag** format) {
  if (!format) return E_POINTER;
  *format = nullptr;
  InterfacePtr<ITypedPropertyBag> bag;
  const HRESULT hr = NewFormatBag(bag);
  if (FAILED(hr)) return hr;
  bag->SetUInt32("videoFrameWidth", stream_.FrameWidth());
  bag->SetUInt32("videoFrameHeight", stream_.FrameHeight());
  bag->SetDouble("videoFrameRate", rate_);
  return bag.CopyTo(format);
}

HRESULT VideoNoiseFilter::SetSink(IPrefilterSampleReceiver* receiver) {
  stream_.SetSink(receiver);
  return S_OK;
}

HRESULT VideoNoiseFilter::SetAllocator(IPrefilterSampleAllocator* allocator) {
  stream_.SetAllocator(allocator);
  return S_OK;
}

// The three bags passed in are ignored; the defaults go to the object's own bag, and having none
// still counts as success.
HRESULT VideoNoiseFilter::WriteDefaults(ITypedPropertyBag*, ITypedPropertyBag*, ITypedPropertyBag*) {
  if (ITypedPropertyBag* bag = InnerBag()) {
    bag->SetString("pluginName", kNoiseFilterPluginName);
    bag->SetString("pluginType", kNoiseFilterPluginType);
    bag->SetBool("enabled", stream_.Enabled());
  }
  return S_OK;
}

HRESULT VideoNoiseFilter::OnSetBool(const char* name, BOOL value) {
  if (lstrcmpA(name, "enabled") == 0) {
    stream_.SetEnabled(value != FALSE);
    return S_OK;
  }
  FILTER_LOG("Unable to set unrecognized property %s of type bool on Video Noise Reduction prefilter", name);
  return E_FAIL;
}

HRESULT VideoNoiseFilter::OnSetUInt(const char* name, ULONG value) {
  if (IsLevel(name)) {
    unsigned modes = 0;
    // The numbers 0, 1 and 2 are known levels; 0xFFFFFFFF is refused and logged as -1 because of
    // the cast.
    if (!ModesForLevel(value, &modes)) {
      FILTER_LOG("A value of %d specified for property %s. Value is not set.", static_cast<int>(value), "level");
      return E_FAIL;
    }
    stream_.SetModes(modes);
    return S_OK;
  }
  // Kept apart from rate_, so it does not change the rate that GetOutputFormat reports.
  if (lstrcmpiA(name, "FrameRate") == 0) {
    frameRate_ = value;
    return S_OK;
  }
  FILTER_LOG("Unable to set unrecognized property %s of type uint on Video Noise Reduction prefilter", name);
  return E_FAIL;
}

HRESULT VideoNoiseFilter::OnSetString(const char* name, const char* value) {
  if (IsLevel(name)) {
    unsigned modes = 0;
    if (!ModesForLevel(value, &modes)) {
      // A null value is refused like an unknown text, but %s needs a string to print.
      FILTER_LOG("A value of %s specified for property %s. Value is not set.", value ? value : "", "level");
      return E_FAIL;
    }
    stream_.SetModes(modes);
    return S_OK;
  }
  // Accepted without storing anything, so setting the type is not an error.
  if (lstrcmpA(name, "pluginType") == 0) return S_OK;
  FILTER_LOG("Unable to set unrecognized property %s of type string on Video Noise Reduction prefilter", name);
  return E_FAIL;
}

void VideoNoiseFilter::Stream::ReportShortSample(unsigned long size, unsigned long long needed) {
  FILTER_LOG("A sample of %lu bytes is shorter than its frame of %llu bytes; it is passed on unfiltered", size,
             needed);
}
