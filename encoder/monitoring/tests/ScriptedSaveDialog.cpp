/*
 * Registers a new dialog as the application's save dialog and returns that same object, for the
 * test to script and to read afterwards.
 */
#include "ScriptedSaveDialog.h"

#include <gtest/gtest.h>

#include "interfaces/ServiceRegistry.h"

InterfacePtr<ScriptedSaveDialog> UseScriptedSaveDialog(IUnknown* applicationSite) {
  InterfacePtr<ScriptedSaveDialog> dialog(new ScriptedSaveDialog);
  InterfacePtr<IServiceRegistry> services;
  EXPECT_EQ(services.QueryFrom(applicationSite), S_OK);
  // EXPECT does not leave the function, so an unset registry must be skipped here.
  if (services.IsSet()) {
    EXPECT_EQ(services->RegisterInstance(CLSID_SaveFileDialog, static_cast<IModalDialog*>(dialog.Get())), S_OK);
  }
  return dialog;
}
