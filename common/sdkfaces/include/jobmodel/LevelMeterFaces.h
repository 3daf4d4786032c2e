#pragma once
// The encoder SDK's level-meter prefilter as the audio meters reach it: a
// job's prefilter object, its named inner objects, and the running meter
// ("fdPrefilter") that measures each channel of the audio passing through.
#include <unknwn.h>

#include "core/com/Guid.h"
#include "jobmodel/FilterChainFace.h"

OSTREL_GUID(IID_IKestrinObjectByName, 0xC7BDB78F, 0x57A3, 0x4B85, 0xA6, 0xB7, 0x14, 0x02, 0xF4, 0x42, 0x60, 0x81);
OSTREL_GUID(IID_IKestrinLevelMeterPrefilter, 0x041D73D1, 0xB91D, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
// A job's prefilter answers its class id as its object face.
OSTREL_GUID(IID_IKestrinPrefilterObject, 0x2717FED5, 0xB783, 0x41F9, 0xBC, 0x57, 0x79, 0xD6, 0x3E, 0xEA, 0xA1, 0xF1);

// Answered by a prefilter; its operations are the bag's.
struct IKestrinPrefilterObject : IUnknown {};

struct IKestrinObjectByName : IUnknown {
  // 3: the inner object of that name, AddRef'd; E_FAIL when there is none.
  virtual HRESULT STDMETHODCALLTYPE GetObjectByName(const char* name, IUnknown** object) = 0;
};

// Levels are decibels, -1000.0 for silence; channels count from 0.
struct IKestrinLevelMeterPrefilter : IUnknown {
  // 3: takes the levels and clips measured since the last call.
  virtual HRESULT STDMETHODCALLTYPE Update() = 0;
  virtual LONG STDMETHODCALLTYPE GetChannelCount() = 0;                 // 4
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                    // 5: E_NOTIMPL
  virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                    // 6: E_NOTIMPL
  virtual float STDMETHODCALLTYPE GetLevel(LONG channel) = 0;           // 7
  virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                    // 8: E_NOTIMPL
  // 9: non-zero while the channel's clip is not cleared.
  virtual LONG STDMETHODCALLTYPE GetClip(LONG channel) = 0;
  virtual HRESULT STDMETHODCALLTYPE ClearClip(LONG channel) = 0;        // 10
};

OSTREL_INTERFACE_ID(IKestrinPrefilterObject, IID_IKestrinPrefilterObject);
OSTREL_INTERFACE_ID(IKestrinObjectByName, IID_IKestrinObjectByName);
OSTREL_INTERFACE_ID(IKestrinLevelMeterPrefilter, IID_IKestrinLevelMeterPrefilter);
