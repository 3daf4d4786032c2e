/*
 * Holds the rows in a vector and checks each row index against it, failing with no change when
 * there is no such row. SelectRow is the one method that calls out: it stores the new selection
 * and then tells the client, so a client that asks for the selected row during the notice gets the
 * new one. Removing or clearing rows can reset the selection, but sends no notice.
 */
#pragma once
// The template list as a manager drives it: rows of two texts, and a
// selection that is reported to the client as the grid's list reports it.
#include <string>
#include <utility>
#include <vector>

#include "audiences/AudienceTemplateGridFaces.h"
#include "core/com/AggregatableObject.h"

class RecordingGrid final : public MultiInterfaceObject<IKestrinAudienceTemplateGridActor> {
 public:
  std::vector<std::pair<std::string, std::string>> rows;
  LONG selected = -1;
  // A test must keep the client alive while it is set here, or put null back first.
  IKestrinAudienceTemplateGridClient* client = nullptr;  // not held
  std::string role = "AudienceTemplateList";             // reported with the selection

  HRESULT STDMETHODCALLTYPE AddRow(const char* text1, const char* text2) override {
    // Both texts are copied into strings, so neither may be null.
    rows.emplace_back(text1, text2);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE SetRow(const char* text1, const char* text2, LONG, LONG index) override {
    if (index < 0 || index >= RowCount()) return E_FAIL;
    rows[index] = {text1, text2};
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE RemoveRow(LONG index) override {
    if (index < 0 || index >= RowCount()) return E_FAIL;
    rows.erase(rows.begin() + index);
    // The selection is dropped only when its index passes the new end. With 3 rows and row 2
    // selected, removing any row leaves 2 rows and resets it to -1. A selected index 1 would stay
    // 1.
    if (selected >= RowCount()) selected = -1;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Clear() override {
    rows.clear();
    selected = -1;
    return S_OK;
  }
  LONG STDMETHODCALLTYPE GetRowCount() override { return RowCount(); }
  LONG STDMETHODCALLTYPE GetSelectedRow() override { return selected; }
  HRESULT STDMETHODCALLTYPE SelectRow(LONG index) override {
    if (index < 0 || index >= RowCount()) return E_FAIL;
    selected = index;
    // Choosing the row that is already selected reports it again, since the old value is not
    // compared.
    if (client) client->SelectionChanged(index, role.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE RowAtPoint(LONG, LONG, LONG*) override { return E_FAIL; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.first);
    return names;
  }

 private:
  // The signed result lets a negative index compare correctly. Against the unsigned size, -1 would
  // turn into a huge number.
  LONG RowCount() const { return static_cast<LONG>(rows.size()); }
};
