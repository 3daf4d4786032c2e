/*
 * Runs the window that edits the collection of audience templates, with a list and the fields of
 * the selected template. selected_ is the index into working_, the grid and templates_ alike, and
 * is -1 when nothing is selected. Select puts a clone into working_ and loads it into editor_; the
 * hooks called by the base class write each edit to that clone, and Store hands a copy to the
 * collection and refreshes the row and buttons. Apply saves the collection, while Cancel or the
 * frame's close box reloads it. opened_ stays set after OK but is cleared when edits are dropped,
 * which makes the next showing build the list anew.
 */
#include "audiences/AudienceTemplateSettingsWindowManager.h"

#include "kestrin/ProductFaces.h"
#include "core/util/MessageBoxSeam.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/WindowActorBox.h"

namespace {

constexpr char kAudienceTemplateSettingsWindowRole[] = "AudienceTemplateSettingsWindow";
constexpr char kListRole[] = "AudienceTemplateList";
constexpr char kTrackerRole[] = "AudienceGridColumnTracker";

// Both tables are indexed by codec choice and must keep the same order: choice 1 is audio-only
// music, choice 2 audio-video voice.
constexpr const char* kPresentations[AudienceEditor::kChoiceCount] = {"audio-only", "audio-only", "audio-video",
                                                                      "audio-video"};
constexpr const char* kModes[AudienceEditor::kChoiceCount] = {"voice", "music", "voice", "music"};
// One video stream and one audio stream for each choice, so four choices give five streams.
constexpr ULONG kStreamsOfANewTemplate = 1 + AudienceEditor::kChoiceCount;

std::vector<ControlRole> TemplateWindowRoles() {
  auto roles = AudienceManagerBase::SharedRoles();
  using K = ControlKind;
  for (ControlRole role : {ControlRole{kAudienceTemplateSettingsWindowRole, K::kWindow}, ControlRole{kListRole, K::kGrid},
                           ControlRole{kTrackerRole, K::kTracker}, ControlRole{"ConstantBrRadio", K::kRadio},
                           ControlRole{"VariableBrRadio", K::kRadio}, ControlRole{"RestoreTemplate", K::kButton},
                           ControlRole{"RestoreAllTemplates", K::kButton}, ControlRole{"DuplicateBtn", K::kButton},
                           ControlRole{"DeleteBtn", K::kButton}, ControlRole{"ApplyBtn", K::kButton}}) {
    roles.push_back(role);
  }
  return roles;
}

// A null factory, a failed creation and an absent interface all end in an unset pointer, so
// callers need only one IsSet test.
template <class Face>
InterfacePtr<Face> Create(IKVJobFactory* factory, REFCLSID clsid) {
  InterfacePtr<IUnknown> made;
  InterfacePtr<Face> face;
  if (factory && SUCCEEDED(factory->CreateInstance(clsid, made.Receive()))) face.QueryFrom(made.Get());
  return face;
}

}  // namespace

// Indexed by choice like kModes. NewTemplate looks each entry up by flavor and name among the
// codecs that editor_ knows.
const AudienceTemplateSettingsWindowManager::DefaultCodec
    AudienceTemplateSettingsWindowManager::kDefaultCodecs[AudienceEditor::kChoiceCount] = {
        {"kva", 7}, {"kva", 21}, {"kvvoice", 0}, {"kva", 0}};

// The interface ID given here has to match the cast in Apply, which treats the product as
// IKestrinAudienceTemplates without querying for it.
AudienceTemplateSettingsWindowManager::AudienceTemplateSettingsWindowManager()
    : AddFaces<AudienceManagerBase, IKestrinAudienceTemplateSettingsWindowManager, IKestrinAudienceTemplateGridClient>(
          "AudienceTemplateSettingsWindowManager", IID_IKestrinAudienceTemplates, kAudienceTemplateSettingsWindowRole,
          "advancedaudiencetemplatesettings", TemplateWindowRoles()) {}

void AudienceTemplateSettingsWindowManager::Shutdown() {
  working_.clear();
  templates_ = nullptr;
  AudienceManagerBase::Shutdown();
}

HRESULT AudienceTemplateSettingsWindowManager::SetTemplates(AudienceTemplateCollection* templates) {
  templates_ = templates;
  return S_OK;
}

HRESULT AudienceTemplateSettingsWindowManager::SetLayoutDocument(IUnknown* document) {
  SetDocument(document);
  return S_OK;
}

