#pragma once
// The roles under which the main window's actors register with its
// manager, each with the actor face the manager keeps for it.
#include <windows.h>

#include <span>

enum MainWindowRole : int {
  kEncodeControls,
  kOutputContextMenu,
  kJobContextMenu,
  kAudioInputContextMenuResizer,
  kAudioOutputContextMenuResizer,
  kVideoInputContextMenuResizer,
  kVideoOutputContextMenuResizer,
  kOutputTray,
  kJobTray,
  kMainWindow,
  kFileRadio,
  kDeviceRadio,
  kInputFileBrowse,
  kVideoCaptureDropList,
  kVideoDeviceLabel,
  kAudioCaptureDropList,
  kAudioDeviceLabel,
  kAudioSettingsBtn,
  kAudioCaptureSettingsMenu,
  kVideoSettingsBtn,
  kVideoCaptureSettingsMenu,
  kDurationCheck,
  kDurationHourEdit,
  kDurationMinEdit,
  kDurationSecondEdit,
  kAddFileOutputBtn,
  kAddServerOutputBtn,
  kEditOutputBtn,
  kRemoveOutputBtn,
  kPlayWithTaviPlayer,
  kNewJobBtn,
  kOpenJobBtn,
  kSaveJobBtn,
  kRemoveJobBtn,
  kInputFileEdit,
  kInputMeter,   // "AudioLevelActor", the first to register
  kOutputMeter,  // "AudioLevelActor", any later one
  kMainMenuBar,
  kJobAudiences,
  kRecentJobsMenu,  // accepted, nothing kept
  kNotifyText,
  kNotifyImage,
  kPreEncodeMediaWindow,
  kPostEncodeMediaWindow,
  kPreEncodeStatus,
  kPostEncodeStatus,
  kDragger,
  kOutputTrayColumnTracker,
  kJobTrayColumnTracker,
  kProgressText,
  kDndProgressWindow,
  kDndProgressBar,
  kRoleCount,
};

struct MainWindowRoleEntry {
  const char* name;
  MainWindowRole role;
  const IID* face;  // null: nothing is kept
};

// In the order roles are matched; "AudioLevelActor" is listed once, under
// kInputMeter.
std::span<const MainWindowRoleEntry> MainWindowRoleTable();
// The entry of the role name (exact, case-sensitive), or null.
const MainWindowRoleEntry* FindMainWindowRole(const char* name);
