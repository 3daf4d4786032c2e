// The encoder SDK stand-in through its real DLL: the factory's classes,
// stored settings that read back equal, and the audience services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "StagedEncoderSdk.h"
#include "foundation/PropertyBag.h"
#include "foundation/PropertyBagTools.h"
#include "foundation/ValueSets.h"
#include "foundation/XmlDocument.h"
#include "jobmodel/AudienceFaces.h"
#include "jobmodel/AudienceFiles.h"
#include "jobmodel/DestinationFace.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFace.h"
#include "jobmodel/SettingsFiles.h"

namespace {

using testsupport::NewBuffer;

// Fixture that gives each test its own SDK object and scratch folder. The tests make objects
// through sdk_, fill them, and compare their stored bytes with Snapshot, so most checks of "equal"
// or "unchanged" are byte comparisons. The interface pointers a test makes are locals of its body,
// so they are released before sdk_ is destroyed with the fixture.
class EncoderSdk : public ::testing::Test {
 protected:
  void SetUp() override {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    // GetTempPathA ends its path with a backslash, so the name follows directly. The process id
    // keeps two runs at the same time apart. Tests within one process reuse the same name, so they
    // rely on TearDown having emptied the folder.
    folder_ = std::string(temp) + "encsdk_test_" + std::to_string(GetCurrentProcessId()) + "\\";
    CreateDirectoryA(folder_.c_str(), nullptr);
  }
  // RemoveDirectoryA removes only an empty directory, so the files go first. The pattern also
  // finds "." and "..", for which DeleteFileA merely fails. Nothing descends into subfolders, so a
  // test should create files only directly in folder_.
  void TearDown() override {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((folder_ + "*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
      do DeleteFileA((folder_ + found.cFileName).c_str());
      while (FindNextFileA(search, &found));
      // The search has to be closed before the directory is removed, because an open search keeps
      // a handle on it.
      FindClose(search);
    }
    RemoveDirectoryA(folder_.c_str());
  }

  // The factory makes a plain bag from the interface's own id; audiences and the other classes go
  // by a CLSID.
  InterfacePtr<ITypedPropertyBag> Bag() const { return sdk_.Create<ITypedPropertyBag>(IID_ITypedPropertyBag); }
  InterfacePtr<IKVAudience> NewAudience() const { return sdk_.Create<IKVAudience>(CLSID_KVAudience); }

  // Streams cannot be created empty, only from a bag, as the factory test shows. The check is an
  // EXPECT because an ASSERT returns without a value and so does not compile in a function that
  // returns one.
  InterfacePtr<ITypedPropertyBag> NewStream(const char* pluginType) const {
    auto settings = Bag();
    settings->SetString("pluginType", pluginType);
    InterfacePtr<IUnknown> made;
    EXPECT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0), S_OK);
    InterfacePtr<ITypedPropertyBag> stream;
    stream.QueryFrom(made.Get());
    return stream;
  }

  // An audience holding every kind of value, nested bags and two streams.
  InterfacePtr<IKVAudience> FullAudience() const {
    auto audience = NewAudience();
    audience->SetBool("enabled", TRUE);
    audience->SetInt32("offset", -7);
    audience->SetUInt32("avgBitrate", 20000);
    // The magnitude needs more than 32 bits and the sign is negative, so a value cut to 32 bits or
    // read as unsigned would not come back equal.
    audience->SetInt64("duration", -0x123456789ALL);
    audience->SetDouble("maxFrameRate", 29.97);
    // Byte 0xE9 lies outside ASCII, and <, & and the quote are characters XML must escape inside
    // an attribute.
    audience->SetString("name", "Modem \xE9 <&\">");
    // XML 1.0 has no way to write character 1, not even as a reference, so this text cannot be
    // stored as plain characters. The hand-made cases further down use a "hex" attribute for such
    // text.
    audience->SetString("controls", "\x01\tline\r\nnext");
    audience->SetValue9("nine", 9);
    audience->SetValue13("thirteen", 13);
    InterfacePtr<IInt32Set> ints;
    // Unsorted and with a duplicate on purpose: the set must come back as 3, -1, 3, neither sorted
    // nor reduced to distinct values.
    ValueSet<LONG>::Create({3, -1, 3}, ints.Receive());
    InterfacePtr<IUInt32Set> uints;
    // The largest ULONG, which would turn into -1 if it passed through a signed 32-bit value.
    ValueSet<ULONG>::Create({0xFFFFFFFF}, uints.Receive());
    InterfacePtr<IDoubleSet> doubles;
    ValueSet<double>::Create({0.5, 1e300}, doubles.Receive());
    InterfacePtr<IInt32Range> intRange;
    ValueRange<LONG>::Create(-5, 5, intRange.Receive());
    InterfacePtr<IUInt32Range> uintRange;
    ValueRange<ULONG>::Create(1, 2, uintRange.Receive());
    InterfacePtr<IDoubleRange> doubleRange;
    ValueRange<double>::Create(0.25, 0.75, doubleRange.Receive());
    audience->SetInt32Set("ints", ints.Get());
    audience->SetUInt32Set("uints", uints.Get());
    audience->SetDoubleSet("doubles", doubles.Get());
    audience->SetInt32Range("intRange", intRange.Get());
    audience->SetUInt32Range("uintRange", uintRange.Get());
    audience->SetDoubleRange("doubleRange", doubleRange.Get());
    auto nested = Bag();
    auto deeper = Bag();
    deeper->SetString("audioMode", "stereo");
    nested->SetBag("deeper", deeper.Get());
    audience->SetBag("nested", nested.Get());
    // A name may hold a null bag, and saving and loading must cope with that entry too.
    audience->SetBag("absent bag", nullptr);
    // The same bag that is stored above as a bag value, now held as a plain object, so both kinds
    // of entry meet a bag.
    audience->SetObject("plain object", nested.Get());
    auto video = NewStream("videoStream");
    auto context = Bag();
    context->SetString("presentationType", "audio-video");
    video->SetBag("streamContext", context.Get());
    audience->AppendStream(video.Get());
    audience->AppendStream(NewStream("audioStream").Get());
    // The video stream is now reached twice, from the stream list and from this property.
    audience->SetObject("stream object", video.Get());
    return audience;
  }

