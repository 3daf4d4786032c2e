#pragma once
// The stand-in's codec manager: the fixed list of CodecOffers.
#include "foundation/RefObject.h"
#include "jobmodel/CodecManagerFace.h"

class CodecManager final : public RefObject<IKSOCodecManger> {
 public:
  HRESULT STDMETHODCALLTYPE GetCodecs(ULONG kind, IUnknown** entries) override;
};
