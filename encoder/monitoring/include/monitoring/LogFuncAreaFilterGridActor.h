#pragma once
// "LogFuncAreaFilterGridActor": fills a grid with one row per functional
// area the log system lists (a check box, then the area's name) and turns
// the checked rows into a filter text, "source:code" pairs joined by ",", in
// the log system's order. The check boxes report to the same manager under
// the role "FACheck". Without the log system the grid stays empty.
//
// Attributes: "role" (the role it registers under, "FuncAreaFilterGrid" for
// the log window and the preferences) and "manager".
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "interfaces/ControlState.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

class LogFuncAreaFilterGridActor final : public ActorWith<IKestrinFuncAreaFilter> {
 public:
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE GetSelectionText(ITextObject** text) override;
  HRESULT STDMETHODCALLTYPE SetChecked(BOOL checked, const char* source, ULONG code) override;
  HRESULT STDMETHODCALLTYPE Enable(BOOL enable) override;
  HRESULT STDMETHODCALLTYPE UncheckAll() override;

  // The selection text, as GetSelectionText hands it out.
  std::string SelectionText() const;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  struct Area {
    std::string source;
    ULONG code;
    InterfacePtr<IToggleState> box;
  };

  // A row for each area the log system lists.
  void AddAreaRows();
  HRESULT AddRow(const char* source, ULONG code, const char* name);
  void DropGrid();

  std::vector<Area> areas_;
  std::string managerName_;
  std::string role_;
  InterfacePtr<IKestrinWindowManager> manager_;
  InterfacePtr<IListControl> list_;
  InterfacePtr<IGrid> grid_;
  InterfacePtr<IGridElement> rows_;
};
