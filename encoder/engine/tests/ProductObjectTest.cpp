// The product object: its faces, manager registration, deferred
// notifications, the shutdown thread and destruction.
#include <thread>

#include "ProductFixture.h"
#include "encsdk/EncodeRunKeys.h"
#include "kestrin/CaptureWindowFaces.h"
#include "kestrin/ManagerCallbackIds.h"

namespace {

// Positions matter: the registration test keeps its managers in this order and takes index 6 as
// the holder of "OutputWindowManager". "UpgradeNot" and "CloseWarn" are complete keys, passed to
// the product as they stand.
const char* const kManagerNames[] = {
    "MainWindowManager", "LogWindowManager", "PreferencesWindowManager", "AudioLimiterWindowManagerInterface",
    "VideoFiltersWindowManagerInterface", "StatisticsWindowManagerInterface", "OutputWindowManager",
    "AudienceWindowManager", "AudienceTemplateSettingsWindowManager", "ServerDestinationWindowManager",
    "JobSettingsWindowManager", "AudioVisualizationManagerInterface", "StatisticsVisualizationManagerInterface",
    "ServerTemplateWindowManager", "SourcePropertiesWindowManager", "UpgradeNot", "CloseWarn",
    "AddCaptureInputWindowManager"};

// Each recording manager is given this whole list, so a refused registration comes from the name
// and not from a face the manager fails to answer.
const GUID kManagerFaces[] = {
    IID_IKestrinMainWindowManager, IID_IKestrinLogWindowManager, IID_IKestrinPreferencesWindowManager,
    IID_IKestrinAudioLimiterWindowManager, IID_IKestrinVideoFiltersWindowManager,
    IID_IKestrinStatisticsWindowManager, IID_IKestrinOutputWindowManager, IID_IKestrinAudienceWindowManager,
    IID_IKestrinAudienceTemplateSettingsWindowManager, IID_IKestrinServerDestinationWindowManager,
    IID_IKestrinJobSettingsWindowManager, IID_IKestrinAudioVisualizationManager,
    IID_IKestrinStatisticsVisualizationManager, IID_IKestrinServerTemplateWindowManager,
    IID_IKestrinSourcePropertiesWindowManager, IID_IKestrinUpgradeNotificationWindowManager,
    IID_IKestrinCloseWarningWindowManager, IID_IKestrinAddCaptureWindow};

using ProductObject = ProductTest;

// COM requires that a query for IUnknown gives the same pointer whichever face it starts from, so
// that pointer is what identifies the object.
TEST_F(ProductObject, AnswersItsFacesWithOneIdentity) {
  const GUID faces[] = {IID_IKestrinManagerHost, IID_IKestrinProduct, IID_IKestrinProductView,
                        IID_IKestrinWindowOpener, IID_IKestrinJobOutputs, IID_IKestrinAudiences,
                        IID_IKestrinAudienceTemplates, IID_IKestrinServerDestinations,
                        IID_IKestrinPreferencesAccess, IID_IKestrinAudioGain,
                        IID_IKestrinStatisticsVisualizationSink, IID_IKestrinStatistics, IID_IKestrinVideoFilters,
                        IID_IKestrinClipInfo, IID_IKestrinAudioVisualizationSink, IID_IKestrinServerTemplates,
                        IID_IKestrinDestinationLookup, IID_IKestrinWindowCycler, IID_IKestrinProductExtra,
                        IID_IKestrinCaptureSource, IID_IProduct};
  InterfacePtr<IUnknown> identity;
  ASSERT_EQ(identity.QueryFrom(productRef_.Get()), S_OK);
  for (const GUID& face : faces) {
    InterfacePtr<IUnknown> answered;
    // A face's own address may differ from the identity when a class has several bases, so the
    // answer is queried again for IUnknown before comparing. Holding it as IUnknown works because
    // every COM interface starts with those methods.
    ASSERT_EQ(productRef_->QueryInterface(face, reinterpret_cast<void**>(answered.Receive())), S_OK);
    InterfacePtr<IUnknown> back;
    ASSERT_EQ(back.QueryFrom(answered.Get()), S_OK);
    EXPECT_EQ(back.Get(), identity.Get());
  }
  InterfacePtr<IKestrinProductExtra> extra;
  ASSERT_EQ(extra.QueryFrom(productRef_.Get()), S_OK);
  EXPECT_EQ(extra->Extra3(), E_FAIL);
  EXPECT_EQ(extra->Extra4(), E_FAIL);
  InterfacePtr<IKVJobFactory> factory;
  EXPECT_EQ(product_->GetJobFactory(factory.Receive()), E_FAIL) << "no SDK loaded";
  InterfacePtr<IUnknown> codecs;
  EXPECT_EQ(product_->QueryCodecs(codecs.Receive()), E_FAIL);
  // A null callback gives E_POINTER, unlike a null manager at registration, which gives E_FAIL.
  EXPECT_EQ(product_->PostCallback(nullptr), E_POINTER);
}

TEST_F(ProductObject, RegistersTheEighteenNamesAndRefusesOthers) {
  std::vector<SlotRecordingManager*> managers;
  for (const char* name : kManagerNames) {
    // The test owns the reference each manager is created with and gives it up by hand at the end,
    // so the pointers stay valid after the product lets go.
    managers.push_back(new SlotRecordingManager(heard_, name, {std::begin(kManagerFaces), std::end(kManagerFaces)}));
    EXPECT_EQ(product_->RegisterManager(managers.back(), name), S_OK) << name;
    // One reference is the test's and one the product's. Any other reference taken while
    // registering must be gone by the time the call returns.
    EXPECT_EQ(managers.back()->References(), 2u) << name;
  }
  // The audience managers are given the parent window (their operation 6).
  EXPECT_EQ(heard_.Count("AudienceWindowManager.slot6"), 1u);
  EXPECT_EQ(heard_.Count("AudienceTemplateSettingsWindowManager.slot6"), 1u);

  // The expected count is relative to this one. The three refusals below add two lines, for the
  // two unknown names: a null manager under a known name fails without this message.
  const size_t before = LogLines("Unknown manager tried to register with product class");
  auto* stranger = new SlotRecordingManager(heard_, "stranger", {std::begin(kManagerFaces), std::end(kManagerFaces)});
  EXPECT_EQ(product_->RegisterManager(stranger, "InputWindowManager"), E_FAIL);
  EXPECT_EQ(product_->RegisterManager(stranger, "mainwindowmanager"), E_FAIL) << "names are case-sensitive";
  EXPECT_EQ(product_->RegisterManager(nullptr, "MainWindowManager"), E_FAIL);
  EXPECT_EQ(LogLines("Unknown manager tried to register with product class"), before + 2);
  EXPECT_EQ(stranger->References(), 1u);
  for (auto* manager : managers) EXPECT_EQ(manager->References(), 2u) << "the registered stay";

  // A second registration under a name releases the first manager.
  EXPECT_EQ(product_->RegisterManager(stranger, "OutputWindowManager"), S_OK);
  // Index 6 is the first holder of "OutputWindowManager": it falls from 2 references to 1 while
  // its replacement rises from 1 to 2.
  EXPECT_EQ(managers[6]->References(), 1u);
  EXPECT_EQ(stranger->References(), 2u);

  // A null name succeeds and logs nothing, so the unknown name after it accounts for the single
  // log line.
  EXPECT_EQ(product_->UnregisterManager(nullptr), S_OK);
  EXPECT_EQ(product_->UnregisterManager("InputWindowManager"), E_FAIL);
  EXPECT_EQ(LogLines("Unknown manager tried to unregister with product class"), 1u);
  // By now the stranger holds "OutputWindowManager", so this loop releases it too, while the
  // manager it replaced stays at 1.
  for (const char* name : kManagerNames) EXPECT_EQ(product_->UnregisterManager(name), S_OK);
  for (auto* manager : managers) {
    EXPECT_EQ(manager->References(), 1u);
    manager->Release();
  }
  EXPECT_EQ(stranger->References(), 1u);
  stranger->Release();
}

TEST_F(ProductObject, DeferredWorkRunsOnTheGuiThreadWhileThePosterWaits) {
  HRESULT result = E_UNEXPECTED;
  // The call blocks until its work has run, so something must pump messages meanwhile. That is why
  // the view's count can be checked straight after, with no further pumping.
  ASSERT_TRUE(host_->PumpWhile([&] { result = product_->NotifyJobChanged(4); }));
  EXPECT_EQ(result, S_OK);
  EXPECT_EQ(heard_.Count("JobsChanged"), 1u);
  EXPECT_EQ(views_.offGuiThread, 0);
  // On the GUI thread the work is queued, not waited for.
  std::vector<LONG> seen;
  views_.onJobsChanged = [&](const std::vector<LONG>& indices) { seen = indices; };
  EXPECT_EQ(product_->NotifyJobChanged(-1), S_OK);
  // Still empty here, because the call returned before any message was pumped. The index -1 then
  // reaches the view unchanged, as a list of one.
  EXPECT_TRUE(seen.empty());
  ASSERT_TRUE(host_->PumpUntil([&] { return !seen.empty(); }));
  EXPECT_EQ(seen, std::vector<LONG>{-1});
}

TEST_F(ProductObject, APosterWhosePostFailsReturnsTheFailure) {
  host_->dispatchAvailable = false;
  HRESULT result = S_OK;
  // A second thread is needed because a call on the GUI thread would not wait at all. The result
  // starts as S_OK, so the E_FAIL below can only come from the call.
  std::thread poster([&] { result = product_->NotifyEncodeState(); });
  poster.join();  // no pumping: a waiting poster would hang here
  EXPECT_EQ(result, E_FAIL);
  EXPECT_EQ(LogLines("Deferred notification 5 could not be posted"), 1u);
}

// The worker has the GUI thread change its job for the run: a post that
// fails is logged, and the run goes on without waiting for it.
TEST_F(ProductObject, ARunWhosePostsFailEndsAndLogsTheChangesItCouldNotPost) {
  host_->dispatchAvailable = false;
  const LONG job = AddJob({});
  ASSERT_EQ(product_->StartEncoding(job), S_OK);
  ASSERT_TRUE(WaitForRunEnd(job));
  EXPECT_EQ(LogLines("The run's audio prefilters could not be posted"), 2u) << "before and after the encode";
}

TEST_F(ProductObject, ShutdownEndsTheWorkerAfterItsEncodeThenCompletes) {
  // The receiver is provided before the product starts, so that its stop lands in the same record
  // as the quit and the completion and their order can be compared.
  auto receiver = MakeRef<IKestrinLogReceiver, RecordingLogReceiver>(heard_);
  host_->Provide(CLSID_LogReceiver, receiver.Get());
  auto main = MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  ASSERT_EQ(product_->RegisterManager(main.Get(), "MainWindowManager"), S_OK);
  // Started, the product quits the host's loop at its last unlock.
  const auto asProduct = StartLockedByItsWindow();
  ASSERT_TRUE(asProduct.IsSet());

  const LONG job = AddJob({.name = "last", .stepMs = 20});
  LONG stateAtCompletion = 0;
  // The state is read inside the callback because a later look could not tell whether the encode
  // ended before or after completion was reported.
  static_cast<RecordingMainWindowManager*>(main.Get())->onShutdownComplete = [&] {
    stateAtCompletion = StateOf(job);
  };
  product_->StartEncoding(job);
  // Shutdown must arrive during the encode. Asked for earlier, it could find the job still queued
  // and would not show that a running encode is allowed to finish.
  ASSERT_TRUE(WaitForState(job, kJobEncoding));
  ASSERT_EQ(product_->StartShutdown(), S_OK);
  ASSERT_TRUE(host_->PumpUntil([&] { return heard_.Count("Main.ShutdownComplete") == 1; }));
  EXPECT_EQ(stateAtCompletion, kJobDone) << "the running encode finished first";
  std::vector<std::string> order;
  for (const std::string& entry : heard_.Entries()) {
    if (entry == "LogReceiver.Stop" || entry == "Quit" || entry == "Main.ShutdownComplete") order.push_back(entry);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"LogReceiver.Stop", "Quit", "Main.ShutdownComplete"}));
  // The worker is gone: a queued job stays queued.
  const LONG after = AddJob({.name = "after"});
  product_->StartEncoding(after);
  // The condition is never true, so this pumps for its full time limit, giving a surviving worker
  // the chance to take the job. The false result is expected and ignored.
  host_->PumpUntil([] { return false; }, 50);
  EXPECT_EQ(StateOf(after), kJobQueued);
  asProduct->Stop();
}

