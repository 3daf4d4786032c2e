/*
 * Keeps a folder's audience templates as a list in memory and tracks what must be written back.
 * Load fills the list, Add, Replace and Remove change only memory, and Save writes the changed
 * items and deletes files no template uses any more. An item is due for writing when it is dirty
 * or differs from the saved copy taken before its first replacement. References, matched by name,
 * supply the contents that Refresh and RevertToStored bring in. A successful Load and each Save
 * end by sorting, which makes indexes held by callers stale.
 */
#include "foundation/AudienceTemplateCollection.h"

#include <algorithm>
#include <iterator>
#include <cstdio>
#include <cstring>

#include "core/com/Result.h"
#include "core/util/FolderFiles.h"
#include "foundation/FilePaths.h"
#include "foundation/LogBinding.h"
#include "foundation/SettingsFileWrite.h"
#include "jobmodel/AudienceFiles.h"
#include "jobmodel/SettingsFiles.h"

namespace {

const char* NameOf(IKVAudience* audience) {
  const char* name = nullptr;
  return audience && SUCCEEDED(audience->GetString("name", &name)) && name ? name : "";
}

// Windows opens these names, with any extension, as devices instead of files.
bool IsDeviceFileName(const std::string& path) {
  const size_t start = path.find_last_of("\\/") + 1;
  // For C:\T\con.x.ctad this gives con, as the base ends at the first dot. Trailing spaces are cut
  // next, so that "con .ctad" is caught too.
  std::string base = path.substr(start, path.find('.', start) - start);
  base.erase(base.find_last_not_of(' ') + 1);
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
  if (std::any_of(std::begin(kDevices), std::end(kDevices),
                  [&](const char* device) { return _stricmp(base.c_str(), device) == 0; })) {
    return true;
  }
  return base.size() == 4 && (_strnicmp(base.c_str(), "COM", 3) == 0 || _strnicmp(base.c_str(), "LPT", 3) == 0) &&
         base[3] >= '1' && base[3] <= '9';
}

// The folder's template files in the order the SDK's folder reader loads
// them (file-name order), to name a file by its index.
std::vector<std::string> TemplateFileNames(const std::string& directory) {
  return SortedFileNames(directory + "*.ctad");
}

}  // namespace

// Null for an index out of range. The pointer leads into items_ and is stale once the list grows,
// shrinks or is sorted.
const AudienceTemplateCollection::Item* AudienceTemplateCollection::At(int index) const {
  return index >= 0 && static_cast<size_t>(index) < items_.size() ? &items_[index] : nullptr;
}

AudienceTemplateCollection::Item* AudienceTemplateCollection::At(int index) {
  return index >= 0 && static_cast<size_t>(index) < items_.size() ? &items_[index] : nullptr;
}

// Respects case, unlike FindByName, so a reference News does not belong to a template news.
InterfacePtr<IKVAudience> AudienceTemplateCollection::FindReference(IKVAudience* audience) const {
  const char* name = NameOf(audience);
  for (const auto& reference : references_) {
    if (std::strcmp(NameOf(reference.Get()), name) == 0) return reference;
  }
  return {};
}

// The item holds the given object itself, not a copy. The referenced and differs flags are worked
// out only here, so editing the object in place does not update them.
AudienceTemplateCollection::Item AudienceTemplateCollection::MakeItem(IKVAudience* audience, bool dirty) const {
  Item item;
  item.audience = InterfacePtr<IKVAudience>(audience);
  item.dirty = dirty;
  InterfacePtr<IKVAudience> reference = FindReference(audience);
  item.referenced = reference.IsSet();
  item.differs = item.referenced && CompareAudiences(audience, reference.Get()) != 0;
  return item;
}

