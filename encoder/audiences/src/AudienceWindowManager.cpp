/*
 * Runs the window that edits one audience of a list, from loading it into the controls to writing
 * it back and telling the product. ShowAudience sets the audience, its siblings and the templates,
 * and the other methods work on that state until Forget drops it. Each change of name looks up the
 * template of that name, judges whether the name is free and redraws the title. OK and
 * SaveAsTemplate are the two steps that write the controls into the audience.
 */
#include "audiences/AudienceWindowManager.h"

#include "kestrin/ProductFaces.h"
#include "core/util/MessageBoxSeam.h"

namespace {

constexpr char kAudienceWindowRole[] = "AudienceWindow";

std::vector<ControlRole> AudienceWindowRoles() {
  auto roles = AudienceManagerBase::SharedRoles();
  roles.push_back({kAudienceWindowRole, ControlKind::kWindow});
  roles.push_back({"SaveAsTemplate", ControlKind::kButton});
  return roles;
}

const char* NameOf(IKVAudience* audience) {
  const char* name = nullptr;
  return audience && SUCCEEDED(audience->GetString("name", &name)) && name ? name : "";
}

}  // namespace

AudienceWindowManager::AudienceWindowManager()
    : AddFaces<AudienceManagerBase, IKestrinAudienceWindowManager>("AudienceWindowManager", IID_IKestrinAudiences,
                                                                   kAudienceWindowRole, "advancedaudiencesettings", AudienceWindowRoles()) {}

void AudienceWindowManager::Shutdown() {
  Forget();
  AudienceManagerBase::Shutdown();
}

HRESULT AudienceWindowManager::SetLayoutDocument(IUnknown* document) {
  SetDocument(document);
  return S_OK;
}

HRESULT AudienceWindowManager::ShowAudience(LONG index, IKVAudience* audience, AudienceTemplateCollection* templates,
                                            const AudienceList* siblings, LONG readOnly) {
  if (!audience) return E_INVALIDARG;
  audience_ = InterfacePtr<IKVAudience>(audience);
  index_ = index;
  templates_ = templates;
  // The list is not copied: CheckName walks it at each change of name, so it must stay alive until
  // Forget clears the pointer.
  siblings_ = siblings;
  readOnly_ = readOnly != 0;
  // Released before the lookup, so that an audience without a template is not compared with the
  // one matched for the audience shown before.
  matching_.Release();
  if (templates_) {
    const int found = templates_->IndexOf(audience);
    if (found >= 0) templates_->CloneAt(found, matching_.Receive());
  }
  editor_.Load(audience);
  nameInvalid_ = false;
  Refresh();
  return S_OK;
}

void AudienceWindowManager::Attached(const char* role, bool attached) {
  if (!attached || !audience_.IsSet()) return;
  // A window that its frame closed is built again for the next edit, after
  // ShowAudience loaded the audience: each control shows it as it attaches.
  editor_.ShowHeld(role, audience_.Get());
  Refresh();
}

void AudienceWindowManager::Refresh() {
  editor_.ApplyEnabling(readOnly_);
  UpdateButtons();
  UpdateTitle();
}

// A read-only audience keeps its OK button, which then just closes the window, but cannot be saved
// as a template.
void AudienceWindowManager::UpdateButtons() const {
  editor_.Controls().Enable("OKBtn", !nameInvalid_);
  editor_.Controls().Enable("SaveAsTemplate", !nameInvalid_ && !readOnly_);
}

// The star marks controls that differ from the matched template: "Low" is shown as "Low*". With no
// template matched the name stands alone.
void AudienceWindowManager::UpdateTitle() const {
  const std::string name = editor_.Controls().EditText("AudienceName");
  const bool differs = matching_.IsSet() && editor_.DiffersFrom(matching_.Get(), name);
  SetTitle(differs ? name + "*" : name);
}

void AudienceWindowManager::ModeChanged() {
  editor_.ApplyEnabling(readOnly_);
  UpdateTitle();
}

void AudienceWindowManager::MatchTemplate(const std::string& name) {
  matching_.Release();
  if (!templates_) return;
  const int found = templates_->FindByName(name.c_str());
  if (found >= 0) templates_->CloneAt(found, matching_.Receive());
}

