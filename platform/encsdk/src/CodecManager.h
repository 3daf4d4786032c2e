#pragma once
// The stand-in's codec manager: a fixed list of two video and two audio codecs.
#include "foundation/RefObject.h"
#include "jobmodel/CodecManagerFace.h"

class CodecManager final : public RefObject<IKSOCodecManger> {
 public:
  HRESULT STDMETHODCALLTYPE GetCodecs(ULONG kind, IUnknown** entries) override;
};
