#pragma once
// The audience template grid actor as its window managers drive it (a grid
// used as a list of two text columns), and the managers' face it reports
// the user's selection, activation and Delete key to. Slot order after
// IUnknown's.
#include <unknwn.h>

#include "core/com/Guid.h"

OSTREL_GUID(CLSID_AudienceTemplateGridActor, 0xDCAD8338, 0xCD58, 0x408B, 0xA7, 0xF6, 0xE2, 0x5B, 0x4D, 0x21, 0x5E,
            0x89);
OSTREL_GUID(IID_IKestrinAudienceTemplateGridActor, 0xE9D2E9A2, 0x8091, 0x48FB, 0x9E, 0x4E, 0x21, 0x60, 0x33, 0x87, 0x93,
            0xA5);
OSTREL_GUID(IID_IKestrinAudienceTemplateGridClient, 0xD22858A0, 0x4355, 0x4ECE, 0x9C, 0xAE, 0x2F, 0x8D, 0x62, 0x00,
            0x07, 0x5B);

struct IKestrinAudienceTemplateGridActor : IUnknown {
  // 3: a row after the last one.
  virtual HRESULT STDMETHODCALLTYPE AddRow(const char* text1, const char* text2) = 0;
  // 4: E_FAIL for a row the grid does not have.
  virtual HRESULT STDMETHODCALLTYPE SetRow(const char* text1, const char* text2, LONG reserved, LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // E_NOTIMPL
  // 6: E_FAIL, nothing changed, for an index outside the rows.
  virtual HRESULT STDMETHODCALLTYPE RemoveRow(LONG index) = 0;
  virtual HRESULT STDMETHODCALLTYPE Clear() = 0;        // 7
  virtual LONG STDMETHODCALLTYPE GetRowCount() = 0;     // 8: the grid's own count
  virtual LONG STDMETHODCALLTYPE GetSelectedRow() = 0;  // 9: the first selected row, -1 none
  // 10: E_FAIL, the selection kept, for an index outside the rows; else the
  // row alone is selected and the client hears of it.
  virtual HRESULT STDMETHODCALLTYPE SelectRow(LONG index) = 0;
  // 11: the row under a screen point; E_FAIL for none or without a grid.
  virtual HRESULT STDMETHODCALLTYPE RowAtPoint(LONG x, LONG y, LONG* index) = 0;
};

// Each call carries the first selected row (-1 for none) and the actor's role.
struct IKestrinAudienceTemplateGridClient : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE RowActivated(LONG index, const char* role) = 0;      // 3
  virtual HRESULT STDMETHODCALLTYPE SelectionChanged(LONG index, const char* role) = 0;  // 4
  virtual HRESULT STDMETHODCALLTYPE DeleteKey(LONG index, const char* role) = 0;         // 5
};

OSTREL_INTERFACE_ID(IKestrinAudienceTemplateGridActor, IID_IKestrinAudienceTemplateGridActor);
OSTREL_INTERFACE_ID(IKestrinAudienceTemplateGridClient, IID_IKestrinAudienceTemplateGridClient);
