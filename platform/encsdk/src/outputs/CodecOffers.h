#pragma once
// The codecs the stand-in's codec manager offers, in the order it lists them:
// each makes streams of its plug-in type.
#include <windows.h>

struct CodecOffer {
  const char* pluginType;  // "videoStream" or "audioStream"
  const char* name;
  const char* longName;
  ULONG flavor;
  ULONG bitrate;  // bits per second
};

extern const CodecOffer kCodecOffers[];
extern const int kCodecOfferCount;
