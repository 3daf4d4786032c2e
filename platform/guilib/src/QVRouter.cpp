#include "qvgui/QVRouter.h"

#include <algorithm>

int CQVRouter::HandleEvent(CQVEvent&) { return 0; }

HRESULT CQVRouter::AddObserver(CQVRouter* observer, UINT types, UINT flag) {
  if (!observer) return E_POINTER;
  for (Registration& r : registrations_) {
    if (r.observer == observer && (r.types & types) == types) return S_OK;
  }
  // Flagged observers go after the flagged ones before them and ahead of
  // every flag-0 observer.
  auto at = registrations_.end();
  if (flag) {
    at = std::find_if(registrations_.begin(), registrations_.end(),
                      [](const Registration& r) { return !r.flag; });
  }
  registrations_.insert(at, Registration{observer, types, flag});
  return S_OK;
}

void CQVRouter::RemoveObserver(CQVRouter* observer) {
  std::erase_if(registrations_, [observer](const Registration& r) { return r.observer == observer; });
}

bool CQVRouter::IsRegistered(const Registration& registration) const {
  return std::any_of(registrations_.begin(), registrations_.end(), [&](const Registration& r) {
    return r.observer == registration.observer && r.types == registration.types;
  });
}

void CQVRouter::NotifyObservers(CQVEvent& event) {
  // The round is fixed when it starts; an observer removed by an earlier one
  // (or with the router's owner) is skipped.
  const std::vector<Registration> round = registrations_;
  for (const Registration& r : round) {
    if ((r.types & event.type) && IsRegistered(r)) r.observer->HandleEvent(event);
  }
}

int CQVRouter::ObserverCount() const { return static_cast<int>(registrations_.size()); }