// The upper bound matters as well as -1: selected_ can outlast the entries, for instance after
// Shutdown has emptied working_.
IKVAudience* AudienceTemplateSettingsWindowManager::Working() const {
  return selected_ >= 0 && selected_ < static_cast<LONG>(working_.size()) ? working_[selected_].Get() : nullptr;
}

IKestrinAudienceTemplateGridActor* AudienceTemplateSettingsWindowManager::Grid() const {
  return editor_.Controls().As<IKestrinAudienceTemplateGridActor>(kListRole, ControlKind::kGrid);
}

// Controls attach one at a time in no fixed order, so each arrival shows its own value and works
// out enabling and buttons again.
void AudienceTemplateSettingsWindowManager::Attached(const char* role, bool attached) {
  if (!attached) return;
  auto* tracker = editor_.Controls().As<IKestrinGridColumnTracker>(kTrackerRole, ControlKind::kTracker);
  const std::string name = role ? role : "";
  // Column widths need both the tracker and the window, so they are restored by whichever of the
  // two attaches last.
  if (tracker && (name == kAudienceTemplateSettingsWindowRole || name == kTrackerRole) && editor_.Controls().Has(kAudienceTemplateSettingsWindowRole)) {
    tracker->RestoreColumnWidths();
  }
  // A window that its frame closed is built again for the next run, after
  // the template to show was chosen: the list selects it again (which loads
  // it afresh) and each control shows it as it attaches.
  if (name == kListRole && opened_) {
    BuildList();
    if (selected_ >= 0) SelectRow(selected_);
  }
  if (IKVAudience* working = Working()) editor_.ShowHeld(role, working);
  editor_.ApplyEnabling(selected_ < 0);
  UpdateButtons();
}

// Fills working_ and the grid from the collection in one pass; without a grid only working_ is
// filled. selected_ is left alone, so callers must choose a row afterwards, because the rows may
// have moved.
void AudienceTemplateSettingsWindowManager::BuildList() {
  working_.clear();
  auto* grid = Grid();
  if (grid) grid->Clear();
  const ULONG count = templates_ ? templates_->GetCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(templates_->GetAt(static_cast<int>(i), audience.Receive()))) continue;
    std::string name, rate;
    RowTexts(static_cast<LONG>(i), audience.Get(), name, rate);
    if (grid) grid->AddRow(name.c_str(), rate.c_str());
    working_.push_back(audience);
  }
}

HRESULT AudienceTemplateSettingsWindowManager::Open() {
  BuildList();
  selected_ = -1;
  // With templates in the list, the fields are left for the selection that follows.
  if (working_.empty()) ShowNoSelection();
  opened_ = true;
  return S_OK;
}

HRESULT AudienceTemplateSettingsWindowManager::ShowManagedWindow(LONG show) {
  // Comes before the base call, so that the list is filled by the time the window appears.
  if (show) Reopen();
  return AudienceManagerBase::ShowManagedWindow(show);
}

void AudienceTemplateSettingsWindowManager::Reopen() {
  // OK hides the window without a frame close: its mark would keep the next
  // run's close box from dropping that run's edits.
  closedByOk_ = false;
  if (!opened_) Open();
}

HRESULT AudienceTemplateSettingsWindowManager::SelectTemplate(LONG index) {
  Reopen();
  SelectRow(index);
  return S_OK;
}

// A selection that the grid accepts is expected to come back through SelectionChanged, which calls
// Select. Select is called directly only if there is no grid, the index is negative or the grid
// refuses it.
void AudienceTemplateSettingsWindowManager::SelectRow(LONG index) {
  auto* grid = Grid();
  if (!grid || index < 0 || FAILED(grid->SelectRow(index))) Select(index);
}

HRESULT AudienceTemplateSettingsWindowManager::SelectionChanged(LONG index, const char*) {
  if (editor_.Updating()) return S_OK;
  // A value turned down in the row just left must not hold back OK for the new one.
  editor_.SetValuesAccepted(true);
  Select(index);
  return S_OK;
}

// Edits go to a fresh clone, so the object in the collection stays as it was until Store replaces
// it. An index outside the list becomes -1 and clears the fields.
void AudienceTemplateSettingsWindowManager::Select(LONG index) {
  selected_ = index;
  nameInvalid_ = false;
  if (index < 0 || index >= static_cast<LONG>(working_.size())) {
    selected_ = -1;
    ShowNoSelection();
    return;
  }
  InterfacePtr<IKVAudience> clone;
  if (templates_ && SUCCEEDED(templates_->CloneAt(index, clone.Receive()))) {
    working_[index] = clone;
  } else {
    ShowMessageBox(nullptr, "Can't load audience.", "Error", MB_OK | MB_ICONERROR);
  }
  editor_.Load(working_[index].Get());
  editor_.ApplyEnabling(false);
  UpdateButtons();
}

