#pragma once
// The audience window's manager (CLSID_AudienceWindowManager, "Audience" in
// the manager registry; registered with the product as
// "AudienceWindowManager"): edits one audience of a job, marks the title
// with "*" while the values differ from the template of the same name, and
// on OK writes the values back and hands the audience to the product.
// "SaveAsTemplate" stores a copy in the audience template collection.
//
// Roles: the shared ones of AudienceManagerBase, "AudienceWindow" and
// "SaveAsTemplate". The advanced sub-window is the layout
// "advancedaudiencesettings" of the product's layout document.
#include <string>

#include "audiences/AudienceManagerBase.h"
#include "kestrin/AudienceManagerFaces.h"

class AudienceWindowManager final : public AddFaces<AudienceManagerBase, IKestrinAudienceWindowManager> {
 public:
  AudienceWindowManager();

  // IKestrinAudienceWindowManager
  HRESULT STDMETHODCALLTYPE ShowAudience(LONG index, IKVAudience* audience, AudienceTemplateCollection* templates,
                                         const AudienceList* siblings, LONG readOnly) override;
  HRESULT STDMETHODCALLTYPE AddCodec(IUnknown* audioStream) override { return AddCodecOffer(audioStream); }
  HRESULT STDMETHODCALLTYPE ClearCodecs() override { return ClearCodecOffers(); }
  HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown* document) override;

  // IKestrinBasicWindowActorClient: the frame's close drops the edit
  // unwritten and lets the window close.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;

  bool IsEditing() const { return audience_.IsSet(); }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;
  void Changed(AudienceEditor::Change) override { UpdateTitle(); }
  void ChoiceChanged(int, bool) override { UpdateTitle(); }
  void ModeChanged() override;
  void NameChanged(const std::string& text) override;
  HRESULT Clicked(const char* role) override;
  void Attached(const char* role, bool attached) override;
  IKVAudience* AdvancedSource() const override { return nullptr; }
  void AdvancedAccepted() override { UpdateTitle(); }

 private:
  void Refresh();
  void UpdateButtons() const;
  void UpdateTitle() const;
  // The template of the name, cloned, or none.
  void MatchTemplate(const std::string& name);
  void CheckName(const std::string& name);
  void Accept();
  void SaveAsTemplate();
  void Close();
  void Forget();

  InterfacePtr<IKVAudience> audience_;
  LONG index_ = 0;
  AudienceTemplateCollection* templates_ = nullptr;
  const AudienceList* siblings_ = nullptr;
  InterfacePtr<IKVAudience> matching_;
  bool readOnly_ = false;
  // Save as Template wrote the window's values into the audience, which the
  // product has not been told of yet: OK tells it, changed or not since.
  bool savedUntold_ = false;
};
