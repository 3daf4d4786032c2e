/*
 * Keeps the server templates of one folder and lets the window edit them. Each template has a
 * stored object, as loaded or last saved, and a working object that takes the edits; Apply writes
 * the working one to its file and reads it back as stored, while Discard rebuilds it from the
 * stored one. The same order of templates is mirrored in the list box and in the product's
 * template names, so changes to the list have to reach all three. Deletions and renames touch the
 * files only on Apply or OK, which is why old paths and removed entries are remembered until then.
 */
#include "audiences/ServerTemplateWindowManager.h"

#include <sys/stat.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>

#include "foundation/LogBinding.h"
#include "foundation/PropertyBagTools.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/SettingsFiles.h"
#include "kestrin/RoleNames.h"

namespace {

// The name its log lines carry.
constexpr char kLogSource[] = "ceqservertemplatewindowmanager";

constexpr char kServerTemplateWindowRole[] = "ServerTemplateWindow";
constexpr char kListRole[] = "TemplateList";
constexpr char kExtension[] = ".ctsd";
constexpr char kUserSettings[] = "userSpecifiedPropBag";

std::vector<ControlRole> TemplateServerRoles() {
  using K = ControlKind;
  return {{kServerTemplateWindowRole, K::kWindow},          {kListRole, K::kListbox},           {"ApplyBtn", K::kButton},
          {"CancelBtn", K::kButton},          {"AddTemplate", K::kButton},        {"RemoveTemplate", K::kButton},
          {"AdvPushDefaults", K::kButton},    {"AdvPullDefaults", K::kButton}};
}

// A null bag, a failed read and a null name all give an empty string, so callers need no check of
// their own.
std::string NameOf(ITypedPropertyBag* bag) {
  const char* name = nullptr;
  return bag && SUCCEEDED(bag->GetString("name", &name)) && name ? name : "";
}

// Case is ignored, as Windows does for file names. An empty path matches nothing, not even another
// empty one.
bool SamePath(const std::string& a, const std::string& b) { return !a.empty() && _stricmp(a.c_str(), b.c_str()) == 0; }

bool FileExists(const std::string& path) {
  FILE* file = std::fopen(path.c_str(), "rb");
  if (!file) return false;
  std::fclose(file);
  return true;
}

bool FolderExists(std::string folder) {
  // The C library's status call refuses a folder named with its final "\".
  if (folder.size() > 1 && (folder.back() == '\\' || folder.back() == '/') && folder[folder.size() - 2] != ':') {
    folder.pop_back();
  }
  struct _stat status;
  return _stat(folder.c_str(), &status) == 0 && (status.st_mode & _S_IFDIR) != 0;
}

// The file's name without folder and extension.
std::string BaseName(const std::string& path) {
  const size_t slash = path.find_last_of("\\/");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // The ending is cut by length without being compared: "Studio.ctsd" becomes "Studio", and a name
  // shorter than five characters stays whole.
  if (name.size() >= std::strlen(kExtension)) name.resize(name.size() - std::strlen(kExtension));
  return name;
}

// Replaces characters that would break the path, so "A/B:1" becomes "A_B_1". Different names can
// end up as one file name; FileFor then tells them apart by number.
std::string FileNameOf(const std::string& name) {
  std::string file = name;
  for (char& c : file) {
    if (std::strchr("/\\:*?<>|", c)) c = '_';
  }
  return file;
}

// Both bags hold the same settings: the same names of the same kinds with
// equal values. Nested bags and objects are the SDK's own bookkeeping.
bool SameSettings(ITypedPropertyBag* a, ITypedPropertyBag* b) {
  InterfacePtr<IPropertyBagTools> tools;
  // Whatever cannot be compared counts as different, so a template in doubt is shown as changed
  // rather than as saved.
  if (!a || !b || FAILED(PropertyBagTools::Create(tools.Receive()))) return false;
  const auto scalars = [](ITypedPropertyBag* bag, std::set<std::string>* names) {
    InterfacePtr<ITypedPropertyEnumerator> walk;
    if (FAILED(bag->Enumerate(walk.Receive())) || !walk.IsSet()) return;
    InterfacePtr<ITypedProperty> property;
    for (HRESULT hr = walk->First(property.Receive()); SUCCEEDED(hr) && hr != kPropertyEnumEnd;
         hr = walk->Next(property.Receive())) {
      const ULONG kind = property->GetType();
      if (kind != kPropertyBag && kind != kPropertyObject) names->insert(property->GetName());
      property.Release();
    }
  };
  std::set<std::string> namesA;
  std::set<std::string> namesB;
  scalars(a, &namesA);
  scalars(b, &namesB);
  // The sets are sorted, so the order in which the bags list their settings does not matter. A
  // setting that only one bag has is a difference in itself.
  if (namesA != namesB) return false;
  for (const std::string& name : namesA) {
    InterfacePtr<ITypedProperty> left;
    InterfacePtr<ITypedProperty> right;
    if (FAILED(a->GetProperty(name.c_str(), left.Receive())) || FAILED(b->GetProperty(name.c_str(), right.Receive())) ||
        left->GetType() != right->GetType() || FAILED(tools->ArePropertiesEqual(left.Get(), right.Get()))) {
      return false;
    }
  }
  return true;
}

HRESULT SaveTo(ITypedPropertyBag* object, const std::string& path) {
  InterfacePtr<IKestrinSettingsFile> file;
  const HRESULT hr = object ? file.QueryFrom(object) : E_POINTER;
  return FAILED(hr) ? hr : file->Save(path.c_str(), nullptr);
}

}  // namespace