// Closing every job leaves the host's dispatcher before the shutdown
// thread's unlock: that unlock must still end the host's loop.
TEST_F(ProductObject, ClosingAllJobsQuitsTheHostAtTheLastUnlock) {
  auto main = MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  ASSERT_EQ(product_->RegisterManager(main.Get(), "MainWindowManager"), S_OK);
  const auto asProduct = StartLockedByItsWindow();
  ASSERT_TRUE(asProduct.IsSet());
  // No separate shutdown request is made: closing the jobs must itself lead to completion, even
  // with no job in the list.
  ASSERT_EQ(product_->CloseAllJobs(), S_OK);
  ASSERT_TRUE(host_->PumpUntil([&] { return heard_.Count("Main.ShutdownComplete") == 1; }));
  EXPECT_EQ(heard_.Count("Quit"), 1u);
  asProduct->Stop();
}

TEST_F(ProductObject, DestructionWithoutShutdownCancelsTheRunningEncode) {
  const LONG job = AddJob({.name = "endless", .stepMs = 60000});
  // This reference keeps the SDK job alive after the product is gone, so the test can still ask it
  // to encode.
  InterfacePtr<IKVJob> sdkJob = JobAt(job)->sdkJob;
  product_->StartEncoding(job);
  ASSERT_TRUE(WaitForState(job, kJobEncoding));
  // With a 60000 ms step the encode cannot end by itself in time, so the release has to cancel it.
  ReleaseProduct();
  // The run ended with the product: the job can run again at once.
  sdkJob->SetUInt32(kEncodeStepKey, 1);
  EXPECT_EQ(sdkJob->Encode(1), S_OK);
}