  // Returns the object's stored form as bytes. Two objects with the same settings give the same
  // bytes whatever the order in which the settings were made, which is what lets the tests compare
  // whole objects by comparing strings. The length is passed explicitly and the bytes are copied,
  // so the result outlives the buffer.
  std::string Snapshot(IUnknown* object) const {
    InterfacePtr<ISettingsSerialize> serialize;
    EXPECT_EQ(serialize.QueryFrom(object), S_OK);
    auto buffer = NewBuffer();
    EXPECT_EQ(serialize->Write(buffer.Get(), 0), S_OK);
    return std::string(reinterpret_cast<const char*>(buffer->GetBuffer()), buffer->GetSize());
  }

  // The object must offer IKestrinSettingsFile. The second argument of the file's Save is where a
  // filter visitor goes; 0 saves with no visitor, so no filter is left out.
  HRESULT Save(IUnknown* object, const std::string& path) const {
    InterfacePtr<IKestrinSettingsFile> file;
    file.QueryFrom(object);
    return file->Save(path.c_str(), 0);
  }
  // Hands the HRESULT back unchecked, since many tests expect the load to be refused and then look
  // at what the object still holds.
  HRESULT Load(IUnknown* object, const std::string& path) const {
    InterfacePtr<IKestrinSettingsFile> file;
    file.QueryFrom(object);
    return file->Load(path.c_str(), 0);
  }

  testsupport::StagedEncoderSdk sdk_;
  // Ends with a backslash, so a test adds a bare file name to get a path.
  std::string folder_;
};

// Tries each class both ways, empty and from a bag, and compares the outcome with the table. A job
// can be made either way, a stream only from a bag, and a buffer not at all through this factory.
TEST_F(EncoderSdk, TheFactoryMakesItsClassesTheWayEachIsMade) {
  struct Case {
    const GUID* clsid;
    bool empty;      // slot 3
    bool fromBag;    // slot 4
  } cases[] = {{&IID_ITypedPropertyBag, true, false}, {&CLSID_KVAudience, true, false},
               {&CLSID_KVStream, false, true},        {&CLSID_AudienceFileList, true, false},
               {&CLSID_CaptureDeviceService, true, false}, {&CLSID_KVJob, true, true},
               {&CLSID_KVMediaProfile, false, true}, {&CLSID_KVAudienceCollection, false, true},
               {&IID_IKSOBuffer, false, false}};
  // The bag stays empty, so the classes that succeed from it need no particular setting to be
  // created.
  auto settings = Bag();
  for (const Case& c : cases) {
    InterfacePtr<IUnknown> made;
    EXPECT_EQ(SUCCEEDED(sdk_.Factory()->CreateInstance(*c.clsid, made.Receive())), c.empty);
    // Checks the pointer as well as the result: a refused CreateInstance must leave nothing in it.
    EXPECT_EQ(made.IsSet(), c.empty);
    EXPECT_EQ(SUCCEEDED(sdk_.Factory()->CreateFromProperties(*c.clsid, settings.Get(), made.Receive(), 1, 0)),
              c.fromBag);
  }
}

// The settings bag is changed after the stream is made. Had the stream kept a reference to the
// caller's bag, its user bag would read 10 instead of 70.
TEST_F(EncoderSdk, AStreamFromABagTakesItsSettingsAndKeepsACopyOfTheBag) {
  auto settings = Bag();
  settings->SetString("pluginType", "videoStream");
  settings->SetUInt32("quality", 70);
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVStream, settings.Get(), made.Receive(), 1, 0), S_OK);
  InterfacePtr<ITypedPropertyBag> stream;
  ASSERT_EQ(stream.QueryFrom(made.Get()), S_OK);
  // From here on the caller's bag says 10, while both the stream and its user bag must go on
  // saying 70.
  settings->SetUInt32("quality", 10);
  ULONG quality = 0;
  EXPECT_EQ(stream->GetUInt32("quality", &quality), S_OK);
  EXPECT_EQ(quality, 70u);
  InterfacePtr<IUnknown> user;
  ASSERT_EQ(stream->GetObject("userSpecifiedPropBag", user.Receive()), S_OK);
  InterfacePtr<ITypedPropertyBag> userBag;
  ASSERT_EQ(userBag.QueryFrom(user.Get()), S_OK);
  // A different pointer with the old value proves a separate copy; the pointer check alone would
  // not show when the copy was taken.
  EXPECT_NE(userBag.Get(), settings.Get());
  EXPECT_EQ(userBag->GetUInt32("quality", &quality), S_OK);
  EXPECT_EQ(quality, 70u);
}

