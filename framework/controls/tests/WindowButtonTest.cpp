/*
 * Builds window buttons from layout text and checks when they open their popup. The fixture puts a
 * component builder on the host's site, and usually a recording window service too, then parses
 * the text and configures the button from the root element. Opening the popup ends in the
 * recorder, whose lists the tests compare with the button and its context. The last test covers
 * the size and drawing of static layouts and needs none of this.
 */
#include <gtest/gtest.h>

#include "LayoutParser.h"
#include "SelfDrawnFixture.h"
#include "TableBuilder.h"
#include "ValueControlFakes.h"
#include "controls/panels/StaticLayout.h"
#include "controls/buttons/WindowButton.h"
#include "core/com/Result.h"
#include "core/containers/ContainerChildren.h"
#include "core/windows/ComponentPlacement.h"
#include "interfaces/WindowButtonServiceFace.h"

namespace {

using namespace selfdrawn;
using testsupport::FakeRef;
using testsupport::MakeFake;

// Records "show" with whether the context is the button's and the button.
class RecordingWindowButtons final : public MultiInterfaceObject<IWindowButtonService, IContextWindowShow> {
 public:
  // Both lists grow together in ShowContext, so entry i of each belongs to the same opening. The
  // pointers hold no reference and serve only for comparing.
  std::vector<IUnknown*> contexts;
  std::vector<IUnknown*> buttons;
  HRESULT STDMETHODCALLTYPE ShowContext(IUnknown* context, IUnknown* button) override {
    contexts.push_back(context);
    buttons.push_back(button);
    return S_OK;
  }
};

class WindowButtonFixture : public SelfDrawnTest {
 protected:
  // The window service is optional so that a test can show Configure failing without it. The body
  // runs after all members are built, so builder_ and windows_ are ready even though they are
  // declared further down.
  explicit WindowButtonFixture(bool withWindowService) {
    host.site->Provide(CLSID_ComponentBuilder, builder_);
    if (withWindowService) host.site->Provide(CLSID_WindowButtonService, windows_);
  }

  // Configures the button from layout text (in the framework's namespace).
  HRESULT Make(const std::string& xml) { return Make(xml, button_); }
  HRESULT Make(const std::string& xml, Made<WindowButton>& button) {
    std::string error;
    // EXPECT rather than ASSERT, because ASSERT needs a function that returns void. The parser's
    // message goes into the failure text.
    EXPECT_EQ(ParseLayoutText(xml, document_, error), S_OK) << error;
    // The site must be set before Configure, which fails when the site cannot supply the window
    // service.
    button->SetSite(site_);
    return button->Configure(document_->Root());
  }

  // The children of the button's element.
  std::vector<InterfacePtr<IUnknown>> ElementChildren() {
    InterfacePtr<IComponentContainer> children;
    // The root of the parsed text is the button's own element, so its children are what the button
    // was built from plus whatever the button added.
    EXPECT_EQ(children.QueryFrom(static_cast<IKSOXmlElement*>(document_->Root())), S_OK);
    return ChildrenOf(children.Get());
  }

