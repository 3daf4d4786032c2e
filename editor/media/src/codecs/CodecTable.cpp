/*
 * Builds one process-wide table of the audio flavors and video codecs that can be loaded, and
 * hands out pointers into it. The first GetCodecTable fills it in a fixed order: audio flavors
 * through AudioCodecManager, then the built-in video codecs, then those from the registry, and
 * last the arrays of text pointers. Later calls return the same table until FreeCodecTable drops
 * it. Without audio flavors there is no table at all, whereas a video codec that does not load is
 * merely left out.
 */
#include "media/CodecTable.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "media/AudioCodecManager.h"
#include "media/FourCC.h"
#include "media/ResourceStrings.h"

namespace editor {

namespace {

constexpr char kRegistryCodecs[] = "Software\\Morvane\\TaviKestrin\\6.0\\Preferences\\Video Codecs";
constexpr std::size_t kVideoNameLength = 32;
constexpr std::size_t kVideoDescriptionLength = 300;
constexpr std::uint32_t kFixedBitRate288 = 15200;

// One row per codec; descriptions holds a resource string number for each flavor, with 0 in the
// place of a flavor the codec does not have.
struct BuiltInVideoCodec {
  const char* code;
  std::uint32_t flavors;
  std::uint32_t modulus;
  std::uint32_t tressel;
  unsigned descriptions[2];
};

// A row may have at most two flavors, because both descriptions and kFlavorNameStrings are indexed
// by the flavor.
constexpr BuiltInVideoCodec kBuiltInVideoCodecs[] = {
    {"TV10", 1, 16, 0, {0x5A, 0}},
    {"TV20", 2, 4, 1, {0x5B, 0x5C}},
    {"TV30", 1, 4, 1, {0x5D, 0}},
};
// The name of flavor 0 or 1 of a codec with more than one.
constexpr unsigned kFlavorNameStrings[2] = {0x60, 0x61};

// Parallel arrays: one index means the same codec in all the audio vectors, and likewise in the
// video ones. Whatever adds a codec must therefore push to each vector of its group.
struct Table {
  // The audio handles are indices into this manager's flavors, so it is kept as long as they are.
  std::unique_ptr<AudioCodecManager> manager;
  std::vector<std::uint32_t> audioHandles;
  std::vector<CodecId> audioIds;
  std::vector<std::string> audioNames;
  std::vector<std::string> audioDescriptions;
  std::vector<std::uint32_t> audioBitRates;
  std::vector<std::uint32_t> audioProperty19;
  std::vector<AudioFormat> audioFormats;
  std::vector<CodecId> videoIds;
  std::vector<std::string> videoNames;
  std::vector<std::string> videoDescriptions;
  std::vector<VideoCodecRecord> videoRecords;
  // Pointers into the texts above, filled once the table is complete.
  std::vector<const char*> audioNameViews;
  std::vector<const char*> audioDescriptionViews;
  std::vector<const char*> videoNameViews;
  std::vector<const char*> videoDescriptionViews;
};

std::unique_ptr<Table>& TheTable() {
  static std::unique_ptr<Table> table;
  return table;
}

// The property may come without a terminating zero, so the length is bounded by its size. A
// missing property gives an empty text.
std::string PropertyText(const AudioCodecManager& manager, std::uint32_t handle, std::uint32_t property) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  manager.FlavorProperty(handle, property, &data, &size);
  if (data == nullptr) return {};
  const char* text = reinterpret_cast<const char*>(data);
  return std::string(text, strnlen(text, size));
}

template <class Value>
Value PropertyValue(const AudioCodecManager& manager, std::uint32_t handle, std::uint32_t property) {
  const std::uint8_t* data = nullptr;
  std::uint32_t size = 0;
  manager.FlavorProperty(handle, property, &data, &size);
  Value value{};
  // A property that is missing or too short gives zero. The bytes are copied because the data need
  // not be aligned for the type.
  if (data != nullptr && size >= sizeof value) std::memcpy(&value, data, sizeof value);
  return value;
}

std::string ResourceText(unsigned number) {
  char text[kVideoDescriptionLength + 1] = {};
  // The module number goes into the high 16 bits and the string number into the low 16.
  LoadResString((static_cast<unsigned>(kCodecStringModule) << 16) | number, text, sizeof text);
  return text;
}

// Returns 0 on success. Both failures end the whole build, so GetCodecTable passes the code on and
// keeps nothing.
long AddAudioCodecs(Table& table) {
  table.manager = std::make_unique<AudioCodecManager>();
  if (FAILED(table.manager->Load(kAllFlavorKinds))) return kCodecTableNotBuilt;
  const AudioCodecManager& manager = *table.manager;
  if (manager.Count() == 0) return kCodecTableNoAudio;
  for (std::uint32_t index = 0; index < manager.Count(); ++index) {
    std::uint32_t handle = 0;
    CodecId id = {};
    manager.FlavorHandle(index, &handle);
    manager.FlavorId(handle, &id.id, &id.flavor);
    // Takes the id through the file stem, so "lpcJ" is listed as "14_4" while other ids keep their
    // code.
    id.id = MakeFourCC(AudioCodecDll::FileStem(id.id).c_str());
    table.audioHandles.push_back(handle);
    table.audioIds.push_back(id);
    table.audioNames.push_back(PropertyText(manager, handle, kTAFlavorName));
    table.audioDescriptions.push_back(PropertyText(manager, handle, kTAFlavorDescription));
    // Flavors of "28_8" get the fixed rate, and their own bit rate property is not read.
    const bool fixedRate = std::strncmp(FourCCText(id.id), "28_8", 4) == 0;
    table.audioBitRates.push_back(fixedRate ? kFixedBitRate288
                                            : PropertyValue<std::uint32_t>(manager, handle, kTAFlavorBitRate));
    table.audioProperty19.push_back(PropertyValue<std::uint32_t>(manager, handle, kTAFlavorProperty19));
    const auto format = PropertyValue<TAFormatRecord>(manager, handle, kTAFlavorFormat);
    table.audioFormats.push_back({0, format.sampleRate, format.bitsPerSample, format.channels});
  }
  return 0;
}

// Pushes to the four video vectors together, which keeps their indices in step. The name is cut to
// 32 characters and the description to 300.
void AddVideoSlot(Table& table, CodecId id, std::string name, std::string description,
                  const VideoCodecRecord& record) {
  name.resize(strnlen(name.c_str(), kVideoNameLength));
  if (description.size() > kVideoDescriptionLength) description.resize(kVideoDescriptionLength);
  table.videoIds.push_back(id);
  table.videoNames.push_back(std::move(name));
  table.videoDescriptions.push_back(std::move(description));
  table.videoRecords.push_back(record);
}

std::string CodecName(VideoCodecDll& codec) {
  char name[VideoCodecDll::kNameSize + 1] = {};
  codec.GetName(name, VideoCodecDll::kNameSize);
  return name;
}

// Adds one slot per flavor. "TV20" gets two, named by strings 0x60 and 0x61 and described by 0x5B
// and 0x5C; a codec with a single flavor is named by its DLL instead.
void AddBuiltInVideoCodecs(Table& table) {
  for (const BuiltInVideoCodec& builtIn : kBuiltInVideoCodecs) {
    const std::uint32_t id = MakeFourCC(builtIn.code);
    VideoCodecDll codec;
    // A codec that is not installed is skipped without an error.
    if (FAILED(codec.Load(id, nullptr, builtIn.flavors)) || FAILED(codec.Open())) continue;
    const std::string codecName = CodecName(codec);
    const VideoCodecRecord record = {0, builtIn.modulus, builtIn.modulus, builtIn.tressel, 1, 1, 1, kCaptureFormatNone};
    // The limit is tested before each slot, so a codec may enter with only its first flavor when
    // the table fills up.
    for (std::uint32_t flavor = 0; flavor < builtIn.flavors && table.videoIds.size() < kMaxVideoCodecs; ++flavor) {
      AddVideoSlot(table, {id, flavor}, builtIn.flavors > 1 ? ResourceText(kFlavorNameStrings[flavor]) : codecName,
                   ResourceText(builtIn.descriptions[flavor]), record);
    }
  }
}

// The default text of `key`\`name`, whole; false when it cannot be read.
bool ReadRegistryText(HKEY key, const char* name, std::string& text) {
  LONG size = 0;
  // The first query asks only for the size. The buffer then gets one zeroed byte more, so the text
  // ends even if the stored value has no terminator.
  if (RegQueryValueA(key, name, nullptr, &size) != ERROR_SUCCESS || size < 0) return false;
  std::vector<char> value(static_cast<std::size_t>(size) + 1, '\0');
  LONG read = size;
  // If the value has grown since the size was asked, this query fails and the text counts as
  // unreadable.
  if (RegQueryValueA(key, name, value.data(), &read) != ERROR_SUCCESS) return false;
  text.assign(value.data(), strnlen(value.data(), static_cast<std::size_t>(size)));
  return true;
}

bool ReadRegistryNumber(HKEY key, const char* name, std::uint32_t& value) {
  std::string text;
  if (!ReadRegistryText(key, name, text)) return false;
  // Text that is not a number becomes 0 and still counts as read; only a missing value makes the
  // codec incomplete.
  value = static_cast<std::uint32_t>(std::atoi(text.c_str()));
  return true;
}

// One registry codec into a slot, when every value is there and its DLL loads.
void AddRegistryCodec(Table& table, HKEY codecs, const char* subkey) {
  HKEY key = nullptr;
  if (RegOpenKeyA(codecs, subkey, &key) != ERROR_SUCCESS) return;
  VideoCodecRecord record = {0, 16, 16, 0, 1, 1, 1, kCaptureFormatNone};
  std::string dllName;
  std::string captureFormat;
  std::string description;
  // The chain stops at the first value that cannot be read. The defaults in the record above thus
  // never reach the table in place of a missing value.
  const bool complete = ReadRegistryText(key, "DLLName", dllName) &&
                        ReadRegistryNumber(key, "WidthModulus", record.widthModulus) &&
                        ReadRegistryNumber(key, "HeightModulus", record.heightModulus) &&
                        ReadRegistryNumber(key, "SupportsTressel", record.supportsTressel) &&
                        ReadRegistryNumber(key, "DoCaptureFrameProcessing", record.doCaptureFrameProcessing) &&
                        ReadRegistryNumber(key, "SupportsOutputPreview", record.supportsOutputPreview) &&
                        ReadRegistryText(key, "RequiredCaptureFormat", captureFormat) &&
                        ReadRegistryNumber(key, "SupportsStaticEncoding", record.supportsStaticEncoding) &&
                        ReadRegistryText(key, "Description", description);
  // Closed before the outcome is looked at, so that neither return below leaves the key open.
  RegCloseKey(key);
  if (!complete) return;
  record.requiredCaptureFormat = MakeFourCC(captureFormat.c_str());
  // The name of the subkey serves as the codec's four-character code.
  const std::uint32_t id = MakeFourCC(subkey);
  VideoCodecDll codec;
  if (FAILED(codec.Load(id, dllName.c_str())) || FAILED(codec.Open())) return;
  AddVideoSlot(table, {id, 0}, CodecName(codec), description, record);
}

void AddRegistryVideoCodecs(Table& table) {
  HKEY codecs = nullptr;
  if (RegOpenKeyA(HKEY_CLASSES_ROOT, kRegistryCodecs, &codecs) != ERROR_SUCCESS) return;
  char subkey[MAX_PATH + 1];
  // The index moves on for rejected codecs too, but only accepted ones use up a slot. The limit
  // counts the built-in codecs already in the table.
  for (DWORD index = 0; table.videoIds.size() < kMaxVideoCodecs &&
                        RegEnumKeyA(codecs, index, subkey, sizeof subkey) == ERROR_SUCCESS;
       ++index) {
    AddRegistryCodec(table, codecs, subkey);
  }
  RegCloseKey(codecs);
}

// The pointers lead into the given strings, so that vector must neither change nor go away while
// the views are used.
std::vector<const char*> Views(const std::vector<std::string>& texts) {
  std::vector<const char*> views;
  for (const std::string& text : texts) views.push_back(text.c_str());
  return views;
}

}  // namespace

