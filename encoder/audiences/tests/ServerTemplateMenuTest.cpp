// The server destination window's template menu as the host builds it: the
// real popup menu under its menu button, its menu actor of the encoder's
// plug-in and the items the menu builds at each opening, driving the real
// manager over the recording product and the template window's manager on
// the server folder.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "DuringTracking.h"
#include "HostedLayout.h"
#include "OneManagerRegistry.h"
#include "ServerBench.h"
#include "audiences/ServerDestinationWindowManager.h"
#include "audiences/ServerTemplateWindowManager.h"
#include "core/com/FaceOf.h"
#include "core/text/ShortString.h"
#include "core/text/TextFunctions.h"
#include "excomponents/elements/ElementHelpers.h"
#include "interfaces/Activatable.h"
#include "interfaces/EditTextFace.h"
#include "interfaces/Menus.h"
#include "interfaces/NativeWindow.h"
#include "interfaces/ServiceRegistry.h"

namespace {

// The menu button and its popup menu as the window's layout has them.
constexpr char kTemplateMenu[] = R"(<layoutdefinition name="menu">
<o:window title="template menu" visible="false" width="300" height="120">
<o:staticlayout left="0" top="0" width="300" height="120">
<o:nativemenubutton id="button" label="Templates" left="10" top="10" width="110" height="24">
  <o:popupmenu id="popup" role="TemplateMenu">
    <actors><o:MenuActor root="true" tavirole="MenuActor" manager="ServerDestination"/></actors>
    <o:menuitem label="Edit Templates..." role="EditTemplates" actor="MenuActor"/>
    <o:menuitem id="add" label="Add to List" role="AddTemplate" actor="MenuActor"/>
    <o:menuseparator/>
    <o:menu id="list" label="Use Template" role="ServerList"/>
  </o:popupmenu>
</o:nativemenubutton>
</o:staticlayout>
</o:window>
</layoutdefinition>
)";

// The host's layout building, owned by a server bench.
class MenuHost final : public gridtest::HostedLayout {
 public:
  void TestBody() override {}
  using HostedLayout::BuildDefinition;
  using HostedLayout::FindById;
  using HostedLayout::Reports;
  using HostedLayout::Site;
};

// What the open menu shows of its "AddTemplate" item.
struct Shown {
  std::string caption;
  bool enabled = false;
  bool grayed = false;
  int templates = -1;  // entries of the "ServerList" sub-menu
  std::vector<std::string> names;  // their texts
};

class ServerTemplateMenu : public servertest::Bench {
 protected:
  void SetUp() override {
    manager_ = testsupport::MakeFake<ServerDestinationWindowManager>(std::vector<std::string>{"192.0.2.7"});
    ASSERT_EQ(manager_->SetSite(site_), S_OK);
    Attach(manager_.Get(), FormRoles());
    Attach(manager_.Get(), {"ServerDestinationWindow", "ServerFilename", "cancel"});
    registry_ = testsupport::MakeFake<OneManagerRegistry>("ServerDestination", manager_);
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(host_.Site()), S_OK);
    ASSERT_EQ(services->RegisterInstance(CLSID_ManagerRegistry, registry_), S_OK);
    window_ = host_.BuildDefinition(kTemplateMenu, "menu");
    ASSERT_TRUE(window_.IsSet()) << host_.Reports();
    // The template window's manager hands the stored templates to the menu.
    WriteTemplate("Relay.ctsd", {{"name", "Relay"}, {"pluginType", "pushServer"}, {"authType", "account-based"}});
    templates_ = testsupport::MakeFake<ServerTemplateWindowManager>(std::vector<std::string>{"192.0.2.7"});
    ASSERT_EQ(templates_->SetSite(site_), S_OK);
  }

  void Type(const char* role, const char* text) { Bench::Type(manager_.Get(), role, text); }

  // Presses the menu button and reads the menu while it is open; then
  // chooses the item of the role, if any, as a click on it would.
  Shown Open(const char* choose = nullptr) {
    Shown shown;
    const auto button = FaceOf<INativeWindow>(host_.FindById(window_.Get(), "button").Get());
    EXPECT_TRUE(button.IsSet());
    if (!button.IsSet()) return shown;
    DuringTracking during([&] {
      const auto item = host_.FindById(window_.Get(), "add");
      if (const auto text = FaceOf<ITextProperty>(item.Get()); text.IsSet()) {
        InterfacePtr<ITextObject> caption;
        text->GetText(caption.Receive());
        ShortString value;
        TextToShortString(caption.Get(), value);
        shown.caption = value.c_str();
      }
      if (const auto component = FaceOf<IOstrelComponent>(item.Get()); component.IsSet()) {
        shown.enabled = component->IsEnabled() != FALSE;
      }
      const auto popup = FaceOf<IMenu>(host_.FindById(window_.Get(), "popup").Get());
      const HMENU menu = popup.IsSet() ? popup->GetMenuHandle() : nullptr;
      shown.grayed = menu && (GetMenuState(menu, 1, MF_BYPOSITION) & MF_GRAYED) != 0;
      const HMENU list = menu ? GetSubMenu(menu, 3) : nullptr;
      shown.templates = list ? GetMenuItemCount(list) : -1;
      for (int item = 0; item < shown.templates; ++item) {
        char text[64] = {};
        GetMenuStringA(list, static_cast<UINT>(item), text, sizeof text, MF_BYPOSITION);
        shown.names.push_back(text);
      }
      InterfacePtr<IOstrelComponent> chosen;
      if (choose && SUCCEEDED(FindDescendantByAttribute("role", choose, window_.Get(), chosen.Receive()))) {
        EXPECT_EQ(FaceOf<IActivatable>(chosen.Get())->Activate(), S_OK) << choose;
      }
      EndMenu();
    });
    SendMessageA(button->GetWindow(), WM_LBUTTONDOWN, MK_LBUTTON, 0);
    return shown;
  }

  MenuHost host_;
  testsupport::FakeRef<ServerDestinationWindowManager> manager_{nullptr};
  testsupport::FakeRef<ServerTemplateWindowManager> templates_{nullptr};
  testsupport::FakeRef<OneManagerRegistry> registry_{nullptr};
  InterfacePtr<IUnknown> window_;
};

