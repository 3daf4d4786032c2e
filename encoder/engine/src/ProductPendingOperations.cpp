// The product's input, destination, monitor and preview operations: they
// come with the parts of the engine that build inputs, destinations and
// media previews, and answer E_NOTIMPL until then.
#include "engine/KestrinProduct.h"

HRESULT CKestrinProduct::AddDestinationFile(const char*, LONG*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::EditDestination(LONG, LONG_PTR) { return E_NOTIMPL; }
HRESULT CKestrinProduct::EditOutput(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::RemoveDestination(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SelectDestination(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::AddInputFile(const char*, LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::AddInputFileAsJob(const char*, LONG, LONG, LONG_PTR) { return E_NOTIMPL; }
HRESULT CKestrinProduct::AddCaptureInput(LONG, ITextObject*, ITextObject*, ITextObject*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::AddNullInput(const char*, LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetCaptureDuration(const char*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::RefreshInputPreview(LONG_PTR) { return E_NOTIMPL; }
HRESULT CKestrinProduct::EditInput(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::RemoveInput(LONG, LONG, LONG, LONG*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SelectInput(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetMonitoredAudience(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetInputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetOutputMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetAudioMonitor(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::SetAudioMonitorForPass(LONG) { return E_NOTIMPL; }
HRESULT CKestrinProduct::ForwardAudioVisualization0() { return E_NOTIMPL; }
HRESULT CKestrinProduct::ForwardAudioVisualization1() { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetInputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
HRESULT CKestrinProduct::GetOutputPreviewRectangle(POINT*, SIZE*) { return E_NOTIMPL; }
