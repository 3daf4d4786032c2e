// The image, URL button, component, progress bar and grid column actors,
// driving real controls where the control library has them, and the text
// that cuts itself to its width.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "FakeButton.h"
#include "FakeGrid.h"
#include "FakeHostServices.h"
#include "FakeObject.h"
#include "InlineXml.h"
#include "RecorderBrowser.h"
#include "RecordingPreferences.h"
#include "RecordingWindowManager.h"
#include "ActorHostTest.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "controls/values/ProgressBar.h"
#include "controls/panels/StaticImage.h"
#include "core/com/InterfacePtr.h"
#include "core/text/TextRef.h"
#include "interfaces/ImageServiceFace.h"
#include "kestrin/ComponentActors.h"
#include "kestrin/GridColumnTracker.h"
#include "kestrin/ManagerRegistry.h"
#include "kestrin/ManagerTable.h"
#include "kestrin/TruncatingStaticText.h"
#include "startup/ComponentLibrary.h"

using testsupport::FakeRef;
using testsupport::InlineXml;
using testsupport::MakeFake;

namespace {

// A failed query is recorded with EXPECT and does not stop the test, so a caller that goes
// straight on with `->` relies on the object having the face. The returned pointer holds its own
// reference and may outlive the one it was queried from.
template <class Face>
InterfacePtr<Face> FaceOf(IUnknown* object) {
  InterfacePtr<Face> face;
  EXPECT_EQ(face.QueryFrom(object), S_OK);
  return face;
}

template <class Control>
InterfacePtr<IUnknown> NewControl(IUnknown* site) {
  // The null first argument creates the control on its own, with no outer object around it.
  InterfacePtr<IUnknown> control;
  EXPECT_EQ(CreateAggregatable<Control>(nullptr, control.Receive()), S_OK);
  // The site is set before the control is handed out, so a later Configure, SetSize or Draw
  // already finds its services.
  FaceOf<ISiteInit>(control.Get())->SetSite(site);
  return control;
}

class ComponentActorsTest : public ActorHostTest {
 protected:
  void SetUp() override {
    // ASSERT_NO_FATAL_FAILURE leaves this SetUp when the base one failed, so the lines below touch
    // host_ only after it was set up.
    ASSERT_NO_FATAL_FAILURE(ActorHostTest::SetUp());
    // Elements with manager='Main' lead to this recorder, so it must be provided before a test
    // attaches its first actor.
    host_->Provide(kManagers[0].classId, manager_);  // "Main"
    host_->Provide(CLSID_PreferencesHandler, preferences_);
    // The actors' host gets the same image service as the controls' site, so a name set through an
    // actor and the id read from a control come from one table.
    host_->Provide(CLSID_ImageService, controls_.images);
  }

  // A sited actor of the class, attached to the control from `element`.
  template <class Actor>
  InterfacePtr<IUnknown> Attach(IUnknown* control, const InlineXml& element) {
    // The caller owns the actor and ends the attachment itself with StopListening, passing the
    // same control. A refused ListenTo is recorded but the actor is still returned.
    InterfacePtr<IUnknown> actor = NewActor<Actor>();
    EXPECT_EQ(FaceOf<IActor>(actor.Get())->ListenTo(control, element.Get()), S_OK);
    return actor;
  }

