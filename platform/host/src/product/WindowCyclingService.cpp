#include "product/WindowCyclingService.h"

HRESULT WindowCyclingService::SetProduct(IUnknown* product) {
  product_ = product;
  return S_OK;
}
