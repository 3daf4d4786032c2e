/*
 * Checks how TooltipSupport chooses a tooltip text for a control's state and registers it with a
 * tooltip service. A test gives the control element its attributes, reads them into the support,
 * then switches states and compares the calls that a recording service has noted. Reading has to
 * come before the updates, as the support chooses among the texts it has already read.
 */
#include "core/components/TooltipSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "InlineXml.h"
#include "TestElements.h"
#include "RecordingTooltipService.h"
#include "StagedBroker.h"
#include "core/text/SystemText.h"
#include "ReferenceCount.h"

using testsupport::MakeFake;
using testsupport::RecordingTooltipService;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class TooltipSupportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    tooltip.SetService(service.Get());
  }
  // Reads every attribute the element has of the six tooltip names.
  void ReadAll(const testsupport::ElementRef& element) {
    for (const char* name : {"enabledtooltip", "disabledtooltip", "enabledontooltip", "enabledofftooltip",
                             "disabledontooltip", "disabledofftooltip"}) {
      tooltip.ReadTooltip(element, name);
    }
  }

  // The service is declared before the support that uses it. Members are destroyed in reverse
  // order, so the service outlives the support.
  testsupport::FakeRef<RecordingTooltipService> service = MakeFake<RecordingTooltipService>();
  testsupport::ElementRef control = testsupport::Element("button");
  // The control element itself stands as the registered target. This is a plain pointer, kept
  // valid by the holder above.
  IUnknown* target = control;
  TooltipSupport tooltip;
};

TEST_F(TooltipSupportTest, ControlWithoutTooltipAttributesNeverCallsTheService) {
  ReadAll(control);
  EXPECT_EQ(tooltip.HasTexts(), 0u);
  EXPECT_EQ(tooltip.UpdateEnabled(target, true), S_OK);
  EXPECT_EQ(tooltip.UpdateOnOff(target, false, true), S_OK);
  EXPECT_THAT(service->calls, IsEmpty());
  // An attribute the element lacks gives E_FAIL, which ReadAll ignores so that it can try all six
  // names.
  EXPECT_EQ(tooltip.ReadTooltip(control.Get(), "enabledtooltip"), E_FAIL);
}

TEST_F(TooltipSupportTest, ATooltipLongerThanTheSystemTakesIsKeptCutAndSaysSo) {
  // 500 characters over the limit. The cut text is still usable, so the result is S_FALSE, a
  // success code, and the service later gets exactly the first kMaxSystemTextLength characters.
  const std::string text(kMaxSystemTextLength + 500, 'x');
  const testsupport::InlineXml element(R"(<button enabledtooltip=")" + text + R"(" disabledtooltip="Off"/>)");
  EXPECT_EQ(tooltip.ReadTooltip(element.Get(), "enabledtooltip"), S_FALSE);
  EXPECT_EQ(tooltip.ReadTooltip(element.Get(), "disabledtooltip"), S_OK);
  tooltip.UpdateEnabled(target, true);
  EXPECT_THAT(service->calls, ElementsAre("register " + text.substr(0, kMaxSystemTextLength)));
}

TEST_F(TooltipSupportTest, EnabledStateSwitchesTheTextAndDisabledFallsBackToTheDefault) {
  control.With("enabledtooltip", "Start").With("disabledtooltip", "Nothing to start");
  ReadAll(control);
  tooltip.UpdateEnabled(target, true);
  tooltip.UpdateEnabled(target, false);
  EXPECT_THAT(service->calls, ElementsAre("register Start", "register Nothing to start"));
  EXPECT_EQ(service->lastTarget, target);

  TooltipSupport onlyEnabled;
  onlyEnabled.SetService(service.Get());
  auto element = testsupport::Element("button");
  element.With("enabledtooltip", "Start");
  onlyEnabled.ReadTooltip(element.Get(), "enabledtooltip");
  // Forgets the two calls above, so the list below holds what the second support did.
  service->calls.clear();
  // Without a disabled text the enabled one is shown for the disabled state too.
  onlyEnabled.UpdateEnabled(target, false);
  EXPECT_THAT(service->calls, ElementsAre("register Start"));
}