// Walks a job from empty to filled and checks the error codes on the way: E_FAIL where a valid
// place holds nothing yet, E_INVALIDARG where the argument itself is wrong.
TEST_F(EncoderSdk, AJobHoldsItsInputAndOneMediaProfile) {
  auto settings = Bag();
  settings->SetString("name", "Untitled 1");
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVJob, settings.Get(), made.Receive(), 1, 0), S_OK);
  InterfacePtr<IKVJob> job;
  ASSERT_EQ(job.QueryFrom(made.Get()), S_OK);
  const char* name = nullptr;
  EXPECT_EQ(job->GetString("name", &name), S_OK);
  EXPECT_STREQ(name, "Untitled 1");

  InterfacePtr<ITypedPropertyBag> input;
  InterfacePtr<IKVMediaProfile> profile;
  EXPECT_EQ(job->GetInput(input.Receive()), E_FAIL);
  EXPECT_EQ(job->GetMediaProfile(0, profile.Receive()), E_FAIL);
  EXPECT_EQ(job->HasOutput(), 0u);
  // A null profile is refused, whereas a null input is accepted below and clears the input.
  EXPECT_EQ(job->SetMediaProfile(nullptr), E_INVALIDARG);

  auto given = Bag();
  ASSERT_EQ(job->SetInput(given.Get()), S_OK);
  ASSERT_EQ(job->GetInput(input.Receive()), S_OK);
  // The very same pointer comes back, so the job holds the input by reference and not as a copy.
  // The media profile is checked the same way at the end.
  EXPECT_EQ(input.Get(), given.Get());
  EXPECT_EQ(job->SetInput(nullptr), S_OK);  // clears it
  EXPECT_EQ(job->GetInput(input.Receive()), E_FAIL);
  ASSERT_EQ(job->SetInput(given.Get()), S_OK);
  InterfacePtr<IUnknown> profileMade;
  // A media profile needs no settings bag at all; null is accepted.
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, profileMade.Receive(), 1, 0), S_OK);
  ASSERT_EQ(profile.QueryFrom(profileMade.Get()), S_OK);
  ASSERT_EQ(job->SetMediaProfile(profile.Get()), S_OK);
  EXPECT_EQ(job->HasOutput(), 1u);
  InterfacePtr<IKVMediaProfile> got;
  // A job has one profile, at index 0. Index 1 is outside the range and gives E_INVALIDARG, unlike
  // index 0 on the empty job above, which gave E_FAIL.
  EXPECT_EQ(job->GetMediaProfile(1, got.Receive()), E_INVALIDARG);
  ASSERT_EQ(job->GetMediaProfile(0, got.Receive()), S_OK);
  EXPECT_EQ(got.Get(), profile.Get());
}

// A job with every part its file holds: its own settings, an input with a
// nested bag, two destinations, an audience with streams, clip information.
class EncoderSdkJobs : public EncoderSdk {
 protected:
  // A file input over `path` whose chain holds deinterlacing and a level meter.
  InterfacePtr<IKVFilterChain> FileInput(const std::string& path) const {
    auto settings = Bag();
    settings->SetString("pluginType", "avFileInput");
    settings->SetString("filename", path.c_str());
    InterfacePtr<IUnknown> made;
    EXPECT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVInput, settings.Get(), made.Receive(), 1, 0), S_OK);
    InterfacePtr<IKVFilterChain> input;
    input.QueryFrom(made.Get());
    // The order matters to the callers: deinterlacing ends up at index 0 and the level meter at
    // index 1.
    for (const char* type : {"deinterlacePrefilter", "levelMeterPrefilter"}) {
      auto record = Bag();
      record->SetString("pluginType", type);
      // Only the deinterlacing record carries a plugin name. The level meter is given by its type
      // alone, which is also what SkipMeters looks at.
      if (std::strcmp(type, "deinterlacePrefilter") == 0) record->SetString("pluginName", "qm-prefilter-deinterlace");
      InterfacePtr<IUnknown> filter;
      sdk_.Factory()->CreateFromProperties(CLSID_KVPrefilter, record.Get(), filter.Receive(), 1, 0);
      InterfacePtr<ITypedPropertyBag> bag;
      bag.QueryFrom(filter.Get());
      input->AppendFilter(bag.Get());
    }
    return input;
  }
  // A null bag, an absent status and a null text all give an empty string, so a failed lookup
  // shows up as a mismatch in the comparison and not as a crash.
  static std::string StatusOf(ITypedPropertyBag* bag) {
    const char* status = nullptr;
    return bag && SUCCEEDED(bag->GetString("Status", &status)) && status ? status : "";
  }
  // Builds the whole tree anew on each call, sharing no object between two jobs. The input's
  // status depends on whether talk.avi exists at that moment, so a test that wants "Okay" creates
  // the file before calling this.
  InterfacePtr<IKVJob> FullJob(const char* name) const {
    auto job = sdk_.Create<IKVJob>(CLSID_KVJob);
    job->SetString("name", name);
    job->SetBool("enableTwoPass", TRUE);
    job->SetInput(FileInput(folder_ + "talk.avi").Get());
    InterfacePtr<IUnknown> made;
    sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0);
    InterfacePtr<IKVMediaProfile> profile;
    profile.QueryFrom(made.Get());
    for (const char* file : {"C:\\out\\a.kv", "C:\\out\\b.kv"}) {
      auto settings = Bag();
      settings->SetString("pluginType", "fileDestination");
      settings->SetString("filename", file);
      InterfacePtr<IUnknown> destination;
      sdk_.Factory()->CreateFromProperties(CLSID_KVDestination, settings.Get(), destination.Receive(), 1, 0);
      InterfacePtr<ITypedPropertyBag> bag;
      bag.QueryFrom(destination.Get());
      profile->AppendDestination(bag.Get());
    }
    InterfacePtr<IKVAudienceCollection> audiences;
    // The profile owns its audience collection, so there is nothing to set back: what is written
    // through this reference is already in the profile.
    profile->GetAudiences(audiences.Receive());
    audiences->SetBool("disableAudio", FALSE);
    audiences->AppendAudience(FullAudience().Get());
    job->SetMediaProfile(profile.Get());
    InterfacePtr<ITypedPropertyBag> clip;
    // The bag received here belongs to the job. Setting the title on it is enough for the title to
    // be saved with the job and read back.
    job->GetClipInformation(clip.Receive());
    clip->SetString("title", "Talk");
    return job;
  }
};