// Looks up the machine's own addresses; the other constructor takes them from its caller.
ServerTemplateWindowManager::ServerTemplateWindowManager()
    : ServerTemplateWindowManager(ServerForm::LookUpLocalAddresses()) {}

ServerTemplateWindowManager::ServerTemplateWindowManager(std::vector<std::string> localAddresses)
    : AddFaces<ServerManagerBase, IKestrinServerTemplateWindowManager, IKestrinListboxActorClient>(
          {"ServerTemplateWindowManager", kServerTemplateWindowRole, "CancelBtn", "advancedpushsevertemplatesettings",
           "advancedpullsevertemplatesettings", "AdvPushDefaults", "AdvPullDefaults"},
          // The statistics interval of a template defaults to 2 seconds, not 10.
          IID_IKestrinServerTemplates, TemplateServerRoles(), ServerForm::DefaultAdvanced("2"), std::move(localAddresses)) {}

void ServerTemplateWindowManager::Shutdown() {
  // The template objects are dropped before the base class releases the product and the factory.
  templates_.clear();
  removed_.clear();
  preferences_.Release();
  ServerManagerBase::Shutdown();
}

std::string ServerTemplateWindowManager::NameAt(size_t index) const {
  return index < templates_.size() ? NameOf(templates_[index].working.Get()) : "";
}

HRESULT ServerTemplateWindowManager::Sited() {
  InterfacePtr<IUnknown> made;
  if (SUCCEEDED(Factory()->CreateInstance(CLSID_PreferencesHandler, made.Receive()))) {
    preferences_.QueryFrom(made.Get());
  }
  std::string folder;
  if (!preferences_.IsSet() || FAILED(preferences_->GetString("paths", "servers", &folder)) || folder.empty()) {
    // The current folder serves when there are no preferences or they name no folder. It also
    // makes sure that back() below has a character to look at.
    folder = ".";
  }
  // Paths are made by plain joining, so the folder has to end in a separator: "." becomes ".\".
  if (folder.back() != '\\') folder += '\\';
  folder_ = folder;
  LoadFolder();
  return S_OK;
}

// Fills the list from the folder at start. A file that cannot be used is skipped, and the rest
// still load.
void ServerTemplateWindowManager::LoadFolder() {
  if (!FolderExists(folder_)) {
    KSO_LOG_FROM(kLogSource, kLogDiagnostic,
                 "Server definition directory does not exist, application will not scan for server tempaltes");
    // A missing folder is no error here; EnsureFolder tries to create it once a file name is
    // needed.
    return;
  }
  InterfacePtr<IUnknown> made;
  InterfacePtr<ISettingsFileList> list;
  if (!Templates() || FAILED(Templates()->ListSettingsFiles(made.Receive(), folder_.c_str())) ||
      FAILED(list.QueryFrom(made.Get()))) {
    return;
  }
  ReportUnreadFiles(list.Get());
  for (ULONG index = 0; index < list->GetCount(); ++index) {
    InterfacePtr<IUnknown> object;
    const char* fileName = nullptr;
    Template entry;
    if (FAILED(list->GetEntry(index, object.Receive(), &fileName)) || FAILED(entry.stored.QueryFrom(object.Get()))) {
      continue;
    }
    // An entry without a working object must not enter the list, since other methods use that
    // object unchecked.
    entry.working = WorkingOf(entry.stored.Get());
    if (!entry.working.IsSet()) {
      KSO_LOG_FROM(kLogSource, kLogWarning, "Server template %s holds no settings and is left out.", fileName);
      continue;
    }
    entry.path = folder_ + fileName;
    const std::string name = NameOf(entry.stored.Get());
    // One template per name, the first in file-name order: a later file of
    // the same name would list it twice and could only be written over the
    // first one's file. Its own file is left as it is.
    InterfacePtr<IUnknown> earlier;
    // The search goes by stored names, and files without a name share the empty one, so only the
    // first of those is kept too.
    if (SUCCEEDED(FindServerTemplate(name.c_str(), earlier.Receive()))) {
      KSO_LOG_FROM(kLogSource, kLogWarning, "Server template file %s repeats the template name %s and is left out.",
                   fileName, name.c_str());
      continue;
    }
    // A template without a name is announced to the product as "server".
    Append(std::move(entry), name.empty() ? "server" : name);
  }
}

