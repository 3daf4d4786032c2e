// The product against a recording host: start-up from the command line,
// layout loading, error reports, locking and stopping.
#include "startup/UIProduct.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StagedBroker.h"
#include "TestElements.h"
#include "Owned.h"
#include "ProductHost.h"
#include "interfaces/ComponentList.h"
#include "interfaces/DrawingServiceFaces.h"
#include "interfaces/HostServices.h"
#include "interfaces/ProductServices.h"

namespace {

// The eight services of a UI, in the order they are declared.
const std::vector<GUID> kUIServices = {
    CLSID_ComponentDirectory, IID_IHostServices,         CLSID_ProductServiceDA5E, CLSID_DrawingService,
    CLSID_LayoutFactory,      CLSID_ProductService2B62,  CLSID_ProductService9F5E, CLSID_XmlFileLoader,
};

// Position matters as well as content. The stop tests compare with the reversed list, so the same
// ids in another order must not pass.
bool SameIds(const std::vector<GUID>& a, const std::vector<GUID>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (!IsEqualGUID(a[i], b[i])) return false;
  }
  return true;
}

constexpr char kLayoutFile[] = "C:\\ui\\demo.xml";

// The product is given its site before each test, because Start fails without one. Tests then
// drive it through its interfaces and read what the fake host recorded: declared services, loaded
// files, lookups, builds, reports and quits.
class UIProductTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(testsupport::StagedBrokerFactory(), nullptr);
    ASSERT_EQ(product_->SetSite(static_cast<IUnknown*>(host_.site)), S_OK);
  }

  // This and target() give two faces of the same object. The second is the one the product
  // registers with the application, so tests can compare it with the recorded targets.
  IProduct* product() { return product_.get(); }
  IMessageTarget* target() { return product_.get(); }

  // A file the host can load, whose layout `layoutName` is a window.
  void AddLayout(const char* file, const char* layoutName) {
    // Loading a file and finding a layout are separate steps, so each is prepared by itself.
    // Leaving out the file gives a load failure, and asking for another name gives a lookup
    // failure.
    host_.layouts->AddFile(file, static_cast<IUnknown*>(document_));
    host_.layouts->AddLayout(layoutName, window_.Get());
  }

  // Returns the messages only, and checks on the way that each report carries the same severity,
  // error code, user code and empty detail.
  std::vector<std::string> ReportTexts() const {
    std::vector<std::string> texts;
    for (const auto& report : host_.errors->reports) {
      EXPECT_EQ(report.severity, 3);
      EXPECT_EQ(report.errorCode, E_FAIL);
      EXPECT_EQ(report.userCode, 0);
      EXPECT_EQ(report.detail, "");
      texts.push_back(report.message);
    }
    return texts;
  }

  ProductHost host_;
  Owned<UIProduct> product_;
  testsupport::ElementRef document_ = testsupport::Element("");
  testsupport::ElementRef window_ = testsupport::Element("ostrel:window");
};

TEST_F(UIProductTest, NoLayoutFileDeclaresTheServicesAndRegistersButLoadsNothing) {
  // With this option a missing layout file is accepted. Without it, options that name no file make
  // Start fail.
  const auto options = ProductHost::Options({{"nocmdlinexml", ""}});
  ASSERT_EQ(product()->Start(options.Get()), S_OK);
  EXPECT_TRUE(SameIds(host_.site->declared, kUIServices));
  ASSERT_EQ(host_.application->targets.size(), 1u);
  EXPECT_EQ(host_.application->targets[0], target());
  EXPECT_TRUE(host_.layouts->loads.empty());
  EXPECT_TRUE(host_.translations->files.empty());
  EXPECT_TRUE(host_.errors->reports.empty());
}

TEST_F(UIProductTest, NullOptionsPassAndLoadNothing) {
  ASSERT_EQ(product()->Start(nullptr), S_OK);
  EXPECT_TRUE(SameIds(host_.site->declared, kUIServices));
  EXPECT_TRUE(host_.layouts->loads.empty());
}

TEST_F(UIProductTest, OptionsWithoutLayoutFileAreReportedAndStartDoesNothing) {
  const auto options = ProductHost::Options({{"layout", "main"}, {"JOBFILE", "job.ctjf"}});
  // The check comes before any effect on the host: the failure is reported, but no service is
  // declared and no target registered, so nothing has to be undone.
  EXPECT_EQ(product()->Start(options.Get()), E_FAIL);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{"Invalid command line parameters"});
  EXPECT_TRUE(host_.site->declared.empty());
  EXPECT_TRUE(host_.application->targets.empty());
}

TEST_F(UIProductTest, StartWithoutSiteFails) {
  // A separate product, since the fixture's own already has a site.
  Owned<UIProduct> unsited;
  EXPECT_EQ(unsited->Start(nullptr), E_FAIL);
  EXPECT_EQ(unsited->SetSite(nullptr), E_INVALIDARG);
}

