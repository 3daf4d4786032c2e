#pragma once
// The output window's manager (CLSID_OutputWindowManager, "Output" in the
// manager registry; registered with the product as "OutputWindowManager"):
// the selected job's audio and video modes, video codec, resampling and
// resize quality, output frame size and two passes, and the job's audiences
// beside the audience templates they are added from. Every change goes into
// the job's output bag (its audience collection) at once and is announced to
// the product through IKestrinJobOutputs.
//
// Roles: "OutputWindow" (its title is the base of the window title),
// "AudiencesBtn", "checkResampleQuality", "checkResize", "checkMaintainAR",
// "checkHQResize", "checktwopass" (check boxes), "AudienceMenuItem" (a menu
// actor), "AudioMode", "VideoMode", "VideoCodec" (drop lists), "spinWidth",
// "spinHeight", "editWidth", "editHeight", "textWidth", "textHeight",
// "textX", "imageInfo", "textAddAudienceLine1", "textAddAudienceLine2",
// "ActiveAudienceString", "OutputAudienceList", "AudienceTemplateList" (grids
// of AudienceTemplateGridActor), "btnEditAudience", "btnAddAudienceToJob",
// "btnRemoveFromJob", "btnClose", "btnAddAudienceToTemplate", "dragger",
// "ActiveAudiencesColumnTracker" and "TemplateAudiencesColumnTracker".
#include <string>

#include "audiences/AudienceControls.h"
#include "audiences/AudienceTemplateGridFaces.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "jobmodel/MediaProfileFace.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/OutputWindowManagerFace.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/SpinnerActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"