  testsupport::FakeHost controls_;  // the controls' own site
  FakeRef<RecordingWindowManager> manager_ = MakeFake<RecordingWindowManager>();
  FakeRef<RecordingPreferences> preferences_ = MakeFake<RecordingPreferences>();
};

TEST_F(ComponentActorsTest, TheImageActorSetsImagesByNameAndShowsByItsTwoFaces) {
  InterfacePtr<IUnknown> image = NewControl<StaticImage>(controls_.Site());
  InlineXml element("<StaticImageActor role='Logo' manager='Main'/>");
  InterfacePtr<IUnknown> actor = Attach<StaticImageActor>(image.Get(), element);
  auto driver = FaceOf<IKestrinStaticImageActor>(actor.Get());
  auto property = FaceOf<IImageProperty>(image.Get());
  long id = 0;
  ASSERT_EQ(driver->SetImageByName("logo"), S_OK);
  property->GetImage(&id);
  EXPECT_EQ(id, 7);
  // An unknown name does not leave the former image standing: the id goes from 7 to -1.
  driver->SetImageByName("nothing by this name");
  property->GetImage(&id);
  EXPECT_EQ(id, -1);

  ASSERT_EQ(driver->SetBackgroundColor(0x123456), S_OK);
  COLORREF colour = 0;
  EXPECT_EQ(driver->GetBackgroundColor(&colour), S_OK);
  EXPECT_EQ(colour, 0x123456u);

  // The control actor's face reads the low byte, the image actor's the whole value.
  auto control = FaceOf<IKestrinControlActor>(actor.Get());
  auto component = FaceOf<IOstrelComponent>(image.Get());
  // 0x100 has a low byte of 0, so this face hides the image, while ShowWhole with the same number
  // sees 256, which is not zero, and shows it.
  control->Show(0x100);
  EXPECT_FALSE(component->IsVisible());
  driver->ShowWhole(0x100);
  EXPECT_TRUE(component->IsVisible());
  // Enable on this face follows the low byte too: 0x100 disables, and 1 is needed to enable again.
  control->Enable(0x100);
  EXPECT_FALSE(component->IsEnabled());
  control->Enable(1);
  EXPECT_TRUE(component->IsEnabled());
  // Setting images, colours, visibility and the enabled state leaves no entry with the manager.
  // The list is compared while the actor is still attached, so it holds the registration alone.
  EXPECT_EQ(manager_->Calls(), std::vector<std::string>{"RegisterActor Logo"});
  FaceOf<IActor>(actor.Get())->StopListening(image.Get());

  // Detached, it has no image to set.
  EXPECT_EQ(driver->SetImageByName("logo"), E_FAIL);
  EXPECT_EQ(driver->GetBackgroundColor(&colour), E_FAIL);
}

TEST_F(ComponentActorsTest, TheComponentAndProgressBarActorsShowEnableAndSetTheValue) {
  InterfacePtr<IUnknown> bar = NewControl<ProgressBar>(controls_.Site());
  // The range is set first so that 42.5 lies within it and can be read back unchanged.
  FaceOf<IValueControl>(bar.Get())->SetRange(0, 100);
  InlineXml element("<ProgressBarActor manager='Main' role='Progress'/>");
  InterfacePtr<IUnknown> actor = Attach<ProgressBarActor>(bar.Get(), element);
  ASSERT_EQ(FaceOf<IKestrinProgressBarActor>(actor.Get())->SetProgress(42.5), S_OK);
  EXPECT_EQ(FaceOf<IValueControl>(bar.Get())->GetValue(), 42.5);

  InlineXml plain("<BasicComponentActor manager='Main' role='Panel'/>");
  // A second actor joins the same bar while the first stays attached, so both drive one component
  // and each registers under its own role.
  InterfacePtr<IUnknown> basic = Attach<BasicComponentActor>(bar.Get(), plain);
  auto component = FaceOf<IOstrelComponent>(bar.Get());
  // The list holds plain pointers; actor and basic keep the objects alive through the loop. Each
  // pass ends with the bar visible and enabled, so the next pass's Show(0) and Enable(0) have
  // something to change.
  for (IUnknown* shower : {actor.Get(), basic.Get()}) {
    auto driver = FaceOf<IKestrinBasicComponentActor>(shower);
    EXPECT_EQ(driver->Show(0), S_OK);
    EXPECT_FALSE(component->IsVisible());
    driver->Show(0x100);  // the whole value counts
    EXPECT_TRUE(component->IsVisible());
    driver->Enable(0);
    EXPECT_FALSE(component->IsEnabled());
    driver->Enable(0x100);
    EXPECT_TRUE(component->IsEnabled());
  }
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor Progress", "RegisterActor Panel"}));

  // Without a value to set there is nothing to show the progress on.
  auto button = MakeFake<FakeButton>();
  InlineXml other("<ProgressBarActor manager='Main' role='Other'/>");
  // Attach expects S_OK, so a progress actor may be attached to a control that has no value; the
  // failure comes later, from SetProgress.
  InterfacePtr<IUnknown> lacking = Attach<ProgressBarActor>(button, other);
  EXPECT_EQ(FaceOf<IKestrinProgressBarActor>(lacking.Get())->SetProgress(1), E_FAIL);
  for (auto& [attached, control] : std::vector<std::pair<IUnknown*, IUnknown*>>{
           {actor.Get(), bar.Get()}, {basic.Get(), bar.Get()}, {lacking.Get(), button}}) {
    // Each actor is stopped with the control it was attached to; the pairs only borrow pointers
    // from the variables above.
    FaceOf<IActor>(attached)->StopListening(control);
  }
  EXPECT_EQ(FaceOf<IKestrinProgressBarActor>(actor.Get())->SetProgress(1), E_FAIL);
  // Without a control the two faces differ: SetProgress fails, but Show reports S_OK and does
  // nothing. The bar, last shown with 0x100, therefore stays visible although 0 is passed here.
  EXPECT_EQ(FaceOf<IKestrinBasicComponentActor>(basic.Get())->Show(0), S_OK);
  EXPECT_TRUE(component->IsVisible());
}

TEST_F(ComponentActorsTest, TheGridTrackerKeepsTheColumnWidthsUnderTheGridsName) {
  auto grid = MakeFake<FakeGrid>("column", std::vector<long>{120, 80, 200});
  InlineXml element("<GridColumnTracker role='JobTray' manager='Main' gridname='jobs'/>");
  InterfacePtr<IUnknown> tracker = Attach<GridColumnTracker>(grid, element);
  auto driver = FaceOf<IKestrinGridColumnTracker>(tracker.Get());
  EXPECT_EQ(driver->RestoreColumnWidths(), E_FAIL) << "nothing stored yet";
  // Each width is stored in the section 'Main' under the grid name followed by the column index,
  // so 'jobs' with three columns gives jobs0, jobs1 and jobs2.
  EXPECT_EQ(driver->SaveColumnWidths(), S_OK);
  long width = 0;
  const std::vector<std::pair<const char*, long>> saved = {{"jobs0", 120}, {"jobs1", 80}, {"jobs2", 200}};
  for (const auto& [key, expected] : saved) {
    EXPECT_EQ(preferences_->GetInt("Main", key, &width), S_OK) << key;
    EXPECT_EQ(width, expected) << key;
  }
  // Indexes start at 0, so three columns end at jobs2.
  EXPECT_FALSE(preferences_->Has("Main", "jobs3"));

  // Only jobs0 and jobs2 are changed. jobs1 still holds the 80 from the save above, which is why
  // the restore asks for 80 there.
  preferences_->SetInt("Main", "jobs0", 90);
  preferences_->SetInt("Main", "jobs2", 150);
  preferences_->SetInt("Main", "jobs3", 999);  // a column the grid does not have
  // Cleared so that the comparison below sees the requests of the restore alone.
  grid->log->clear();
  // One request per column is expected, in column order, with the stored number as width and 20 as
  // height. jobs3 leads to no request because the grid has no fourth column.
  EXPECT_EQ(driver->RestoreColumnWidths(), S_OK);
  // Asked of the grid, which moves the other columns along.
  EXPECT_EQ(*grid->log, (std::vector<std::string>{"grid.RequestChildSize column0 90x20",
                                                  "grid.RequestChildSize column1 80x20",
                                                  "grid.RequestChildSize column2 150x20"}));

  // Detach saves what the user made of the columns.
  grid->columns[1]->size.cx = 64;
  FaceOf<IActor>(tracker.Get())->StopListening(grid);
  EXPECT_EQ(preferences_->GetInt("Main", "jobs1", &width), S_OK);
  EXPECT_EQ(width, 64);
  EXPECT_EQ(driver->SaveColumnWidths(), E_FAIL) << "no grid once detached";
  EXPECT_EQ(driver->RestoreColumnWidths(), E_FAIL);
}

TEST_F(ComponentActorsTest, AGridWithoutANameUsesTheColumnNumbersAndAControlWithoutGridKeepsNothing) {
  auto grid = MakeFake<FakeGrid>("column", std::vector<long>{120});
  InlineXml unnamed("<GridColumnTracker role='JobTray' manager='Main'/>");
  InterfacePtr<IUnknown> tracker = Attach<GridColumnTracker>(grid, unnamed);
  // Without a gridname nothing stands before the index, so the key of the first column is just
  // '0'.
  EXPECT_EQ(FaceOf<IKestrinGridColumnTracker>(tracker.Get())->SaveColumnWidths(), S_OK);
  long width = 0;
  EXPECT_EQ(preferences_->GetInt("Main", "0", &width), S_OK);
  EXPECT_EQ(width, 120);

  auto button = MakeFake<FakeButton>();
  InlineXml named("<GridColumnTracker role='Other' manager='Main' gridname='jobs'/>");
  // Attaching to a control without columns succeeds; it is the save that fails, and it must write
  // nothing, not even under the given name 'jobs'.
  InterfacePtr<IUnknown> lacking = Attach<GridColumnTracker>(button, named);
  EXPECT_EQ(FaceOf<IKestrinGridColumnTracker>(lacking.Get())->SaveColumnWidths(), E_FAIL);
  EXPECT_FALSE(preferences_->Has("Main", "jobs0"));
  FaceOf<IActor>(tracker.Get())->StopListening(grid);
  FaceOf<IActor>(lacking.Get())->StopListening(button);
}

TEST_F(ComponentActorsTest, TheUrlButtonOpensItsAddressThenTellsItsManager) {
  testsupport::RecorderBrowser browser;
  // With this command the recorded arguments are the address alone, so they can be compared with
  // it directly below.
  browser.UseBrowserCommand("%1");
  // Without an address a click only reaches the manager.
  auto bare = MakeFake<FakeButton>();
  InlineXml noUrl("<UrlButtonActor role='Bare' manager='Main'/>");
  InterfacePtr<IUnknown> bareActor = Attach<UrlButtonActor>(bare, noUrl);
  // This click comes before the other actor is attached, so its notice stands between the two
  // registrations in the manager's list.
  bare->Click();

  auto button = MakeFake<FakeButton>();
  InlineXml element("<UrlButtonActor role='Help' manager='Main' url='http://example.test/help'/>");
  InterfacePtr<IUnknown> actor = Attach<UrlButtonActor>(button, element);
  button->Click();
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor Bare", "ButtonClicked source Bare",
                                                          "RegisterActor Help", "ButtonClicked source Help"}));
  // Both clicks are over by now, so a page opened by the button without an address would show up
  // as a second line.
  const auto lines = browser.Lines(1);
  ASSERT_EQ(lines.size(), 1u) << "one page opened, by the button with an address";
  EXPECT_EQ(testsupport::RecorderBrowser::Arguments(lines[0]), "http://example.test/help");

  auto control = FaceOf<IKestrinControlActor>(actor.Get());
  // Here too the control actor's face takes 0x100 by its low byte, 0, and disables. Enable(1) on
  // the URL button's own face then brings the same button back.
  control->Enable(0x100);
  EXPECT_FALSE(button->enabled);
  FaceOf<IKestrinUrlButtonActor>(actor.Get())->Enable(1);
  EXPECT_TRUE(button->enabled);
  FaceOf<IActor>(actor.Get())->StopListening(button);
  FaceOf<IActor>(bareActor.Get())->StopListening(bare);
}