TEST_F(UIProductTest, LoadsTheLayoutFileAndOpensTheNamedLayoutUnderTheTopLevelContainer) {
  AddLayout(kLayoutFile, "main");
  const auto options = ProductHost::Options({{"x", kLayoutFile}, {"layout", "main"}});
  ASSERT_EQ(product()->Start(options.Get()), S_OK);
  // The translation name is derived from the layout file: demo.xml gives demo.trn in the same
  // folder.
  EXPECT_EQ(host_.translations->files, std::vector<std::string>{"C:\\ui\\demo.trn"});
  EXPECT_EQ(host_.layouts->loads, std::vector<std::string>{kLayoutFile});
  EXPECT_EQ(host_.layouts->lookups, std::vector<std::string>{"main"});
  ASSERT_EQ(host_.builder->builds.size(), 1u);
  const BuildCall& build = host_.builder->builds[0];
  EXPECT_EQ(build.parent, static_cast<IComponentContainer*>(host_.application.get()));
  EXPECT_EQ(build.element, window_.Get());
  EXPECT_EQ(build.insertBefore, nullptr);
  // The window is shown once, with show command 0.
  EXPECT_EQ(build.window->shows, std::vector<int>{0});
  long modal = -1;
  // The mark is written even when the window is not modal. The start value of -1 shows that the 0
  // was really read from the attribute.
  EXPECT_EQ(window_->GetAttributeInt("_vyn_modal", &modal), S_OK);
  EXPECT_EQ(modal, 0);
  EXPECT_TRUE(host_.errors->reports.empty());

  // An arbitrary value that is not a usual result code, so it can only have come from the fake
  // message loop.
  host_.application->runResult = 0x12345;
  EXPECT_EQ(product()->Run(), 0x12345) << "Run returns the message loop's result";
  EXPECT_EQ(host_.application->runs, 1);
}

TEST_F(UIProductTest, TranslationFollowsTheFirstXmlOfTheFileName) {
  struct Case {
    const char* file;
    std::vector<std::string> translations;
  };
  const Case cases[] = {
      {"C:\\ui\\demo.lay", {}},
      {"C:\\ui.xml.d\\demo.xml", {"C:\\ui.trn.d\\demo.xml"}},
      {"C:\\ui\\DEMO.XML", {}},
  };
  for (const Case& c : cases) {
    // A fresh host and product for each case, because the recordings add up and a product keeps
    // its state between starts.
    ProductHost host;
    Owned<UIProduct> product;
    ASSERT_EQ(product->SetSite(static_cast<IUnknown*>(host.site)), S_OK);
    const auto options = ProductHost::Options({{"x", c.file}});
    // The result is left unchecked, since no file was added to this host and the load cannot
    // succeed. Only the recorded file names matter, and they are recorded even so.
    product->Start(options.Get());
    EXPECT_EQ(host.translations->files, c.translations) << c.file;
    EXPECT_EQ(host.layouts->loads, std::vector<std::string>{c.file}) << "the file loads either way";
  }
}

TEST_F(UIProductTest, WithoutLayoutOptionThePrimaryLayoutIsOpened) {
  AddLayout(kLayoutFile, "primarylayout");
  const auto options = ProductHost::Options({{"x", kLayoutFile}});
  ASSERT_EQ(product()->Start(options.Get()), S_OK);
  // The option is absent, so the product falls back to this fixed name.
  EXPECT_EQ(host_.layouts->lookups, std::vector<std::string>{"primarylayout"});
  EXPECT_EQ(host_.builder->builds.size(), 1u);
}

TEST_F(UIProductTest, MissingFileIsReportedAndTheProductWillNotRun) {
  const auto options = ProductHost::Options({{"x", "C:\\ui\\missing.xml"}});
  // The failure is seen through the report and through Run rather than through Start's result,
  // which is not checked here.
  product()->Start(options.Get());
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{"Failed to load XML file"});
  EXPECT_TRUE(host_.builder->builds.empty());
  EXPECT_EQ(product()->Run(), E_FAIL);
  EXPECT_EQ(host_.application->runs, 0);
  // The message loop was never entered, so there is nothing to quit; Run's refusal is enough. Once
  // the application is running, the same failure quits it instead.
  EXPECT_EQ(host_.application->quits, 0);
}

TEST_F(UIProductTest, UnknownLayoutIsReportedByName) {
  AddLayout(kLayoutFile, "main");
  const auto options = ProductHost::Options({{"x", kLayoutFile}, {"layout", "nosuch"}});
  product()->Start(options.Get());
  // The file loads but holds no layout of this name. The message ends with the requested name,
  // which tells this case apart from a file that could not be loaded.
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{"Failed to initialize UI layout nosuch"});
  EXPECT_EQ(product()->Run(), E_FAIL);
}

