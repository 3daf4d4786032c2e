/*
 * Keeps the window's list of audiences in step with the job's collection and shows it beside the
 * templates. ReadAudiences copies the collection into audiences_; adding, removing or replacing
 * changes audiences_ first, then FillAudienceList writes the list back to an unlocked job, redraws
 * the grid and refreshes the count, buttons and warning. RefreshWarning checks the selected
 * template against audiences_ and leaves a code in warning_, which AddSelectedTemplate obeys. The
 * grids and the job may be absent, so they are tested before use.
 */
#include "mainwindow/OutputWindowManager.h"

#include "foundation/EncodingSettings.h"
#include "jobmodel/JobFactoryFace.h"
#include "outputs/OutputWindowParts.h"

namespace {

struct WarningText {
  const char* line1;
  const char* line2;
};
// By warning code 1-6; a null second line is hidden.
constexpr WarningText kWarnings[] = {
    {"The template's average bitrate matches", "an audience already selected."},
    {"The template's name matches an audience", "already selected."},
    {"There is no encode type set in audience", nullptr},
    {"Unknown encode type set in audience", nullptr},
    {"A VBR audience is selected. Multi-audience", "Tressel is not supported for VBR."},
    {"The template is VBR. Multi-audience", "Tressel is not supported for VBR."},
};

// The streams and the rates: a job's audience and its template differ in
// either.
bool SameSettings(IKVAudience* audience, IKVAudience* stored) {
  using output_window::UIntOf;
  return AudiencesEqual(audience, stored) && UIntOf(audience, "avgBitrate") == UIntOf(stored, "avgBitrate") &&
         UIntOf(audience, "maxBitrate") == UIntOf(stored, "maxBitrate");
}

}  // namespace

// --- The job's audiences and the templates

void OutputWindowManager::ReadAudiences() {
  audiences_.clear();
  const ULONG count = collection_.IsSet() ? collection_->GetAudienceCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (SUCCEEDED(collection_->GetAudience(i, audience.Receive()))) audiences_.push_back(audience);
  }
}

// The audience rows depend on the templates too, as their star comes from a comparison, so both
// lists are refilled. The audience selection has to be read before FillAudienceList clears the
// grid, or it would be lost.
HRESULT OutputWindowManager::TemplatesChanged(LONG index) {
  FillTemplateList();
  if (auto* grid = Grid(output_window::kTemplateList)) grid->SelectRow(index < 0 ? 0 : index);
  LONG selected = -1;
  if (auto* list = Grid(output_window::kAudienceList)) selected = list->GetSelectedRow();
  FillAudienceList(selected);
  return S_OK;
}

HRESULT OutputWindowManager::AudienceReplaced(LONG index, IUnknown* audience, LONG selection) {
  InterfacePtr<IKVAudience> replacement;
  if (!audience || FAILED(replacement.QueryFrom(audience))) return E_INVALIDARG;
  if (index < 0 || static_cast<size_t>(index) >= audiences_.size()) return E_INVALIDARG;
  audiences_[index] = replacement;
  FillAudienceList(selection);
  return S_OK;
}

// Callers change audiences_ first and then call this to make the change take effect. A selection
// outside the list, such as -1, selects no row.
void OutputWindowManager::FillAudienceList(LONG selection) {
  auto* grid = Grid(output_window::kAudienceList);
  // A locked job is still drawn, but its collection is left as it is. The write does not depend on
  // the grid, so the job is updated even when the grid is not registered.
  if (!locked_ && collection_.IsSet()) {
    // Counting down keeps the remaining indexes valid: three audiences go as 2, 1, 0, while
    // counting up would shift the rest after the first removal.
    for (ULONG i = collection_->GetAudienceCount(); i > 0; --i) collection_->RemoveAudience(i - 1);
    for (const auto& audience : audiences_) collection_->AppendAudience(audience.Get());
  }
  if (grid) {
    Loading loading(loading_);
    grid->Clear();
    for (const auto& audience : audiences_) {
      std::string name, rate;
      FormatBitrateText(audience.Get(), name, rate);
      const int match = templates_ ? templates_->FindByName(name.c_str()) : -1;
      InterfacePtr<IKVAudience> stored;
      // The star marks an audience that shares a template's name but not its settings. It is added
      // after the lookup, as FindByName needs the bare name.
      if (match >= 0 && SUCCEEDED(templates_->GetAt(match, stored.Receive())) &&
          !SameSettings(audience.Get(), stored.Get())) {
        name += " *";
      }
      grid->AddRow(name.c_str(), rate.c_str());
    }
    if (selection >= 0 && static_cast<size_t>(selection) < audiences_.size()) grid->SelectRow(selection);
  }
  ShowAudienceCount();
  RefreshEnabling();
  RefreshWarning();
}

