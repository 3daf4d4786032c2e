/*
 * Carries the editing logic that audience windows share: it registers with the product, gathers
 * the codecs on offer, keeps controls by role name and turns their events into calls on editor_.
 * An event handler first leaves if editor_ is updating, so that values the editor puts into
 * controls are not taken for user input. It then lets editor_ take the value and passes the
 * outcome to a hook such as Changed, ChoiceChanged or Clicked, where the derived manager stores
 * it. SetSite has to succeed first, because product_ and factory_ come from it. The advanced
 * values live in a second window that is built on first use and reports to this same object.
 */
#include "audiences/AudienceManagerBase.h"

#include <cstring>

#include "core/com/FaceOf.h"
#include "core/text/TextFunctions.h"
#include "interfaces/ControlState.h"
#include "kestrin/CodecOffers.h"
#include "kestrin/LayoutDialogFaces.h"
#include "kestrin/ProductRegistration.h"
#include "kestrin/RoleNames.h"

// The event handlers and lookups compare against these same strings, so a role renamed here must
// be renamed there as well. A derived manager takes this list and appends its own roles before
// passing it to the constructor.
std::vector<ControlRole> AudienceManagerBase::SharedRoles() {
  using K = ControlKind;
  return {
      {"AudienceName", K::kEdit},
      {"AOVoiceDL", K::kDropList},
      {"AOMusicDL", K::kDropList},
      {"AVVoiceDL", K::kDropList},
      {"AVMusicDL", K::kDropList},
      {"MaxTotalBitrate", K::kEdit},
      {"MaxTotalBitrateSpinner", K::kSpinner},
      {"TargetBitrateVar", K::kEdit},
      {"VarTotalBitrateSpinner", K::kSpinner},
      {"VBRTBrRadio", K::kRadio},
      {"TarVQVarRadio", K::kRadio},
      {"TargetVideoQuality", K::kEdit},
      {"VarTarBitrateSpinner", K::kSpinner},
      {"MaxBitrateVar", K::kEdit},
      {"MaximumbitrateVarSpinner", K::kSpinner},
      {"FPSEdit", K::kEdit},
      {"FPSSpinner", K::kSpinner},
      {"ConstantBrText", K::kStatic},
      {"VariableBrText", K::kStatic},
      {"MaximumBitrateText", K::kStatic},
      {"CbrKbpsText", K::kStatic},
      {"VbrTargKbpsText", K::kStatic},
      {"VbrQText", K::kStatic},
      {"VbrMaxText", K::kStatic},
      {"VideoVoiceBrText", K::kStatic},
      {"VideoMusicBrText", K::kStatic},
      {"AdvancedBtn", K::kButton},
      {"HelpBtn", K::kButton},
      {"OKBtn", K::kButton},
      {"CancelBtn", K::kButton},
      {"AdvancedAudienceWindow", K::kWindow},
      {"MaxLatencyEdit", K::kEdit},
      {"MaxLatencySpin", K::kSpinner},
      {"MaxTimeEdit", K::kEdit},
      {"TimeFramesSpin", K::kSpinner},
      {"LossProtectionCheck", K::kCheck},
      {"AdvOKBtn", K::kButton},
      {"AdvCancelBtn", K::kButton},
      {"AdvHelpBtn", K::kButton},
      {"RestoreDefaultsBtn", K::kButton},
  };
}

AudienceManagerBase::AudienceManagerBase(const char* registrationName, REFIID productFace, const char* windowRole,
                                         const char* advancedLayout, std::vector<ControlRole> roles)
    : editor_(std::move(roles)),
      registrationName_(registrationName),
      productFace_(productFace),
      windowRole_(windowRole),
      advancedLayout_(advancedLayout) {}

void AudienceManagerBase::CloseAdvanced() {
  // Hidden, the built sub-window is still an unowned top-level window, which
  // would hold the host's message loop open after the editor has gone.
  if (const auto kept = FaceOf<IKeptDialogWindow>(advancedLoader_.Get()); kept.IsSet()) kept->CloseKeptWindow();
  // With the loader unset, OpenAdvanced may build the sub-window again.
  advancedLoader_.Release();
}

