#pragma once
// "OutputTrayActor": fills the main window's output grid with the selected
// job's destinations (a row an output: an icon, the file or server name and
// the status), reports the selected output to the "Main" manager and hands
// it the Delete key and double clicks.
//
// Attributes: "role" ("OutputTray") and "manager" ("Main").
#include <string>
#include <vector>

#include "mainwindow/OutputTrayFaces.h"
#include "mainwindow/TrayActor.h"

class OutputTrayActor final : public TrayActor<IKestrinOutputTrayActor, IKestrinOutputTrayClient> {
 public:
  static constexpr long kColumns = 3;

  // Looks up the "FileOutput", "ServerOutput", "error" and "warn" images.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* site) override;

  HRESULT STDMETHODCALLTYPE SetOutputs(ITypedPropertyBag* const* first, ITypedPropertyBag* const* last,
                                       const JobOutputState* states) override;
  HRESULT STDMETHODCALLTYPE SelectOutput(LONG index) override;
  HRESULT STDMETHODCALLTYPE Notify(LONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved7() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved9() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetSelectedOutput(LONG* index) override;
  BOOL STDMETHODCALLTYPE Reserved13() override { return FALSE; }
  BOOL STDMETHODCALLTYPE Reserved14() override { return FALSE; }
  HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown* sender) override;
  HRESULT STDMETHODCALLTYPE Key(ULONG code) override;
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown* sender, long index) override;

 protected:
  HRESULT TakeControl(IUnknown* control, IKSOXmlElement* element) override;
  void OnUnregistering() override;

 private:
  void FillRow(long row, ITypedPropertyBag* output, const JobOutputState& state);

  long fileImage_ = -1;
  long serverImage_ = -1;
  long errorImage_ = -1;
  long warnImage_ = -1;
  std::vector<std::string> seenFiles_;
};

// The status column's text of an output; a duplicate file destination
// shows " Duplicate File Destination". Empty: the cell keeps its text.
std::string OutputStatusText(ITypedPropertyBag* output, const JobOutputState& state, bool server, bool duplicate);