  // The order of these members matters: site_ wraps the base fixture's site, and builder_ is built
  // from site_.
  FakeRef<valuefakes::ElementMakingSite> site_ =
      MakeFake<valuefakes::ElementMakingSite>(static_cast<IUnknown*>(host.site));
  testsupport::TableBuilder builder_{static_cast<IUnknown*>(site_)};
  FakeRef<RecordingWindowButtons> windows_ = MakeFake<RecordingWindowButtons>();
  InterfacePtr<LayoutDocument> document_;
  Made<WindowButton> button_;
};

class WindowButtonTest : public WindowButtonFixture {
 protected:
  WindowButtonTest() : WindowButtonFixture(true) {}
};

class WindowButtonWithoutServiceTest : public WindowButtonFixture {
 protected:
  WindowButtonWithoutServiceTest() : WindowButtonFixture(false) {}
};

// The nested "popupwindow" is what Configure insists on, and focus='default' is what lets Enter
// open the popup without the focus.
constexpr char kButton[] =
    "<windowbutton xmlns='http://ns.zelvik.example/ui/ostrel.v1' enabledimg='up' focus='default'>"
    "<popupwindow width='80' height='40'/></windowbutton>";

TEST_F(WindowButtonTest, WithoutANestedPopupWindowConfigureFails) {
  // A plain "window" child does not count as a popup. After the failure the button has no context,
  // and OpenPopup fails without reaching the service.
  EXPECT_EQ(Make("<windowbutton xmlns='http://ns.zelvik.example/ui/ostrel.v1' enabledimg='up'>"
                 "<window/></windowbutton>"),
            E_FAIL);
  EXPECT_EQ(button_->Context(), nullptr);
  EXPECT_EQ(button_->OpenPopup(), E_FAIL);
  EXPECT_TRUE(windows_->contexts.empty());
}

TEST_F(WindowButtonTest, HoldsItsPopupInAContextAndOpensItOnAReleaseOverItself) {
  ASSERT_EQ(Make(kButton), S_OK);
  ASSERT_NE(button_->Context(), nullptr);
  InterfacePtr<IComponentContainer> held;
  ASSERT_EQ(held.QueryFrom(button_->Context()), S_OK);
  // The context holds just the one popup built from the nested element.
  EXPECT_EQ(held->GetCount(), 1);

  const MouseEvent press{5, 5, kMouseLeft};
  // x 70 lies beyond the button although it is within the popup's width of 80: the release is
  // judged by the button's own area.
  const MouseEvent outside{70, 5, kMouseLeft};
  button_->OnButtonDown(&press);
  button_->OnButtonUp(&outside);
  EXPECT_TRUE(windows_->contexts.empty());
  button_->OnButtonDown(&press);
  button_->OnButtonUp(&press);
  ASSERT_EQ(windows_->contexts.size(), 1u);
  EXPECT_EQ(windows_->contexts[0], button_->Context());
  EXPECT_EQ(windows_->buttons[0], button_.unknown());

  // The default button opens it with Enter; Space needs the focus.
  const KeyEvent enter = Key(kKeyEnter);
  const KeyEvent space = Key(' ');
  EXPECT_EQ(button_->OnKeyDown(&space), E_FAIL);
  // Enter opens the popup on the key press, with no release needed, so the recorder now holds a
  // second entry.
  EXPECT_EQ(button_->OnKeyDown(&enter), S_OK);
  EXPECT_EQ(windows_->contexts.size(), 2u);
  button_->ReleaseResources();
}

TEST_F(WindowButtonWithoutServiceTest, WithoutTheWindowServiceConfigureFails) {
  // The same layout configures well in the tests above, so the missing service alone causes the
  // failure.
  EXPECT_EQ(Make(kButton), E_FAIL);
  EXPECT_EQ(button_->OpenPopup(), E_FAIL);
}

TEST_F(WindowButtonTest, ItsContextIsAChildOfItsElementUntilTheButtonShutsDown) {
  {
    // A local button instead of button_, so that it is destroyed at the end of this block while
    // document_ lives on for the last check.
    Made<WindowButton> button;
    ASSERT_EQ(Make(kButton, button), S_OK);
    const auto children = ElementChildren();
    // The "popupwindow" element comes first and the context the button added comes second.
    ASSERT_EQ(children.size(), 2u);
    EXPECT_TRUE(SameComponent(children[1].Get(), button->Context()));

    // Configured again, the button keeps one context there.
    ASSERT_EQ(button->Configure(document_->Root()), S_OK);
    const auto again = ElementChildren();
    // Still two, not three: configuring again does not leave the earlier context behind beside the
    // new one.
    ASSERT_EQ(again.size(), 2u);
    EXPECT_TRUE(SameComponent(again[1].Get(), button->Context()));
  }
  // Only the "popupwindow" element stays: the context went with the button.
  EXPECT_EQ(ElementChildren().size(), 1u);
}

TEST_F(WindowButtonTest, AStateWithoutItsOwnImageShowsTheEnabledImage) {
  ASSERT_EQ(Make(kButton), S_OK);
  const MouseEvent press{5, 5, kMouseLeft};
  button_->OnMouseEnter(&press);
  // 11 is the "up" image. The layout names no image for pointer-over or pressed, so both states
  // fall back to it.
  EXPECT_EQ(button_->CurrentImage(), 11);
  button_->OnButtonDown(&press);
  EXPECT_EQ(button_->CurrentImage(), 11);
  // The button is still pressed here, so the new image takes effect at once, without another
  // event.
  EXPECT_EQ(button_->SetStateImage("depressedimg", 12), S_OK);
  EXPECT_EQ(button_->CurrentImage(), 12);
  button_->ReleaseResources();
}

TEST_F(SelfDrawnTest, AStaticLayoutTakesItsSizeFromItsBackgroundOrDrawsASolidColour) {
  Made<StaticLayout> pictured;
  ASSERT_EQ(Configure(pictured, "staticlayout", {{"background", "panel"}}), S_OK);
  SIZE size{};
  pictured->GetSize(&size);
  // No width or height is given, so 120 by 90 comes from the "panel" image, which is then drawn
  // over that whole area.
  EXPECT_EQ(size.cx, 120);
  EXPECT_EQ(size.cy, 90);
  EXPECT_EQ(Draw(pictured.unknown()), std::vector<std::string>{"image 31 0,0,120,90 2"});

  // Without any background and size there is nothing to draw.
  Made<StaticLayout> bare;
  // A colour that cannot be read is reported once but does not make Configure fail; the layout is
  // simply left without a background.
  ASSERT_EQ(Configure(bare, "staticlayout", {{"bgcolor", "nonsense"}}), S_OK);
  EXPECT_EQ(Reports().size(), 1u) << testing::PrintToString(Reports());
  auto surface = MakeFake<DrawingRecorder>();
  const RECT rect{0, 0, 1, 1};
  // The rectangle passed in is not empty, so the refusal comes from the layout's own state.
  EXPECT_EQ(bare->Draw(surface.Get(), &rect), KSO_E_WRONGSTATE);
}

}  // namespace