// Finds the files the product passed over by comparing its list with a search of the folder: a
// name on disk that the list lacks gets a warning.
void ServerTemplateWindowManager::ReportUnreadFiles(ISettingsFileList* list) const {
  std::set<std::string> read;
  for (ULONG index = 0; index < list->GetCount(); ++index) {
    InterfacePtr<IUnknown> object;
    const char* fileName = nullptr;
    if (SUCCEEDED(list->GetEntry(index, object.Receive(), &fileName)) && fileName) read.insert(fileName);
  }
  WIN32_FIND_DATAA found;
  const HANDLE search = FindFirstFileA((folder_ + "*" + kExtension).c_str(), &found);
  // No search was opened, so there is no handle to close.
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !read.count(found.cFileName)) {
      KSO_LOG_FROM(kLogSource, kLogWarning, "Server template file %s could not be read and is left out.",
                   found.cFileName);
    }
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Builds a destination object from a bag of settings. The result is empty when the bag or the
// factory is missing or the creation fails, so callers test it before use.
InterfacePtr<ITypedPropertyBag> ServerTemplateWindowManager::MadeFrom(ITypedPropertyBag* settings) const {
  const auto factory = JobFactory();
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> object;
  if (settings && factory.IsSet() &&
      SUCCEEDED(factory->CreateFromProperties(CLSID_KVDestination, settings, made.Receive(), 1, 0))) {
    object.QueryFrom(made.Get());
  }
  return object;
}

// Makes the object the form edits out of the settings nested in the stored one, so that the stored
// one remains as the state to compare with and go back to. Empty when there are no nested
// settings.
InterfacePtr<ITypedPropertyBag> ServerTemplateWindowManager::WorkingOf(ITypedPropertyBag* stored) const {
  InterfacePtr<ITypedPropertyBag> settings;
  if (!stored || FAILED(stored->GetBag(kUserSettings, settings.Receive()))) return {};
  return MadeFrom(settings.Get());
}

void ServerTemplateWindowManager::Append(Template entry, const std::string& name) {
  // The entry goes in first because UpdateChanged looks it up by index. List box and product are
  // then told in the same order, so that one index fits all three.
  templates_.push_back(std::move(entry));
  const long index = static_cast<long>(templates_.size() - 1);
  form_.Controls().InsertListItem(Factory(), kListRole, index, name);
  ++listItems_;
  UpdateChanged(static_cast<size_t>(index));
  if (Templates()) Templates()->TemplateAdded(name.c_str());
  ++announced_;
}

void ServerTemplateWindowManager::AnnounceAll() {
  if (!Templates()) return;
  // Always removes index 0, as the rest move up: three announced names take three removals. The
  // current list is then announced afresh in its order.
  for (; announced_ > 0; --announced_) Templates()->TemplateRemoved(0);
  for (const Template& entry : templates_) {
    Templates()->TemplateAdded(NameOf(entry.working.Get()).c_str());
    ++announced_;
  }
}

// Runs one change on the selected template, twice: on the working object, which SameSettings
// compares and Apply saves, and on its nested settings, from which WorkingOf and the duplicate are
// built. Written to only one of them, an edit would go unnoticed or be lost on the next rebuild.
template <class Write>
void ServerTemplateWindowManager::Store(Write write) {
  Template* entry = CurrentTemplate();
  if (!entry || !entry->working.IsSet()) return;
  write(entry->working.Get());
  InterfacePtr<ITypedPropertyBag> settings;
  if (SUCCEEDED(entry->working->GetBag(kUserSettings, settings.Receive())) && settings.IsSet()) write(settings.Get());
  UpdateChanged(static_cast<size_t>(current_));
}

