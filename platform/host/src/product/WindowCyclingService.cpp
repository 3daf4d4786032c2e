#include "product/WindowCyclingService.h"

HRESULT WindowCyclingService::SetProduct(IUnknown* product) {
  product_ = InterfacePtr<IUnknown>(product);
  return S_OK;
}