TEST_F(ProductObject, JobFileOptionAloneFailsTheCommandLineCheck) {
  InterfacePtr<IProduct> asProduct;
  ASSERT_EQ(asProduct.QueryFrom(productRef_.Get()), S_OK);
  EXPECT_EQ(asProduct->Start(Options({{"JOBFILE", "C:\\jobs\\a.ctjf"}}).Get()), E_FAIL);
  // The same job file is accepted once "nocmdlinexml" comes with it. Only this successful start is
  // paired with a stop.
  EXPECT_EQ(asProduct->Start(Options({{"JOBFILE", "C:\\jobs\\a.ctjf"}, {"nocmdlinexml", ""}}).Get()), S_OK);
  asProduct->Stop();
}

}  // namespace

namespace {

TEST_F(ProductObject, DeviceRequestsCarryTheirOwnOwners) {
  auto main = MakeRef<IKestrinMainWindowManager, RecordingMainWindowManager>(heard_);
  ASSERT_EQ(product_->RegisterManager(main.Get(), "MainWindowManager"), S_OK);
  const LONG selected = AddJob({.name = "selected"});
  const LONG other = AddJob({.name = "other"});
  product_->SelectJobs({selected});
  // These are borrowed pointers: the jobs hold the references, so both jobs must outlive the
  // device calls below.
  IUnknown* selectedOwner = JobAt(selected)->sdkJob.Get();
  IUnknown* otherOwner = JobAt(other)->sdkJob.Get();
  // Two devices taken from two owners, one after the other, before the GUI
  // thread runs either request.
  product_->Devices().SetOwner("video", selectedOwner, 0);
  product_->Devices().SetOwner("audio", otherOwner, 0);
  // Each claim takes a device from its present owner: "video" from the selected job, "audio" from
  // the other. Nothing is pumped in between, so both requests are pending together. If they shared
  // one owner field, the second would overwrite the first, and previews would stop never or twice
  // instead of once.
  product_->Devices().Claim("video", otherOwner, 0);
  product_->Devices().Claim("audio", selectedOwner, 0);
  ASSERT_TRUE(host_->PumpUntil([&] { return heard_.Count("Main.SetCaptureDeviceUnavailable 1") == 2; }));
  // Only the request about the selected job's owner stops its previews.
  EXPECT_EQ(heard_.Count("PreviewsStop"), 1u);
  // The menus are likewise cleared for one request only, though both report a device as
  // unavailable.
  EXPECT_EQ(heard_.Count("ClearCaptureMenus"), 1u);
  product_->Devices().Clear();
}

}  // namespace