void AudienceTemplateSettingsWindowManager::ShowNoSelection() {
  editor_.Clear();
  // The argument says that nothing is selected; it is not an enable flag.
  editor_.ApplyEnabling(true);
  UpdateButtons();
}

void AudienceTemplateSettingsWindowManager::RowTexts(LONG index, IKVAudience* audience, std::string& name,
                                                     std::string& rate) const {
  FormatBitrateText(audience, name, rate);
  // The mark goes into the row text only and leaves the audience's name alone. A template
  // "Audience" that is changed but not dirty is listed as "Audience *".
  if (templates_ && templates_->IsChanged(index) && !templates_->IsDirty(index)) name += " *";
}

void AudienceTemplateSettingsWindowManager::RefreshRow() const {
  IKVAudience* working = Working();
  auto* grid = Grid();
  if (!working || !grid || !templates_) return;
  std::string name, rate;
  RowTexts(selected_, working, name, rate);
  grid->SetRow(name.c_str(), rate.c_str(), 0, selected_);
}

void AudienceTemplateSettingsWindowManager::Store() {
  // A copy each time: the collection tells an edited template from its stored
  // one by comparing objects, which one object edited in place defeats.
  if (IKVAudience* working = Working(); working && templates_) {
    if (const auto copy = CopyOf(working); copy.IsSet()) templates_->SetAt(selected_, copy.Get());
  }
  // Follows SetAt because the row's mark and the buttons are worked out from the state of the
  // collection.
  RefreshRow();
  UpdateButtons();
}

// OK asks this too: with nothing modified it closes the window without saving.
bool AudienceTemplateSettingsWindowManager::ApplyAllowed() const {
  return !nameInvalid_ && templates_ && templates_->IsModified();
}

void AudienceTemplateSettingsWindowManager::UpdateButtons() const {
  const auto& controls = editor_.Controls();
  const bool selected = selected_ >= 0;
  controls.Enable("RestoreTemplate",
                  selected && templates_ && templates_->IsStored(selected_) && templates_->CanRevert(selected_));
  controls.Enable("ApplyBtn", ApplyAllowed());
  controls.Enable("OKBtn", !nameInvalid_);
  controls.Enable("DeleteBtn", selected && !working_.empty());
  // Allowed on an empty list as well, where Duplicate makes a new template.
  controls.Enable("DuplicateBtn", selected || working_.empty());
}

// Writes only the group of values that the change belongs to. The false passed to WriteVideo
// leaves out the advanced values, which AdvancedAccepted writes by passing true.
void AudienceTemplateSettingsWindowManager::Changed(AudienceEditor::Change change) {
  IKVAudience* working = Working();
  if (!working) return;
  switch (change) {
    case AudienceEditor::Change::kTotal:
    case AudienceEditor::Change::kMaximum:
      editor_.WriteRates(working);
      break;
    case AudienceEditor::Change::kQuality:
    case AudienceEditor::Change::kFrameRate:
      editor_.WriteVideo(working, false);
      break;
    default:
      // The advanced values are stored by the advanced window's OK.
      return;
  }
  Store();
}

void AudienceTemplateSettingsWindowManager::ChoiceChanged(int choice, bool totalRaised) {
  IKVAudience* working = Working();
  if (!working) return;
  const auto factory = JobFactory();
  editor_.WriteCodec(working, factory.Get(), choice);
  // A codec choice can raise the total bitrate; without this the template would keep the old rate
  // while the editor holds the new one.
  if (totalRaised) editor_.WriteRates(working);
  Store();
}

void AudienceTemplateSettingsWindowManager::ModeChanged() {
  // Done even with no template selected, since the radio buttons decide which fields can be used.
  editor_.ApplyEnabling(selected_ < 0);
  if (IKVAudience* working = Working()) {
    editor_.WriteVideo(working, false);
    Store();
  }
}

void AudienceTemplateSettingsWindowManager::AdvancedAccepted() {
  if (IKVAudience* working = Working()) {
    editor_.WriteVideo(working, true);
    Store();
  }
}