HRESULT AudienceTemplateCollection::NewCopy(IKVAudience* source, InterfacePtr<IKVAudience>& copy) const {
  copy.Release();
  if (!owner_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> made;
  HRESULT hr = owner_->CreateInstance(CLSID_KVAudience, made.Receive());
  if (FAILED(hr)) return hr;
  if (FAILED(copy.QueryFrom(made.Get())) || !CopyProperties(copy.Get(), source)) {
    copy.Release();
    return E_FAIL;
  }
  return S_OK;
}

HRESULT AudienceTemplateCollection::Load(bool limit, ULONG maximum, int* truncated) {
  limit_ = limit;
  maximum_ = maximum;
  items_.clear();
  removed_.clear();
  if (!owner_.IsSet()) return E_FAIL;
  InterfacePtr<IUnknown> made;
  InterfacePtr<IAudienceFileList> files;
  HRESULT hr = owner_->CreateInstance(CLSID_AudienceFileList, made.Receive());
  if (SUCCEEDED(hr)) hr = files.QueryFrom(made.Get());
  if (SUCCEEDED(hr)) hr = files->SetDirectory(directory_.c_str());
  if (FAILED(hr)) return hr;

  ULONG unreferenced = 0;
  const ULONG count = files->GetCount();
  const std::vector<std::string> fileNames = TemplateFileNames(directory_);
  for (ULONG i = 0; i < count; ++i) {
    InterfacePtr<IUnknown> object;
    InterfacePtr<IKVAudience> audience;
    if (FAILED(files->GetItem(i, object.Receive(), nullptr)) || FAILED(audience.QueryFrom(object.Get()))) {
      return E_FAIL;
    }
    // One template per name: a later file of the same name would list it
    // twice and could only be written over the first one's file.
    if (FindByName(NameOf(audience.Get())) >= 0) {
      KSO_LOG(kLogWarning, "Audience template file %s repeats the template name %s and is left out.",
              i < fileNames.size() ? fileNames[i].c_str() : "", NameOf(audience.Get()));
      continue;
    }
    // Templates with a reference are not counted and load whatever the limit. With a maximum of 2
    // and five others, the first two are kept, three are skipped, and the count of 5 sets
    // truncated to 1.
    if (!FindReference(audience.Get()).IsSet() && ++unreferenced > maximum && limit) continue;
    items_.push_back(MakeItem(audience.Get(), false));
  }
  // Without a limit *truncated is not written, so the caller must set it beforehand.
  if (limit && truncated) *truncated = unreferenced > maximum ? 1 : 0;
  Sort();
  return S_OK;
}

// Drops unsaved edits by reading the files again. Changes made to the files by others do not
// trigger it, since IsModified looks only at memory.
HRESULT AudienceTemplateCollection::ReloadIfModified() {
  return IsModified() ? Load(limit_, maximum_, nullptr) : S_OK;
}

// Empty when the folder does not exist, which callers check before they use the path.
std::string AudienceTemplateCollection::FilePathOf(IKVAudience* audience) const {
  std::string path;
  ComposeFilePath(NameOf(audience), directory_.c_str(), "ctad", path);
  return path;
}

// The item passed as besides is left out by address, so it has to be an element of items_ and not
// a copy.
bool AudienceTemplateCollection::FileInUse(const std::string& path, const Item* besides) const {
  return std::any_of(items_.begin(), items_.end(), [&](const Item& item) {
    return &item != besides && _stricmp(FilePathOf(item.audience.Get()).c_str(), path.c_str()) == 0;
  });
}

// Templates named A:B and A?B both map to A_B.ctad, so each is refused while the other is in the
// list.
HRESULT AudienceTemplateCollection::WriteRefusal(const Item& item, const std::string& path) const {
  if (path.empty()) return ResultFromWin32(ERROR_PATH_NOT_FOUND);
  // Names differing only in case or in the characters a file name cannot
  // hold share one file: writing either would overwrite the other.
  if (FileInUse(path, &item)) return ResultFromWin32(ERROR_FILE_EXISTS);
  if (IsDeviceFileName(path)) return ResultFromWin32(ERROR_INVALID_NAME);
  return S_OK;
}

// The saved copy and the dirty flag are cleared only after a successful write, so a refused or
// failed item is tried again at the next Save.
HRESULT AudienceTemplateCollection::WriteItem(Item& item) {
  const std::string path = FilePathOf(item.audience.Get());
  HRESULT hr = WriteRefusal(item, path);
  if (FAILED(hr)) return hr;
  hr = SaveSettingsFileOver(item.audience.Get(), path.c_str(), nullptr);
  if (FAILED(hr)) return hr;
  // The old file goes only once the new one is written, and only when it is
  // another file that no template uses now.
  if (item.saved.IsSet()) {
    // After a rename from Old to New, Old.ctad is deleted. Without a rename both paths agree, and
    // the item itself counts as a user of the file, which keeps it.
    const std::string oldPath = FilePathOf(item.saved.Get());
    if (!oldPath.empty() && !FileInUse(oldPath)) DeleteFileByPath(oldPath.c_str());
  }
  item.saved.Release();
  item.dirty = false;
  return S_OK;
}

HRESULT AudienceTemplateCollection::Save() {
  HRESULT result = S_OK;
  for (Item& item : items_) {
    const bool changed = item.saved.IsSet() && CompareAudiences(item.saved.Get(), item.audience.Get()) != 0;
    if (!changed && !item.dirty) continue;
    const HRESULT written = WriteItem(item);
    // One failure does not stop the other items, and the first error is the one returned.
    if (FAILED(written) && SUCCEEDED(result)) result = written;
  }
  for (const auto& audience : removed_) {
    const std::string path = FilePathOf(audience.Get());
    // The file of a removed template stays if another template now has that name, since it belongs
    // to that one.
    if (!path.empty() && !FileInUse(path)) DeleteFileByPath(path.c_str());
  }
  removed_.clear();
  Sort();
  return result;
}

int AudienceTemplateCollection::IsModified() const {
  if (!removed_.empty()) return 1;
  for (const Item& item : items_) {
    if (item.dirty) return 1;
    if (item.saved.IsSet() && CompareAudiences(item.saved.Get(), item.audience.Get()) != 0) return 1;
  }
  return 0;
}

void AudienceTemplateCollection::Sort() {
  std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
    return CompareAudiences(a.audience.Get(), b.audience.Get()) < 0;
  });
}

