/*
 * Shows the clip information of the selected job and sends the user's edits back to the product.
 * SetSelected fills the text fields and the rating from the job, while TextChanged and
 * SelectionChanged pass edits on through clipInfo_, which SetSite must have obtained first. The
 * kFields table links each field's control role, its key in the job's data and the setter that
 * stores it. Showing and hiding go through toggle_, which also holds the button and menu item.
 */
#include "mainwindow/JobSettingsWindowManager.h"

#include <cstring>
#include <string>

#include "core/components/SiteLookups.h"
#include "core/text/TextFunctions.h"
#include "kestrin/RoleNames.h"
#include "mainwindow/DisplayTexts.h"
#include "kestrin/ProductRegistration.h"

namespace {

struct FieldEntry {
  const char* role;
  const char* key;
  void (STDMETHODCALLTYPE IKestrinClipInfo::*send)(ITextObject*);
};
// The position in this table is also the index into fields_ and the Field value used by
// SetSelected, so the order and length must stay in step with Field and kFieldCount.
constexpr FieldEntry kFields[] = {
    {"TitleEdit", "Title", &IKestrinClipInfo::SetTitle},
    {"AuthorEdit", "Author", &IKestrinClipInfo::SetAuthor},
    {"CopyrightEdit", "Copyright", &IKestrinClipInfo::SetCopyright},
    {"KeywordsEdit", "Keywords", &IKestrinClipInfo::SetKeywords},
    {"DescriptionEdit", "Description", &IKestrinClipInfo::SetDescription},
};
// Valid ratings run from 0 to 6.
constexpr long kRatings = 7;

// Gives the table position for a role, or -1 for a null or unknown one: "AuthorEdit" gives 1.
int FieldOf(const char* role) {
  for (int i = 0; role && i < static_cast<int>(std::size(kFields)); ++i) {
    if (std::strcmp(kFields[i].role, role) == 0) return i;
  }
  return -1;
}

}  // namespace

HRESULT JobSettingsWindowManager::InnerQueryInterface(REFIID iid, void** out) {
  // Two interface ids lead to the same selection manager face.
  if (out && (IsEqualIID(iid, IID_IKestrinJobSettingsWindowManager) || IsEqualIID(iid, IID_JobSettingsWindowManagerAlias))) {
    return Answer(static_cast<IKestrinSelectionWindowManager*>(this), out);
  }
  return AddFaces::InnerQueryInterface(iid, out);
}

void JobSettingsWindowManager::Shutdown() {
  for (auto& field : fields_) field.Release();
  rating_.Release();
  dragger_.Release();
  toggle_.Release();
  preferences_.Release();
  clipInfo_.Release();
  factory_.Release();
}

HRESULT JobSettingsWindowManager::SetSite(IUnknown* context) {
  InterfacePtr<IUnknown> product;
  HRESULT hr = RegisterWithProduct(context, static_cast<IKestrinSelectionWindowManager*>(this),
                                   "JobSettingsWindowManager", factory_, product);
  if (product.IsSet()) clipInfo_.QueryFrom(product.Get());
  if (FAILED(hr)) return hr;
  // Without the clip information interface edits would have nowhere to go, so the site is refused
  // even though registration succeeded.
  if (!clipInfo_.IsSet()) return E_NOINTERFACE;
  preferences_.Release();
  return CreateSiteObject(factory_.Get(), CLSID_PreferencesHandler, preferences_.Receive());
}

HRESULT JobSettingsWindowManager::RegisterActor(IUnknown* actor, const char* role) {
  if (!actor || !role) return E_FAIL;
  if (const int field = FieldOf(role); field >= 0) {
    fields_[field].Release();
    return fields_[field].QueryFrom(actor);
  }
  if (IsRole(role, "JobSettingsWindow")) return toggle_.KeepWindow(actor);
  if (IsRole(role, "ClipInfoBtn")) return toggle_.KeepCheck(actor);
  if (IsRole(role, "ClipInfoMenuItem")) return toggle_.KeepMenuItem(actor);
  if (IsRole(role, "RatingList")) {
    rating_.Release();
    return rating_.QueryFrom(actor);
  }
  if (IsRole(role, "dragger")) {
    // Only held until it is unregistered or the manager shuts down; no method here calls it.
    dragger_ = InterfacePtr<IUnknown>(actor);
    return S_OK;
  }
  return E_FAIL;
}

HRESULT JobSettingsWindowManager::UnregisterActor(IUnknown*, const char* role) {
  if (const int field = FieldOf(role); field >= 0) fields_[field].Release();
  if (IsRole(role, "JobSettingsWindow")) toggle_.KeepWindow(nullptr);
  if (IsRole(role, "ClipInfoBtn")) toggle_.KeepCheck(nullptr);
  if (IsRole(role, "ClipInfoMenuItem")) toggle_.KeepMenuItem(nullptr);
  if (IsRole(role, "RatingList")) rating_.Release();
  if (IsRole(role, "dragger")) dragger_.Release();
  return S_OK;
}