// Afterwards JobFactory hands out an empty pointer, so CopyOf yields nothing, and OpenAdvanced
// builds nothing because document_ and factory_ are both unset.
void AudienceManagerBase::Shutdown() {
  editor_.Controls().ReleaseAll();
  editor_.ClearCodecs();
  CloseAdvanced();
  document_.Release();
  product_.Release();
  factory_.Release();
}

HRESULT AudienceManagerBase::SetSite(IUnknown* context) {
  // The product pointer is written through a void**, so productFace_ must name an interface whose
  // pointer can be used as the type of product_.
  const HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinShowingWindowManager*>(this), registrationName_,
                                         productFace_, factory_, reinterpret_cast<void**>(product_.Receive()));
  if (FAILED(hr)) return hr;
  // A product without a codec manager leaves the codec lists empty.
  ForEachCodecOffer(product_.Get(), "audioStream", [this](ITypedPropertyBag* codec) { AddCodecOffer(codec); });
  return hr;
}

HRESULT AudienceManagerBase::ShowManagedWindow(LONG show) {
  editor_.Controls().ShowWindow(windowRole_, show != 0);
  return S_OK;
}

// Callers must test the result with IsSet, as it is empty before SetSite and after Shutdown.
InterfacePtr<IKVJobFactory> AudienceManagerBase::JobFactory() const {
  InterfacePtr<IKVJobFactory> factory;
  if (product_.IsSet()) product_->GetJobFactory(factory.Receive());
  return factory;
}

// Makes a new audience with the product's factory and copies the properties of the source into it.
// If any step fails the result is empty, so a caller never gets a partly filled copy.
InterfacePtr<IKVAudience> AudienceManagerBase::CopyOf(IKVAudience* source) const {
  const auto factory = JobFactory();
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVAudience> copy;
  if (!factory.IsSet() || FAILED(factory->CreateInstance(CLSID_KVAudience, made.Receive())) ||
      FAILED(copy.QueryFrom(made.Get())) || !CopyProperties(copy.Get(), source)) {
    return {};
  }
  return copy;
}

// The lists are refilled for each codec, since one may arrive after its controls did; a list that
// attaches later is filled by RegisterActor. The result is that of adding the codec, whatever the
// lists do.
HRESULT AudienceManagerBase::AddCodecOffer(IUnknown* audioStream) {
  const HRESULT hr = editor_.AddCodec(audioStream);
  for (const char* role : {"AOVoiceDL", "AOMusicDL", "AVVoiceDL", "AVMusicDL"}) {
    editor_.FillCodecList(factory_.Get(), role);
  }
  return hr;
}

HRESULT AudienceManagerBase::ClearCodecOffers() {
  editor_.ClearCodecs();
  return S_OK;
}

void AudienceManagerBase::SetDocument(IUnknown* document) { document_ = InterfacePtr<IUnknown>(document); }

// A role that Keep turns down is answered with S_OK and gets no further handling. Codec lists are
// filled before Attached runs, because that hook may show the current audience's codec in the new
// list.
HRESULT AudienceManagerBase::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor) return E_FAIL;
  if (!editor_.Controls().Keep(actor, role)) return S_OK;
  if (IsRole(role, windowRole_)) {
    // Cleared first, so that a window whose title cannot be read gets an empty caption and not
    // that of an earlier window.
    caption_.clear();
    InterfacePtr<ITextObject> title;
    if (auto* window = editor_.Controls().As<IKestrinBasicWindowActor>(role, ControlKind::kWindow);
        window && SUCCEEDED(window->GetTitle(title.Receive()))) {
      caption_ = NarrowText(title.Get());
    }
  } else if (AudienceEditor::ChoiceOfRole(role) >= 0) {
    editor_.FillCodecList(factory_.Get(), role);
  }
  Attached(role, true);
  return S_OK;
}