TEST_F(ComponentActorsTest, AnAddressGivenToTheUrlButtonReplacesItsElementsOwn) {
  testsupport::RecorderBrowser browser;
  browser.UseBrowserCommand("%1");
  auto button = MakeFake<FakeButton>();
  InlineXml element("<UrlButtonActor role='UpgradeInfo' manager='Main' url='http://example.test/help'/>");
  InterfacePtr<IUnknown> actor = Attach<UrlButtonActor>(button, element);
  auto link = FaceOf<IKestrinUrlButtonActor>(actor.Get());
  // The new address takes effect on the attached actor at the next click, with no new ListenTo.
  EXPECT_EQ(link->SetUrl("http://example.test/offer"), S_OK);
  button->Click();
  // Null clears the address and does not fall back to the element's url; a fallback would open the
  // help page on the second click and give a second line.
  EXPECT_EQ(link->SetUrl(nullptr), S_OK);
  button->Click();  // opens nothing, still tells the manager
  EXPECT_EQ(manager_->Calls(), (std::vector<std::string>{"RegisterActor UpgradeInfo", "ButtonClicked source UpgradeInfo",
                                                          "ButtonClicked source UpgradeInfo"}));
  const auto lines = browser.Lines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(testsupport::RecorderBrowser::Arguments(lines[0]), "http://example.test/offer");
  FaceOf<IActor>(actor.Get())->StopListening(button);
}