// Skips every level meter it is shown.
class SkipMeters final : public RefObject<IFilterSaveVisitor> {
 public:
  // Setting *keep to 0 leaves the filter out of the saved file. For other filters *keep is not
  // touched, so whatever the caller put there decides. Returning S_OK lets the save go on either
  // way.
  HRESULT STDMETHODCALLTYPE Visit(ITypedPropertyBag* filter, LONG* keep) override {
    const char* type = nullptr;
    ++shown;
    if (SUCCEEDED(filter->GetString("pluginType", &type)) && std::strcmp(type, "levelMeterPrefilter") == 0) *keep = 0;
    return S_OK;
  }
  // Counts the filters shown, both the kept ones and the skipped ones.
  int shown = 0;
};

// Saves a full job, reads it into an empty one and compares the two byte for byte, then looks into
// the parts one by one. At the end it feeds the loaded job two bad files and checks that the bytes
// are still the same.
TEST_F(EncoderSdkJobs, ASavedJobLoadsBackEqualAndEqualJobsGiveEqualBytes) {
  // An empty file is enough, because an input's status follows from the file's existence and
  // extension. The handle is closed at once so that the file is not held with sharing denied.
  CloseHandle(CreateFileA((folder_ + "talk.avi").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  auto job = FullJob("talk");
  const std::string bytes = Snapshot(job.Get());
  // The second job consists of entirely different objects, so equal bytes also mean that no
  // pointer or other per-object value gets into the stored form.
  EXPECT_EQ(Snapshot(FullJob("talk").Get()), bytes) << "equal settings, equal bytes";
  EXPECT_NE(Snapshot(FullJob("other").Get()), bytes);

  ASSERT_EQ(Save(job.Get(), folder_ + "talk.ctjf"), S_OK);
  // The file is an XML document naming the job's class and its settings.
  XmlDocument document;
  ASSERT_EQ(document.LoadFile((folder_ + "talk.ctjf").c_str()), S_OK);
  EXPECT_EQ(document.GetRoot().GetName(), "settings");
  const XmlNode stored = document.GetRoot().FindChild("object");
  // The class is stored as a GUID in braces, and the reader needs it to refuse settings of another
  // class.
  EXPECT_EQ(stored.FindAttribute("class").GetText(), "{06ADF590-64C6-48FC-A5FB-DA1AB6FB45F4}");
  EXPECT_EQ(stored.FindChild("property").FindAttribute("type").GetName(), "type");
  auto loaded = sdk_.Create<IKVJob>(CLSID_KVJob);
  ASSERT_EQ(Load(loaded.Get(), folder_ + "talk.ctjf"), S_OK);
  EXPECT_EQ(Snapshot(loaded.Get()), bytes);
  InterfacePtr<IKVMediaProfile> profile;
  ASSERT_EQ(loaded->GetMediaProfile(0, profile.Receive()), S_OK);
  EXPECT_EQ(profile->GetDestinationCount(), 2u);
  InterfacePtr<IKVAudienceCollection> audiences;
  ASSERT_EQ(profile->GetAudiences(audiences.Receive()), S_OK);
  ASSERT_EQ(audiences->GetAudienceCount(), 1u);
  InterfacePtr<IKVAudience> audience;
  ASSERT_EQ(audiences->GetAudience(0, audience.Receive()), S_OK);
  EXPECT_EQ(audience->GetStreamCount(), 2u);
  InterfacePtr<ITypedPropertyBag> clip;
  ASSERT_EQ(loaded->GetClipInformation(clip.Receive()), S_OK);
  const char* title = nullptr;
  EXPECT_EQ(clip->GetString("title", &title), S_OK);
  EXPECT_STREQ(title, "Talk");
  // The loaded job keeps its own event source: runs of both are heard apart.
  InterfacePtr<IUnknown> source, loadedSource;
  job->GetEventSource(source.Receive());
  loaded->GetEventSource(loadedSource.Receive());
  EXPECT_NE(source.Get(), loadedSource.Get());

  // A file that is no job leaves the job as it was.
  HANDLE text = CreateFileA((folder_ + "notes.txt").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  DWORD written = 0;
  WriteFile(text, "plain text", 10, &written, nullptr);
  CloseHandle(text);
  // Failure HRESULTs have the top bit set and are therefore negative, so "less than 0" accepts any
  // error code without fixing which one.
  EXPECT_LT(Load(loaded.Get(), folder_ + "notes.txt"), 0);
  EXPECT_LT(Load(loaded.Get(), folder_ + "missing.ctjf"), 0);
  EXPECT_EQ(Snapshot(loaded.Get()), bytes);
}

// Statuses are worked out anew when a job is loaded and not taken from the file. The test changes
// the world between saving and loading, by deleting the media file and removing a stored status,
// and expects the loaded job to describe the new situation.
TEST_F(EncoderSdkJobs, AReadBackInputJudgesItsFileAndFiltersAgainAndAVisitorLeavesFiltersOut) {
  const std::string media = folder_ + "talk.avi";
  CloseHandle(CreateFileA(media.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr));
  auto job = FullJob("talk");
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVFilterChain> input;
  ASSERT_EQ(job->GetInput(reinterpret_cast<ITypedPropertyBag**>(made.Receive())), S_OK);
  ASSERT_EQ(input.QueryFrom(made.Get()), S_OK);
  // Fixes the starting point. Without it, the "Error" after loading could have been there from the
  // beginning.
  ASSERT_EQ(StatusOf(input.Get()), "Okay");
  // A prefilter the SDK does not know, stored without its "Status".
  auto record = Bag();
  record->SetString("pluginName", "acme-sharpen");
  InterfacePtr<IUnknown> unknown;
  sdk_.Factory()->CreateFromProperties(CLSID_KVPrefilter, record.Get(), unknown.Receive(), 1, 0);
  InterfacePtr<ITypedPropertyBag> unknownBag;
  unknownBag.QueryFrom(unknown.Get());
  // With its status gone from the stored settings, the "initializationFailed" expected after
  // loading can only come from the filter being judged again.
  unknownBag->Remove("Status");
  input->AppendFilter(unknownBag.Get());

  InterfacePtr<IKestrinSettingsFile> file;
  ASSERT_EQ(file.QueryFrom(job.Get()), S_OK);
  auto visitor = MakeRef<IFilterSaveVisitor, SkipMeters>();
  ASSERT_EQ(file->Save((folder_ + "talk.ctjf").c_str(), visitor.Get()), S_OK);
  // The visitor sees the whole chain before anything is dropped: deinterlacing, the level meter
  // and the unknown filter make 3.
  EXPECT_EQ(static_cast<SkipMeters*>(visitor.Get())->shown, 3);
  // Has to happen after the save and before the load, so that the input was "Okay" when stored and
  // has no file when read back.
  DeleteFileA(media.c_str());

  auto loaded = sdk_.Create<IKVJob>(CLSID_KVJob);
  ASSERT_EQ(Load(loaded.Get(), folder_ + "talk.ctjf"), S_OK);
  InterfacePtr<IKVFilterChain> chain;
  ASSERT_EQ(loaded->GetInput(reinterpret_cast<ITypedPropertyBag**>(made.Receive())), S_OK);
  ASSERT_EQ(chain.QueryFrom(made.Get()), S_OK);
  EXPECT_EQ(StatusOf(chain.Get()), "Error") << "its file is gone";
  ASSERT_EQ(chain->GetFilterCount(), 2u) << "the level meter was left out";
  InterfacePtr<ITypedPropertyBag> first, second;
  // With the meter gone the other two close up and keep their order: deinterlacing at 0, the
  // unknown filter at 1.
  chain->GetFilter(0, first.Receive());
  chain->GetFilter(1, second.Receive());
  EXPECT_EQ(StatusOf(first.Get()), "Okay");
  EXPECT_EQ(StatusOf(second.Get()), "initializationFailed");
}

TEST_F(EncoderSdk, AMediaProfileListsDestinationsAndHoldsTheAudienceCollection) {
  InterfacePtr<IUnknown> made;
  ASSERT_EQ(sdk_.Factory()->CreateFromProperties(CLSID_KVMediaProfile, nullptr, made.Receive(), 1, 0), S_OK);
  InterfacePtr<IKVMediaProfile> profile;
  ASSERT_EQ(profile.QueryFrom(made.Get()), S_OK);
  std::vector<InterfacePtr<ITypedPropertyBag>> destinations = {Bag(), Bag(), Bag()};
  for (auto& destination : destinations) ASSERT_EQ(profile->AppendDestination(destination.Get()), S_OK);
  EXPECT_EQ(profile->AppendDestination(nullptr), E_INVALIDARG);
  // Starting from 0, 1, 2, moving index 2 to 0 gives 2, 0, 1. Removing index 1 then drops bag 0
  // and leaves 2, 1, which is the expected list below.
  ASSERT_EQ(profile->MoveDestination(2, 0), S_OK);
  ASSERT_EQ(profile->RemoveDestination(1), S_OK);
  // Two destinations are left, so the valid positions are 0 and 1 and a move to 2 is refused.
  EXPECT_EQ(profile->MoveDestination(0, 2), E_INVALIDARG);
  ASSERT_EQ(profile->GetDestinationCount(), 2u);
  const ITypedPropertyBag* expected[] = {destinations[2].Get(), destinations[1].Get()};
  for (ULONG i = 0; i < 2; ++i) {
    InterfacePtr<ITypedPropertyBag> destination;
    ASSERT_EQ(profile->GetDestination(i, destination.Receive()), S_OK);
    EXPECT_EQ(destination.Get(), expected[i]);
  }

  // One collection for the profile's life: settings written through one
  // reference are read through the next.
  InterfacePtr<IKVAudienceCollection> audiences, again;
  ASSERT_EQ(profile->GetAudiences(audiences.Receive()), S_OK);
  audiences->SetBool("disableVideo", TRUE);
  ASSERT_EQ(audiences->AppendAudience(NewAudience().Get()), S_OK);
  ASSERT_EQ(profile->GetAudiences(again.Receive()), S_OK);
  BOOL disabled = FALSE;
  EXPECT_EQ(again->GetBool("disableVideo", &disabled), S_OK);
  EXPECT_TRUE(disabled);
  EXPECT_EQ(again->GetAudienceCount(), 1u);
}

// Compares the stored bytes first and then reads a few values through the interfaces, so that a
// loss shared by writer and reader, which equal bytes would hide, is noticed too.
TEST_F(EncoderSdk, ASavedAudienceLoadsBackEqual) {
  auto audience = FullAudience();
  const std::string path = folder_ + "full.ctad";
  ASSERT_EQ(Save(audience.Get(), path), S_OK);
  auto loaded = NewAudience();
  ASSERT_EQ(Load(loaded.Get(), path), S_OK);
  EXPECT_EQ(Snapshot(loaded.Get()), Snapshot(audience.Get()));

  ASSERT_EQ(loaded->GetStreamCount(), 2u);
  InterfacePtr<ITypedPropertyBag> video;
  ASSERT_EQ(loaded->GetStream(0, video.Receive()), S_OK);
  InterfacePtr<ITypedPropertyBag> context;
  ASSERT_EQ(video->GetBag("streamContext", context.Receive()), S_OK);
  const char* text = nullptr;
  EXPECT_EQ(context->GetString("presentationType", &text), S_OK);
  EXPECT_STREQ(text, "audio-video");
  InterfacePtr<IInt32Set> ints;
  ASSERT_EQ(loaded->GetInt32Set("ints", ints.Receive()), S_OK);
  std::vector<LONG> values;
  ReadValues(ints.Get(), values);
  EXPECT_EQ(values, (std::vector<LONG>{3, -1, 3}));
  InterfacePtr<IPropertyBagTools> tools;
  PropertyBagTools::Create(tools.Receive());
  InterfacePtr<ITypedPropertyBag> nested, loadedNested;
  audience->GetBag("nested", nested.Receive());
  loaded->GetBag("nested", loadedNested.Receive());
  // Loading builds a new nested bag. It must differ as an object and still be equal in content.
  EXPECT_NE(nested.Get(), loadedNested.Get());
  EXPECT_EQ(tools->AreEqual(nested.Get(), loadedNested.Get()), S_OK);
}

// One audience gets its name first and has its bitrate overwritten, from 1 to 20000; the other
// gets the same two values in the opposite order. Neither the order of setting nor a replaced
// value may leave a trace in the bytes.
TEST_F(EncoderSdk, EqualSettingsGiveEqualBytesWhateverTheirHistory) {
  auto first = NewAudience();
  auto second = NewAudience();
  first->SetString("name", "Modem");
  first->SetUInt32("avgBitrate", 1);
  second->SetUInt32("avgBitrate", 20000);
  second->SetString("name", "Modem");
  first->SetUInt32("avgBitrate", 20000);
  EXPECT_EQ(Snapshot(first.Get()), Snapshot(second.Get()));
  // The stream list counts as part of the settings, so one added stream must change the bytes.
  second->AppendStream(NewStream("audioStream").Get());
  EXPECT_NE(Snapshot(first.Get()), Snapshot(second.Get()));
}

// A load or save that fails must have no effect: a failed load leaves the object's settings as
// they were, and a failed save leaves no file.
TEST_F(EncoderSdk, SettingsThatCannotBeStoredOrReadChangeNothing) {
  auto audience = FullAudience();
  const std::string before = Snapshot(audience.Get());
  auto stream = NewStream("audioStream");
  // The stream is saved under the audiences' extension, so the refusal has to come from the class
  // stored inside and not from the file's name.
  const std::string streamPath = folder_ + "stream.ctad";
  ASSERT_EQ(Save(stream.Get(), streamPath), S_OK);
  // Another class's settings, a missing file and a damaged file are refused.
  {
    EXPECT_LT(Load(audience.Get(), streamPath), 0);
    EXPECT_LT(Load(audience.Get(), folder_ + "missing.ctad"), 0);
    HANDLE file = CreateFileA((folder_ + "short.ctad").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    WriteFile(file, "KVSS", 4, &written, nullptr);
    CloseHandle(file);
    EXPECT_LT(Load(audience.Get(), folder_ + "short.ctad"), 0);
  }
  EXPECT_EQ(Snapshot(audience.Get()), before);

  // An object value that is neither an SDK object nor a bag has no content to
  // store.
  InterfacePtr<IInt32Set> set;
  // A value set is a COM object but has no settings of its own, which makes it suitable as the
  // object that cannot be stored.
  ValueSet<LONG>::Create({1}, set.Receive());
  auto holder = NewAudience();
  holder->SetObject("opaque", set.Get());
  const std::string path = folder_ + "opaque.ctad";
  EXPECT_LT(Save(holder.Get(), path), 0);
  // The failed save must not leave an empty or partial file at the path.
  EXPECT_EQ(GetFileAttributesA(path.c_str()), INVALID_FILE_ATTRIBUTES);
}

// Damaged snapshots never crash the reader and never half-change the object.
// KESTRIN_FUZZ_ITERATIONS sets a longer run.
TEST_F(EncoderSdk, FuzzedSnapshotsAreReadSafely) {
  auto audience = FullAudience();
  const std::string valid = Snapshot(audience.Get());
  const char* env = std::getenv("KESTRIN_FUZZ_ITERATIONS");
  const int iterations = env ? std::atoi(env) : 3000;
  // A fixed seed makes each run produce the same damage, so the iteration number in a failure
  // message is enough to reproduce it.
  std::mt19937 random(20261212);
  // One target serves all iterations, so it also shows whether earlier reads have left it in a
  // state that a later read trips over.
  auto target = NewAudience();
  target->SetString("name", "untouched");
  std::string untouched = Snapshot(target.Get());
  InterfacePtr<ISettingsSerialize> serialize;
  serialize.QueryFrom(target.Get());
  auto buffer = NewBuffer();
  for (int i = 0; i < iterations; ++i) {
    std::string bytes = valid;
    // Between 1 and 8 edits, each of which overwrites a byte, cuts the text short or inserts a
    // byte.
    const int edits = 1 + random() % 8;
    for (int e = 0; e < edits; ++e) {
      const size_t at = random() % bytes.size();
      switch (random() % 3) {
        case 0: bytes[at] = static_cast<char>(random()); break;
        case 1: bytes.resize(at); break;
        default: bytes.insert(at, 1, static_cast<char>(random())); break;
      }
      // A cut at position 0 empties the text. The next edit would then take a remainder by a size
      // of 0, so one byte is put back.
      if (bytes.empty()) bytes = "K";
    }
    buffer->Set(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
    // A refused read must leave the target's bytes exactly as they were. An accepted one moves the
    // reference to the new state, against which the following iterations are compared.
    if (FAILED(serialize->Read(buffer.Get(), 0, 0))) {
      ASSERT_EQ(Snapshot(target.Get()), untouched) << "iteration " << i;
    } else {
      // A damage that still reads (a changed value) is the new state.
      untouched = Snapshot(target.Get());
    }
  }
}

// Stored settings hand-made in the writer's layout: an audience with one
// property "v" of the given type, and its stream list.
class StoredXml {
 public:
  // Builds the document in the form the writer gives it, because the test compares these bytes
  // directly with a snapshot. That is why the empty "streams" element is there even for an
  // audience without streams.
  static StoredXml Audience(const char* type) {
    StoredXml stored;
    // Nodes are handles into the document: naming this local one changes the document that Bytes
    // writes later.
    XmlNode root = stored.document_.GetRoot();
    root.SetName("settings");
    root.SetAttribute("version", "2");
    XmlNode audience = Child(root, "object");
    audience.SetAttribute("class", kAudienceClass);
    stored.property_ = Child(audience, "property");
    stored.property_.SetAttribute("name", "v");
    stored.property_.SetAttribute("type", type);
    stored.streams_ = Child(audience, "streams");
    return stored;
  }
  // Adds an attribute to the property "v" and returns the object, so a table entry can chain
  // several. Leaving the call out gives a property without a value, which is a case of its own.
  StoredXml& Set(const char* name, const char* value) {
    property_.SetAttribute(name, value);
    return *this;
  }
  // Each call adds one more element to the property, in call order, as the value sets store their
  // members.
  StoredXml& Item(const char* value) {
    Child(property_, "item").SetAttribute("value", value);
    return *this;
  }
  // An object of the class in the stream list.
  StoredXml& Stream(const char* clsid) {
    // The object gets its own empty "streams" element, just like the audience around it, so that
    // its class is what the reader has to judge.
    XmlNode stream = Child(streams_, "object");
    stream.SetAttribute("class", clsid);
    Child(stream, "streams");
    return *this;
  }
  std::string Bytes() const {
    std::string text;
    EXPECT_EQ(document_.WriteText(text, true), S_OK);
    return text;
  }

  // The class id of an audience. One case also puts it into the stream list, where an audience
  // does not belong.
  static constexpr char kAudienceClass[] = "{DBE83632-6FED-11D5-96E7-00D0B7068A6E}";

 private:
  // AddChild reports the position of the new node, and the node is then fetched by that index, so
  // this also works when the parent already has children of the same name.
  static XmlNode Child(XmlNode& parent, const char* name) {
    size_t index = 0;
    parent.AddChild(name, nullptr, &index);
    return parent.GetChild(index);
  }

  XmlDocument document_;
  XmlNode property_;
  XmlNode streams_;
};

// Runs the reader over values just inside and just outside what the writer produces. What is
// accepted must be written back as the same bytes, and what is refused must leave the target
// alone, so there is exactly one stored form for each value here.
TEST_F(EncoderSdk, ValuesTheWriterNeverWritesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    StoredXml stored;
    bool reads;
  };
  // The numbers sit on the edges: an int32 ends at 2147483647, so 2147483648 is one too many, and
  // 4294967296 is 2^32, one past the largest unsigned. 1099511627776 is 2^40, whose low 32 bits
  // are all zero, so cutting it short would pass as a harmless 0. In the hex cases "0109" is two
  // control characters, "6100" is an "a" followed by a NUL, and "610" lacks a digit.
  const Case cases[] = {
      {"int32 past its range", StoredXml::Audience("Int32").Set("value", "2147483648"), false},
      {"int32 below its range", StoredXml::Audience("Int32").Set("value", "-2147483649"), false},
      {"int32 at its bounds", StoredXml::Audience("Int32").Set("value", "-2147483648"), true},
      {"int32 with a space", StoredXml::Audience("Int32").Set("value", " 7"), false},
      {"int32 with a plus", StoredXml::Audience("Int32").Set("value", "+7"), false},
      {"int32 followed by text", StoredXml::Audience("Int32").Set("value", "7kbps"), false},
      {"boolean 5", StoredXml::Audience("Bool").Set("value", "5"), false},
      {"boolean 1", StoredXml::Audience("Bool").Set("value", "1"), true},
      {"boolean without a value", StoredXml::Audience("Bool"), false},
      {"negative unsigned", StoredXml::Audience("UInt32").Set("value", "-1"), false},
      {"unsigned past its range", StoredXml::Audience("Value9").Set("value", "4294967296"), false},
      {"largest unsigned", StoredXml::Audience("UInt32").Set("value", "4294967295"), true},
      {"unknown type", StoredXml::Audience("Float").Set("value", "1"), false},
      {"double", StoredXml::Audience("Double").Set("value", "29.97"), true},
      {"double that is no number", StoredXml::Audience("Double").Set("value", "fast"), false},
      {"int32 set past its range", StoredXml::Audience("Int32Set").Item("1099511627776"), false},
      {"int32 set", StoredXml::Audience("Int32Set").Item("3").Item("-1"), true},
      {"NaN range bound", StoredXml::Audience("DoubleRange").Set("minimum", "nan").Set("maximum", "1"), false},
      {"NaN upper bound", StoredXml::Audience("DoubleRange").Set("minimum", "0").Set("maximum", "nan"), false},
      {"backward range", StoredXml::Audience("Int32Range").Set("minimum", "5").Set("maximum", "1"), false},
      {"range without its maximum", StoredXml::Audience("Int32Range").Set("minimum", "5"), false},
      {"text of control characters", StoredXml::Audience("String").Set("hex", "0109"), true},
      {"text holding a NUL", StoredXml::Audience("String").Set("hex", "6100"), false},
      {"text of odd hex", StoredXml::Audience("String").Set("hex", "610"), false},
      {"text with both forms", StoredXml::Audience("String").Set("value", "a").Set("hex", "61"), false},
      {"stream list holding an audience",
       StoredXml::Audience("Bool").Set("value", "1").Stream(StoredXml::kAudienceClass), false},
      {"stream of no class", StoredXml::Audience("Bool").Set("value", "1").Stream("{not a class}"), false},
  };
  for (const Case& c : cases) {
    // Adds the case's description to each failure message, since all cases share the same checks.
    SCOPED_TRACE(c.what);
    auto target = NewAudience();
    // Serves both outcomes. After a refused read the name must still be there; after an accepted
    // one it must be gone, because the expected bytes hold only "v". Reading replaces the settings
    // and does not merge into them.
    target->SetString("name", "untouched");
    const std::string before = Snapshot(target.Get());
    InterfacePtr<ISettingsSerialize> serialize;
    serialize.QueryFrom(target.Get());
    auto buffer = NewBuffer();
    const std::string bytes = c.stored.Bytes();
    buffer->Set(reinterpret_cast<const BYTE*>(bytes.data()), static_cast<ULONG>(bytes.size()));
    const HRESULT hr = serialize->Read(buffer.Get(), 0, 0);
    EXPECT_EQ(SUCCEEDED(hr), c.reads) << std::hex << hr;
    // What reads is what the writer writes.
    EXPECT_EQ(Snapshot(target.Get()), c.reads ? bytes : before);
  }

  // Nor does the writer write them: a boolean holding 5 is stored as 1, a
  // stream list holding another object is not stored.
  auto audience = NewAudience();
  // A BOOL is an int and can hold 5, but the reader accepts only 0 and 1 style values such as "1",
  // so the writer has to reduce it.
  audience->SetBool("v", 5);
  EXPECT_EQ(Snapshot(audience.Get()), StoredXml::Audience("Bool").Set("value", "1").Bytes());
  InterfacePtr<ITypedPropertyBag> notAStream;
  ASSERT_EQ(notAStream.QueryFrom(NewAudience().Get()), S_OK);
  // Appending accepts the audience, as it is a property bag like a stream. The mistake is caught
  // only when the list is written.
  ASSERT_EQ(audience->AppendStream(notAStream.Get()), S_OK);
  InterfacePtr<ISettingsSerialize> serialize;
  serialize.QueryFrom(audience.Get());
  EXPECT_LT(serialize->Write(NewBuffer().Get(), 0), 0);
  InterfacePtr<IDoubleRange> range;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // Comparisons with NaN are false, so a test for "minimum greater than maximum" alone would let
  // it through. The range itself has to refuse it.
  EXPECT_EQ(ValueRange<double>::Create(nan, 1, range.Receive()), E_INVALIDARG);
}

TEST_F(EncoderSdk, CaptureDevicesAreListedByMediaType) {
  InterfacePtr<ICaptureDeviceService> devices = sdk_.Create<ICaptureDeviceService>(CLSID_CaptureDeviceService);
  ASSERT_TRUE(devices.IsSet());
  struct Case {
    const char* mediaType;
    const char* idName;
  } cases[] = {{"audioCapture", "audioDeviceID"}, {"videoCapture", "videoDeviceID"}};
  for (const Case& c : cases) {
    auto filter = Bag();
    filter->SetString("captureMediaType", c.mediaType);
    ULONG count = 0;
    // GetDevice takes only an index, so it answers from the list made by the latest ListDevices
    // call. The filter bag decides the media type and has to be set before that call.
    ASSERT_EQ(devices->ListDevices(filter.Get(), &count), S_OK);
    EXPECT_EQ(count, 2u);
    for (ULONG i = 0; i < count; ++i) {
      InterfacePtr<ITypedPropertyBag> device;
      ASSERT_EQ(devices->GetDevice(i, device.Receive()), S_OK);
      const char* id = nullptr;
      EXPECT_EQ(device->GetString(c.idName, &id), S_OK);
    }
    InterfacePtr<ITypedPropertyBag> beyond;
    // Indexes run from 0 to count - 1, so count itself is the first one refused.
    EXPECT_LT(devices->GetDevice(count, beyond.Receive()), 0);
  }
  // This bag names no media type at all, and the service refuses to list without one.
  auto unknown = Bag();
  ULONG count = 0;
  EXPECT_LT(devices->ListDevices(unknown.Get(), &count), 0);
}

// B is saved before A and must still come second, so the list does not follow the order of saving.
// The third file holds a valid audience under another extension and must not be counted, which
// leaves 2.
TEST_F(EncoderSdk, TheAudienceFileListReadsTheFolder) {
  auto a = NewAudience();
  a->SetString("name", "A");
  auto b = NewAudience();
  b->SetString("name", "B");
  ASSERT_EQ(Save(b.Get(), folder_ + "B.ctad"), S_OK);
  ASSERT_EQ(Save(a.Get(), folder_ + "A.ctad"), S_OK);
  ASSERT_EQ(Save(a.Get(), folder_ + "A.other"), S_OK);
  InterfacePtr<IAudienceFileList> list = sdk_.Create<IAudienceFileList>(CLSID_AudienceFileList);
  ASSERT_TRUE(list.IsSet());
  ASSERT_EQ(list->SetDirectory(folder_.c_str()), S_OK);
  ASSERT_EQ(list->GetCount(), 2u);
  for (ULONG i = 0; i < 2; ++i) {
    InterfacePtr<IUnknown> item;
    // Starts at 7 so that the 0 checked below must have been written by GetItem.
    ULONG second = 7;
    ASSERT_EQ(list->GetItem(i, item.Receive(), &second), S_OK);
    EXPECT_EQ(second, 0u);
    InterfacePtr<IKVAudience> audience;
    ASSERT_EQ(audience.QueryFrom(item.Get()), S_OK);
    const char* name = nullptr;
    audience->GetString("name", &name);
    EXPECT_STREQ(name, i == 0 ? "A" : "B");
  }
  EXPECT_LT(list->SetDirectory((folder_ + "missing\\").c_str()), 0);
}

}  // namespace