// The items of the templates are built anew at each opening, each with a
// menu actor of its own: the caption and state still reach the menu's item.
TEST_F(ServerTemplateMenu, ANameInUseIsCaptionedSoAndDisabledAtEveryOpening) {
  struct Row {
    const char* name;
    const char* caption;
    bool enabled;
  };
  for (const Row& row : {Row{"Relay", "Name In Use", false}, Row{"Studio", "Add to List", true},
                         Row{"Relay", "Name In Use", false}}) {
    SCOPED_TRACE(row.name);
    Type("ConfigName", row.name);
    const Shown shown = Open();
    EXPECT_EQ(shown.caption, row.caption);
    EXPECT_EQ(shown.enabled, row.enabled);
    EXPECT_EQ(shown.grayed, !row.enabled);
    EXPECT_EQ(shown.templates, 1);
  }
}

TEST_F(ServerTemplateMenu, ATemplateAddedFromTheMenuIsOfferedAndItsNameThenInUse) {
  Choose(manager_.Get(), "ServerTypeList", 1);
  Type("ServerFilename", "live");
  Type("ServerAddr", "relay.example");
  Type("ConfigName", "Studio");
  EXPECT_EQ(Open("AddTemplate").caption, "Add to List");
  EXPECT_EQ(TemplateFiles(), (std::vector<std::string>{"Relay.ctsd", "Studio.ctsd"}));
  const Shown shown = Open();
  EXPECT_EQ(shown.templates, 2);
  EXPECT_EQ(shown.caption, "Name In Use");
  EXPECT_FALSE(shown.enabled);
  // The stored template loads back into the form from its item.
  Type("ServerAddr", "");
  Open("Studio");
  EXPECT_EQ(Actor("ServerAddr").text, "relay.example");
}

// A template renamed in the template window is named anew in its own place
// of the menu, which offers no template twice and none that is gone.
TEST_F(ServerTemplateMenu, ATemplateRenamedInTheTemplateWindowIsRenamedInItsPlace) {
  Attach(templates_.Get(), FormRoles());
  Attach(templates_.Get(), {"ServerTemplateWindow", "TemplateList", "ApplyBtn", "CancelBtn", "AddTemplate",
                            "RemoveTemplate"});
  templates_->ShowManagedWindow(1);
  // A copy of the first, renamed and applied: the second item's new name.
  Click(templates_.Get(), "AddTemplate");
  EXPECT_EQ(Open().names, (std::vector<std::string>{"Relay", "Copy of Relay"}));
  Bench::Type(templates_.Get(), "ConfigName", "Moved");
  Click(templates_.Get(), "ApplyBtn");
  ASSERT_EQ(TemplateFiles(), (std::vector<std::string>{"Moved.ctsd", "Relay.ctsd"}));
  EXPECT_EQ(Open().names, (std::vector<std::string>{"Relay", "Moved"}));
  // The first renamed: its place is the first.
  templates_->SelectionChanged("TemplateList", 0);
  Bench::Type(templates_.Get(), "ConfigName", "Origin");
  Click(templates_.Get(), "ApplyBtn");
  const Shown shown = Open();
  EXPECT_EQ(shown.names, (std::vector<std::string>{"Origin", "Moved"}));
  EXPECT_EQ(shown.templates, 2);
}

}  // namespace