HRESULT JobSettingsWindowManager::Show(LONG show) { return toggle_.Show(clipInfo_.Get(), show != 0); }
HRESULT JobSettingsWindowManager::Close() { return toggle_.Show(clipInfo_.Get(), false); }

void JobSettingsWindowManager::ShowField(Field field, const char* text, bool readOnly) {
  auto& actor = fields_[field];
  InterfacePtr<ITextObject> value;
  if (!actor.IsSet() || FAILED(CreateTextFromString(text, value.Receive()))) return;
  // Each edit sent makes the product show the job again: a field that already
  // reads the job's text is left alone, so the user's typing keeps its place.
  InterfacePtr<ITextObject> shown;
  // The text is set only if the control's text cannot be read or differs from the job's. The
  // read-only state below is applied either way.
  if (FAILED(actor->GetText(shown.Receive())) || !shown.IsSet() || NarrowText(shown.Get()) != text) {
    actor->SetText(value.Get());
  }
  actor->SetReadOnly(readOnly ? TRUE : FALSE);
}

HRESULT JobSettingsWindowManager::SetSelected(void* selected, LONG several) {
  auto* job = static_cast<JobRecord*>(selected);
  // The fields' own change reports stay quiet while they are filled.
  for (auto& field : fields_) {
    // Paired with ProgramChange(1) at the end. A return added between the two loops would leave
    // the fields quiet, and the user's later edits would not be reported.
    if (field.IsSet()) field->ProgramChange(0);
  }
  InterfacePtr<ITypedPropertyBag> clip;
  if (job && !several && job->sdkJob.IsSet()) job->sdkJob->GetClipInformation(clip.Receive());
  // With no job or several, the fields are blanked and the rating goes to row 0 and is disabled,
  // so no single job's values stay on show.
  if (!job || several) {
    for (int field = 0; field < kFieldCount; ++field) ShowField(static_cast<Field>(field), "", false);
    if (rating_.IsSet()) {
      rating_->SetSelection(0);
      rating_->Enable(0);
    }
    toggle_.SetTitle(several ? "Clip Information - Multiple jobs selected" : "Clip Information");
  } else {
    // In these two states the job's values are shown but cannot be edited: the text fields become
    // read-only and the rating is disabled.
    const bool readOnly = job->state == kJobEncoding || job->state == kJobState7;
    for (int field = 0; field < kFieldCount; ++field) {
      const char* value = nullptr;
      // A missing bag, a failed read and a null value all show as an empty field, which also
      // clears the previous job's text.
      if (!clip.IsSet() || FAILED(clip->GetString(kFields[field].key, &value)) || !value) value = "";
      ShowField(static_cast<Field>(field), value, readOnly);
    }
    if (rating_.IsSet()) {
      // A missing rating is 0; one out of range leaves the choice alone.
      ULONG rating = 0;
      if (clip.IsSet()) clip->GetUInt32("Content Rating", &rating);
      if (rating < static_cast<ULONG>(kRatings)) rating_->SetSelection(static_cast<long>(rating));
      rating_->Enable(readOnly ? 0 : 1);
    }
    toggle_.SetTitle("Clip Information - " + JobName(*job));
  }
  for (auto& field : fields_) {
    if (field.IsSet()) field->ProgramChange(1);
  }
  return S_OK;
}

HRESULT JobSettingsWindowManager::TextChanged(ITextObject* text, const char* role) {
  const int field = FieldOf(role);
  // Reports from other controls, and edits made before clipInfo_ is available, are ignored with
  // S_OK. For the rest, the role picks the setter: "TitleEdit" gives 0 and so SetTitle.
  if (field < 0 || !clipInfo_.IsSet()) return S_OK;
  (clipInfo_.Get()->*kFields[field].send)(text);
  return S_OK;
}

HRESULT JobSettingsWindowManager::SelectionChanged(const char* role, long index, ITextObject*) {
  // The range check keeps a cleared selection, such as -1, from being cast to a huge unsigned
  // rating.
  if (IsRole(role, "RatingList") && clipInfo_.IsSet() && index >= 0 && index < kRatings) {
    clipInfo_->SetContentRating(static_cast<ULONG>(index));
  }
  return S_OK;
}

HRESULT JobSettingsWindowManager::StateChanged(long state, const char* role) {
  // The button's new state serves directly as the show flag, while the menu item below carries no
  // state and so flips the window.
  return IsRole(role, "ClipInfoBtn") ? Show(state) : S_OK;
}

HRESULT JobSettingsWindowManager::MenuItemChosen(const char* role) {
  return IsRole(role, "ClipInfoMenuItem") ? toggle_.Toggle(clipInfo_.Get()) : S_OK;
}

HRESULT JobSettingsWindowManager::CloseQuery() {
  // Tells toggle_ that the window was closed from outside its own Show path.
  toggle_.Closed();
  return S_OK;  // kept hidden: the product opens the window type only once
}
