/*
 * Asks a yes/no question through the host's message box component, or through a plain message box
 * if that can't be made or set up; a failed run of the component counts as no.
 */
#include "engine/ProductDialogs.h"

#include "core/components/SiteLookups.h"
#include "core/util/MessageBoxSeam.h"
#include "interfaces/ModalDialog.h"

bool AskYesNo(IKSOObjectFactory* context, const char* caption, const char* text) {
  constexpr UINT kFlags = MB_YESNO | MB_ICONWARNING;
  InterfacePtr<IMessageBoxSetup> setup;
  InterfacePtr<IModalDialog> box;
  if (context && SUCCEEDED(CreateSiteObject(context, CLSID_MessageBoxService, setup.Receive())) &&
      SUCCEEDED(box.QueryFrom(setup.Get())) && SUCCEEDED(setup->Setup(caption, text, kFlags))) {
    long answer = 0;
    return SUCCEEDED(box->Run(&answer)) && answer == IDYES;
  }
  return ShowMessageBox(nullptr, text, caption, kFlags) == IDYES;
}
