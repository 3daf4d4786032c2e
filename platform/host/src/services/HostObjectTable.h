#pragma once
// Everything the host offers its sites under a service, class or face id, in
// one table: a row is the id and the creator of what a request gets. Adding a
// host service is one row here (and the service's own file).
#include <span>

#include "product/HostParts.h"

struct HostObjectRow {
  // The same object for every request, made once when the host starts; or a
  // new object for each request.
  enum class Lifetime { kShared, kEachRequest };

  const GUID* id;
  HRESULT (*create)(const HostParts& parts, IUnknown** out);
  Lifetime lifetime;
};

std::span<const HostObjectRow> HostObjectTable();
