/*
 * Compares, orders and checks encoding audiences by the properties in their bags. CompareAudiences
 * sorts by rate, then by name, and falls back on AudiencesEqual, which compares stream by stream.
 * IndexOfEqualObject builds on that order, while CheckAudienceCompatibility applies separate rules
 * to a candidate for a list. Values are read through helpers that either keep "absent" apart from
 * zero or treat the two alike, and the choice decides what counts as equal.
 */
#include <algorithm>
#include <string>

#include "foundation/EncodingSettings.h"
#include "settings/BagReads.h"

namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// Compares instead of subtracting, because an unsigned difference wraps: 1 - 2 would come out as a
// huge value.
int CompareUnsigned(ULONG a, ULONG b) { return (a > b) - (a < b); }

bool IsVariableRate(const char* encodingType) {
  return encodingType && (strcmp(encodingType, "vbrBitrate") == 0 || strcmp(encodingType, "vbrQuality") == 0);
}

// 1 for an audience whose video is quality-based, else 0.
int RateClass(IKVAudience* audience) {
  return TextIs(VideoStreamOf(audience).Get(), "encodingType", "vbrQuality") ? 1 : 0;
}

// A value read as a comparable pair: whether it could be read, and what it is.
template <class T, class Get>
std::pair<bool, T> Optional(ITypedPropertyBag* bag, Get get, const char* name) {
  T value{};
  const bool read = bag && SUCCEEDED((bag->*get)(name, &value));
  // A failed read always pairs with T{}, so two absent values are equal, while an absent value
  // differs from a stored 0.
  return {read, read ? value : T{}};
}

std::pair<bool, std::string> OptionalText(ITypedPropertyBag* bag, const char* name) {
  const char* text = TextOf(bag, name);
  // Absent text and empty text stay different through the first member of the pair.
  return {text != nullptr, text ? text : ""};
}

// A value that counts as 0 when absent.
template <class T, class Get>
T OrZero(ITypedPropertyBag* bag, Get get, const char* name) {
  return Optional<T>(bag, get, name).second;
}

// An absent setting equals one stored as 0 or false here, unlike in the audio comparison.
bool VideoStreamsEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  if (OrZero<ULONG>(a, &ITypedPropertyBag::GetUInt32, "quality") !=
      OrZero<ULONG>(b, &ITypedPropertyBag::GetUInt32, "quality")) {
    return false;
  }
  for (const char* name : {"maxFrameRate", "maxStartupLatency", "maxKeyFrameInterval"}) {
    if (OrZero<double>(a, &ITypedPropertyBag::GetDouble, name) !=
        OrZero<double>(b, &ITypedPropertyBag::GetDouble, name)) {
      return false;
    }
  }
  // A BOOL may hold any nonzero value for true, so both sides are reduced to true or false first.
  return (OrZero<BOOL>(a, &ITypedPropertyBag::GetBool, "enableLossProtection") != 0) ==
         (OrZero<BOOL>(b, &ITypedPropertyBag::GetBool, "enableLossProtection") != 0);
}

bool AudioStreamsEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  // The results are not checked: a missing context reads as having no values, so two streams
  // without one compare equal.
  InterfacePtr<ITypedPropertyBag> contextA, contextB;
  a->GetBag("streamContext", contextA.Receive());
  b->GetBag("streamContext", contextB.Receive());
  for (const char* name : {"audioMode", "presentationType", "codecName"}) {
    if (OptionalText(contextA.Get(), name) != OptionalText(contextB.Get(), name)) return false;
  }
  // Compares the pairs, so a stored flavor 0 is not equal to a missing one.
  return Optional<ULONG>(contextA.Get(), &ITypedPropertyBag::GetUInt32, "codecFlavor") ==
         Optional<ULONG>(contextB.Get(), &ITypedPropertyBag::GetUInt32, "codecFlavor");
}

bool StreamsEqual(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  const char* typeA = TextOf(a, "pluginType");
  const char* typeB = TextOf(b, "pluginType");
  // Streams that cannot be read, or tell no type, never count as equal.
  if (!typeA || !typeB || strcmp(typeA, typeB) != 0) return false;
  if (OptionalText(a, "encodingType") != OptionalText(b, "encodingType")) return false;
  if (strcmp(typeA, "videoStream") == 0) return VideoStreamsEqual(a, b);
  if (strcmp(typeA, "audioStream") == 0) return AudioStreamsEqual(a, b);
  // For any other stream type, the same plug-in type and encoding type are enough.
  return true;
}

}  // namespace

int CompareNames(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  return Sign(CompareIgnoringCase(TextOf(a, "name"), TextOf(b, "name")));
}

void SortObjectsByName(BagList& objects) {
  std::sort(objects.begin(), objects.end(),
            [](const auto& a, const auto& b) { return CompareNames(a.Get(), b.Get()) < 0; });
}

