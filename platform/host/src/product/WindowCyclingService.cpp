/*
 * Checks the product pointer for null and leaves its reference count alone.
 */
#include "product/WindowCyclingService.h"

HRESULT WindowCyclingService::SetProduct(IUnknown* product) { return product ? S_OK : E_INVALIDARG; }
