// The About window's manager with recording actors: what it gives the
// window's controls and what its buttons do.
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "RecordingActor.h"
#include "mainwindow/AboutWindowManager.h"

using testsupport::FakeRef;
using testsupport::MakeFake;

namespace {

TEST(AboutWindowManager, FillsItsControlsAndItsCloseButtonClosesTheWindow) {
  auto manager = MakeFake<AboutWindowManager>();
  ASSERT_EQ(manager->SetSite(nullptr), S_OK);
  auto window = MakeFake<RecordingActor>();
  auto image = MakeFake<RecordingActor>();
  auto info = MakeFake<RecordingActor>();
  auto build = MakeFake<RecordingActor>();
  auto button = MakeFake<RecordingActor>();
  EXPECT_EQ(manager->RegisterActor(window, "About"), S_OK);
  EXPECT_EQ(manager->RegisterActor(image, "MainImage"), S_OK);
  EXPECT_EQ(manager->RegisterActor(info, "Info"), S_OK);
  EXPECT_EQ(manager->RegisterActor(build, "BuildNum"), S_OK);
  EXPECT_EQ(manager->RegisterActor(button, "Close"), S_OK);
  // One actor may hold two known roles, so the same button serves as both "Close" and "Web".
  EXPECT_EQ(manager->RegisterActor(button, "Web"), S_OK);
  // A role the manager does not know is refused with E_FAIL.
  EXPECT_EQ(manager->RegisterActor(button, "Okay"), E_FAIL);

  // The image and texts are already in place before ShowManagedWindow is called, so filling them
  // hangs on registration and not on showing.
  EXPECT_TRUE(image->Saw("SetImageByName about"));
  EXPECT_EQ(info->Last("SetText"), "SetText " + AboutInformation());
  // Comparing the control with AboutInformation alone would pass for whatever text that returns,
  // so the version is pinned separately.
  EXPECT_NE(AboutInformation().find("Version 9.0.1.250"), std::string::npos);
  EXPECT_EQ(build->Last("SetText"), "SetText Build Number: 9.0.1.250");

  EXPECT_EQ(manager->ShowManagedWindow(1), S_OK);
  EXPECT_TRUE(window->Saw("ShowWindow 1"));
  EXPECT_EQ(manager->ButtonClicked(button, "Close"), S_OK);
  EXPECT_TRUE(window->Saw("CloseWindow"));

  // Once the window is gone, nothing is left to close.
  manager->UnregisterActor(nullptr, "About");
  // The button is still registered, so the failure comes from the missing window.
  EXPECT_EQ(manager->ButtonClicked(button, "Close"), E_FAIL);
}

}  // namespace
