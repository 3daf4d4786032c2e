#pragma once
// A product with its own job views, the SDK stand-in's factory, recording
// preferences, a recording main window manager and slot-recording output,
// source-properties and statistics managers; jobs of real SDK objects with
// a media profile, and files in a temporary folder.
#include <string>
#include <vector>

#include "ProductFixture.h"
#include "jobmodel/FilterChainFace.h"

class JobPartsTest : public ProductTest {
 protected:
  JobPartsTest();
  ~JobPartsTest() override;

  // A listed job of the SDK with an empty media profile; its index.
  LONG NewJob(const char* name = "Job");
  // A file of the temporary folder, with some bytes.
  std::string MakeFile(const std::string& name);
  std::string Folder() const { return folder_; }
  // An input of the SDK made from a bag of these strings.
  InterfacePtr<IKVFilterChain> MakeInput(std::initializer_list<std::pair<const char*, const char*>> settings);
  // Gives the job the input (on its SDK job and in its record).
  void GiveInput(LONG index, IKVFilterChain* input);
  void Select(std::vector<LONG> indices) { product_->SelectJobs(std::move(indices)); }
  std::string InputText(LONG index, const char* key);
  std::vector<std::string> OutputFiles(LONG index);

  RecordingPreferences* preferences_;
  RecordingMainWindowManager* main_;
  SlotRecordingManager* output_;
  SlotRecordingManager* sourceProperties_;
  SlotRecordingManager* statistics_;

 private:
  std::string folder_;
  std::vector<std::string> files_;
};
