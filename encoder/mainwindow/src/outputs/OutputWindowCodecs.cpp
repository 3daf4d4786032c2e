/*
 * Keeps the list of video codecs on offer and applies one of them to the job's audiences.
 * AddVideoCodec fills codecs_ and codecInfos_ side by side, and a position in them is also the
 * position in the VideoCodec list. SelectCodecForJob picks the entry to show for a job, and
 * ApplyCodec applies an entry to the audiences that have a video stream.
 */
#include "mainwindow/OutputWindowManager.h"

#include "foundation/EncodingSettings.h"
#include "outputs/OutputWindowParts.h"

// --- Codecs

HRESULT OutputWindowManager::AddVideoCodec(IUnknown* codec) {
  InterfacePtr<ITypedPropertyBag> entry;
  if (!codec || FAILED(entry.QueryFrom(codec))) return E_INVALIDARG;
  // The entry's own description, read through a bag of the product's factory.
  InterfacePtr<ITypedPropertyBag> info;
  const auto factory = JobFactory();
  if (!factory.IsSet()) return E_FAIL;
  const HRESULT hr = entry->GetBag("CodecSpecificInfo", info.Receive());
  if (FAILED(hr)) return hr;
  // Both vectors grow together, and only after the description was read, so one index serves for
  // both.
  codecs_.push_back(entry);
  codecInfos_.push_back(info);
  FillCodecList();
  return S_OK;
}

HRESULT OutputWindowManager::ClearVideoCodecs() {
  codecs_.clear();
  codecInfos_.clear();
  if (auto* list = controls_.As<IKestrinDropListActor>("VideoCodec", ControlKind::kDropList)) list->RemoveAllItems();
  return S_OK;
}

void OutputWindowManager::FillCodecList() {
  std::vector<std::string> names;
  for (const auto& info : codecInfos_) {
    const char* name = output_window::StringOf(info.Get(), "CodecLongName");
    // An entry without a name still takes a blank row; skipping it would shift the rows against
    // codecs_.
    names.emplace_back(name ? name : "");
  }
  Loading loading(loading_);
  controls_.FillDropList(factory_.Get(), "VideoCodec", names);
}

void OutputWindowManager::SelectCodecForJob() {
  long highest = -1;
  bool disagree = false;
  // -2 means that no video stream was seen yet. -1 is not free for this, as it is the result when
  // neither the codec nor the fallback is found.
  long first = -2;
  const long fallback = FindCodecIndexByName(codecs_, "tv9");
  for (const auto& audience : audiences_) {
    InterfacePtr<ITypedPropertyBag> video;
    if (!FindVideoStream(audience.Get(), video.Receive())) continue;
    // A video stream that names no codec is one the list does not know.
    std::string name;
    long index = GetVideoCodecName(audience.Get(), name) ? FindCodecIndexByName(codecs_, name.c_str()) : -1;
    if (index < 0) index = fallback;
    if (first == -2) first = index;
    disagree = disagree || index != first;
    if (index > highest) highest = index;
  }
  if (audiences_.empty()) highest = static_cast<long>(codecs_.size()) - 1;
  {
    Loading loading(loading_);
    controls_.SelectDropItem("VideoCodec", highest);
  }
  // Mixed codecs are levelled to the highest position: with streams at 1 and 3, 3 is shown and
  // then applied to both. A locked job shows 3 but keeps its streams.
  if (disagree && highest >= 0 && !locked_) ApplyCodec(highest);
}

void OutputWindowManager::ApplyCodec(long index) {
  if (index < 0 || static_cast<size_t>(index) >= codecs_.size()) return;
  const auto factory = JobFactory();
  for (const auto& audience : audiences_) {
    InterfacePtr<ITypedPropertyBag> stream, made;
    if (FindVideoStream(audience.Get(), stream.Receive())) {
      ApplyUserStreamProperties(factory.Get(), audience.Get(), stream.Get(), made.Receive(), codecs_[index].Get());
    }
  }
}