std::string ServerTemplateWindowManager::EnsureFolder() {
  if (FolderExists(folder_)) return folder_;
  KSO_LOG_FROM(kLogSource, kLogWarning, "Server definition directory does not exist, trying to re-create it.");
  // Creates only the last folder of the path; when its parents are missing too, the check below
  // fails and the current folder is used. folder_ itself is left alone, so the next call tries
  // again.
  CreateDirectoryA(folder_.c_str(), nullptr);
  if (FolderExists(folder_)) return folder_;
  KSO_LOG_FROM(kLogSource, kLogWarning,
               "Could not re-create Server definition diectory, defaulting to current directory.");
  return ".\\";
}

// Tells whether a template may not use this path. The argument self is the index of the template
// asking, or -1 for one that is not in the list yet.
bool ServerTemplateWindowManager::PathTaken(const std::string& path, int self) const {
  for (size_t index = 0; index < templates_.size(); ++index) {
    const Template& entry = templates_[index];
    if (static_cast<int>(index) == self) {
      // Its own file is free for it again.
      const std::string& own = entry.renamed ? entry.oldPath : entry.path;
      if (!entry.isNew && SamePath(own, path)) return false;
      continue;
    }
    // A renamed template holds two paths until it is applied. With A.ctsd renamed to B.ctsd,
    // others can have neither, because Cancel would bring A.ctsd back.
    if (SamePath(entry.path, path) || (entry.renamed && SamePath(entry.oldPath, path))) return true;
  }
  for (const Removed& removed : removed_) {
    // Removed templates keep their file until Apply or OK, and Cancel puts them back in the list.
    if (SamePath(removed.entry.path, path)) return true;
  }
  return FileExists(path);
}

// Finds a free file for a name by counting up: if "Studio.ctsd" is taken it tries "Studio 2.ctsd",
// then "Studio 3.ctsd". Apply names the template after its file, so the number ends up in the name
// as well.
std::string ServerTemplateWindowManager::FileFor(const std::string& name, int self) {
  const std::string folder = EnsureFolder();
  const std::string base = folder + FileNameOf(name);
  std::string path = base + kExtension;
  for (int number = 2; PathTaken(path, self); ++number) {
    path = base + " " + std::to_string(number) + kExtension;
  }
  return path;
}

// Works out anew whether a template differs from its saved state and shows it: "Studio" is listed
// as "Studio *" while it does. To be called after each change to an entry.
void ServerTemplateWindowManager::UpdateChanged(size_t index) {
  if (index >= templates_.size()) return;
  Template& entry = templates_[index];
  // A new template counts as changed whatever its settings are, since it has no file yet. A rename
  // that came back to the old path does not count by itself.
  entry.changed = entry.isNew || (entry.renamed && !SamePath(entry.oldPath, entry.path)) ||
                  !SameSettings(entry.working.Get(), entry.stored.Get());
  const std::string name = NameOf(entry.working.Get());
  form_.Controls().SetListItemText(kListRole, static_cast<long>(index), entry.changed ? name + " *" : name);
  // The button belongs to the selected template, so the others must not switch it.
  if (static_cast<int>(index) == current_) form_.Controls().Enable("ApplyBtn", entry.changed);
}

void ServerTemplateWindowManager::Select(int index) {
  // Keeps the index inside the list: with three templates, 3 becomes 2 and -1 becomes 0. An empty
  // list gives -1, which ShowCurrent takes as nothing selected.
  current_ = templates_.empty() ? -1 : std::max(0, std::min(index, static_cast<int>(templates_.size()) - 1));
  form_.Controls().SelectListItem(kListRole, current_);
  ShowCurrent();
}

void ServerTemplateWindowManager::ShowCurrent() {
  Template* entry = CurrentTemplate();
  // Cleared before loading, so that values of the template shown before do not stay where this one
  // has none.
  form_.ResetHeld();
  form_.Reset();
  if (!entry) {
    form_.EnableAll(false);
    form_.Controls().Enable("RemoveTemplate", false);
    form_.Controls().Enable("ApplyBtn", false);
    return;
  }
  form_.Controls().Enable("RemoveTemplate", true);
  form_.Load(entry->working.Get());
  // Comes last to set the Apply button for the template now shown.
  UpdateChanged(static_cast<size_t>(current_));
}