HRESULT AudienceManagerBase::UnregisterActor(IUnknown*, const char* role) {
  if (!editor_.Controls().IsKnown(role)) return S_OK;
  // The hook runs while the control is still held; only then is it released.
  Attached(role, false);
  editor_.Controls().Release(role);
  if (IsRole(role, windowRole_)) {
    caption_.clear();
    CloseAdvanced();
  }
  return S_OK;
}

// Builds on the caption read when the window attached, not on the current title, which would grow
// with each call: "Edit" stays the base of "Edit - A" and then "Edit - B", never "Edit - A - B".
void AudienceManagerBase::SetTitle(const std::string& text) const {
  auto* window = editor_.Controls().As<IKestrinBasicWindowActor>(windowRole_, ControlKind::kWindow);
  InterfacePtr<ITextObject> title;
  if (window && SUCCEEDED(CreateTextFromString((caption_ + " - " + text).c_str(), title.Receive()))) {
    window->SetTitle(title.Get());
  }
}

void AudienceManagerBase::OpenAdvanced() {
  auto& controls = editor_.Controls();
  if (!controls.Has("AdvancedAudienceWindow") && !advancedLoader_.IsSet() && document_.IsSet() && factory_.IsSet()) {
    // Built on first use as a window of its own, shown over the editor; its
    // controls register with this manager under their roles as they are built.
    InterfacePtr<ILayoutDialogLoader> loader;
    if (SUCCEEDED(factory_->CreateInstance(CLSID_ModalHelper, advancedLoader_.Receive())) &&
        SUCCEEDED(loader.QueryFrom(advancedLoader_.Get()))) {
      loader->OpenFromDocument(document_.Get(), advancedLayout_, nullptr, nullptr);
    }
  }
  // The values go in before the window is shown. AdvancedBtn stays disabled until HideAdvanced, so
  // it cannot open the window a second time.
  ShowAdvancedValues(false);
  controls.Enable("AdvancedBtn", false);
  controls.ShowWindow("AdvancedAudienceWindow", true);
  advancedShown_ = true;
}

// An audience from AdvancedSource wins over both other cases, even when defaults are asked for.
// Without one, the flag chooses between the defaults and the values last accepted.
void AudienceManagerBase::ShowAdvancedValues(bool defaults) {
  if (IKVAudience* source = AdvancedSource()) {
    editor_.LoadAdvanced(source);
  } else if (defaults) {
    editor_.RestoreAdvancedDefaults();
  } else {
    editor_.ShowAcceptedAdvanced();
  }
}

void AudienceManagerBase::HideAdvanced() {
  editor_.Controls().Enable("AdvancedBtn", true);
  editor_.Controls().ShowWindow("AdvancedAudienceWindow", false);
  // AdvancedClosedByItsFrame reads this flag; left set, it could take a close of the main window
  // for one of the sub-window.
  advancedShown_ = false;
}

// Returns true if the close came from the sub-window, which is then handled like its Cancel
// button. A sub-window that is still visible means that the main window is closing, and the caller
// goes on with that.
bool AudienceManagerBase::AdvancedClosedByItsFrame() {
  // Both windows report their close to this manager; only the sub-window
  // hides itself before it asks.
  auto* advanced = editor_.Controls().As<IKestrinBasicWindowActor>("AdvancedAudienceWindow", ControlKind::kWindow);
  if (!advancedShown_ || !advanced || advanced->IsVisible()) return false;
  editor_.CancelAdvanced();
  HideAdvanced();
  return true;
}

// Leaving the name field with an unusable name puts the saved one back. NameChanged is called with
// it so that the stored name and nameInvalid_ follow the text.
HRESULT AudienceManagerBase::NameLeft() {
  if (!nameInvalid_) return S_OK;
  const std::string saved = editor_.SavedName();
  editor_.Controls().SetEditText("AudienceName", saved);
  NameChanged(saved);
  return E_FAIL;
}

