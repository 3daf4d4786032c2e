#pragma once
// The window managers registered with the product, one per registration
// name, each held as the interface its name asks for. Registration happens
// on the GUI thread; the shutdown thread reads the main window manager.
#include <array>
#include <mutex>

#include "core/com/InterfacePtr.h"

enum class ManagerSlot {
  kMain,
  kLog,
  kPreferences,
  kAudioLimiter,
  kVideoFilters,
  kStatistics,
  kOutput,
  kAudience,
  kAudienceTemplateSettings,
  kServerDestination,
  kJobSettings,
  kAudioVisualization,
  kStatisticsVisualization,
  kServerTemplate,
  kSourceProperties,
  kUpgrade,
  kCloseWarn,
  kAddCapture,
  kCount,
};

class RegisteredManagers {
 public:
  // The slot of a registration name (exact, case-sensitive); kCount for none.
  static ManagerSlot SlotOf(const char* name);

  // Releases the slot's manager and keeps the interface the slot asks of
  // `manager`; the query's result.
  HRESULT Register(ManagerSlot slot, IUnknown* manager);
  void Unregister(ManagerSlot slot);
  void Clear();

  // The manager of a slot as the interface its name asks for (null when
  // none is registered). `Face` must be that interface.
  template <class Face>
  InterfacePtr<Face> Get(ManagerSlot slot) {
    std::lock_guard<std::mutex> guard(lock_);
    return InterfacePtr<Face>(static_cast<Face*>(slots_[static_cast<size_t>(slot)].Get()));
  }

 private:
  std::mutex lock_;
  std::array<InterfacePtr<IUnknown>, static_cast<size_t>(ManagerSlot::kCount)> slots_;
};
