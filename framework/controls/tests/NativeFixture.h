#pragma once
// Native controls made as the control library makes them (holding a library
// lock), sited with a host whose window service makes real windows, and a
// listener that logs the controls' events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestElements.h"
#include "LayoutParser.h"
#include "StagedBroker.h"
#include "TestWindowService.h"
#include "controls/common/LockedComponent.h"
#include "interfaces/Events.h"

class CountingLock final : public ILibraryLock {
 public:
  void STDMETHODCALLTYPE Lock() override { ++count; }
  void STDMETHODCALLTYPE Unlock() override { --count; }
  int count = 0;
};

// Logs "<method> <argument>" for the events of the native controls.
class NativeEventLog final : public MultiInterfaceObject<ITextListener, ISelectionListener, IListItemListener,
                                                   IButtonListener, IActivateListener, IToggleListener> {
 public:
  std::vector<std::string> events;

  HRESULT STDMETHODCALLTYPE TextChanged(IUnknown*) override { return Log("text"); }
  HRESULT STDMETHODCALLTYPE SelectionChanged(IUnknown*) override { return Log("selection"); }
  HRESULT STDMETHODCALLTYPE ItemActivated(IUnknown*, long index) override {
    return Log("item " + std::to_string(index));
  }
  HRESULT STDMETHODCALLTYPE ButtonPressed(IUnknown*) override { return Log("pressed"); }
  HRESULT STDMETHODCALLTYPE ButtonReleased(IUnknown*) override { return Log("released"); }
  HRESULT STDMETHODCALLTYPE Activated(IUnknown*) override { return Log("activated"); }
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState*, long state) override {
    return Log("state " + std::to_string(state));
  }

 private:
  HRESULT Log(std::string event) {
    events.push_back(std::move(event));
    return S_OK;
  }
};

class NativeFixture : public ::testing::Test {
 protected:
  void SetUp() override { testsupport::UseStagedBroker(); }
  void TearDown() override {
    for (IUnknown* control : controls_) control->Release();
    EXPECT_EQ(lock_.count, 0);
  }

  // A new control of the class, sited (owned by the fixture).
  template <class Control>
  Control* Make() {
    IUnknown* unknown = nullptr;
    EXPECT_EQ(CreateLockedComponent<Control>(&lock_, nullptr, &unknown), S_OK);
    controls_.push_back(unknown);
    auto* control = static_cast<Control*>(static_cast<AggregatableObject*>(unknown));
    EXPECT_EQ(control->SetSite(host_.Site()), S_OK);
    return control;
  }

  // The same, configured from the element.
  template <class Control>
  Control* Configured(IKSOXmlElement* element, HRESULT expected = S_OK) {
    Control* control = Make<Control>();
    EXPECT_EQ(control->Configure(element), expected);
    return control;
  }
  template <class Control>
  Control* Configured(const testsupport::ElementRef& element, HRESULT expected = S_OK) {
    return Configured<Control>(static_cast<IKSOXmlElement*>(element.Get()), expected);
  }

  // A control's events from now on.
  template <class Control>
  NativeEventLog* Listen(Control* control) {
    control->AddListener(static_cast<IUnknown*>(events_));
    return events_.Get();
  }

  // The root element of a layout text, whose elements are named in the
  // framework's namespace by default (kept alive by the fixture).
  IKSOXmlElement* Parsed(const std::string& xml) {
    InterfacePtr<LayoutDocument> document;
    std::string error;
    EXPECT_EQ(ParseLayoutText(xml, document, error), S_OK) << error;
    documents_.push_back(document);
    return document.IsSet() ? document->Root() : nullptr;
  }

  static testsupport::ElementRef Element(const char* local) {
    return testsupport::Element(std::string("http://ns.zelvik.example/ui/ostrel.v1:") +
                                                               local);
  }
  // Each report's text followed by its detail.
  std::vector<std::string> Reports() const {
    std::vector<std::string> reports;
    for (const auto& report : host_.errors->reports) reports.push_back(report.message + report.detail);
    return reports;
  }

  testsupport::WindowedHost host_;
  CountingLock lock_;
  testsupport::FakeRef<NativeEventLog> events_ = testsupport::MakeFake<NativeEventLog>();
  std::vector<IUnknown*> controls_;
  std::vector<InterfacePtr<LayoutDocument>> documents_;
};

// The framework's namespace as a layout's default namespace.
inline constexpr char kNamespace[] = " xmlns='http://ns.zelvik.example/ui/ostrel.v1' ";

// The window's text.
inline std::string WindowText(HWND window) {
  char text[512] = {};
  GetWindowTextA(window, text, sizeof(text));
  return text;
}

inline LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrA(window, GWL_STYLE);
}