TEST_F(ComponentActorsTest, ATooWideTextIsPaintedCutWithDotsAndKeptWhole) {
  // Text is measured as 7 pixels per character.
  struct Case {
    const char* text;
    // In pixels. The text must be narrower than this to be painted whole: 20 characters take 140,
    // which fits 141 but is cut at 140.
    long width;
    const char* painted;
  };
  // In the second case the text is 140 wide for 100, so 40 too wide; 11 characters go, 9 stay, and
  // with the dots 12 characters take 84. In the third nothing is over, yet 3 go to make room for
  // the dots: 17 and 3 take 140 again. The fourth is 56 wide for 16, again 40 over, but has only 8
  // characters, so the dots stand alone even though their 21 pixels exceed the width.
  const Case cases[] = {
      {"abcdefghijklmnopqrst", 141, "abcdefghijklmnopqrst"},  // 140 fits
      {"abcdefghijklmnopqrst", 100, "abcdefghi..."},          // 40 too wide: 11 go
      {"abcdefghijklmnopqrst", 140, "abcdefghijklmnopq..."},  // exactly as wide: 3 go
      {"abcdefgh", 16, "..."},                                // fewer than 11 to keep
      {"abcdefghij", 0, "..."},
  };
  for (const Case& c : cases) {
    // A fresh label for each case, so no cut or size carries over from the one before.
    InterfacePtr<IUnknown> label = NewControl<TruncatingStaticText>(controls_.Site());
    InlineXml element(std::string("<TruncatingStaticText text='") + c.text + "'/>");
    ASSERT_EQ(FaceOf<IXmlConfigurable>(label.Get())->Configure(element.Get()), S_OK);
    FaceOf<IOstrelComponent>(label.Get())->SetSize({c.width, 20});
    auto surface = MakeFake<testsupport::RecordingSurface>();
    // Configure and SetSize may have asked for repaints of their own; clearing here leaves only
    // what Draw causes.
    controls_.services->calls.clear();
    ASSERT_EQ(FaceOf<IVisualComponent>(label.Get())->Draw(surface.Get(), nullptr), S_OK);
    // Painting must not ask for another paint of itself, or it would never stop.
    const std::vector<std::string> repaints = controls_.services->CallsFor(label.Get());
    // Either Draw asked for nothing, or the last call for this label is a Validate, which takes
    // back a repaint asked for earlier in the same Draw.
    EXPECT_TRUE(repaints.empty() || repaints.back() == "Validate 0") << c.text << " in " << c.width;
    std::vector<std::string> texts;
    for (const std::string& call : surface->calls) {
      // A text call is recorded as 'text', one more field, then the painted string. The search
      // starts at 5, behind the first space, and finds the space that ends the second field; what
      // follows it is the string, including spaces of its own.
      if (call.rfind("text ", 0) == 0) texts.push_back(call.substr(call.find(' ', 5) + 1));
    }
    EXPECT_EQ(texts, std::vector<std::string>{c.painted}) << c.text << " in " << c.width;
    InterfacePtr<ITextObject> kept;
    ASSERT_EQ(FaceOf<ITextProperty>(label.Get())->GetText(kept.Receive()), S_OK);
    // The property still returns the full text: 20 characters in the second case, where only 12
    // were painted.
    EXPECT_EQ(TextRef(kept.Get()).GetLength(), static_cast<long>(std::strlen(c.text))) << c.text;
  }
  // The arguments are the pixels too many and the length of the text. At least 3 characters go, to
  // make room for the dots, and never more than there are: 400 pixels over with 20 characters
  // gives 20.
  EXPECT_EQ(TruncatedCharacters(40, 100), 11u);
  EXPECT_EQ(TruncatedCharacters(4, 100), 3u);
  EXPECT_EQ(TruncatedCharacters(400, 20), 20u);
}

}  // namespace