// The saved copy keeps the state from before the first replacement and is not renewed by later
// ones. Replacing A by B and then by C leaves A there, so putting A's contents back makes
// IsChanged give 0 again. A different object with equal contents takes no copy.
HRESULT AudienceTemplateCollection::Replace(Item& item, IKVAudience* audience) {
  const bool same = item.audience.Get() == audience;
  if (!item.saved.IsSet() && (same || CompareAudiences(item.audience.Get(), audience) != 0)) {
    HRESULT hr = NewCopy(item.audience.Get(), item.saved);
    if (FAILED(hr)) return hr;
  }
  // MakeItem looks up the reference anew, since the name may have changed, and returns an item
  // without a saved copy, which is why that is moved over next.
  Item replaced = MakeItem(audience, item.dirty);
  replaced.saved = std::move(item.saved);
  // The object edited in place cannot show its changes against a copy made
  // now: it is written at the next save.
  replaced.dirty = item.dirty || same;
  item = std::move(replaced);
  return S_OK;
}

HRESULT AudienceTemplateCollection::Refresh() {
  for (const auto& reference : references_) {
    const int index = FindByName(NameOf(reference.Get()));
    if (index < 0) {
      // A reference without a template joins the list as dirty, so the next Save writes its file.
      // It stays at the end until the list is sorted.
      Item item = MakeItem(reference.Get(), true);
      items_.push_back(std::move(item));
      continue;
    }
    Item& item = items_[index];
    if (item.referenced && item.differs) Replace(item, reference.Get());
  }
  return S_OK;
}

HRESULT AudienceTemplateCollection::GetAt(int index, IKVAudience** place) const {
  const Item* item = At(index);
  if (!item || !place) return E_FAIL;
  // *place must come in as null or as a reference the caller owns. The new reference is taken
  // before the old one is released, so the object survives when both are the same.
  IKVAudience* previous = *place;
  item->audience.AddRefTo(place);
  if (previous) previous->Release();
  return S_OK;
}