// Controls attach one at a time, so the current template is shown again for each one that matters;
// a control that arrives late still gets its value.
void ServerTemplateWindowManager::Attached(const char* role) {
  if (ServerForm::IsFormRole(role) || IsRole(role, kListRole) || IsRole(role, "RemoveTemplate") || IsRole(role, "ApplyBtn")) {
    if (IsRole(role, kListRole)) {
      // A newly attached list box has no items yet. With the old count RefillList would first
      // remove items that are not there.
      listItems_ = 0;
      RefillList();
    }
    Select(current_ < 0 ? 0 : current_);
  }
}

void ServerTemplateWindowManager::Shown(bool show) {
  if (!show) {
    // Hiding the window counts as Cancel: edits not applied are given up.
    Discard();
    HideWindow();
    return;
  }
  // Only the first showing with templates present selects the first one; later ones keep the
  // selection.
  if (!initialised_ && !templates_.empty()) {
    initialised_ = true;
    form_.EnableAll(true);
    Select(0);
  }
  form_.Controls().ShowWindow(kServerTemplateWindowRole, true);
}

HRESULT ServerTemplateWindowManager::SelectionChanged(const char* role, long index) {
  if (form_.Updating() || !IsRole(role, kListRole) || index < 0 || static_cast<size_t>(index) >= templates_.size()) {
    return S_OK;
  }
  // Set directly and not through Select, because the list box already has this selection.
  current_ = static_cast<int>(index);
  ShowCurrent();
  return S_OK;
}

// Carries typed text into the selected template. The two tables pair a control's role with the key
// it is stored under, as text or as a number.
void ServerTemplateWindowManager::Edited(const char* role, const std::string& text) {
  Template* entry = CurrentTemplate();
  if (!entry) return;
  const std::pair<const char*, const char*> texts[] = {
      {"ServerPath", "path"}, {"Username", "username"}, {"Password", "password"}};
  const std::pair<const char*, const char*> numbers[] = {
      {"ServerPortStart", "port"}, {"ServerPortStop", "endPort"}, {"ListenPort", "listenPort"}};
  if (IsRole(role, "ConfigName")) {
    // Only the first edit of the name records the old path. Typing "AB" and then "ABC" over "A"
    // passes through paths that were never written, and oldPath has to stay at A.ctsd.
    if (!entry->isNew && !entry->renamed) {
      entry->oldPath = entry->path;
      entry->renamed = true;
    }
    // Set before Store, whose UpdateChanged compares the old path with the new one.
    entry->path = FileFor(text, current_);
    Store([&](ITypedPropertyBag* bag) { bag->SetString("name", text.c_str()); });
  } else if (IsRole(role, "ServerAddr")) {
    // Multicast push keeps its address under a key of its own, so the same control writes to one
    // of two keys depending on the type.
    const char* key = form_.Type() == kMulticastPush ? "multicastAddress" : "address";
    Store([&](ITypedPropertyBag* bag) { bag->SetString(key, text.c_str()); });
  }
  for (const auto& [control, key] : texts) {
    if (IsRole(role, control)) Store([&](ITypedPropertyBag* bag) { bag->SetString(key, text.c_str()); });
  }
  for (const auto& [control, key] : numbers) {
    if (IsRole(role, control)) {
      Store([&](ITypedPropertyBag* bag) { bag->SetUInt32(key, ServerForm::NumberOf(text)); });
    }
  }
}

void ServerTemplateWindowManager::Toggled(const char* role, bool on) {
  if (IsRole(role, "SavePassword")) {
    Store([&](ITypedPropertyBag* bag) { bag->SetBool("savePassword", on ? TRUE : FALSE); });
  } else if ((IsRole(role, "UDP") || IsRole(role, "TCP")) && form_.Type() != kMulticastPush) {
    // Read from the form rather than from the state passed in, so either button of the pair gives
    // the same result.
    const std::string transport = form_.Transport();
    Store([&](ITypedPropertyBag* bag) { bag->SetString("transport", transport.c_str()); });
  }
}

void ServerTemplateWindowManager::Chosen(const char* role, long) {
  if (!IsRole(role, "LocalAddrDrop")) return;
  const std::string address = form_.Address();
  Store([&](ITypedPropertyBag* bag) { bag->SetString("listenAddress", address.c_str()); });
}

// Writes the form into an empty bag and builds a new working object from it. If any step fails,
// the template keeps the working object it had.
void ServerTemplateWindowManager::TypeChosen(int) {
  Template* entry = CurrentTemplate();
  const auto factory = JobFactory();
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> settings;
  if (!entry || !factory.IsSet() || FAILED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive())) ||
      FAILED(settings.QueryFrom(made.Get())) || FAILED(form_.Write(settings.Get()))) {
    return;
  }
  // The keys of the other types go with the old settings.
  if (auto working = MadeFrom(settings.Get()); working.IsSet()) entry->working = working;
  UpdateChanged(static_cast<size_t>(current_));
}

