#pragma once
// The working set behind the audience-template windows: the user's named
// audience templates, one ".ctad" file each in the templates folder, edited
// in memory and written or deleted only by Save. Names compare ignoring case.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "foundation/EncodingSettings.h"

class AudienceTemplateCollection {
 public:
  // The owner's context supplies the folder reader and empty templates.
  void SetOwner(IKVJobFactory* context) { owner_ = InterfacePtr<IKVJobFactory>(context); }
  // The templates folder, ending with a backslash.
  void SetDirectory(std::string directory) { directory_ = std::move(directory); }
  // Templates that may be reverted to: found by exact name.
  void SetReferenceTemplates(AudienceList references) { references_ = std::move(references); }

  // Loads every template of the folder; with `limit`, at most `maximum`
  // of those without a reference template (`truncated` tells whether more were found).
  // Of files naming the same template the first in file-name order counts;
  // the others are logged, left out and never written or deleted.
  HRESULT Load(bool limit, ULONG maximum, int* truncated);
  HRESULT ReloadIfModified();
  // Writes new and changed templates and deletes the files of removed ones.
  // A template that cannot be written stays dirty and the first failure is
  // returned; no file is deleted that a template still uses. A template whose
  // file another template's name also maps to (HRESULT of ERROR_FILE_EXISTS)
  // or whose name is a device's (ERROR_INVALID_NAME) is not written.
  HRESULT Save();
  int IsModified() const;
  HRESULT Refresh();

  ULONG GetCount() const { return static_cast<ULONG>(items_.size()); }
  // The template with a reference for the caller; what *place held is released.
  HRESULT GetAt(int index, IKVAudience** place) const;
  HRESULT CloneAt(int index, IKVAudience** out) const;
  HRESULT SetAt(int index, IKVAudience* audience);
  HRESULT Add(IKVAudience* audience, int* index);
  HRESULT Duplicate(int index, int* newIndex);
  HRESULT Remove(int index);
  int FindByName(const char* name) const;
  int IndexOf(IKVAudience* audience) const;
  int IsDirty(int index) const;
  int IsStored(int index) const;
  int CanRevert(int index) const;
  int IsChanged(int index) const;
  int IsEqualAt(int index, IKVAudience* audience) const;
  HRESULT RevertToStored(int index);

 private:
  struct Item {
    InterfacePtr<IKVAudience> audience;
    InterfacePtr<IKVAudience> saved;  // as last read or written; set on the first replacement
    bool dirty = false;
    bool referenced = false;
    bool differs = false;
  };

  const Item* At(int index) const;
  Item* At(int index);
  InterfacePtr<IKVAudience> FindReference(IKVAudience* audience) const;
  Item MakeItem(IKVAudience* audience, bool dirty) const;
  HRESULT NewCopy(IKVAudience* source, InterfacePtr<IKVAudience>& copy) const;
  // Replaces an item's template, keeping a saved copy of the old one first.
  HRESULT Replace(Item& item, IKVAudience* audience);
  // Whether a template other than `besides` has its file at `path`.
  bool FileInUse(const std::string& path, const Item* besides = nullptr) const;
  // Why the item may not be written to `path`; S_OK when it may.
  HRESULT WriteRefusal(const Item& item, const std::string& path) const;
  std::string FilePathOf(IKVAudience* audience) const;
  HRESULT WriteItem(Item& item);
  void Sort();

  InterfacePtr<IKVJobFactory> owner_;
  std::string directory_;
  AudienceList references_;
  std::vector<Item> items_;
  AudienceList removed_;
  bool limit_ = false;
  ULONG maximum_ = 0;
};