class OutputWindowManager final
    : public AddFaces<AggregatableObject, IKestrinWindowManager, ISiteInit, IKestrinOutputWindowManager,
                      IKestrinButtonActorClient, IKestrinDropListActorClient, IKestrinCheckBoxActorClient,
                      IKestrinEditTextActorClient, IKestrinListboxActorClient, IKestrinMenuActorClient,
                      IKestrinBasicWindowActorClient, IKestrinSpinnerActorClient, IKestrinAudienceTemplateGridClient> {
 public:
  static constexpr ULONG kSmallestSide = 32;
  static constexpr ULONG kLargestSide = 2048;

  OutputWindowManager();

  // ISiteInit: registers with the product and takes its video codecs; the
  // first failing step's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager: slot 5 is the product's show (always with 1),
  // slot 6 S_OK while the window is visible, else S_FALSE.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return ShowAudiences(1); }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return IsWindowVisible() ? S_OK : S_FALSE; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // IKestrinOutputWindowManager
  HRESULT STDMETHODCALLTYPE ShowAudiences(LONG show) override;
  HRESULT STDMETHODCALLTYPE AddVideoCodec(IUnknown* codec) override;
  HRESULT STDMETHODCALLTYPE ClearVideoCodecs() override;
  HRESULT STDMETHODCALLTYPE SetTemplateCollection(AudienceTemplateCollection* collection) override;
  HRESULT STDMETHODCALLTYPE SetJob(IUnknown* outputs, LONG width, LONG height, LONG video, LONG input,
                                   LONG locked) override;
  HRESULT STDMETHODCALLTYPE SetJobName(const char* name, LONG selected) override;
  HRESULT STDMETHODCALLTYPE ClearJob() override;
  HRESULT STDMETHODCALLTYPE SetInputSize(LONG width, LONG height, LONG video, LONG input) override;
  HRESULT STDMETHODCALLTYPE ResetOutputSize() override;
  HRESULT STDMETHODCALLTYPE TemplatesChanged(LONG index) override;
  HRESULT STDMETHODCALLTYPE AudienceReplaced(LONG index, IUnknown* audience, LONG selection) override;
  HRESULT STDMETHODCALLTYPE SetLocked(LONG locked) override;
  HRESULT STDMETHODCALLTYPE OutputAdded(const char*) override { return OutputsChangedOpening(); }
  HRESULT STDMETHODCALLTYPE OutputRemoved(LONG) override { return OutputsChangedOpening(); }
  HRESULT STDMETHODCALLTYPE ShowAudiencesNow() override { return ShowAudiences(1); }
  HRESULT STDMETHODCALLTYPE OutputChanged() override { return OutputsChangedOpening(); }
  HRESULT STDMETHODCALLTYPE OutputsAdded() override { return RefreshEnabling(); }
  HRESULT STDMETHODCALLTYPE OutputsCleared() override { return RefreshEnabling(); }
  LONG STDMETHODCALLTYPE IsWindowVisible() override;

  // The control events.
  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown* actor) override;
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index) override;
  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char* role, long) override { return MenuItemChosen(role); }
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SpinDown(IUnknown* spinner, const char* role) override;
  HRESULT STDMETHODCALLTYPE SpinUp(IUnknown* spinner, const char* role) override;
  HRESULT STDMETHODCALLTYPE RowActivated(LONG index, const char* role) override;
  HRESULT STDMETHODCALLTYPE SelectionChanged(LONG index, const char* role) override;
  HRESULT STDMETHODCALLTYPE DeleteKey(LONG, const char*) override { return S_OK; }

  // What the window shows, for tests.
  ULONG OutputWidth() const { return outputWidth_; }
  ULONG OutputHeight() const { return outputHeight_; }
  bool MaintainAspectRatio() const { return maintain_; }
  size_t AudienceCount() const { return audiences_.size(); }
  int WarningCode() const { return warning_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // Runs a manager's own writes with the control handlers shut out.
  class Loading;

  ITypedPropertyBag* Outputs() const { return outputs_.Get(); }
  InterfacePtr<IKVJobFactory> JobFactory() const;
  IKestrinAudienceTemplateGridActor* Grid(const char* role) const;

  void LoadSettings();
  void ApplyInputSize(LONG width, LONG height, LONG video, LONG input);
  void ShowSize();
  // The size algorithms: a requested width or height brought onto the grid
  // of 4 inside the limits, and with the aspect ratio kept inside them too;
  // true when it had to change.
  bool FitWidth(ULONG& width) const;
  bool FitHeight(ULONG& height) const;
  void SetWidth(ULONG asked);
  void SetHeight(ULONG asked);
  // Stores a fitted side, and the other one when the aspect ratio is kept.
  void StoreWidth(ULONG width);
  void StoreHeight(ULONG height);
  void SizeStored();
  void Spin(const char* role, bool up);
  void SizeTyped(const std::string& role, std::string text);
  void ResizeSwitched(bool on);
  void MaintainSwitched(bool on);

  void SelectCodecForJob();
  void ApplyCodec(long index);
  void FillCodecList();
  void FillAudienceList(LONG selection);
  void FillTemplateList();
  void ShowAudienceCount() const;
  void ShowTitle() const;
  HRESULT RefreshEnabling();
  void RefreshWarning();
  void ReadAudiences();
  HRESULT OutputsChangedOpening();

  void AddSelectedTemplate();
  void RemoveSelectedAudience();
  void EditSelectedAudience();
  void AudienceSelected();
  bool VideoSizeUsable() const;

  AudienceControls controls_;
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinJobOutputs> product_;
  InterfacePtr<ITypedPropertyBag> outputs_;
  InterfacePtr<IKVAudienceCollection> collection_;
  AudienceList audiences_;
  BagList codecs_;
  BagList codecInfos_;
  AudienceTemplateCollection* templates_ = nullptr;

  ULONG inputWidth_ = 0;
  ULONG inputHeight_ = 0;
  bool inputVideo_ = false;
  bool inputFlag_ = false;
  ULONG outputWidth_ = 0;
  ULONG outputHeight_ = 0;
  bool maintain_ = true;
  bool locked_ = false;
  bool loading_ = false;
  bool paneShown_ = false;
  int warning_ = 0;

  LONG selectedJobs_ = 0;
  std::string jobName_;
  std::string baseTitle_;
  std::string lastWidthText_;
  std::string lastHeightText_;
};