void ServerTemplateWindowManager::AdvancedAccepted() {
  Store([&](ITypedPropertyBag* bag) { form_.WriteAdvanced(bag); });
}

// Asks whether the port range is to be refused for the template's type. A port that cannot be read
// counts as 0. The index has to be valid, and the working object is used unchecked because entries
// without one never enter the list.
bool ServerTemplateWindowManager::RefusedRange(size_t index) const {
  ITypedPropertyBag* working = templates_[index].working.Get();
  ULONG start = 0;
  ULONG end = 0;
  working->GetUInt32("port", &start);
  working->GetUInt32("endPort", &end);
  return ServerForm::RefusePortRange(ServerForm::TypeOf(working), start, end);
}

// Makes the removals final: with the files deleted and the entries dropped, Cancel can no longer
// bring them back.
void ServerTemplateWindowManager::DeleteRemoved() {
  for (const Removed& removed : removed_) DeleteFileA(removed.entry.path.c_str());
  removed_.clear();
}

HRESULT ServerTemplateWindowManager::Apply(size_t index) {
  Template& entry = templates_[index];
  // The name follows the file, not the typed text: "A/B" was given the file A_B.ctsd, so the
  // template is now called "A_B".
  const std::string name = BaseName(entry.path);
  const auto rename = [&](ITypedPropertyBag* bag) { bag->SetString("name", name.c_str()); };
  rename(entry.working.Get());
  InterfacePtr<ITypedPropertyBag> settings;
  if (SUCCEEDED(entry.working->GetBag(kUserSettings, settings.Receive())) && settings.IsSet()) rename(settings.Get());
  // Applying one template also carries out the removals still waiting.
  DeleteRemoved();
  // The folder may have gone since the path was chosen. The path itself does not change here.
  EnsureFolder();
  // The new file first: a save that fails leaves the old file in place.
  const HRESULT saved = SaveTo(entry.working.Get(), entry.path);
  if (FAILED(saved)) {
    KSO_LOG_FROM(kLogSource, kLogError, "Server template %s could not be written to %s.", name.c_str(),
                 entry.path.c_str());
    // Neither isNew nor renamed has been cleared, so the template stays marked as changed and can
    // be applied again.
    UpdateChanged(index);
    return saved;
  }
  // The product's template menus name it as applied: renamed, or new and
  // maybe renamed since it was announced under its first name.
  const bool named = entry.renamed || entry.isNew;
  if (entry.renamed) {
    // The check guards the file just written: "Studio.ctsd" renamed to "studio.ctsd" is one file
    // on Windows, and deleting the old name would delete the new content.
    if (!SamePath(entry.oldPath, entry.path)) DeleteFileA(entry.oldPath.c_str());
    entry.renamed = false;
    entry.oldPath.clear();
  }
  if (named && Templates()) Templates()->TemplateRenamed(name.c_str(), static_cast<LONG>(index));
  entry.isNew = false;
  // What was saved becomes the stored template, and the form edits it anew.
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> stored;
  InterfacePtr<IKestrinSettingsFile> file;
  const auto factory = JobFactory();
  // Read back from disk into a new object, so that later comparisons and Cancel go by what the
  // file holds. If this fails the earlier objects stay, and the result is still success because
  // the file was written.
  if (factory.IsSet() && SUCCEEDED(factory->CreateInstance(CLSID_KVDestination, made.Receive())) &&
      SUCCEEDED(stored.QueryFrom(made.Get())) && SUCCEEDED(file.QueryFrom(made.Get())) &&
      SUCCEEDED(file->Load(entry.path.c_str(), 0))) {
    if (auto working = WorkingOf(stored.Get()); working.IsSet()) {
      entry.stored = stored;
      entry.working = working;
    }
  }
  if (static_cast<int>(index) == current_) {
    // The working object may have been replaced, so the form is loaded again; a template not on
    // show needs only its mark renewed.
    ShowCurrent();
  } else {
    UpdateChanged(index);
  }
  return S_OK;
}

