#pragma once
// What the self-drawn control tests share: a fake host whose image service
// knows the test images, a surface that records what is drawn, elements
// built from attribute lists, and input records.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "FakeHostServices.h"
#include "TestElements.h"
#include "StagedBroker.h"
#include "core/com/AggregatableObject.h"
#include "interfaces/Events.h"
#include "interfaces/Input.h"

namespace selfdrawn {

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Images of the fake host by name: id and size.
struct TestImage {
  const char* name;
  long id;
  SIZE size;
};
inline constexpr TestImage kTestImages[] = {
    {"up", 11, {60, 20}},    {"down", 12, {60, 20}},   {"over", 13, {60, 20}}, {"grey", 14, {60, 20}},
    {"off", 21, {30, 16}},   {"on", 22, {30, 16}},     {"focus", 23, {30, 16}}, {"pressed", 24, {30, 16}},
    {"panel", 31, {120, 90}}, {"picture", 32, {48, 24}},
};

// Logs "image <id> <l,t,r,b> <mode>", "marker <l,t,r,b>", "fill <l,t,r,b> <colour hex>" and
// "text <flags hex> <l,t,r,b> <mnemonic>".
class DrawingRecorder final : public MultiInterfaceObject<IDrawingSurface, IMnemonicDraw> {
 public:
  std::vector<std::string> calls;

  HRESULT STDMETHODCALLTYPE SelectImage(long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE DrawImage(long id, const RECT*, const RECT* destination, long mode) override;
  HRESULT STDMETHODCALLTYPE DrawFrame(const RECT*, long, COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetFont(const char*, long, long) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextBackgroundColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE SetTextColour(COLORREF) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE FillRectangle(const RECT* rect, COLORREF colour) override;
  HRESULT STDMETHODCALLTYPE DrawTextInRect(ITextObject*, const RECT* rect, ULONG flags) override;
  HRESULT STDMETHODCALLTYPE DrawFocusMarker(const RECT* rect, long, COLORREF) override;
  HRESULT STDMETHODCALLTYPE DrawTextMnemonic(ITextObject*, const RECT* rect, ULONG flags, long mnemonic) override;
};

std::string RectText(const RECT& rect);

// Logs the button events it hears: "<name> pressed", "<name> released",
// "<name> activated", "<name> state <n>".
class ButtonEventLog final : public MultiInterfaceObject<IButtonListener, IActivateListener, IToggleListener> {
 public:
  ButtonEventLog(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {}
  HRESULT STDMETHODCALLTYPE ButtonPressed(IUnknown*) override { return Log("pressed"); }
  HRESULT STDMETHODCALLTYPE ButtonReleased(IUnknown*) override { return Log("released"); }
  HRESULT STDMETHODCALLTYPE Activated(IUnknown*) override { return Log("activated"); }
  HRESULT STDMETHODCALLTYPE StateChanged(IToggleState*, long state) override {
    return Log("state " + std::to_string(state));
  }

 private:
  HRESULT Log(const std::string& event) {
    log_->push_back(name_ + " " + event);
    return S_OK;
  }
  std::string name_;
  std::vector<std::string>* log_;
};

// A control made as the control library makes it, held by the test.
template <class Control>
class Made {
 public:
  Made() {
    IUnknown* unknown = nullptr;
    EXPECT_EQ(CreateAggregatable<Control>(nullptr, &unknown), S_OK);
    control_ = static_cast<Control*>(static_cast<AggregatableObject*>(unknown));
  }
  ~Made() {
    if (control_) control_->Release();
  }
  Made(const Made&) = delete;
  Made& operator=(const Made&) = delete;
  Control* operator->() const { return control_; }
  Control* get() const { return control_; }
  IUnknown* unknown() const { return static_cast<AggregatableObject*>(control_); }
  template <class Interface>
  InterfacePtr<Interface> as() const {
    InterfacePtr<Interface> face;
    face.QueryFrom(unknown());
    return face;
  }

 private:
  Control* control_ = nullptr;
};

class SelfDrawnTest : public ::testing::Test {
 protected:
  SelfDrawnTest();
  ~SelfDrawnTest() override;

  testsupport::ElementRef Element(const std::string& tag, const Attributes& attributes);
  // Sites and configures the control from a new element.
  template <class Control>
  HRESULT Configure(Made<Control>& control, const std::string& tag, const Attributes& attributes) {
    control->SetSite(host.Site());
    auto element = Element(tag, attributes);
    return control->Configure(element.Get());
  }
  // Logs the control's events into `events` under the name.
  void Listen(IUnknown* control, const std::string& name);
  std::vector<std::string> Draw(IUnknown* control);
  std::vector<std::string> Reports() const { return host.errors->Messages(); }

  testsupport::FakeHost host;
  std::vector<std::string> events;
  std::vector<testsupport::FakeRef<ButtonEventLog>> listeners;
};

MouseEvent Mouse(ULONG flags = kMouseLeft);
KeyEvent Key(ULONG code);

}  // namespace selfdrawn
