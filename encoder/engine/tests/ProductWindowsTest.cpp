// Windows the product opens by type, the dialogs it runs, the help page
// and the start-up that runs once.
#include "ProductFixture.h"
#include "engine/EngineHelpers.h"
#include "interfaces/HostServices.h"
#include "interfaces/LayoutFactoryFaces.h"
#include "kestrin/LayoutDialogFaces.h"

namespace {

// The product opens windows and runs dialogs against a recording host, and the tests check what
// was requested, how often and in which order. The fixture makes the host build a new recording
// dialog holder for each request, so the number of requests shows whether the product kept a
// dialog or asked for another. The other tests cover the help page's path, closing down, and the
// start-up and layout load that set up the services.
class ProductWindows : public ProductTest {
 protected:
  ProductWindows() {
    host_->ProvideEach(CLSID_ModalHelper, [this] {
      auto holder = MakeRef<IModalHelper, RecordingDialogHolder>(heard_);
      IUnknown* out = nullptr;
      // The caller needs a reference of its own, because the local one is dropped when the lambda
      // returns.
      holder.AddRefTo(&out);
      return out;
    });
  }
};

TEST_F(ProductWindows, EachTypeOpensOnceAndUnknownTypesFail) {
  EXPECT_EQ(product_->OpenWindow(kWindowServerTemplate), S_OK);
  EXPECT_EQ(product_->OpenWindow(kWindowServerTemplate), S_OK);
  EXPECT_EQ(heard_.Count("Dialog.Open ServerTemplate"), 1u);
  // Two opens but a single request: the second open finds the holder that was kept.
  EXPECT_EQ(host_->Requests(CLSID_ModalHelper.Data1), 1);
  EXPECT_EQ(product_->OpenWindow(15), E_FAIL);
  EXPECT_EQ(product_->OpenWindow(-1), E_FAIL);
  // The type count is the first number past the valid types, as -1 is the last one before them.
  // The refused types must not cost a request, which the next line checks.
  EXPECT_EQ(product_->OpenWindow(kWindowTypeCount), E_FAIL);
  EXPECT_EQ(host_->Requests(CLSID_ModalHelper.Data1), 1);
}

TEST_F(ProductWindows, ShowOperationsRunTheirDialogWithTheArgument) {
  EXPECT_EQ(product_->ShowServerTemplates(7), 1);
  EXPECT_EQ(product_->ShowAbout(3), 1);
  // The second run uses the dialog already open. The argument goes with the run and not with the
  // opening, so 4 arrives although the dialog was opened for 3.
  EXPECT_EQ(product_->ShowAbout(4), 1);
  EXPECT_EQ(heard_.Count("Dialog.Run ServerTemplate 7"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Open About"), 1u);
  EXPECT_EQ(heard_.Count("Dialog.Run About 4"), 1u);
}

// Hidden between runs, each dialog still locks the product through the
// host: closing every job closes them while the product still hears the
// host, and no dialog runs afterwards.
TEST_F(ProductWindows, ClosingAllJobsClosesTheKeptDialogsBeforeLeavingTheHost) {
  const auto asProduct = StartLockedByItsWindow();
  ASSERT_TRUE(asProduct.IsSet());
  EXPECT_EQ(product_->ShowAbout(1), 1);
  ASSERT_EQ(product_->OpenWindow(kWindowAudienceSettings), S_OK);
  ASSERT_EQ(product_->CloseAllJobs(), S_OK);
  std::vector<std::string> order;
  for (const std::string& entry : heard_.Entries()) {
    // Keeps only the closings and the unregistering, since their order relative to each other is
    // what matters here.
    if (entry.rfind("Dialog.CloseKept", 0) == 0 || entry == "Host.Unregister") order.push_back(entry);
  }
  // About was opened first but is closed second, so the closing does not follow the order of
  // opening.
  EXPECT_EQ(order, (std::vector<std::string>{"Dialog.CloseKept audiencesettings", "Dialog.CloseKept About",
                                             "Host.Unregister"}));
  EXPECT_EQ(product_->ShowAbout(2), E_FAIL);
  EXPECT_EQ(heard_.Count("Dialog.Run About 2"), 0u);
  // The quit is waited for while messages are pumped, as it need not have been heard by the time
  // CloseAllJobs returns.
  EXPECT_TRUE(host_->PumpUntil([&] { return heard_.Count("Quit") == 1; }));
  asProduct->Stop();
}

TEST_F(ProductWindows, TheHelpPageLiesBesideTheSdkFolder) {
  // The last folder of the path is replaced: "C:\App\Encoder\" loses "Encoder\" and gains
  // "help\kestrin.htm". Both inputs end in a backslash.
  EXPECT_EQ(HelpPagePath("C:\\App\\Encoder\\"), "C:\\App\\help\\kestrin.htm");
  EXPECT_EQ(HelpPagePath("D:\\Zelvik\\Kestrin\\EncSDK\\"), "D:\\Zelvik\\Kestrin\\help\\kestrin.htm");
}

TEST_F(ProductWindows, StartUpDoesItsWorkOnce) {
  InterfacePtr<IProduct> asProduct;
  ASSERT_EQ(asProduct.QueryFrom(productRef_.Get()), S_OK);
  ASSERT_EQ(asProduct->Start(nullptr), S_OK);  // loads the SDK
  product_->StartUp(nullptr, nullptr);
  InterfacePtr<IKVJobFactory> factory;
  ASSERT_EQ(product_->GetJobFactory(factory.Receive()), S_OK);
  InterfacePtr<IUnknown> codecs;
  EXPECT_EQ(product_->QueryCodecs(codecs.Receive()), S_OK);
  // The baseline is taken after the first start-up, so any further request for the host's services
  // must come from the second.
  const int requests = host_->Requests(IID_IHostServices.Data1);
  EXPECT_EQ(product_->StartUp(nullptr, nullptr), S_OK);
  EXPECT_EQ(host_->Requests(IID_IHostServices.Data1), requests) << "the second call does nothing";
  InterfacePtr<IKVJobFactory> again;
  ASSERT_EQ(product_->GetJobFactory(again.Receive()), S_OK);
  // The same pointer shows that the second start-up did not replace the job factory.
  EXPECT_EQ(again.Get(), factory.Get());
  asProduct->Stop();
}

}  // namespace

namespace {

TEST_F(ProductWindows, LayoutLoadDeclaresServicesBeforeMakingThem) {
  auto preferences = MakeRef<IKestrinPreferences, RecordingPreferences>(heard_);
  auto receiver = MakeRef<IKestrinLogReceiver, RecordingLogReceiver>(heard_);
  host_->Provide(CLSID_PreferencesHandler, preferences.Get());
  host_->Provide(CLSID_LogReceiver, receiver.Get());
  InterfacePtr<ILayoutLoadTarget> target;
  ASSERT_EQ(target.QueryFrom(productRef_.Get()), S_OK);
  // No layout document here: the services are set up, the window fails.
  target->OnLayoutFileLoaded(S_OK, nullptr);
  std::vector<std::string> order;
  for (const std::string& entry : heard_.Entries()) {
    // Dialog lines are left out, so the comparison holds only declarations and calls on the
    // services.
    if (entry.rfind("Dialog", 0) != 0) order.push_back(entry);
  }
  // Three declarations come before the first call on the preferences or the log receiver, and the
  // fourth follows once the receiver is initialized.
  EXPECT_EQ(order, (std::vector<std::string>{"Declare 67C8277B", "Declare DA0131BB", "Declare BB9A2051",
                                             "Preferences.SetBool Main/firstRun=0", "LogReceiver.Initialize",
                                             "Declare 00003706"}));
}

}  // namespace
