// The product's operations of parts not built yet (the monitors, the media
// previews): E_NOTIMPL until they come.
#include "engine/KestrinProduct.h"

HRESULT CKestrinProduct::SetMonitoredAudience(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetInputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetOutputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetInputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetOutputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
