#pragma once
// The video filters window manager: shows the selected job's video
// prefilters (input cropping, drawn on the cropping preview or typed, black
// level, deinterlace automatic or manual, noise reduction and its level) and
// writes each change at once through the product's IKestrinVideoFilters.
// Actors find it as "VideoFiltersWindowManager"; it registers with the
// product as "VideoFiltersWindowManagerInterface". GUI thread only.
//
// Roles: "VideoFiltersWindow", "VideoFiltersCroppingEnabled",
// "VideoFiltersBlackLevelCorrectionEnabled", "VideoFiltersDeinterlaceEnabled",
// "VideoFiltersVideoNoiseReductionEnabled",
// "VideoFiltersManualDeinterlaceEnabled",
// "VideoFiltersManualInverseTelecineEnabled", "VideoFiltersBtn",
// "VideoFiltersMenuItem", the spinners "VideoFiltersCropping{Left,Top,Width,
// Height}Spinner", the labels "VideoFiltersCropping{Left,Top,Width,Height}
// Label", "VideoFiltersVideoDimensionsLabel", "VideoFiltersViewAtLabel", the
// fields "VideoFiltersCropping{Left,Top,Width,Height}",
// "VideoFiltersAutomaticDeinterlace", "VideoFiltersManualDeinterlace",
// "VideoFiltersViewAtDroplist", "VideoFiltersNoiseReductionDroplist",
// "VideoPreview"; the button "VideoFiltersWindowClose".
#include <array>
#include <string>

#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Events.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PreviewWindowFaces.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/ProductFaces.h"
#include "kestrin/SpinnerActorFaces.h"
#include "kestrin/VideoFiltersFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/WindowManager.h"