HRESULT AudienceTemplateCollection::CloneAt(int index, IKVAudience** out) const {
  const Item* item = At(index);
  if (!item || !out) return E_FAIL;
  *out = nullptr;
  InterfacePtr<IKVAudience> copy;
  if (FAILED(NewCopy(item->audience.Get(), copy))) return E_FAIL;
  copy.AddRefTo(out);
  return S_OK;
}

HRESULT AudienceTemplateCollection::SetAt(int index, IKVAudience* audience) {
  Item* item = At(index);
  if (!item || !audience) return E_FAIL;
  return Replace(*item, audience);
}

// The name is not checked here: a clash shows up when Save refuses to write the item.
HRESULT AudienceTemplateCollection::Add(IKVAudience* audience, int* index) {
  if (!audience) return E_INVALIDARG;
  items_.push_back(MakeItem(audience, true));
  if (index) *index = static_cast<int>(items_.size()) - 1;
  return S_OK;
}

HRESULT AudienceTemplateCollection::Duplicate(int index, int* newIndex) {
  const Item* item = At(index);
  if (!item) return E_FAIL;
  const std::string source = NameOf(item->audience.Get());
  std::string name = "Copy of " + source;
  // News gives Copy of News, then Copy (2) of News, up to Copy (500) of News, after which the call
  // fails.
  for (int number = 2; FindByName(name.c_str()) >= 0; ++number) {
    if (number > 500) return E_FAIL;
    char prefix[32];
    std::snprintf(prefix, sizeof prefix, "Copy (%d) of ", number);
    name = prefix + source;
  }
  InterfacePtr<IKVAudience> copy;
  // The copy is made before Add, whose push_back can move the items and leave the item pointer
  // dangling.
  if (FAILED(NewCopy(item->audience.Get(), copy))) return E_FAIL;
  copy->SetString("name", name.c_str());
  return Add(copy.Get(), newIndex);
}

// The file stays on disk until Save. Later items move down by one index.
HRESULT AudienceTemplateCollection::Remove(int index) {
  if (!At(index)) return E_FAIL;
  removed_.push_back(items_[index].audience);
  items_.erase(items_.begin() + index);
  return S_OK;
}

int AudienceTemplateCollection::FindByName(const char* name) const {
  if (!name) return -1;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (_stricmp(NameOf(items_[i].audience.Get()), name) == 0) return static_cast<int>(i);
  }
  return -1;
}

int AudienceTemplateCollection::IndexOf(IKVAudience* audience) const { return FindByName(NameOf(audience)); }

int AudienceTemplateCollection::IsDirty(int index) const {
  const Item* item = At(index);
  return item && item->dirty;
}

// Tells whether a reference of the same name exists, not whether the template has a file.
int AudienceTemplateCollection::IsStored(int index) const {
  const Item* item = At(index);
  return item && item->referenced;
}

int AudienceTemplateCollection::CanRevert(int index) const {
  const Item* item = At(index);
  return item && item->referenced && item->differs;
}

// Looks at the saved copy alone: an item just added is dirty but not changed.
int AudienceTemplateCollection::IsChanged(int index) const {
  const Item* item = At(index);
  return item && item->saved.IsSet() && CompareAudiences(item->saved.Get(), item->audience.Get()) != 0;
}

int AudienceTemplateCollection::IsEqualAt(int index, IKVAudience* audience) const {
  const Item* item = At(index);
  return item ? CompareAudiences(item->audience.Get(), audience) : 0;
}

HRESULT AudienceTemplateCollection::RevertToStored(int index) {
  Item* item = At(index);
  if (!item || !item->referenced || !item->differs) return E_FAIL;
  InterfacePtr<IKVAudience> reference = FindReference(item->audience.Get());
  if (!reference.IsSet()) return E_FAIL;
  // Replace changes only memory, so the file keeps its contents until the next Save.
  return Replace(*item, reference.Get());
}
