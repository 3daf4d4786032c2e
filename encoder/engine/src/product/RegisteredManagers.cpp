/*
 * Keeps one manager per slot, already queried for the interface that the slot stands for. A caller
 * turns a name into a slot with SlotOf, then registers or unregisters by slot. The lock covers
 * only the exchange of pointers: queries and releases run the managers' own code, which could call
 * back in here and deadlock.
 */
#include "engine/RegisteredManagers.h"

#include <cstring>

#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/MainWindowManagerFace.h"
#include "kestrin/ManagerCallbackIds.h"

namespace {

struct ManagerName {
  const char* name;
  const GUID* iid;
};

// In slot order.
const ManagerName kManagerNames[] = {
    {"MainWindowManager", &IID_IKestrinMainWindowManager},
    {"LogWindowManager", &IID_IKestrinLogWindowManager},
    {"PreferencesWindowManager", &IID_IKestrinPreferencesWindowManager},
    {"AudioLimiterWindowManagerInterface", &IID_IKestrinAudioLimiterWindowManager},
    {"VideoFiltersWindowManagerInterface", &IID_IKestrinVideoFiltersWindowManager},
    {"StatisticsWindowManagerInterface", &IID_IKestrinStatisticsWindowManager},
    {"OutputWindowManager", &IID_IKestrinOutputWindowManager},
    {"AudienceWindowManager", &IID_IKestrinAudienceWindowManager},
    {"AudienceTemplateSettingsWindowManager", &IID_IKestrinAudienceTemplateSettingsWindowManager},
    {"ServerDestinationWindowManager", &IID_IKestrinServerDestinationWindowManager},
    {"JobSettingsWindowManager", &IID_IKestrinJobSettingsWindowManager},
    {"AudioVisualizationManagerInterface", &IID_IKestrinAudioVisualizationManager},
    {"StatisticsVisualizationManagerInterface", &IID_IKestrinStatisticsVisualizationManager},
    {"ServerTemplateWindowManager", &IID_IKestrinServerTemplateWindowManager},
    {"SourcePropertiesWindowManager", &IID_IKestrinSourcePropertiesWindowManager},
    {"UpgradeNot", &IID_IKestrinUpgradeNotificationWindowManager},
    {"CloseWarn", &IID_IKestrinCloseWarningWindowManager},
    {"AddCaptureInputWindowManager", &IID_IKestrinAddCaptureWindow},
};
// Catches a missing or extra row but not two swapped ones, which would pair a slot with the wrong
// name and interface.
static_assert(std::size(kManagerNames) == static_cast<size_t>(ManagerSlot::kCount));

}  // namespace

// The match is exact and case-sensitive. An unknown name gives kCount, which is one past the last
// slot and must not reach Register or Unregister, as neither checks its range.
ManagerSlot RegisteredManagers::SlotOf(const char* name) {
  for (size_t slot = 0; slot < std::size(kManagerNames); ++slot) {
    if (std::strcmp(kManagerNames[slot].name, name) == 0) return static_cast<ManagerSlot>(slot);
  }
  return ManagerSlot::kCount;
}

// The manager must not be null. The slot takes the result of the query even when it failed, so the
// earlier manager goes either way.
HRESULT RegisteredManagers::Register(ManagerSlot slot, IUnknown* manager) {
  const auto index = static_cast<size_t>(slot);
  InterfacePtr<IUnknown> earlier;
  InterfacePtr<IUnknown> face;
  const HRESULT hr = manager->QueryInterface(*kManagerNames[index].iid, reinterpret_cast<void**>(face.Receive()));
  {
    std::lock_guard<std::mutex> guard(lock_);
    earlier = std::move(slots_[index]);
    slots_[index] = std::move(face);
  }
  return hr;  // the earlier manager is released outside the lock
}

void RegisteredManagers::Unregister(ManagerSlot slot) {
  // Declared before the guard, so it is destroyed after it and the release happens once the lock
  // is free.
  InterfacePtr<IUnknown> earlier;
  std::lock_guard<std::mutex> guard(lock_);
  earlier = std::move(slots_[static_cast<size_t>(slot)]);
}

void RegisteredManagers::Clear() {
  decltype(slots_) earlier;
  {
    std::lock_guard<std::mutex> guard(lock_);
    earlier.swap(slots_);
  }
}
