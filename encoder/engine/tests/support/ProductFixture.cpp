/*
 * Makes a test host and a product sited on it, and gives tests helpers to add jobs, wait for their
 * progress and read the log. Jobs go straight into the product's list, with no job file involved.
 * The waits run this thread's message loop, since the product's callbacks arrive through the
 * host's dispatch queue there; a wait that runs out of time returns false. The product has to be
 * released before the host, whose queue and services it uses.
 */
#include "ProductFixture.h"

#include "StagedBroker.h"
#include "StagedLogSystem.h"
#include "interfaces/Component.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/TimeValueFace.h"
#include "encsdk/EncodeRunKeys.h"
#include "startup/FactoryObjects.h"

namespace {

// Fills `held` with the one counted reference and returns a plain pointer into the same object,
// valid as long as `held` keeps it. The cast goes by way of AggregatableObject because the host
// implements several interfaces, each with an IUnknown of its own.
EngineHost* MakeHost(InterfacePtr<IUnknown>& held) {
  IUnknown* made = nullptr;
  CreateAggregatable<EngineHost>(nullptr, &made);
  held = InterfacePtr<IUnknown>::Adopt(made);
  return static_cast<EngineHost*>(static_cast<AggregatableObject*>(made));
}

}  // namespace

// The initializers rely on the order of the members: hostRef_ exists before MakeHost fills it, and
// the journal is taken from the finished host before the views receive it.
ProductTest::ProductTest() : host_(MakeHost(hostRef_)), heard_(host_->Heard()), views_(heard_) {
  testsupport::UseStagedLogSystem();
  // Each test counts only its own log lines.
  if (auto records = testsupport::LogRecords(); records.IsSet()) records->Clear();
  IUnknown* made = nullptr;
  EXPECT_EQ(CreateAggregatable<CKestrinProduct>(nullptr, &made), S_OK);
  productRef_ = InterfacePtr<IUnknown>::Adopt(made);
  product_ = static_cast<CKestrinProduct*>(static_cast<AggregatableObject*>(made));
  InterfacePtr<ISiteInit> site;
  EXPECT_EQ(site.QueryFrom(made), S_OK);
  // The product gets its site before the seams are set and before a test can start it.
  site->SetSite(host_->Site());
  product_->SetSeams(&views_, nullptr, nullptr, nullptr);
}

ProductTest::~ProductTest() {
  ReleaseProduct();
  hostRef_.Release();
}

// Can be called repeatedly: derived fixtures call it early, and the base destructor's call then
// returns at once. product_ is cleared first, so it does not dangle while the last references go.
void ProductTest::ReleaseProduct() {
  if (!productRef_.IsSet()) return;
  product_ = nullptr;
  // The release happens on another thread, leaving this one free to deliver messages the product's
  // threads may be waiting for.
  host_->PumpWhile([this] { productRef_.Release(); });
  // Callbacks still queued hold the product: dropping them lets it go here.
  host_->Queue().Clear();
}

InterfacePtr<IProduct> ProductTest::StartLockedByItsWindow() {
  InterfacePtr<IProduct> asProduct;
  InterfacePtr<IMessageTarget> target;
  EXPECT_EQ(asProduct.QueryFrom(productRef_.Get()), S_OK);
  EXPECT_EQ(target.QueryFrom(productRef_.Get()), S_OK);
  if (asProduct.IsSet()) {
    EXPECT_EQ(asProduct->Start(nullptr), S_OK);
  }
  if (target.IsSet()) target->Lock();
  return asProduct;
}