bool AudienceManagerBase::AcceptedForOk() {
  // An edit still being typed (OK by Enter keeps its focus) is taken as if
  // it had been left, so that the manager stores it before it decides.
  Changed(editor_.CommitPending());
  if (editor_.ValuesAccepted()) return true;
  // Values that were not accepted hold back this one OK only: with the flag set again, the next
  // press goes through unless another value is turned down.
  editor_.SetValuesAccepted(true);
  return false;
}

HRESULT AudienceManagerBase::ButtonClicked(IUnknown*, const char* role) {
  if (editor_.Updating()) return S_OK;
  if (IsRole(role, "AdvancedBtn")) {
    OpenAdvanced();
  } else if (IsRole(role, "AdvOKBtn")) {
    // The values are accepted before the hook runs, since AdvancedAccepted writes what editor_
    // holds.
    editor_.AcceptAdvanced();
    HideAdvanced();
    AdvancedAccepted();
  } else if (IsRole(role, "AdvCancelBtn")) {
    editor_.CancelAdvanced();
    HideAdvanced();
  } else if (IsRole(role, "RestoreDefaultsBtn")) {
    ShowAdvancedValues(true);
  } else {
    return Clicked(role);
  }
  return S_OK;
}

HRESULT AudienceManagerBase::SelectionChanged(const char* role, long index, ITextObject*) {
  if (editor_.Updating()) return S_OK;
  const int choice = AudienceEditor::ChoiceOfRole(role);
  // ChoiceOfRole is negative for a role that is not a codec list. The flag from ChoiceSelected
  // tells the hook whether the total bitrate was raised too.
  if (choice >= 0) ChoiceChanged(choice, editor_.ChoiceSelected(role, index));
  return S_OK;
}

HRESULT AudienceManagerBase::SpinDown(IUnknown* spinner, const char* role) { return Spin(spinner, role, false); }

HRESULT AudienceManagerBase::SpinUp(IUnknown* spinner, const char* role) { return Spin(spinner, role, true); }

HRESULT AudienceManagerBase::Spin(IUnknown* spinner, const char* role, bool up) {
  if (editor_.Updating()) return S_OK;
  const AudienceEditor::Change change = editor_.Spin(role, up);
  // The spinner keeps the stepped value, so that it never sits at an end
  // of its own range and stops reporting.
  InterfacePtr<IValueControl> value;
  if (spinner && SUCCEEDED(value.QueryFrom(spinner))) value->SetValue(editor_.SpinnerValue(role));
  Changed(change);
  return S_OK;
}

HRESULT AudienceManagerBase::EditStarted(IUnknown* actor) {
  if (editor_.Updating()) return S_OK;
  editor_.EditStarted(editor_.Controls().RoleOf(actor).c_str());
  return S_OK;
}

HRESULT AudienceManagerBase::EditEnded(IUnknown* actor) {
  if (editor_.Updating()) return S_OK;
  const std::string role = editor_.Controls().RoleOf(actor);
  // The name was already stored at each change of its text, so leaving it only needs the check for
  // a bad one. Numbers are taken here, when the field is left.
  if (role == "AudienceName") return NameLeft();
  Changed(editor_.EditEnded(role.c_str()));
  return S_OK;
}

HRESULT AudienceManagerBase::TextChanged(ITextObject* text, const char* role) {
  if (editor_.Updating()) return S_OK;
  if (IsRole(role, "AudienceName")) {
    NameChanged(NarrowText(text));
  } else {
    editor_.TextChanged(role, NarrowText(text));
  }
  return S_OK;
}

HRESULT AudienceManagerBase::StateChanged(long state, const char* role) {
  if (editor_.Updating()) return S_OK;
  if (IsRole(role, "LossProtectionCheck")) {
    // Only editor_ notes the switch; the audience gets it when the advanced window is accepted.
    editor_.LossProtectionSwitched(state);
  } else if (editor_.RadioSwitched(role, state)) {
    ModeChanged();
  }
  return S_OK;
}
