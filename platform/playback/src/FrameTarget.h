#pragma once
// How a player hands its sites what to show. The face is the engine's own:
// a site of another maker does not answer it, and a player refuses it.
#include <windows.h>

#include <string>

#include "core/com/Guid.h"

OSTREL_GUID(IID_IQvenFrameTarget, 0x6C1E52A0, 0x3B7D, 0x4E0A, 0x9D, 0x21, 0x5A, 0x77, 0x10, 0xC4, 0x2E, 0x01);

namespace playback {

enum class PlayState { kNone, kPaused, kPlaying, kStopped };

struct FrameState {
  PlayState state = PlayState::kNone;
  ULONG position = 0;  // from the range's start
  ULONG length = 0;
  std::wstring name;  // the file's name, without its folder
};

struct IQvenFrameTarget : IUnknown {
  virtual void STDMETHODCALLTYPE ShowFrame(const FrameState& frame) = 0;  // 3
  // The player no longer shows anything here.
  virtual void STDMETHODCALLTYPE ClearFrame() = 0;  // 4
};

}  // namespace playback

OSTREL_INTERFACE_ID(playback::IQvenFrameTarget, IID_IQvenFrameTarget);