LONG ProductTest::AddJob(const JobSettings& settings) {
  auto record = std::make_unique<JobRecord>();
  record->sdkJob = sdk_.Create<IKVJob>(CLSID_KVJob);
  record->sdkJob->SetString("name", settings.name);
  record->sdkJob->SetUInt32(kEncodeStepKey, settings.stepMs);
  record->sdkJob->SetBool("enableTwoPass", settings.twoPass);
  // The default of -1 stores no key at all, whereas 0 is stored as a failure at 0 percent.
  if (settings.failAtPercent >= 0) record->sdkJob->SetUInt32(kEncodeFailAtKey, settings.failAtPercent);
  auto input = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  auto duration = sdk_.Create<IKVTimeValue>(CLSID_KVTimeValue);
  duration->SetMilliseconds(settings.durationMs);
  // The input is a bare property bag that holds a duration and nothing else; the SDK job and the
  // record are given the same bag.
  input->SetObject("duration", duration.Get());
  record->sdkJob->SetInput(input.Get());
  record->inputs.push_back(input);
  return product_->AddJob(std::move(record));
}

bool ProductTest::WaitForState(LONG index, LONG state) {
  return host_->PumpUntil([&] { return StateOf(index) == state; });
}

bool ProductTest::WaitForRunEnd(LONG index) {
  return host_->PumpUntil([&] {
    const LONG state = StateOf(index);
    // The state alone does not end the wait: a job in kJobDone whose endTime is still kNoJobTime
    // is pumped for further.
    if ((state != kJobReady && state != kJobDone && state != kJobError) || JobAt(index)->endTime == kNoJobTime) {
      return false;
    }
    // The job shows its end before the worker has finished with it (its
    // prefilters, its devices): the run is over once the queue lets it go.
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    return !product_->Queue().Contains(JobAt(index));
  });
}

bool ProductTest::WaitForText(LONG index, const std::string& prefix) {
  return host_->PumpUntil([&] {
    std::lock_guard<std::mutex> guard(product_->Queue().Mutex());
    // rfind from position 0 can match at the very start alone, so this is a prefix test: "Enc"
    // fits "Encoding" but not "Re-Encoding".
    return JobAt(index)->statusText.rfind(prefix, 0) == 0;
  });
}

void ProductTest::FlushNotifications() {
  // The flush runs on another thread so that callbacks it may wait for can be delivered by this
  // one.
  EXPECT_TRUE(host_->PumpWhile([this] { product_->FlushNotifications(); }));
}

// Counts this test's lines, as the constructor emptied the records; without a record store the
// count is 0.
size_t ProductTest::LogLines(const std::string& prefix) {
  auto records = testsupport::LogRecords();
  return records.IsSet() ? testsupport::RecordsStartingWith(records.Get(), prefix).size() : 0;
}

InterfacePtr<IKSOPropertyList> ProductTest::Options(
    std::initializer_list<std::pair<const char*, const char*>> entries) {
  InterfacePtr<IKSOPropertyList> list;
  CreatePropertyList(testsupport::StagedBrokerFactory(), list.Receive());
  for (const auto& [name, value] : entries) {
    InterfacePtr<IKSOBuffer> text;
    // The list takes buffers rather than plain strings, so each value is wrapped in one first.
    CreateTextBuffer(testsupport::StagedBrokerFactory(), value, text.Receive());
    list->SetPropertyCString(name, text.Get());
  }
  return list;
}

// Nothing is set back on the job afterwards, so this counts on GetMediaProfile and GetAudiences
// handing out the job's own objects. The job needs a media profile beforehand.
void ProductTest::AddAudience(LONG index, bool vbr) {
  InterfacePtr<IKVMediaProfile> profile;
  InterfacePtr<IKVAudienceCollection> audiences;
  JobAt(index)->sdkJob->GetMediaProfile(0, profile.Receive());
  profile->GetAudiences(audiences.Receive());
  auto audience = sdk_.Create<IKVAudience>(CLSID_KVAudience);
  auto settings = sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  settings->SetString("pluginType", "videoStream");
  settings->SetString("encodingType", vbr ? "vbrBitrate" : "cbr");
  InterfacePtr<IUnknown> made;
  InterfacePtr<ITypedPropertyBag> stream;
  sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0);
  stream.QueryFrom(made.Get());
  audience->AppendStream(stream.Get());
  audiences->AppendAudience(audience.Get());
}
