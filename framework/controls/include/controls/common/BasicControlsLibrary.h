#pragma once
// The library object of the control library ostc3201: the component library
// of the plug-in DLLs with the control library's differences. Its creators
// take the library's usage lock; the number of live controls drives an idle
// timer of the host, which runs only while no control lives.
#include <windows.h>

#include "controls/common/ControlRegistrationRow.h"
#include "core/com/AggregatableObject.h"
#include "core/com/InterfacePtr.h"
#include "core/text/ShortString.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/Plugin.h"
#include "interfaces/TimerService.h"
#include "startup/ComponentTable.h"

class BasicControlsLibrary
    : public MultiInterfaceObject<IKSOPlugin, IComponentLibrary, IComponentLibraryInfo>,
      private ILibraryLock {
 public:
  // The description, the library name, and the idle run the timer is
  // programmed with: one tick after 2000 ms.
  static constexpr char kName[] = "Ostrel Basic Controls";
  static constexpr ULONG kVersion = 1;
  static constexpr ULONG kIdleIntervalMs = 2000;
  static constexpr ULONG kIdleTicks = 1;

  // IKSOPlugin
  HRESULT STDMETHODCALLTYPE GetPluginInfo(BOOL* loadMultiple, const char** description, const char** notice,
                                          const char** moreInfo, ULONG* version) override;
  // Keeps the context's object factory and makes the idle timer and its
  // companion through it; fails without either.
  HRESULT STDMETHODCALLTYPE InitPlugin(IUnknown* context) override;

  // IComponentLibrary
  int STDMETHODCALLTYPE GetComponentCount() override;
  const char* STDMETHODCALLTYPE GetLibraryName() override;
  HRESULT STDMETHODCALLTYPE DescribeComponent(int ordinal, IKSOPropertyList** out) override;
  // Passes the usage lock to the class's creator first.
  HRESULT STDMETHODCALLTYPE CreateComponent(const CLSID* classId, IUnknown** out, IUnknown* outer) override;

  // IComponentLibraryInfo
  HRESULT STDMETHODCALLTYPE GetNamespace(IKSOBuffer** out) override;

  // The number of live controls the library made.
  LONG LockCount() const { return locks_; }
  // Stops the idle timer (at shutdown of the DLL).
  void StopIdleService();

 protected:
  explicit BasicControlsLibrary(const ControlRegistrationRow* table) : table_(table), name_(kName) {}
  ~BasicControlsLibrary() override = default;

  HRESULT STDMETHODCALLTYPE FinalConstruct() override;
  void STDMETHODCALLTYPE Shutdown() override;

 private:
  // ILibraryLock. Each lock also holds a reference on the library, so that
  // the library outlives every control it made.
  void STDMETHODCALLTYPE Lock() override;
  void STDMETHODCALLTYPE Unlock() override;

  const ControlRegistrationRow* table_;
  ComponentTable<ControlCreator> classes_;
  ShortString name_;
  LONG locks_ = 0;
  InterfacePtr<IKSOObjectFactory> factory_;  // the host context's, from InitPlugin
  InterfacePtr<ITimerService> idleService_;
  InterfacePtr<IIdleCompanion> idleCompanion_;
};
