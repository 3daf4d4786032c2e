#pragma once
// The audience template window's manager
// (CLSID_AudienceTemplateSettingsWindowManager, "AudienceTemplateSettings"
// in the manager registry; registered with the product as
// "AudienceTemplateSettingsWindowManager"): the user's audience templates in
// a list beside the audience editing controls. Edits go into the selected
// template's working copy and the collection at once; Apply writes the
// template files (one that cannot be written is said and stays unsaved),
// Cancel drops every unsaved change. New templates, copies,
// deletions and reverts to the stored or reference template are made here.
//
// Roles: the shared ones of AudienceManagerBase, "AudienceTemplateSettingsWindow",
// "AudienceTemplateList" (an AudienceTemplateGridActor),
// "AudienceGridColumnTracker", "ConstantBrRadio", "VariableBrRadio",
// "RestoreTemplate", "RestoreAllTemplates", "DuplicateBtn", "DeleteBtn" and
// "ApplyBtn". The advanced sub-window is the layout
// "advancedaudiencetemplatesettings" of the product's layout document.
#include <string>

#include "audiences/AudienceManagerBase.h"
#include "audiences/AudienceTemplateGridFaces.h"
#include "kestrin/AudienceManagerFaces.h"

class AudienceTemplateSettingsWindowManager final
    : public AddFaces<AudienceManagerBase, IKestrinAudienceTemplateSettingsWindowManager,
                      IKestrinAudienceTemplateGridClient> {
 public:
  // The codecs a new template's audio streams start with, by choice.
  struct DefaultCodec {
    const char* name;
    ULONG flavor;
  };
  static const DefaultCodec kDefaultCodecs[AudienceEditor::kChoiceCount];

  AudienceTemplateSettingsWindowManager();

  // IKestrinAudienceTemplateSettingsWindowManager
  HRESULT STDMETHODCALLTYPE AddCodec(IUnknown* audioStream) override { return AddCodecOffer(audioStream); }
  HRESULT STDMETHODCALLTYPE ClearCodecs() override { return ClearCodecOffers(); }
  HRESULT STDMETHODCALLTYPE SetTemplates(AudienceTemplateCollection* templates) override;
  HRESULT STDMETHODCALLTYPE SetLayoutDocument(IUnknown* document) override;
  HRESULT STDMETHODCALLTYPE Open() override;
  HRESULT STDMETHODCALLTYPE SelectTemplate(LONG index) override;

  // IKestrinWindowManager: a window shown before the list was built (or
  // after Cancel let it go) builds it first.
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override;

  // IKestrinAudienceTemplateGridClient
  HRESULT STDMETHODCALLTYPE RowActivated(LONG, const char*) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SelectionChanged(LONG index, const char* role) override;
  HRESULT STDMETHODCALLTYPE DeleteKey(LONG index, const char* role) override;
  using AudienceManagerBase::SelectionChanged;

  // IKestrinBasicWindowActorClient: the frame's close cancels, unless OK
  // closed the window; the window may close.
  HRESULT STDMETHODCALLTYPE CloseQuery() override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override;

  LONG Selected() const { return selected_; }

 protected:
  void STDMETHODCALLTYPE Shutdown() override;
  void Changed(AudienceEditor::Change change) override;
  void ChoiceChanged(int choice, bool totalRaised) override;
  void ModeChanged() override;
  void NameChanged(const std::string& text) override;
  HRESULT Clicked(const char* role) override;
  void Attached(const char* role, bool attached) override;
  IKVAudience* AdvancedSource() const override { return Working(); }
  void AdvancedAccepted() override;

 private:
  IKVAudience* Working() const;
  IKestrinAudienceTemplateGridActor* Grid() const;
  void BuildList();
  // Selects the row through the list, which reports it back.
  void SelectRow(LONG index);
  // Loads the template at the index into a fresh working copy; -1 empties.
  void Select(LONG index);
  void ShowNoSelection();
  // The working copy into the collection, and its row and the buttons shown.
  void Store();
  void RefreshRow() const;
  // A row's texts: the name, marked when the template differs from its file
  // (written before), and the rate.
  void RowTexts(LONG index, IKVAudience* audience, std::string& name, std::string& rate) const;
  void UpdateButtons() const;
  bool ApplyAllowed() const;
  // Writes the changed templates; false, said in a box, when one was not
  // written.
  bool Apply();
  void Cancel();
  // The collection back as stored, and the list to be built again.
  void DropEdits();
  // A new run of the window: the list built when it is not.
  void Reopen();
  void Duplicate();
  void Delete();
  void RestoreTemplate();
  void RestoreAll();
  void Hide();
  // A template of the defaults with one video and four audio streams.
  InterfacePtr<IKVAudience> NewTemplate() const;

  AudienceTemplateCollection* templates_ = nullptr;
  AudienceList working_;
  LONG selected_ = -1;
  bool closedByOk_ = false;
  bool opened_ = false;
  bool active_ = false;
};