// Runs at each change of the name's text. A name is unusable if it is empty or belongs to another
// row: with row 2 selected, a match at 2 is its own name, a match at 0 a duplicate. Even an
// unusable name is stored, but OK and Apply stay disabled until it is changed or NameLeft puts the
// saved one back.
void AudienceTemplateSettingsWindowManager::NameChanged(const std::string& text) {
  IKVAudience* working = Working();
  if (!working || !templates_) return;
  working->SetString("name", text.c_str());
  const int found = templates_->FindByName(text.c_str());
  nameInvalid_ = text.empty() || (found >= 0 && found != selected_);
  Store();
}

HRESULT AudienceTemplateSettingsWindowManager::Clicked(const char* role) {
  const std::string button = role ? role : "";
  if (button == "OKBtn") {
    if (!AcceptedForOk()) return S_OK;
    // A template left unwritten keeps the window, and the edits in it, up.
    if (ApplyAllowed() && !Apply()) return S_OK;
    // Tells CloseQuery to keep the edits.
    closedByOk_ = true;
    Hide();
  } else if (button == "CancelBtn") {
    Cancel();
  } else if (button == "ApplyBtn") {
    Apply();
  } else if (button == "DuplicateBtn") {
    Duplicate();
  } else if (button == "DeleteBtn") {
    Delete();
  } else if (button == "RestoreTemplate") {
    RestoreTemplate();
  } else if (button == "RestoreAllTemplates") {
    RestoreAll();
  }
  return S_OK;
}

// Returns whether the save succeeded, which decides if OK may close the window. The list is
// rebuilt and the product is told in either case.
bool AudienceTemplateSettingsWindowManager::Apply() {
  if (!templates_) return false;
  // Holds a reference of its own, because BuildList empties working_ and the template must still
  // be there for IndexOf to find its row again.
  InterfacePtr<IKVAudience> kept;
  if (IKVAudience* working = Working()) {
    kept = InterfacePtr<IKVAudience>(working);
  } else if (selected_ >= 0) {
    templates_->GetAt(selected_, kept.Receive());
  }
  // The others are written all the same; what was not stays in the
  // collection, marked in its row, for the next Apply.
  const bool saved = SUCCEEDED(templates_->Save());
  BuildList();
  const LONG index = kept.IsSet() ? templates_->IndexOf(kept.Get()) : -1;
  SelectRow(index);
  if (auto* product = static_cast<IKestrinAudienceTemplates*>(Product())) product->AudienceTemplatesChanged(index);
  UpdateButtons();
  if (!saved) {
    // Shown last, so that the list, the product and the buttons are up to date while the box is
    // open.
    ShowBoxOverWindow(
        editor_.Controls().As<IKestrinBasicWindowActor>(kAudienceTemplateSettingsWindowRole, ControlKind::kWindow),
        "Failed to save audience templates.", "Error", MB_OK | MB_ICONERROR);
  }
  return saved;
}

void AudienceTemplateSettingsWindowManager::Cancel() {
  DropEdits();
  Hide();
}

void AudienceTemplateSettingsWindowManager::DropEdits() {
  if (templates_) templates_->ReloadIfModified();
  // The next Reopen then builds the list from the reloaded collection.
  opened_ = false;
}

void AudienceTemplateSettingsWindowManager::Hide() {
  HideAdvanced();
  editor_.Controls().ShowWindow(kAudienceTemplateSettingsWindowRole, false);
}

HRESULT AudienceTemplateSettingsWindowManager::CloseQuery() {
  // Must come first: closing only the advanced window would otherwise drop the edits to the
  // templates.
  if (AdvancedClosedByItsFrame()) return S_OK;
  if (!closedByOk_) DropEdits();
  // The mark serves one close only, so a later close by the frame drops its edits again.
  closedByOk_ = false;
  // From here DeleteKey does nothing until the window is activated again.
  active_ = false;
  if (auto* tracker = editor_.Controls().As<IKestrinGridColumnTracker>(kTrackerRole, ControlKind::kTracker)) {
    tracker->SaveColumnWidths();
  }
  return E_FAIL;
}

HRESULT AudienceTemplateSettingsWindowManager::WindowActivated(long) {
  active_ = true;
  return S_OK;
}

