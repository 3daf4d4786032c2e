/*
 * Hands out the objects held beside the settings bags as lists, takes them back in the same order,
 * and swaps them between two profiles. A list's position is the only mark of what it holds.
 */
#include "outputs/MediaProfile.h"

HRESULT AudienceCollection::GetHeld(std::vector<HeldList>* lists) {
  if (!lists) return E_POINTER;
  *lists = {audiences_.Held()};
  return S_OK;
}

HRESULT AudienceCollection::PutHeld(std::vector<HeldList>* lists) {
  return lists && lists->size() == 1 && audiences_.TakeHeld((*lists)[0]) ? S_OK : E_FAIL;
}

HRESULT MediaProfile::GetHeld(std::vector<HeldList>* lists) {
  if (!lists) return E_POINTER;
  *lists = {destinations_.Held(), HeldOne(audiences_.Get())};
  return S_OK;
}

HRESULT MediaProfile::PutHeld(std::vector<HeldList>* lists) {
  // A profile always has its collection.
  InterfacePtr<IKVAudienceCollection> audiences;
  // Both lists are read into locals first, so a failure leaves the profile's own members as they
  // were.
  if (!lists || lists->size() != 2 || !TakeOne((*lists)[1], audiences) || !audiences.IsSet()) return E_FAIL;
  ObjectList<ITypedPropertyBag> destinations;
  if (!destinations.TakeHeld((*lists)[0])) return E_FAIL;
  destinations_.Swap(destinations);
  audiences_ = std::move(audiences);
  return S_OK;
}

void MediaProfile::SwapMore(SdkObject& other) {
  auto& same = static_cast<MediaProfile&>(other);
  destinations_.Swap(same.destinations_);
  std::swap(audiences_, same.audiences_);
}
