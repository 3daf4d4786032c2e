#pragma once
// "LogMessageGridActor" (role "LogMessageGrid"): binds a grid to the "Log"
// window manager as the log window's message grid. Each message becomes a
// row of five cells: the level's icon ("log_diag", "log_info", "log_warn",
// "log_error"), the job, the area, the text and the time as ctime writes it;
// the grid keeps following its last row while that row is in view. Saves the
// rows with an icon as text lines.
//
// Attributes: "role" ("LogMessageGrid" binds; other roles attach unbound).
#include <string>

#include "core/com/InterfacePtr.h"
#include "interfaces/GridFamily.h"
#include "interfaces/ListItems.h"
#include "kestrin/LogWindowFaces.h"
#include "kestrin/WindowManager.h"
#include "startup/ActorBase.h"

class LogMessageGridActor final : public ActorWith<IKestrinLogMessageGrid> {
 public:
  static constexpr char kRole[] = "LogMessageGrid";

  // ISiteInit: finds the "Log" manager, then the four icons.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;
  HRESULT STDMETHODCALLTYPE ListenTo(IUnknown* control, IKSOXmlElement* element) override;
  HRESULT STDMETHODCALLTYPE StopListening(IUnknown* control) override;

  HRESULT STDMETHODCALLTYPE AddMessage(ULONG level, const char* area, LONG time, const char* job,
                                       const char* text) override;
  HRESULT STDMETHODCALLTYPE SaveToFile(const char* path) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }

  // The icon a message of the level shows: informational first, then
  // diagnostic, warning, error; -1 for none.
  long IconOf(ULONG level) const;

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  enum Icon { kDiagnostic, kInformational, kWarning, kError, kIcons };

  InterfacePtr<IKestrinWindowManager> manager_;
  InterfacePtr<IListControl> list_;
  InterfacePtr<IGrid> grid_;
  InterfacePtr<IGridElement> rows_;
  long icons_[kIcons] = {-1, -1, -1, -1};
  long attachments_ = 0;
  bool registered_ = false;
};