void AudienceWindowManager::CheckName(const std::string& name) {
  bool taken = false;
  // The audience is itself among its siblings, so its stored name must not count as taken. Case is
  // ignored: an audience stored as "Low" may be renamed "low".
  if (siblings_ && _stricmp(name.c_str(), NameOf(audience_.Get())) != 0) {
    BagList others;
    for (const auto& sibling : *siblings_) others.emplace_back(sibling.Get());
    taken = FindNamedObjectFrom(others, 0, name.c_str()) >= 0;
  }
  const bool invalid = name.empty() || taken;
  if (invalid != nameInvalid_) {
    nameInvalid_ = invalid;
    UpdateButtons();
  }
}

// The template is matched first because UpdateTitle compares the controls with matching_.
void AudienceWindowManager::NameChanged(const std::string& text) {
  MatchTemplate(text);
  CheckName(text);
  UpdateTitle();
}

HRESULT AudienceWindowManager::Clicked(const char* role) {
  const std::string button = role ? role : "";
  if (button == "OKBtn") {
    if (readOnly_) {
      Close();
    } else {
      Accept();
    }
  } else if (button == "CancelBtn") {
    Close();
  } else if (button == "SaveAsTemplate") {
    SaveAsTemplate();
  }
  return S_OK;
}

void AudienceWindowManager::Accept() {
  if (!audience_.IsSet()) return;
  if (!AcceptedForOk()) {
    UpdateTitle();
    return;
  }
  const std::string name = editor_.Controls().EditText("AudienceName");
  // Unchanged, the audience stays as it is: written back whole it would take
  // what the controls cannot show (a maximum of 0 for a constant rate, no
  // codec where the offers lack its own).
  if (savedUntold_ || name != NameOf(audience_.Get()) || editor_.DiffersFrom(audience_.Get(), name)) {
    const auto factory = JobFactory();
    editor_.WriteBack(audience_.Get(), factory.Get(), name);
    if (auto* product = static_cast<IKestrinAudiences*>(Product())) {
      product->AudienceEdited(index_, audience_.Get());
    }
  }
  Close();
}

void AudienceWindowManager::SaveAsTemplate() {
  if (!audience_.IsSet()) return;
  const auto factory = JobFactory();
  editor_.WriteBack(audience_.Get(), factory.Get(), editor_.Controls().EditText("AudienceName"));
  // The audience now holds the edits, so a later OK could find no difference from the controls.
  // This flag makes Accept tell the product all the same.
  savedUntold_ = true;
  const auto copy = CopyOf(audience_.Get());
  const auto failed = [] {
    ShowMessageBox(nullptr, "Failed to save audience as template.", "Error", MB_OK | MB_ICONERROR);
  };
  if (!copy.IsSet() || !templates_) {
    failed();
    return;
  }
  int index = templates_->IndexOf(copy.Get());
  if (index < 0) {
    templates_->Add(copy.Get(), &index);
  } else {
    templates_->SetAt(index, copy.Get());
  }
  // A file that was not written (read-only, say) leaves the template unsaved
  // and the title marked.
  if (FAILED(templates_->Save())) {
    failed();
    return;
  }
  if (auto* product = static_cast<IKestrinAudiences*>(Product())) product->AudienceTemplateSaved(copy.Get());
  // A copy of its own, so that later writes to audience_ do not change what the title is compared
  // with.
  matching_ = CopyOf(audience_.Get());
  UpdateTitle();
}

void AudienceWindowManager::Forget() {
  index_ = 0;
  savedUntold_ = false;
  audience_.Release();
  matching_.Release();
  templates_ = nullptr;
  siblings_ = nullptr;
}

void AudienceWindowManager::Close() {
  Forget();
  HideAdvanced();
  editor_.Controls().ShowWindow(kAudienceWindowRole, false);
}

// When AdvancedClosedByItsFrame answers true, the edit goes on and its state is kept. Otherwise
// the state is dropped and E_FAIL is returned.
HRESULT AudienceWindowManager::CloseQuery() {
  if (AdvancedClosedByItsFrame()) return S_OK;
  Forget();
  return E_FAIL;
}