// Adds a template with preset values when the list is empty, and a copy of the selected one
// otherwise. It is not written to a file until it is applied.
void ServerTemplateWindowManager::AddOrDuplicate() {
  const auto factory = JobFactory();
  InterfacePtr<ITypedPropertyBag> settings;
  std::string name;
  if (templates_.empty()) {
    InterfacePtr<IUnknown> made;
    if (!factory.IsSet() || FAILED(factory->CreateInstance(IID_ITypedPropertyBag, made.Receive())) ||
        FAILED(settings.QueryFrom(made.Get()))) {
      return;
    }
    name = "Server Template";
    settings->SetString("name", name.c_str());
    settings->SetString("pluginName", "qm-server-vlt");
    settings->SetString("pluginType", "pushServer");
    settings->SetString("authType", "account-based");
    settings->SetUInt32("port", 80);
    settings->SetString("transport", "udp/unicast");
    settings->SetBool("savePassword", FALSE);
  } else {
    Template* entry = CurrentTemplate();
    // Taken from the working object, so the copy includes edits not yet applied.
    if (!entry || FAILED(entry->working->GetBag(kUserSettings, settings.Receive()))) return;
    const std::string original = NameOf(entry->working.Get());
    const auto listed = [&](const std::string& candidate) {
      for (size_t index = 0; index < templates_.size(); ++index) {
        if (NameAt(index) == candidate) return true;
      }
      return false;
    };
    // Copies of "Studio" are called "Copy of Studio", then "Copy (2) of Studio" and "Copy (3) of
    // Studio", taking the first name not in the list.
    name = "Copy of " + original;
    for (int number = 2; listed(name); ++number) name = "Copy (" + std::to_string(number) + ") of " + original;
  }
  Template entry;
  entry.stored = MadeFrom(settings.Get());
  entry.working = entry.stored.IsSet() ? WorkingOf(entry.stored.Get()) : InterfacePtr<ITypedPropertyBag>();
  if (!entry.working.IsSet()) return;
  // The name goes into the object and into its nested settings, as Store does; Store itself works
  // only on the selected entry.
  entry.working->SetString("name", name.c_str());
  InterfacePtr<ITypedPropertyBag> own;
  if (SUCCEEDED(entry.working->GetBag(kUserSettings, own.Receive())) && own.IsSet()) own->SetString("name", name.c_str());
  entry.isNew = true;
  // Chosen before Append. Once in the list, the entry would find its own path taken.
  entry.path = FileFor(name, -1);
  Append(std::move(entry), name);
  // The form was disabled if the list had been empty.
  form_.EnableAll(true);
  Select(static_cast<int>(templates_.size()) - 1);
}

void ServerTemplateWindowManager::RemoveCurrent() {
  if (current_ < 0) return;
  // Kept with the entry, so that Discard can put it back where it was.
  const size_t index = static_cast<size_t>(current_);
  if (Templates()) Templates()->TemplateRemoved(static_cast<LONG>(index));
  if (announced_ > 0) --announced_;
  // Moved out before erase, which would destroy it; the file on disk is not touched here.
  Template entry = std::move(templates_[index]);
  templates_.erase(templates_.begin() + current_);
  form_.Controls().RemoveListItem(kListRole, static_cast<long>(index));
  if (listItems_ > 0) --listItems_;
  // A template never applied has no file; any other comes back on Cancel.
  if (!entry.isNew) removed_.push_back({index, std::move(entry)});
  if (templates_.empty()) {
    current_ = -1;
    ShowCurrent();
    form_.Controls().SetStaticText("ServerAddrText", "Server address:");
    return;
  }
  // The next template has moved up to this index. After the last one is removed, Select falls back
  // to the one before it.
  Select(static_cast<int>(index));
}

void ServerTemplateWindowManager::Discard() {
  // Undone last removal first, because each index holds for the list as it was then. From A, B, C,
  // removing A and then B records 0 twice; putting back B and then A at 0 restores A, B, C.
  for (auto removed = removed_.rbegin(); removed != removed_.rend(); ++removed) {
    const size_t at = std::min(removed->index, templates_.size());
    templates_.insert(templates_.begin() + static_cast<long>(at), std::move(removed->entry));
  }
  // Runs from the end, so that erasing an entry does not shift those still to be visited.
  for (size_t index = templates_.size(); index-- > 0;) {
    Template& entry = templates_[index];
    if (entry.isNew) {
      templates_.erase(templates_.begin() + static_cast<long>(index));
      continue;
    }
    if (entry.renamed) entry.path = entry.oldPath;
    entry.renamed = false;
    entry.oldPath.clear();
    // If no new working object can be built, the present one stays, as an entry must not be
    // without one.
    if (auto working = WorkingOf(entry.stored.Get()); working.IsSet()) entry.working = working;
  }
  removed_.clear();
  // The list box and the product's names start over from the stored list.
  RefillList();
  AnnounceAll();
  // Entries have come and gone, so the old index may no longer fit; Select brings it into range.
  Select(current_);
}

