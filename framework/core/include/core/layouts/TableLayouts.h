#pragma once
// The table family: "tablelayout" stacks "tablerow"s (each weighted by its
// "vexpand"), a "tablerow" lines up "tablecell"s (each weighted by its
// "hexpand"). Any other child element is reported and skipped; a row or cell
// outside its table or row is reported and fails to configure.
#include "core/layouts/LayoutBase.h"

class TableLayout : public LayoutBase {
 public:
  TableLayout() : LayoutBase(true) {}

  BOOL STDMETHODCALLTYPE AcceptsChildElement(IKSOXmlElement* element) override;
  // The row's "vexpand", 100 by default.
  unsigned long STDMETHODCALLTYPE CurrentPercent(IUnknown* child) override;
};

class TableRow : public LayoutBase {
 public:
  TableRow() : LayoutBase(false) {}

  // E_FAIL unless the parent component was configured from a "tablelayout".
  HRESULT STDMETHODCALLTYPE Configure(IKSOXmlElement* element) override;
  BOOL STDMETHODCALLTYPE AcceptsChildElement(IKSOXmlElement* element) override;
  // The cell's "hexpand", 100 by default.
  unsigned long STDMETHODCALLTYPE CurrentPercent(IUnknown* child) override;
};
