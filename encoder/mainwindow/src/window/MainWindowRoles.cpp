/*
 * Holds one constant table that ties a role's text name to its role constant and to the interface
 * id listed for that role. MainWindowRoleTable exposes the whole table for walking, and
 * FindMainWindowRole searches the same table by name, so both hand out the same entries. The table
 * is constexpr and is not altered afterwards, so the two functions can be called in any order.
 */
#include "mainwindow/MainWindowRoles.h"

#include <cstring>

#include "kestrin/AudioMeterFaces.h"
#include "kestrin/ButtonActorFaces.h"
#include "kestrin/ComponentActorFaces.h"
#include "kestrin/ControlActorFaces.h"
#include "kestrin/MediaActors.h"
#include "kestrin/MenuActorFaces.h"
#include "kestrin/WindowActorFaces.h"
#include "mainwindow/JobControlFaces.h"
#include "mainwindow/JobTrayFaces.h"
#include "mainwindow/OutputTrayFaces.h"

namespace {

// Faces of actors other windows' parts bring; the manager only keeps them.
OSTREL_GUID(kVideoCaptureDropListFace, 0xA2EC5EF4, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);
// Differs from the video id only in the last hex digit of the first group, F3 against F4, so
// swapping the two would still compile.
OSTREL_GUID(kAudioCaptureDropListFace, 0xA2EC5EF3, 0x853E, 0x11D5, 0x93, 0x66, 0x00, 0xD0, 0xB7, 0x49, 0xDE, 0x42);

// The name is the lookup key and need not match the constant: "AudioLevelActor" leads to
// kInputMeter and "MainMenuBarActor" to kMainMenuBar. The names are all different, so row order
// does not affect a lookup, but a duplicate added lower down would never be found by name.
// RecentJobsMenu has a null interface id, so code that reads the third field must test it before
// following the pointer.
constexpr MainWindowRoleEntry kRoles[] = {
    {"EncodeControls", kEncodeControls, &IID_IKestrinEncodeControls},
    {"OutputContextMenu", kOutputContextMenu, &IID_IKestrinResizingMenuActor},
    {"JobContextMenu", kJobContextMenu, &IID_IKestrinResizingMenuActor},
    {"AudioInputContextMenuResizer", kAudioInputContextMenuResizer, &IID_IKestrinResizingMenuActor},
    {"AudioOutputContextMenuResizer", kAudioOutputContextMenuResizer, &IID_IKestrinResizingMenuActor},
    {"VideoInputContextMenuResizer", kVideoInputContextMenuResizer, &IID_IKestrinResizingMenuActor},
    {"VideoOutputContextMenuResizer", kVideoOutputContextMenuResizer, &IID_IKestrinResizingMenuActor},
    {"OutputTray", kOutputTray, &IID_IKestrinOutputTrayActor},
    {"JobTray", kJobTray, &IID_IKestrinJobTrayActor},
    {"MainWindow", kMainWindow, &IID_IKestrinBasicWindowActor},
    {"FileRadio", kFileRadio, &IID_IKestrinRadioButtonActor},
    {"DeviceRadio", kDeviceRadio, &IID_IKestrinRadioButtonActor},
    {"InputFileBrowse", kInputFileBrowse, &IID_IKestrinButtonActor},
    {"VideoCaptureDropList", kVideoCaptureDropList, &kVideoCaptureDropListFace},
    {"VideoDeviceLabel", kVideoDeviceLabel, &IID_IKestrinStaticTextActor},
    {"AudioCaptureDropList", kAudioCaptureDropList, &kAudioCaptureDropListFace},
    {"AudioDeviceLabel", kAudioDeviceLabel, &IID_IKestrinStaticTextActor},
    {"AudioSettingsBtn", kAudioSettingsBtn, &IID_IKestrinButtonActor},
    {"AudioCaptureSettingsMenu", kAudioCaptureSettingsMenu, &IID_IKestrinMenuActor},
    {"VideoSettingsBtn", kVideoSettingsBtn, &IID_IKestrinButtonActor},
    {"VideoCaptureSettingsMenu", kVideoCaptureSettingsMenu, &IID_IKestrinMenuActor},
    {"DurationCheck", kDurationCheck, &IID_IKestrinCheckBoxActor},
    {"DurationHourEdit", kDurationHourEdit, &IID_IKestrinEditTextActor},
    {"DurationMinEdit", kDurationMinEdit, &IID_IKestrinEditTextActor},
    {"DurationSecondEdit", kDurationSecondEdit, &IID_IKestrinEditTextActor},
    {"AddFileOutputBtn", kAddFileOutputBtn, &IID_IKestrinButtonActor},
    {"AddServerOutputBtn", kAddServerOutputBtn, &IID_IKestrinButtonActor},
    {"EditOutputBtn", kEditOutputBtn, &IID_IKestrinButtonActor},
    {"RemoveOutputBtn", kRemoveOutputBtn, &IID_IKestrinButtonActor},
    {"PlayWithTaviPlayer", kPlayWithTaviPlayer, &IID_IKestrinButtonActor},
    {"NewJobBtn", kNewJobBtn, &IID_IKestrinButtonActor},
    {"OpenJobBtn", kOpenJobBtn, &IID_IKestrinButtonActor},
    {"SaveJobBtn", kSaveJobBtn, &IID_IKestrinButtonActor},
    {"RemoveJobBtn", kRemoveJobBtn, &IID_IKestrinButtonActor},
    {"InputFileEdit", kInputFileEdit, &IID_IKestrinEditTextActor},
    {"AudioLevelActor", kInputMeter, &IID_IKestrinAudioLevelActor},
    {"MainMenuBarActor", kMainMenuBar, &IID_IKestrinMenuActor},
    {"JobAudiences", kJobAudiences, &IID_IKestrinDropListActor},
    {"RecentJobsMenu", kRecentJobsMenu, nullptr},
    {"NotifyText", kNotifyText, &IID_IKestrinStaticTextActor},
    {"NotifyImage", kNotifyImage, &IID_IKestrinStaticImageActor},
    {"PreEncodeMediaWindow", kPreEncodeMediaWindow, &IID_IKestrinMediaWindowActor},
    {"PostEncodeMediaWindow", kPostEncodeMediaWindow, &IID_IKestrinMediaWindowActor},
    {"PreEncodeStatus", kPreEncodeStatus, &IID_IKestrinStaticTextActor},
    {"PostEncodeStatus", kPostEncodeStatus, &IID_IKestrinStaticTextActor},
    {"dragger", kDragger, &IID_IKestrinBasicComponentActor},
    {"OutputTrayColumnTracker", kOutputTrayColumnTracker, &IID_IKestrinGridColumnTracker},
    {"JobTrayColumnTracker", kJobTrayColumnTracker, &IID_IKestrinGridColumnTracker},
    {"ProgressText", kProgressText, &IID_IKestrinStaticTextActor},
    {"DndProgressWindow", kDndProgressWindow, &IID_IKestrinBasicWindowActor},
    {"DndProgressBar", kDndProgressBar, &IID_IKestrinProgressBarActor},
};

}  // namespace

// The span views kRoles itself and copies nothing. The array has static storage, so the span and
// pointers to its entries stay valid for the life of the program.
std::span<const MainWindowRoleEntry> MainWindowRoleTable() { return kRoles; }

// Scans from the top and stops at the first match. The entry returned belongs to the table, so the
// caller must not free it.
const MainWindowRoleEntry* FindMainWindowRole(const char* name) {
  // strcmp needs a real string, so null is turned away here and gets the same answer as an unknown
  // name.
  if (!name) return nullptr;
  for (const MainWindowRoleEntry& entry : kRoles) {
    // The match is exact and case counts: "dragger" finds kDragger, while "Dragger" finds nothing.
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  // An unknown or empty name ends here, so callers must test the result before using it.
  return nullptr;
}
