#pragma once
// The engine's own list of audience templates: read through the SDK's
// audience folder reader from the default audience folder. Both the user's
// and the default folder are made to exist when the list is made; a folder
// that cannot be made gives way to the current folder.
#include <string>
#include <vector>

#include "core/com/InterfacePtr.h"
#include "foundation/AudienceTemplateCollection.h"
#include "jobmodel/JobFactoryFace.h"

class EngineAudienceTemplates {
 public:
  EngineAudienceTemplates(IKVJobFactory* factory, const std::string& userFolder, const std::string& defaultFolder);

  // The folder absolute against the installation and ending in "\",
  // created when missing; ".\" when it cannot be (logged).
  static std::string PrepareAudienceFolder(const std::string& path);

  // The templates of the default folder anew, in the reader's order; a file
  // that does not read is logged and skipped. The user's templates are read
  // again with them as the templates they revert to. 1.
  int LoadAudienceTemplates();
  // The user's templates, which the audience windows edit and the output
  // window adds to jobs.
  AudienceTemplateCollection& Collection() { return collection_; }

  const std::vector<InterfacePtr<IUnknown>>& Templates() const { return templates_; }
  const std::string& UserFolder() const { return userFolder_; }
  const std::string& DefaultFolder() const { return defaultFolder_; }

 private:
  void LoadCollection();

  InterfacePtr<IKVJobFactory> factory_;
  std::string userFolder_;
  std::string defaultFolder_;
  std::vector<InterfacePtr<IUnknown>> templates_;
  AudienceTemplateCollection collection_;
};