TEST_F(UIProductTest, LoadFailureWhileTheApplicationRunsQuitsIt) {
  const auto started = ProductHost::Options({{"nocmdlinexml", ""}});
  ASSERT_EQ(product()->Start(started.Get()), S_OK);
  // Set after a successful start, so that the later load failure meets a running application.
  host_.application->running = TRUE;
  const auto load = ProductHost::Options({{"x", "C:\\ui\\missing.xml"}});
  // The message carries the options as a plain pointer in its integer parameter. The local
  // reference keeps them alive during the call.
  target()->Deliver(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(load.Get()));
  EXPECT_EQ(host_.application->quits, 1);
  EXPECT_EQ(ReportTexts(), std::vector<std::string>{"Failed to load XML file"});
}

TEST_F(UIProductTest, DeliveredLayoutMessageLoadsAndOpensTheLayout) {
  ASSERT_EQ(product()->Start(nullptr), S_OK);
  // Added only after Start, which shows that the file is loaded on delivery and not earlier.
  AddLayout(kLayoutFile, "main");
  const auto options = ProductHost::Options({{"x", kLayoutFile}, {"layout", "main"}});
  EXPECT_EQ(target()->Deliver(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(options.Get())), S_OK);
  EXPECT_EQ(host_.builder->builds.size(), 1u);
}

TEST_F(UIProductTest, HandleMessageTakesOnlyTheLayoutMessageWithOptionsNamingAFile) {
  const auto options = ProductHost::Options({{"x", kLayoutFile}});
  // The options are valid, so only the message id can be the reason for the refusal.
  EXPECT_EQ(product()->HandleMessage(MakeMessageId('p', 'r', 'd', 'l'), reinterpret_cast<ULONG_PTR>(options.Get())),
            E_FAIL);
  EXPECT_EQ(product()->HandleMessage(kMessageLoadLayout, 0), E_INVALIDARG);
  const auto noFile = ProductHost::Options({{"layout", "main"}});
  EXPECT_TRUE(FAILED(product()->HandleMessage(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(noFile.Get()))));
  // A live object, but not an options list. The handler has to query the pointer for the interface
  // it needs, and answers as it does for a null parameter.
  testsupport::ElementRef notOptions = testsupport::Element("options");
  EXPECT_EQ(product()->HandleMessage(kMessageLoadLayout, reinterpret_cast<ULONG_PTR>(static_cast<IUnknown*>(notOptions))),
            E_INVALIDARG);
  EXPECT_TRUE(host_.layouts->loads.empty());
}

TEST_F(UIProductTest, TheLastUnlockQuitsTheApplication) {
  // Without the application control an unlock only lowers the count.
  target()->Lock();
  target()->Unlock();
  ASSERT_EQ(product()->Start(nullptr), S_OK);
  // The count goes to two, then one, then zero, and only the step to zero quits. The unlock after
  // that finds the count already at zero, so it neither quits again nor leaves a negative count,
  // and the next lock and unlock pair quits once more.
  target()->Lock();
  target()->Lock();
  target()->Unlock();
  EXPECT_EQ(host_.application->quits, 0);
  target()->Unlock();
  EXPECT_EQ(host_.application->quits, 1);
  target()->Unlock();
  EXPECT_EQ(host_.application->quits, 1) << "an unlock without a lock changes nothing";
  target()->Lock();
  target()->Unlock();
  EXPECT_EQ(host_.application->quits, 2);
}

TEST_F(UIProductTest, StopUnregistersAndWithdrawsTheServicesInReverseOrder) {
  ASSERT_EQ(product()->Start(nullptr), S_OK);
  EXPECT_EQ(product()->Stop(), S_OK);
  EXPECT_EQ(host_.application->unregistered, std::vector<IMessageTarget*>{target()});
  // Services are withdrawn last declared first, so the expected list is the declared one read
  // backwards.
  const std::vector<GUID> reversed(kUIServices.rbegin(), kUIServices.rend());
  EXPECT_TRUE(SameIds(host_.site->withdrawn, reversed));
  EXPECT_EQ(product()->Run(), E_FAIL) << "the application control was let go";
}

TEST_F(UIProductTest, FailedRegistrationWithdrawsTheServices) {
  // Registration comes after the services are declared, so a failure here must undo those
  // declarations. Start passes on the error it received, and Run then fails as it does after Stop.
  host_.application->registerResult = E_OUTOFMEMORY;
  EXPECT_EQ(product()->Start(nullptr), E_OUTOFMEMORY);
  const std::vector<GUID> reversed(kUIServices.rbegin(), kUIServices.rend());
  EXPECT_TRUE(SameIds(host_.site->withdrawn, reversed));
  EXPECT_EQ(product()->Run(), E_FAIL);
}

TEST_F(UIProductTest, AnswersItsFourFaces) {
  for (const IID* iid : {&IID_IProduct, &IID_IMessageTarget, &IID_ISiteInit, &IID_ILayoutLoadTarget}) {
    InterfacePtr<IUnknown> face;
    EXPECT_EQ(product()->QueryInterface(*iid, reinterpret_cast<void**>(face.Receive())), S_OK);
  }
  // Non-null at first, so the null found afterwards shows that the refused query cleared it.
  void* none = &none;
  EXPECT_EQ(product()->QueryInterface(IID_IHostServices, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
}

}  // namespace
