#pragma once
// The audio meters' faces: every level display (the meters, lamps, scale and
// the level actor that feeds a group of them), the visualisation manager that
// polls the level-meter prefilters, the level actor as the main window sees
// it, and the audio gain window's manager as the product calls it.
// Operations in slot order after IUnknown's.
#include <windows.h>

#include "core/com/Guid.h"
#include "interfaces/TextObject.h"
#include "jobmodel/LevelMeterFaces.h"
#include "kestrin/ManagerCallbackIds.h"

OSTREL_GUID(IID_IKestrinAudioLevelDisplay, 0x2A2EFDE5, 0xB394, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinAudioLevelActor, 0x2A2EFDE3, 0xB394, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(IID_IKestrinAudioLevelActorClient, 0x2A2EFDE1, 0xB394, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);

OSTREL_GUID(CLSID_AudioLevelMeter, 0x10972501, 0xB17F, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_AudioLevelClipIndicator, 0x0B9B3DC1, 0xB5EC, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_AudioLevelMurmurIndicator, 0x0B9B3DC2, 0xB5EC, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);
OSTREL_GUID(CLSID_AudioLevelScaleDisplay, 0x0B9B3DC3, 0xB5EC, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_AudioLevelActor, 0x2A2EFDE4, 0xB394, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79, 0xFA);
OSTREL_GUID(CLSID_AudioVisualizationManager, 0xB6185A85, 0xB230, 0x11D5, 0xA6, 0xBC, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);
OSTREL_GUID(CLSID_AudioLimiterWindowManager, 0xFA082161, 0xBB84, 0x11D5, 0xA6, 0xBD, 0x00, 0xD0, 0xB7, 0x07, 0x79,
            0xFA);

// Levels and floors in decibels (kestrin/AudioLevels.h).
struct IKestrinAudioLevelDisplay : IUnknown {
  // 3: reads new levels from a level-meter prefilter.
  virtual HRESULT STDMETHODCALLTYPE UpdateFromPrefilter(IKestrinLevelMeterPrefilter* prefilter) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetLevel(float level) = 0;  // 4: through OnLevel
  virtual HRESULT STDMETHODCALLTYPE Reset() = 0;                // 5: through OnReset
  virtual HRESULT STDMETHODCALLTYPE MarkClipped() = 0;          // 6
  virtual LONG STDMETHODCALLTYPE IsIdle() = 0;                  // 7: OnIsIdle
  virtual HRESULT STDMETHODCALLTYPE SetFloor(float floor) = 0;  // 8
  virtual HRESULT STDMETHODCALLTYPE ShowStereoLabels() = 0;     // 9
  virtual HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) = 0;  // 10
  // 11: stores the level; 1 when the display changed, else 0.
  virtual LONG STDMETHODCALLTYPE OnLevel(float level) = 0;
  virtual void STDMETHODCALLTYPE OnReset() = 0;   // 12
  virtual LONG STDMETHODCALLTYPE OnIsIdle() = 0;  // 13: 1 when it shows nothing moving
};

// Tap 0 meters the job's first level-meter prefilter ("pre"), tap 1 its
// second ("post"). States: 0 created, 1 stopped, 2 running, 3 running until
// the meters are idle, 4 stopped after falling idle.
struct IKestrinAudioVisualizationManager : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;            // 3: S_OK
  virtual HRESULT STDMETHODCALLTYPE SetFloor(float floor) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE Start() = 0;                // 5
  virtual HRESULT STDMETHODCALLTYPE Stop() = 0;                 // 6
  virtual HRESULT STDMETHODCALLTYPE Toggle() = 0;               // 7
  virtual HRESULT STDMETHODCALLTYPE StopWhenIdle() = 0;         // 8
  virtual HRESULT STDMETHODCALLTYPE ClearClips() = 0;           // 9
  virtual HRESULT STDMETHODCALLTYPE ShowStereoLabels() = 0;     // 10
  virtual HRESULT STDMETHODCALLTYPE SetChannelCount(LONG count) = 0;  // 11
  virtual HRESULT STDMETHODCALLTYPE EnableTap(LONG tap) = 0;    // 12
  virtual HRESULT STDMETHODCALLTYPE DisableTap(LONG tap) = 0;   // 13
  virtual LONG STDMETHODCALLTYPE IsTapEnabled(LONG tap) = 0;    // 14
  // 15: the object's level display joins the tap's list.
  virtual HRESULT STDMETHODCALLTYPE AddDisplay(IUnknown* display, LONG tap) = 0;
  // 16: lets go of every display and of the timer.
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;
  // 17: binds the "fdPrefilter" meter of a job's level-meter prefilter.
  virtual HRESULT STDMETHODCALLTYPE RegisterLevelPrefilter(IUnknown* prefilter, LONG tap) = 0;
  virtual HRESULT STDMETHODCALLTYPE UnregisterLevelPrefilter(LONG tap) = 0;  // 18
  virtual HRESULT STDMETHODCALLTYPE ResetDisplays() = 0;                     // 19
};

struct IKestrinAudioLevelActor : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3: S_OK
  // 4: from the top left of the left clip lamp to the bottom right of the
  // right murmur lamp, in their window, 36 pixels higher and 56 taller;
  // E_FAIL without both lamps.
  virtual HRESULT STDMETHODCALLTYPE GetMeterArea(POINT* position, SIZE* size) = 0;
};

// The main window manager: a level meter was clicked.
struct IKestrinAudioLevelActorClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE MeterClicked() = 0;  // 3
};

struct IKestrinAudioLimiterWindowManager : IUnknown {
  // 3: opens the window through the product first when it does not exist.
  virtual HRESULT STDMETHODCALLTYPE ShowWindow(BOOL show) = 0;
  virtual BOOL STDMETHODCALLTYPE IsWindowShown() = 0;  // 4
  // 5: whether the window is the topmost one (the window actor's slot 10).
  virtual BOOL STDMETHODCALLTYPE IsWindowTopmost() = 0;
  virtual float STDMETHODCALLTYPE GetGain() = 0;  // 6: as last set from the slider
  // 7: the selected job's gain on the slider, not written back.
  virtual HRESULT STDMETHODCALLTYPE SetGain(LONG enabled, float gain) = 0;
  virtual HRESULT STDMETHODCALLTYPE DisableGain() = 0;  // 8
};

OSTREL_INTERFACE_ID(IKestrinAudioLevelDisplay, IID_IKestrinAudioLevelDisplay);
OSTREL_INTERFACE_ID(IKestrinAudioVisualizationManager, IID_IKestrinAudioVisualizationManager);
OSTREL_INTERFACE_ID(IKestrinAudioLevelActor, IID_IKestrinAudioLevelActor);
OSTREL_INTERFACE_ID(IKestrinAudioLevelActorClient, IID_IKestrinAudioLevelActorClient);
OSTREL_INTERFACE_ID(IKestrinAudioLimiterWindowManager, IID_IKestrinAudioLimiterWindowManager);
