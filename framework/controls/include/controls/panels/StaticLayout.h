#pragma once
// "staticlayout": a container whose children keep the positions the layout
// gives them, drawn over a stretched background image or, without one, a
// solid colour. It takes its size from "width" / "height", else from its
// children's extent, else from the background image.
#include "core/components/ComponentBase.h"
#include "core/containers/StaticContainer.h"
#include "interfaces/Layout.h"

OSTREL_GUID(CLSID_StaticLayout, 0xD68A9951, 0x0435, 0x11D4, 0x95, 0x09, 0x00, 0xD0, 0xB7, 0x10, 0x31, 0xB2);

class StaticLayout : public ComponentBase {
 public:
  // The colour of a layout without "background" or "bgcolor".
  static constexpr COLORREF kDefaultColor = 0xF0F0F0;

  StaticLayout() : container_(static_cast<AggregatableObject*>(this)) {}

  HRESULT STDMETHODCALLTYPE InnerQueryInterface(REFIID iid, void** out) override;
  // Gives the background (and the solid one it made) back first.
  void STDMETHODCALLTYPE Shutdown() override;

  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // 0x80040009 without a background; the image stretched over the layout.
  HRESULT STDMETHODCALLTYPE Draw(IDrawingSurface* surface, const RECT* rect) override;

  long BackgroundImage() const { return background_; }

 private:
  void SizeFromImage(IKSOXmlElement* element, SIZE image);
  void UseSolidBackground();

  StaticContainer container_;
  long background_ = -1;
  SIZE backgroundSize_{0, 0};
  bool hasBackground_ = false;
  // The solid background was made here, so its first reference is ours.
  bool backgroundCreated_ = false;
  bool regionRegistered_ = false;
};