void OutputWindowManager::FillTemplateList() {
  auto* grid = Grid(output_window::kTemplateList);
  if (!grid) return;
  Loading loading(loading_);
  grid->Clear();
  const ULONG count = templates_ ? templates_->GetCount() : 0;
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IKVAudience> audience;
    if (FAILED(templates_->GetAt(static_cast<int>(i), audience.Receive()))) continue;
    std::string name, rate;
    FormatBitrateText(audience.Get(), name, rate);
    grid->AddRow(name.c_str(), rate.c_str());
  }
}

void OutputWindowManager::ShowAudienceCount() const {
  const size_t count = audiences_.size();
  std::string text = "Audiences in job: " + std::to_string(count);
  if (count > 1) text += "  (Tressel)";
  if (count == 1) text += "  (Single rate)";
  controls_.SetStaticText("ActiveAudienceString", text);
}

void OutputWindowManager::RefreshWarning() {
  LONG row = -1;
  if (auto* grid = Grid(output_window::kTemplateList)) row = grid->GetSelectedRow();
  warning_ = 0;
  InterfacePtr<IKVAudience> candidate;
  if (Outputs() && !locked_ && row >= 0 && templates_ && SUCCEEDED(templates_->GetAt(row, candidate.Receive()))) {
    warning_ = CheckAudienceCompatibility(audiences_, candidate.Get());
  }
  // Codes count from 1 and the table from 0, so code 5 reads kWarnings[4], the VBR audience text.
  // Code 0 and codes past 6 give null, which hides the picture and both lines.
  const WarningText* text = warning_ >= 1 && warning_ <= 6 ? &kWarnings[warning_ - 1] : nullptr;
  controls_.Show("imageInfo", text != nullptr);
  controls_.SetStaticText("textAddAudienceLine1", text ? text->line1 : "");
  controls_.Show("textAddAudienceLine1", text != nullptr);
  controls_.SetStaticText("textAddAudienceLine2", text && text->line2 ? text->line2 : "");
  controls_.Show("textAddAudienceLine2", text && text->line2);
  // A warning_ of 0 also results when no check was made, so the row, the job and the lock are
  // tested again here.
  controls_.Enable("btnAddAudienceToJob", row >= 0 && Outputs() && !locked_ && warning_ == 0);
}

void OutputWindowManager::AudienceSelected() {
  LONG row = -1;
  if (auto* grid = Grid(output_window::kAudienceList)) row = grid->GetSelectedRow();
  controls_.Enable("btnEditAudience", Outputs() && row >= 0);
  controls_.Enable("btnRemoveFromJob", row >= 0 && !locked_ && Outputs());
}

// The job gets a new audience object filled from the template, not the template object itself. The
// tests run from left to right and the list changes only when they all pass, so a failed copy
// leaves the job untouched.
void OutputWindowManager::AddSelectedTemplate() {
  auto* templates = Grid(output_window::kTemplateList);
  const LONG row = templates ? templates->GetSelectedRow() : -1;
  const auto factory = JobFactory();
  InterfacePtr<IKVAudience> source;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVAudience> copy;
  if (row < 0 || !templates_ || !Outputs() || locked_ || warning_ != 0 || !factory.IsSet() ||
      FAILED(templates_->GetAt(row, source.Receive())) ||
      FAILED(factory->CreateInstance(CLSID_KVAudience, made.Receive())) || FAILED(copy.QueryFrom(made.Get())) ||
      !CopyProperties(copy.Get(), source.Get())) {
    return;
  }
  audiences_.push_back(copy);
  FillAudienceList(static_cast<LONG>(audiences_.size()) - 1);
  if (product_.IsSet()) product_->CheckBroadcastAudiences();
}

void OutputWindowManager::RemoveSelectedAudience() {
  auto* grid = Grid(output_window::kAudienceList);
  const LONG row = grid ? grid->GetSelectedRow() : -1;
  if (locked_ || !Outputs() || row < 0 || static_cast<size_t>(row) >= audiences_.size()) return;
  audiences_.erase(audiences_.begin() + row);
  const LONG count = static_cast<LONG>(audiences_.size());
  // The next audience moves up into the removed row and is selected; after the last row the one
  // above is taken. Removing row 2 of three leaves a count of 2, so row 1 is selected; removing
  // the only one gives -1, no selection.
  FillAudienceList(row < count ? row : count - 1);
  if (product_.IsSet()) product_->CheckBroadcastAudiences();
}

void OutputWindowManager::EditSelectedAudience() {
  auto* grid = Grid(output_window::kAudienceList);
  const LONG row = grid ? grid->GetSelectedRow() : -1;
  if (row >= 0 && product_.IsSet()) product_->EditAudience(row, 0, collection_.Get());
}