// Passing null only makes sure that the table exists. The pointers written to the caller's record
// belong to the table and hold until FreeCodecTable.
long GetCodecTable(CodecTable* out) {
  std::unique_ptr<Table>& table = TheTable();
  if (!table) {
    auto built = std::make_unique<Table>();
    const long audio = AddAudioCodecs(*built);
    // The half-built table is dropped here and the shared one stays empty, so the next call tries
    // again from the start.
    if (audio != 0) return audio;
    AddBuiltInVideoCodecs(*built);
    AddRegistryVideoCodecs(*built);
    // Only now are the vectors complete; a push_back after this could move the strings and leave
    // the pointers dangling. Moving the unique_ptr below does not move the table itself, so the
    // views stay valid.
    built->audioNameViews = Views(built->audioNames);
    built->audioDescriptionViews = Views(built->audioDescriptions);
    built->videoNameViews = Views(built->videoNames);
    built->videoDescriptionViews = Views(built->videoDescriptions);
    table = std::move(built);
  }
  if (out != nullptr) {
    const Table& t = *table;
    *out = {static_cast<std::uint32_t>(t.audioIds.size()),
            t.audioHandles.data(),
            t.audioIds.data(),
            t.audioNameViews.data(),
            t.audioDescriptionViews.data(),
            t.audioBitRates.data(),
            t.audioProperty19.data(),
            t.audioFormats.data(),
            static_cast<std::uint32_t>(t.videoIds.size()),
            t.videoIds.data(),
            t.videoNameViews.data(),
            t.videoDescriptionViews.data(),
            t.videoRecords.data()};
  }
  return 0;
}

// Ends the life of every pointer that GetCodecTable has handed out. The next GetCodecTable builds
// anew and so sees codecs added meanwhile; freeing when there is no table returns
// kCodecTableNotBuilt.
long FreeCodecTable() {
  std::unique_ptr<Table>& table = TheTable();
  if (!table) return kCodecTableNotBuilt;
  table.reset();
  return 0;
}

}  // namespace editor