TEST_F(TooltipSupportTest, OnOffStatesUseTheirTextsOrTheEnabledTextOfTheState) {
  control.With("enabledontooltip", "On").With("enabledofftooltip", "Off").With("disabledofftooltip", "Off, locked");
  ReadAll(control);
  struct Step {
    bool enabled;
    bool on;
  } steps[] = {{true, true}, {false, true}, {true, false}, {false, false}};
  // The second step is disabled and on. There is no "disabledontooltip", so it takes "On" from
  // "enabledontooltip". The last step has a text of its own and uses it.
  for (const Step& step : steps) tooltip.UpdateOnOff(target, step.enabled, step.on);
  EXPECT_THAT(service->calls, ElementsAre("register On", "register On", "register Off", "register Off, locked"));
}

TEST_F(TooltipSupportTest, StateWithoutAnyTextKeepsTheEarlierRegistration) {
  control.With("disabledtooltip", "Locked");
  ReadAll(control);
  tooltip.UpdateEnabled(target, false);
  // The call succeeds without reaching the service, so "Locked" stays registered and can still be
  // removed below.
  EXPECT_EQ(tooltip.UpdateEnabled(target, true), S_OK);  // no "enabledtooltip": nothing to show
  EXPECT_THAT(service->calls, ElementsAre("register Locked"));

  EXPECT_EQ(tooltip.Remove(target), S_OK);
  EXPECT_EQ(tooltip.Remove(target), S_OK);  // nothing registered any more
  EXPECT_THAT(service->calls, ElementsAre("register Locked", "unregister"));
}

TEST_F(TooltipSupportTest, FailedRegistrationLeavesNothingToRemoveAndTheControlIsNeverHeld) {
  const auto references = [&] { return testsupport::ReferencesTo(target); };
  // Taken before the support has seen the control, as the count to compare with after a successful
  // registration.
  const ULONG before = references();
  control.With("enabledtooltip", "Start");
  ReadAll(control);
  service->registerResult = E_FAIL;
  EXPECT_EQ(tooltip.ShowFor(target, "enabledtooltip"), E_FAIL);
  // The service noted the attempt but refused it. Remove therefore has nothing to withdraw and
  // succeeds without an "unregister".
  EXPECT_EQ(tooltip.Remove(target), S_OK);
  EXPECT_THAT(service->calls, ElementsAre("register Start"));

  // The support belongs to the control it registers: holding it would keep
  // the control alive for ever. The control withdraws its tooltip itself
  // when it gives back its resources.
  service->registerResult = S_OK;
  {
    TooltipSupport scoped;
    scoped.SetService(service.Get());
    scoped.ReadTooltip(control.Get(), "enabledtooltip");
    scoped.ShowFor(target, "enabledtooltip");
    // Compared while the tooltip is registered and the support still lives: neither may have added
    // a lasting reference.
    EXPECT_EQ(before, references());
  }
  // The scoped support has been destroyed by now, and the list shows no "unregister": its end does
  // not withdraw the tooltip.
  EXPECT_THAT(service->calls, ElementsAre("register Start", "register Start"));
}

TEST_F(TooltipSupportTest, RejectsMissingArgumentsAndAMissingService) {
  TooltipSupport unset;
  EXPECT_EQ(unset.SetService(nullptr), E_INVALIDARG);
  EXPECT_EQ(unset.SetDefaultName(""), E_INVALIDARG);
  EXPECT_EQ(unset.ReadTooltip(nullptr, "enabledtooltip"), E_INVALIDARG);
  EXPECT_EQ(unset.ReadTooltip(control.Get(), ""), E_INVALIDARG);
  // The missing target is reported first, although this support has no service either. With a
  // target given, the missing service makes the next call fail.
  EXPECT_EQ(unset.ShowFor(nullptr, "enabledtooltip"), E_INVALIDARG);
  EXPECT_EQ(unset.ShowFor(target, "enabledtooltip"), E_FAIL);
  // Differs from a support that has a service but nothing registered, where Remove succeeds.
  EXPECT_EQ(unset.Remove(target), E_FAIL);
  EXPECT_EQ(unset.Remove(nullptr), E_INVALIDARG);
}

}  // namespace