// Makes the template that Duplicate adds to an empty list. A failure to create the audience, a
// stream or its settings gives an empty result, so no half-built template reaches the collection.
InterfacePtr<IKVAudience> AudienceTemplateSettingsWindowManager::NewTemplate() const {
  const auto factory = JobFactory();
  auto audience = Create<IKVAudience>(factory.Get(), CLSID_KVAudience);
  if (!audience.IsSet()) return {};
  audience->SetString("name", "Audience");
  audience->SetUInt32("avgBitrate", 34000);
  audience->SetUInt32("maxBitrate", 56000);
  // Streams are rebuilt only if the new audience does not have the expected number. Stream 0 is
  // video and the others take table entry i - 1, so stream 3 is audio-video voice.
  if (audience->GetStreamCount() != kStreamsOfANewTemplate) {
    while (audience->GetStreamCount() > 0) audience->RemoveStream(0);
    for (ULONG i = 0; i < kStreamsOfANewTemplate; ++i) {
      // Made from settings, so that a codec's settings can replace it later.
      auto settings = Create<ITypedPropertyBag>(factory.Get(), IID_ITypedPropertyBag);
      InterfacePtr<IUnknown> made;
      InterfacePtr<ITypedPropertyBag> stream;
      if (!settings.IsSet()) return {};
      settings->SetString("pluginType", i == 0 ? "videoStream" : "audioStream");
      if (FAILED(factory->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0)) ||
          FAILED(stream.QueryFrom(made.Get()))) {
        return {};
      }
      if (i > 0) {
        auto context = Create<ITypedPropertyBag>(factory.Get(), IID_ITypedPropertyBag);
        if (!context.IsSet()) return {};
        context->SetString("presentationType", kPresentations[i - 1]);
        context->SetString("audioMode", kModes[i - 1]);
        stream->SetBag("streamContext", context.Get());
      }
      audience->AppendStream(stream.Get());
    }
  }
  InterfacePtr<ITypedPropertyBag> video;
  if (FindVideoStream(audience.Get(), video.Receive())) {
    video->SetString("encodingType", "cbr");
    video->SetDouble("maxFrameRate", 15.0);
    video->SetUInt32("quality", 30);
  }
  // Runs after the streams exist, since each codec is written into the audience they belong to.
  for (int choice = 0; choice < AudienceEditor::kChoiceCount; ++choice) {
    const long codec = editor_.FindCodec(kDefaultCodecs[choice].flavor, kDefaultCodecs[choice].name);
    editor_.WriteCodecOf(audience.Get(), factory.Get(), choice, codec);
  }
  return audience;
}

void AudienceTemplateSettingsWindowManager::Duplicate() {
  if (!templates_) return;
  int index = -1;
  if (selected_ < 0) {
    // No selection in a list that has templates leaves nothing to copy, so nothing is added.
    if (!working_.empty()) return;
    const auto audience = NewTemplate();
    if (!audience.IsSet() || FAILED(templates_->Add(audience.Get(), &index))) return;
  } else if (FAILED(templates_->Duplicate(selected_, &index))) {
    return;
  }
  BuildList();
  SelectRow(index);
  UpdateButtons();
}

void AudienceTemplateSettingsWindowManager::Delete() {
  // The collection goes first: if it refuses, the list and working_ stay as they are and the
  // indexes still agree.
  if (!templates_ || selected_ < 0 || FAILED(templates_->Remove(selected_))) return;
  const LONG removed = selected_;
  working_.erase(working_.begin() + removed);
  if (auto* grid = Grid()) grid->RemoveRow(removed);
  selected_ = -1;
  const LONG count = static_cast<LONG>(working_.size());
  if (count == 0) {
    ShowNoSelection();
    return;
  }
  // Selects the row that moved up into the gap, or the new last row. With five rows, deleting row
  // 1 selects row 1 again; deleting row 4 leaves four rows and selects row 3.
  SelectRow(removed < count ? removed : count - 1);
}

HRESULT AudienceTemplateSettingsWindowManager::DeleteKey(LONG, const char*) {
  if (active_) Delete();
  return S_OK;
}

void AudienceTemplateSettingsWindowManager::RestoreTemplate() {
  if (!templates_ || selected_ < 0 || !templates_->IsStored(selected_) || !templates_->CanRevert(selected_) ||
      FAILED(templates_->RevertToStored(selected_))) {
    return;
  }
  // Clones the reverted template and loads it into the fields. Select does not touch the row's
  // text, so RefreshRow has to follow.
  Select(selected_);
  RefreshRow();
}

void AudienceTemplateSettingsWindowManager::RestoreAll() {
  if (!templates_) return;
  InterfacePtr<IKVAudience> kept(Working());
  templates_->Refresh();
  BuildList();
  LONG index = kept.IsSet() ? templates_->IndexOf(kept.Get()) : -1;
  // If the earlier template is gone or none was selected, the first row is taken; the index stays
  // -1 only for an empty list, which clears the fields.
  if (index < 0 && !working_.empty()) index = 0;
  SelectRow(index);
}
