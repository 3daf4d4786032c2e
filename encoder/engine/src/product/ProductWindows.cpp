/*
 * Opens the product's dialogs and tool windows from named layouts and keeps the references to
 * them. A type is an index shared by the name table, the opened marks and the two holder arrays:
 * types below kDialogTypes are dialogs, the rest tool windows. RunDialog and ToolWindow give
 * nothing until Open has run for their type, while the toggle opens its tool windows itself.
 */
#include "engine/ProductWindows.h"

#include "core/com/FaceOf.h"
#include "interfaces/Component.h"
#include "interfaces/ComponentContainer.h"
#include "startup/LayoutWindowCreation.h"

namespace {

// Indexed by window type, so the order must follow the type constants; a moved name would open
// another layout for that type.
const char* const kLayoutNames[kWindowTypeCount] = {
    "audiencesettings", "audiencetemplatesettings", "serverdestination", "ServerTemplate", "preferences",
    "About",            "Log Window",               "StatisticsWindow",  "AudioLimiterWindow", "JobSettings",
    "inputs",           "outputs",                  "SourceProps",
};

// The tool windows the toggle opens and hides, in priority order.
const LONG kToggledTools[] = {kWindowInputs,   kWindowJobSettings, kWindowOutputs, kWindowAudioLimiter,
                              kWindowSourceProperties, kWindowLog, kWindowStatistics};
constexpr int kMostHidden = 5;

InterfacePtr<IOstrelComponent> ComponentOf(IUnknown* window) {
  InterfacePtr<IOstrelComponent> component;
  if (window) component.QueryFrom(window);
  return component;
}

}  // namespace

const char* ProductWindows::LayoutName(LONG type) {
  return type >= 0 && type < kWindowTypeCount ? kLayoutNames[type] : nullptr;
}

// Creation is tried once per type: later calls return S_OK at once, so success alone does not
// prove that a window exists.
HRESULT ProductWindows::Open(IKSOObjectFactory* context, LONG type) {
  if (type < 0 || type >= kWindowTypeCount) return E_FAIL;
  if (opened_[type]) return S_OK;
  opened_[type] = true;
  if (!context) return E_FAIL;
  if (type < kDialogTypes) {
    InterfacePtr<IUnknown> made;
    InterfacePtr<IModalHelper> holder;
    HRESULT hr = context->CreateInstance(CLSID_ModalHelper, made.Receive());
    if (SUCCEEDED(hr)) hr = holder.QueryFrom(made.Get());
    if (FAILED(hr)) return hr;
    dialogs_[type] = holder;
    return holder->OpenDialog(document_.Get(), kLayoutNames[type], parent_.Get(), mainWindow_.Get());
  }
  // Without a main window, or with one that lacks the container interface, owner stays null and
  // the creation still goes ahead.
  InterfacePtr<IComponentContainer> owner;
  if (mainWindow_.IsSet()) owner.QueryFrom(mainWindow_.Get());
  return CreateLayoutWindow(context, document_.Get(), kLayoutNames[type], 0, owner.Get(), nullptr, 0,
                            toolWindows_[type].Receive());
}

HRESULT ProductWindows::RunDialog(LONG type, LONG_PTR argument) {
  if (type < 0 || type >= kDialogTypes || !dialogs_[type].IsSet()) return E_FAIL;
  return dialogs_[type]->RunDialog(argument, mainWindow_.Get());
}

IUnknown* ProductWindows::ToolWindow(LONG type) const {
  return type >= kDialogTypes && type < kWindowTypeCount ? toolWindows_[type].Get() : nullptr;
}

HRESULT ProductWindows::ToggleToolWindows(IKSOObjectFactory* context) {
  if (toolsHidden_) {
    toolsHidden_ = false;
    // Restores in reverse, so the window hidden last comes back first.
    for (auto type = hiddenTools_.rbegin(); type != hiddenTools_.rend(); ++type) {
      if (auto component = ComponentOf(toolWindows_[*type].Get()); component.IsSet()) component->SetVisible(TRUE);
    }
    hiddenTools_.clear();
    return S_OK;
  }
  toolsHidden_ = true;
  hiddenTools_.clear();
  for (LONG type : kToggledTools) Open(context, type);
  // Each round rescans from the top and hides the first window still showing, so priority decides:
  // with all seven showing, the first five go and Log and Statistics stay.
  for (int round = 0; round < kMostHidden; ++round) {
    bool hid = false;
    for (LONG type : kToggledTools) {
      auto component = ComponentOf(toolWindows_[type].Get());
      if (!component.IsSet() || !component->IsVisible() || !component->IsShown()) continue;
      component->SetVisible(FALSE);
      hiddenTools_.push_back(type);
      hid = true;
      break;
    }
    if (!hid) break;
  }
  // With nothing hidden, the next toggle must try to hide again, not restore an empty list.
  if (hiddenTools_.empty()) toolsHidden_ = false;
  return S_OK;
}

void ProductWindows::CloseDialogs() {
  for (auto& dialog : dialogs_) {
    if (auto kept = FaceOf<IKeptDialogWindow>(dialog.Get()); kept.IsSet()) kept->CloseKeptWindow();
    dialog.Release();
  }
}

// Drops the references without calling CloseKeptWindow; only CloseDialogs does that.
void ProductWindows::Clear() {
  for (auto& dialog : dialogs_) dialog.Release();
  for (auto& tool : toolWindows_) tool.Release();
  document_.Release();
  parent_.Release();
  mainWindow_.Release();
  hiddenTools_.clear();
}