// Ignores letter case and skips objects without a name. A negative start means 0; to find the next
// match, pass the last result plus 1. Returns -1 when nothing matches.
int FindNamedObjectFrom(const BagList& objects, int start, const char* name) {
  if (!name) return -1;
  for (size_t i = static_cast<size_t>(std::max(start, 0)); i < objects.size(); ++i) {
    const char* objectName = TextOf(objects[i].Get(), "name");
    if (objectName && _stricmp(objectName, name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int AudiencesEqual(IKVAudience* a, IKVAudience* b) {
  // Two null audiences are equal; a null one never equals a real one.
  if (!a || !b) return a == b;
  const ULONG count = a->GetStreamCount();
  if (count != b->GetStreamCount()) return 0;
  for (ULONG i = 0; i < count; ++i) {
    // Streams are compared position by position, so the same streams in another order make the
    // audiences unequal.
    InterfacePtr<ITypedPropertyBag> streamA = StreamAt(a, i);
    InterfacePtr<ITypedPropertyBag> streamB = StreamAt(b, i);
    if (!streamA.IsSet() || !streamB.IsSet() || !StreamsEqual(streamA.Get(), streamB.Get())) return 0;
  }
  return 1;
}

int CompareAudiences(IKVAudience* a, IKVAudience* b) {
  const int classA = RateClass(a);
  const int classB = RateClass(b);
  // Audiences with quality-based video sort after all the others, because a quality and a bitrate
  // cannot be compared with each other.
  if (classA != classB) return classA - classB;
  int order = 0;
  if (classA == 1) {
    order = CompareUnsigned(UInt32Of(VideoStreamOf(a).Get(), "quality"), UInt32Of(VideoStreamOf(b).Get(), "quality"));
  } else {
    order = CompareUnsigned(UInt32Of(a, "avgBitrate"), UInt32Of(b, "avgBitrate"));
    // The maximum bitrate only breaks a tie between equal averages.
    if (order == 0) order = CompareUnsigned(UInt32Of(a, "maxBitrate"), UInt32Of(b, "maxBitrate"));
  }
  if (order == 0) order = CompareNames(a, b);
  if (order != 0) return order;
  // Same rate and name but different streams gives 1, so 0 also means that the streams match.
  // IndexOfEqualObject relies on this.
  return AudiencesEqual(a, b) ? 0 : 1;
}

int IndexOfEqualObject(const AudienceList& audiences, IKVAudience* audience) {
  for (size_t i = 0; i < audiences.size(); ++i) {
    if (CompareAudiences(audiences[i].Get(), audience) == 0) return static_cast<int>(i);
  }
  return -1;
}

// Returns 0 if the candidate fits, otherwise the first obstacle: 3 for video without an encoding
// type, 4 for an unknown one, then per audience 2 for the same name and 1 for the same average
// bitrate. 5 means the first audience has a variable rate, 6 that the candidate has one and the
// list is not empty.
int CheckAudienceCompatibility(const AudienceList& audiences, IKVAudience* candidate) {
  InterfacePtr<ITypedPropertyBag> video = VideoStreamOf(candidate);
  bool variable = false;
  if (video.IsSet()) {
    const char* encodingType = TextOf(video.Get(), "encodingType");
    if (!encodingType) return 3;
    if (strcmp(encodingType, "cbr") != 0 && !IsVariableRate(encodingType)) return 4;
    variable = IsVariableRate(encodingType);
  }
  ULONG candidateRate = 0;
  // Without a readable bitrate, the candidate skips the rate test instead of being compared as 0.
  const bool candidateHasRate = candidate && SUCCEEDED(candidate->GetUInt32("avgBitrate", &candidateRate));
  for (size_t i = 0; i < audiences.size(); ++i) {
    IKVAudience* existing = audiences[i].Get();
    // Tested before the rate, so an audience that clashes in both gives 2. An earlier audience's
    // rate clash still comes before a later one's name clash.
    if (CompareNames(existing, candidate) == 0) return 2;
    ULONG rate = 0;
    if (candidateHasRate && existing && SUCCEEDED(existing->GetUInt32("avgBitrate", &rate)) && rate == candidateRate) {
      return 1;
    }
    // Looking at the first audience is enough for a list filled through this check, since a
    // variable-rate audience is accepted only into an empty list and lets no other follow.
    if (i == 0) {
      if (IsVariableRate(TextOf(VideoStreamOf(existing).Get(), "encodingType"))) return 5;
      if (variable) return 6;
    }
  }
  return 0;
}

void FormatBitrateText(IKVAudience* audience, std::string& name, std::string& rate) {
  const char* text = TextOf(audience, "name");
  name = text ? text : "";
  InterfacePtr<ITypedPropertyBag> video = VideoStreamOf(audience);
  // Only "vbrQuality" shows a percentage, such as "80 %"; "vbrBitrate" is shown by its average
  // bitrate like a constant rate.
  if (TextIs(video.Get(), "encodingType", "vbrQuality")) {
    rate = std::to_string(UInt32Of(video.Get(), "quality")) + " %";
  } else {
    // The integer division drops the remainder: 128500 gives "128 kbps", and anything below 1000
    // gives "0 kbps".
    rate = std::to_string(UInt32Of(audience, "avgBitrate") / 1000) + " kbps";
  }
}
