#pragma once
// What the audience window manager and the audience template window manager
// share: registering with the product, the codec offers, the controls bound
// by role, the spinners, edits, codec lists and radios run through one
// AudienceEditor, and the advanced sub-window with its buttons. Each manager
// says what an edit does to its audience and what its own buttons do.
#include <string>
#include <vector>

#include "audiences/AudienceEditor.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/Component.h"
#include "interfaces/ObjectFactory.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/SpinnerActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "kestrin/ShowingWindowManagerFace.h"
#include "kestrin/WindowOpenerFace.h"

class AudienceManagerBase
    : public AddFaces<AggregatableObject, IKestrinShowingWindowManager, IKestrinButtonActorClient, IKestrinDropListActorClient,
                      IKestrinBasicWindowActorClient, IKestrinSpinnerActorClient, ISiteInit,
                      IKestrinEditTextActorClient, IKestrinRadioButtonActorClient, IKestrinCheckBoxActorClient> {
 public:
  // The roles both windows bind beside their own.
  static std::vector<ControlRole> SharedRoles();

  // ISiteInit: registers with the product under the manager's name and
  // takes the product's audio codec offers; the registration's result.
  HRESULT STDMETHODCALLTYPE SetSite(IUnknown* context) override;

  // IKestrinWindowManager: roles outside the manager's table succeed unheard.
  HRESULT STDMETHODCALLTYPE RegisterActor(IUnknown* actor, const char* role) override;
  HRESULT STDMETHODCALLTYPE UnregisterActor(IUnknown* actor, const char* role) override;
  // Shows or hides the manager's window.
  HRESULT STDMETHODCALLTYPE ShowManagedWindow(LONG show) override;
  LONG STDMETHODCALLTYPE WindowQuery() override { return 0; }
  ULONG STDMETHODCALLTYPE GetWindowValue() override { return 0; }

  HRESULT STDMETHODCALLTYPE ButtonClicked(IUnknown* source, const char* role) override;
  HRESULT STDMETHODCALLTYPE SelectionChanged(const char* role, long index, ITextObject* text) override;
  HRESULT STDMETHODCALLTYPE WindowActivated(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE WindowStateChanged(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SpinDown(IUnknown* spinner, const char* role) override;
  HRESULT STDMETHODCALLTYPE SpinUp(IUnknown* spinner, const char* role) override;
  HRESULT STDMETHODCALLTYPE EditStarted(IUnknown* actor) override;
  HRESULT STDMETHODCALLTYPE EditEnded(IUnknown* actor) override;
  HRESULT STDMETHODCALLTYPE TextChanged(ITextObject* text, const char* role) override;
  HRESULT STDMETHODCALLTYPE TextCommitted(ITextObject*, const char*) override { return S_OK; }
  // Radios and the loss-protection check box.
  HRESULT STDMETHODCALLTYPE StateChanged(long state, const char* role) override;

  const AudienceEditor& Editor() const { return editor_; }
  bool NameInvalid() const { return nameInvalid_; }

 protected:
  AudienceManagerBase(const char* registrationName, REFIID productFace, const char* windowRole,
                      const char* advancedLayout, std::vector<ControlRole> roles);
  void STDMETHODCALLTYPE Shutdown() override;

  // An edit, spinner step, codec choice or mode switch was taken into the
  // editor; the manager stores or shows it.
  virtual void Changed(AudienceEditor::Change change) = 0;
  virtual void ChoiceChanged(int choice, bool totalRaised) = 0;
  virtual void ModeChanged() = 0;
  // The name edit's text changed; the manager sets nameInvalid_.
  virtual void NameChanged(const std::string& text) = 0;
  // The manager's own buttons.
  virtual HRESULT Clicked(const char* role) = 0;
  // A role of the table was attached (or detached); the window's caption is
  // kept already.
  virtual void Attached(const char* role, bool attached) {}
  // The audience whose advanced values the sub-window shows when it opens
  // and restores; without one it opens on the accepted values and restores
  // the defaults.
  virtual IKVAudience* AdvancedSource() const = 0;
  // The advanced sub-window's OK: the accepted values are stored or shown.
  virtual void AdvancedAccepted() = 0;

  HRESULT AddCodecOffer(IUnknown* audioStream);
  HRESULT ClearCodecOffers();
  void SetDocument(IUnknown* document);
  // The product's face the manager registered with, for its own calls.
  IKestrinWindowOpener* Product() const { return product_.Get(); }
  InterfacePtr<IKVJobFactory> JobFactory() const;
  // A new audience of the product's factory holding every setting of
  // `source`; empty when it cannot be made.
  InterfacePtr<IKVAudience> CopyOf(IKVAudience* source) const;
  IKSOObjectFactory* Factory() const { return factory_.Get(); }
  const std::string& Caption() const { return caption_; }
  // The window's title: the caption, " - " and the text.
  void SetTitle(const std::string& text) const;
  // The advanced sub-window is hidden (its OK or Cancel, or the window's end).
  void HideAdvanced();
  // A close query that came from the advanced sub-window's close box, which
  // hid it: taken as its Cancel. False for the editor's own window.
  bool AdvancedClosedByItsFrame();
  // Takes the built sub-window down with its editor: no other window owns it.
  void CloseAdvanced();
  // Whether OK may go on: a total or maximum still being typed is checked as
  // if its field was left, and a value that had to be corrected stays in
  // view until the next OK.
  bool AcceptedForOk();

  AudienceEditor editor_;
  bool nameInvalid_ = false;

 private:
  // An invalid name cannot be left: the name it had comes back (E_FAIL).
  HRESULT NameLeft();
  HRESULT Spin(IUnknown* spinner, const char* role, bool up);
  void OpenAdvanced();
  void ShowAdvancedValues(bool defaults);

  const char* registrationName_;
  const GUID& productFace_;
  const char* windowRole_;
  const char* advancedLayout_;
  InterfacePtr<IKSOObjectFactory> factory_;
  InterfacePtr<IKestrinWindowOpener> product_;
  InterfacePtr<IUnknown> document_;
  InterfacePtr<IUnknown> advancedLoader_;  // holds the built sub-window
  bool advancedShown_ = false;
  std::string caption_;
};