void ServerTemplateWindowManager::RefillList() {
  // Taken off from the end, so the indexes of the remaining items stay valid.
  for (; listItems_ > 0; --listItems_) form_.Controls().RemoveListItem(kListRole, static_cast<long>(listItems_ - 1));
  for (size_t index = 0; index < templates_.size(); ++index) {
    form_.Controls().InsertListItem(Factory(), kListRole, static_cast<long>(index), NameAt(index));
    ++listItems_;
    UpdateChanged(index);
  }
}

HRESULT ServerTemplateWindowManager::Clicked(const char* role) {
  if (IsRole(role, "ApplyBtn")) {
    // With nothing selected or the port range refused, nothing is saved and the click still counts
    // as handled.
    if (current_ < 0 || RefusedRange(static_cast<size_t>(current_))) return S_OK;
    return Apply(static_cast<size_t>(current_));
  }
  if (IsRole(role, "OKBtn")) {
    // Applies the changed templates in list order and stops at the first one refused or not saved.
    // That one is selected and the window stays open; those before it are already saved.
    for (size_t index = 0; index < templates_.size(); ++index) {
      if (RefusedRange(index)) {
        Select(static_cast<int>(index));
        return S_OK;
      }
      if (templates_[index].changed && FAILED(Apply(index))) {
        Select(static_cast<int>(index));
        return S_OK;
      }
    }
    // Needed when no template was changed, because then no Apply has run to delete the removed
    // files.
    DeleteRemoved();
    HideWindow();
    return S_OK;
  }
  if (IsRole(role, "CancelBtn")) {
    Discard();
    HideWindow();
  } else if (IsRole(role, "AddTemplate")) {
    AddOrDuplicate();
  } else if (IsRole(role, "RemoveTemplate")) {
    RemoveCurrent();
  }
  return S_OK;
}

// Searches by stored name, so a rename shows up here only once applied. On success the caller
// holds a reference of its own and has to release it.
HRESULT ServerTemplateWindowManager::FindServerTemplate(const char* name, IUnknown** found) {
  if (!found) return E_POINTER;
  *found = nullptr;
  if (!name) return E_FAIL;
  for (const Template& entry : templates_) {
    if (NameOf(entry.stored.Get()) == name) {
      entry.stored.AddRefTo(reinterpret_cast<ITypedPropertyBag**>(found));
      return S_OK;
    }
  }
  return E_FAIL;
}

HRESULT ServerTemplateWindowManager::AddServerTemplate(const char* name, IUnknown* serverTemplate) {
  Template entry;
  if (!name || !serverTemplate || FAILED(entry.stored.QueryFrom(serverTemplate))) return E_INVALIDARG;
  // Adding "Studio" while Studio.ctsd exists yields the file "Studio 2.ctsd", and the template is
  // then named "Studio 2".
  entry.path = FileFor(name, -1);
  const std::string base = BaseName(entry.path);
  entry.stored->SetString("name", base.c_str());
  InterfacePtr<ITypedPropertyBag> settings;
  if (SUCCEEDED(entry.stored->GetBag(kUserSettings, settings.Receive())) && settings.IsSet()) {
    settings->SetString("name", base.c_str());
  }
  // Built after the renaming above, because it takes its name from the nested settings.
  entry.working = WorkingOf(entry.stored.Get());
  if (!entry.working.IsSet()) return E_FAIL;
  // Path and object are kept aside for the save below, since entry is moved into the list.
  const std::string path = entry.path;
  InterfacePtr<ITypedPropertyBag> stored = entry.stored;
  Append(std::move(entry), base);
  // The first template has to enable the form, which is disabled while the list is empty.
  if (templates_.size() == 1) {
    form_.EnableAll(true);
    Select(0);
  }
  const HRESULT saved = SaveTo(stored.Get(), path);
  if (FAILED(saved)) {
    KSO_LOG_FROM(kLogSource, kLogError, "Server template %s could not be written to %s.", base.c_str(), path.c_str());
  }
  // A failed save is only logged: the template is in the list by then, so adding it counts as
  // done.
  return S_OK;
}

// Answers by file rather than by name: "A:B" is in use when "A?B" is, as both lead to A_B.ctsd. A
// file waiting for deletion still counts, and a null name is never in use.
LONG ServerTemplateWindowManager::IsServerTemplateNameInUse(const char* name) {
  if (!name) return 0;
  const std::string path = folder_ + FileNameOf(name) + kExtension;
  return PathTaken(path, -1) ? 1 : 0;
}
