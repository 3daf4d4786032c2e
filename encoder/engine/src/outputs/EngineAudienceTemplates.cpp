/*
 * Reads the audience templates of a default folder into templates_ and hands them as references to
 * a collection that loads the user's own folder. The constructor makes both folder paths usable
 * first. A failure to read either folder does not stop the load, which returns 1 in every case.
 */
#include "engine/EngineAudienceTemplates.h"

#include "EngineLog.h"
#include "foundation/FilePath.h"
#include "foundation/FilePaths.h"
#include "jobmodel/AudienceFiles.h"

EngineAudienceTemplates::EngineAudienceTemplates(IKVJobFactory* factory, const std::string& userFolder,
                                                 const std::string& defaultFolder)
    : factory_(factory),
      userFolder_(PrepareAudienceFolder(userFolder)),
      defaultFolder_(PrepareAudienceFolder(defaultFolder)) {}

// The result ends in a backslash, so a file name can be appended directly: an absolute path C:\T
// becomes C:\T\. If the folder neither exists nor can be made, the current directory is used.
std::string EngineAudienceTemplates::PrepareAudienceFolder(const std::string& path) {
  std::string folder = InstallDirectory::MakeAbsolute(path.c_str());
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  if (PathExists(folder.c_str())) return folder;
  ENGINE_LOG(kLogWarning, "Audience definition directory does not exist, trying to re-create it.");
  if (MakeDirectory(folder.c_str())) return folder;
  ENGINE_LOG(kLogWarning, "Could not create audience definition diectory, defaulting to current directory.");
  return ".\\";
}

int EngineAudienceTemplates::LoadAudienceTemplates() {
  templates_.clear();
  InterfacePtr<IUnknown> made;
  InterfacePtr<IAudienceFileList> reader;
  if (!factory_.IsSet() || FAILED(factory_->CreateInstance(CLSID_AudienceFileList, made.Receive())) ||
      FAILED(reader.QueryFrom(made.Get())) || FAILED(reader->SetDirectory(defaultFolder_.c_str()))) {
    // Without a reader templates_ is empty, but the user's templates are still loaded.
    LoadCollection();
    return 1;
  }
  const ULONG count = reader->GetCount();
  for (ULONG index = 0; index < count; ++index) {
    InterfacePtr<IUnknown> audience;
    // One damaged file must not hide the templates after it.
    if (FAILED(reader->GetItem(index, audience.Receive(), nullptr)) || !audience.IsSet()) {
      ENGINE_LOG(kLogWarning, "Could not read audience template %u of %s", static_cast<unsigned>(index),
                 defaultFolder_.c_str());
      continue;
    }
    templates_.push_back(audience);
  }
  LoadCollection();
  return 1;
}

// Objects that do not offer IKVAudience stay in templates_ but are not passed on as references.
// Owner, directory and references are all set before Load runs.
void EngineAudienceTemplates::LoadCollection() {
  AudienceList references;
  for (const auto& object : templates_) {
    InterfacePtr<IKVAudience> audience;
    if (SUCCEEDED(audience.QueryFrom(object.Get()))) references.push_back(audience);
  }
  collection_.SetOwner(factory_.Get());
  collection_.SetDirectory(userFolder_);
  collection_.SetReferenceTemplates(std::move(references));
  if (FAILED(collection_.Load(false, 0, nullptr))) {
    ENGINE_LOG(kLogWarning, "Could not read the audience templates of %s", userFolder_.c_str());
  }
}
