/*
 * Stands in for a grid and its columns when column layout is tested. The constructor builds the
 * columns and gives them the grid's own log, so size changes of the columns and size requests to
 * the grid land in one list, in the order they happen. A request made through RequestChildSize is
 * only logged; it does not resize the column. The calls that add or remove columns answer
 * E_NOTIMPL, so the set stays as the constructor made it.
 */
#pragma once
// A grid for the column tracker: columns that are components of a given
// width, each logging its size changes ("jobs1.SetSize 70x20"), and the
// grid logging the sizes asked of it for them ("grid.RequestChildSize jobs1
// 70x20").
#include <memory>
#include <string>
#include <vector>

#include "FakeLayoutComponent.h"
#include "FakeObject.h"
#include "interfaces/GridFamily.h"
#include "interfaces/Layout.h"

class FakeGridColumn final : public AddFaces<testsupport::FakeLayoutComponent, IGridColumn> {
 public:
  FakeGridColumn(std::string name, long width, std::shared_ptr<Log> log) : AddFaces(std::move(name), log) {
    size = {width, 20};
  }

  long STDMETHODCALLTYPE GetSubColumnCount() override { return 0; }
  HRESULT STDMETHODCALLTYPE GetSubColumn(long, ISubGridColumn**) override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetColumnIndex() override { return -1; }
};

class FakeGrid final : public MultiInterfaceObject<IGrid, ILayout> {
 public:
  // Columns named "<prefix><i>" of the given widths.
  FakeGrid(const std::string& prefix, const std::vector<long>& widths) {
    // With prefix "jobs" and widths {50, 70} this makes jobs0 at 50x20 and jobs1 at 70x20.
    for (size_t i = 0; i < widths.size(); ++i) {
      columns.push_back(testsupport::MakeFake<FakeGridColumn>(prefix + std::to_string(i), widths[i], log));
    }
  }
  std::shared_ptr<testsupport::FakeLayoutComponent::Log> log =
      std::make_shared<testsupport::FakeLayoutComponent::Log>();
  std::vector<testsupport::FakeRef<FakeGridColumn>> columns;

  long STDMETHODCALLTYPE GetColumnCount() override { return static_cast<long>(columns.size()); }
  HRESULT STDMETHODCALLTYPE GetColumn(long index, IGridColumn** out) override {
    // With two columns, indexes 0 and 1 pass and 2 is refused, leaving *out untouched. On success
    // the caller owns the added reference and must release it.
    if (!out || index < 0 || index >= GetColumnCount()) return E_INVALIDARG;
    *out = columns[index].Get();
    (*out)->AddRef();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE AddCellDataEntry(IKSOXmlElement*, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddColumn(IKSOXmlElement*, long*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRow(long, IComponentContainer**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveColumn(long) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveAllColumns() override { return E_NOTIMPL; }
  long STDMETHODCALLTYPE GetRowCount() override { return 0; }

  HRESULT STDMETHODCALLTYPE Layout() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RequestChildSize(IUnknown* child, SIZE size) override {
    std::string name = "?";
    InterfacePtr<IUnknown> asked;
    if (child) asked.QueryFrom(child);
    // COM gives an object one IUnknown pointer, while its other faces may have other addresses, so
    // both sides are queried for IUnknown before they are compared. A null child or one that is
    // not a column is logged as "?".
    for (const auto& column : columns) {
      InterfacePtr<IUnknown> identity;
      identity.QueryFrom(static_cast<IGridColumn*>(column.Get()));
      if (identity.Get() == asked.Get()) name = column->name;
    }
    log->push_back("grid.RequestChildSize " + name + " " + std::to_string(size.cx) + "x" + std::to_string(size.cy));
    return S_OK;
  }
};
