/*
 * Keeps an audience's streams in a vector of owning pointers and edits it by position. Indexes are
 * checked before the vector changes, so a refused call leaves the order as it was.
 */
#include "Audience.h"

HRESULT Audience::Create(IUnknown** out) {
  if (!out) return E_POINTER;
  return HandOut(MakeRef<IKVAudience, Audience>(), out);
}

HRESULT Audience::AppendStream(ITypedPropertyBag* stream) {
  if (!stream) return E_INVALIDARG;
  streams_.emplace_back(stream);
  return S_OK;
}

HRESULT Audience::GetStream(ULONG index, ITypedPropertyBag** stream) {
  if (!stream) return E_POINTER;
  *stream = nullptr;
  if (index >= streams_.size()) return E_INVALIDARG;
  return streams_[index].CopyTo(stream);
}

HRESULT Audience::RemoveStream(ULONG index) {
  if (index >= streams_.size()) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> removed = std::move(streams_[index]);
  streams_.erase(streams_.begin() + index);
  return S_OK;
}

HRESULT Audience::MoveStream(ULONG from, ULONG to) {
  if (from >= streams_.size() || to >= streams_.size()) return E_INVALIDARG;
  InterfacePtr<ITypedPropertyBag> moved = std::move(streams_[from]);
  streams_.erase(streams_.begin() + from);
  // `to` is the position in the finished list: moving 0 to 2 in A B C D gives B C A D.
  streams_.insert(streams_.begin() + to, std::move(moved));
  return S_OK;
}