class VideoFiltersWindowManager final
    : public AddFaces<AggregatableObject, IKestrinWindowManager, IKestrinBasicWindowActorClient,
                      IKestrinCheckBoxActorClient, IKestrinSliderActorClient, IKestrinSpinnerActorClient,
                      IWindowListener, IKestrinEditTextActorClient, IKestrinButtonActorClient,
                      IKestrinCropOverlayClient, ISiteInit, IKestrinDropListActorClient,
                      IKestrinRadioButtonActorClient, IKestrinMenuActorClient, IKestrinControlActor,
                      IKestrinVideoFiltersWindowManager> {
 public:
  // The cropping rectangle and the source it crops, in source pixels.
  struct Cropping {
    long left = 0;
    long top = 0;
    long width = 0;
    long height = 0;
    long sourceWidth = 0;
    long sourceHeight = 0;

    // A positive size inside the source.
    bool Valid() const;
  };
  enum Edge { kLeft, kTop, kWidth, kHeight };
  // One spinner step of an edge (+1 or -1): left and top by 1 and at most
  // 32 pixels short of the source's edge, width and height by 4; every step
  // keeps the rectangle inside the source.
  static void Step(Cropping& cropping, Edge edge, int direction);

  // ISiteInit: binds the product and registers with it.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager: unknown roles are accepted and ignored.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE Reserved5() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Reserved6() override { return S_OK; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  // IKestrinBasicWindowActorClient: the close box unchecks the toggle.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }

  // Check boxes and radio buttons.
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;

  // IKestrinSliderActorClient: a cropping field's value as a number.
  HRESULT STDMETHODCALLTYPE TrackingStarted(const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE ValueChanged(double value, const char* role) override;
  HRESULT STDMETHODCALLTYPE TrackingEnded(const char* role) override;

  // IKestrinSpinnerActorClient
  HRESULT STDMETHODCALLTYPE SpinDown(IUnknown*, const char* role) override;
  HRESULT STDMETHODCALLTYPE SpinUp(IUnknown*, const char* role) override;

  // IWindowListener: nothing.
  HRESULT STDMETHODCALLTYPE WindowActivated(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowShowStateChanged(IUnknown*, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowCloseQuery(IUnknown*, long*) override { return S_OK; }

  // IKestrinEditTextActorClient: a cropping field's text.
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject* text, const char* role) override;

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown*, const char* role) override;

  // IKestrinCropOverlayClient
  HRESULT STDMETHODCALLTYPE CroppingSwitched(long on) override;
  HRESULT STDMETHODCALLTYPE DragEnded(long accepted) override;
  HRESULT STDMETHODCALLTYPE RectangleDrawn(long left, long top, long right, long bottom) override;

  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject*) override;

  HRESULT STDMETHODCALLTYPE MenuOpening() override { return S_OK; }
  HRESULT STDMETHODCALLTYPE MenuItemChosen(const char* role) override;
  HRESULT STDMETHODCALLTYPE MenuItemToggled(const char*, long) override { return S_OK; }

  // The control actor's face, answered and idle.
  HRESULT STDMETHODCALLTYPE Enable(ULONG) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE Show(ULONG) override { return S_OK; }

  // IKestrinVideoFiltersWindowManager
  HRESULT STDMETHODCALLTYPE ShowWindow(LONG show) override;
  LONG STDMETHODCALLTYPE IsWindowShown() override;
  LONG STDMETHODCALLTYPE IsWindowVisible() override;
  HRESULT STDMETHODCALLTYPE JobSelectionChanged(const char* name, LONG count) override;
  HRESULT STDMETHODCALLTYPE ShowJob(ITypedPropertyBag* settings) override;
  HRESULT STDMETHODCALLTYPE ShowJobReadOnly(ITypedPropertyBag* settings) override;
  HRESULT STDMETHODCALLTYPE NoJob() override;
  HRESULT STDMETHODCALLTYPE AttachPreview(IUnknown* preview) override;
  HRESULT STDMETHODCALLTYPE DetachPreview() override;

  const Cropping& CroppingState() const { return crop_; }
  const std::string& Title() const { return title_; }
  const std::string& PreviewImage() const { return previewImageName_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  static constexpr int kCheckBoxes = 6;
  static constexpr int kEdges = 4;

  struct Filters {
    bool hasDimensions = false;
    bool cropping = false;
    bool blackLevel = false;
    bool deinterlace = false;
    bool automatic = true;
    bool manualDeinterlace = true;
    bool manualInverseTelecine = true;
    bool noiseReduction = false;
    long noiseLevel = 0;
  };

  HRESULT Keep(IUnknown* actor, const char* role, bool registering);
  void Reset();
  void Load(ITypedPropertyBag* settings);
  void ShowSettings(ITypedPropertyBag* settings, bool editable);
  void UpdateControls(bool editable);
  void ShowCroppingFields();
  void UpdateTitle();
  void SetMenuText(bool shown);
  void SetPreviewImage(const char* name);
  void SetPreviewMode(long mode);
  void MoveOverlayEdge(Edge edge);
  void StoreEdge(Edge edge, long value);
  void StepEdge(const char* role, int direction);

  // The writes, each once per change.
  HRESULT ApplyCropping();
  HRESULT ApplyBlackLevel();
  HRESULT ApplyDeinterlace();
  HRESULT ApplyNoiseReduction();

  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinVideoFilters> filters_;
  InterfacePtr<IKestrinWindowOpener> opener_;

  InterfacePtr<IKestrinBasicWindowActor> window_;
  InterfacePtr<ITextObject> titleText_;
  std::string baseTitle_;
  std::array<InterfacePtr<IKestrinCheckBoxActor>, kCheckBoxes> checkBoxes_;
  InterfacePtr<IKestrinCheckBoxActor> toggle_;
  InterfacePtr<IKestrinMenuActor> menu_;
  std::array<InterfacePtr<IKestrinControlActor>, kEdges> spinners_;
  std::array<InterfacePtr<IKestrinStaticTextActor>, kEdges> edgeLabels_;
  InterfacePtr<IKestrinStaticTextActor> dimensionsLabel_;
  InterfacePtr<IKestrinStaticTextActor> viewAtLabel_;
  std::array<InterfacePtr<IKestrinEditTextActor>, kEdges> fields_;
  InterfacePtr<IKestrinRadioButtonActor> automaticRadio_;
  InterfacePtr<IKestrinRadioButtonActor> manualRadio_;
  InterfacePtr<IKestrinDropListActor> viewAtList_;
  InterfacePtr<IKestrinDropListActor> noiseList_;
  InterfacePtr<IKestrinStaticImageActor> previewImage_;

  InterfacePtr<IKestrinPreviewWindow> preview_;
  InterfacePtr<IKestrinCropOverlay> overlay_;

  Filters state_;
  Cropping crop_;
  bool croppingEdited_ = false;
  bool editable_ = false;
  bool updating_ = false;
  std::string previewImageName_;
  long selectedCount_ = 0;
  std::string jobName_;
  std::string title_;
};
