#pragma once
// The windowless component with size limits: the base of self-drawn controls,
// containers and layouts. Without "minsize" and "maxsize" both limits are the
// configured size.
#include "core/components/VisualComponent.h"

class ComponentBase : public AddFaces<VisualComponent, ISizeConstraints> {
 public:

  // The common attributes, then "minsize" and "maxsize" over the default
  // limits; the size is brought into the limits in any case.
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  // 21: within the limits on both axes nothing changes (0); otherwise each
  // axis is clamped, the minimum winning over a smaller maximum (1).
  long STDMETHODCALLTYPE ClampSize(SIZE* size) override;
  // 23/24: the limits before "minsize" and "maxsize" are read; the current
  // size by default.
  virtual HRESULT STDMETHODCALLTYPE GetDefaultMinSize(SIZE* size);
  virtual HRESULT STDMETHODCALLTYPE GetDefaultMaxSize(SIZE* size);

  // ISizeConstraints
  HRESULT STDMETHODCALLTYPE GetMinSize(SIZE* size) override;
  HRESULT STDMETHODCALLTYPE GetMaxSize(SIZE* size) override;

  void SetMinSize(SIZE size) { minimum_ = size; }
  void SetMaxSize(SIZE size) { maximum_ = size; }

 protected:
  ComponentBase() = default;
  ~ComponentBase() override = default;

 private:
  // Reads the pair attribute over *limit; a half given as "auto" keeps its
  // value, as does a missing attribute.
  void ReadLimit(AttributeReader& reader, const char* name, SIZE* limit);

  SIZE minimum_{1, 1};
  SIZE maximum_{0xFFFF, 0xFFFF};
};
