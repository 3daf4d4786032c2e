// The preferences handler component: its ids, its answers as a COM object,
// its one shared instance through the real host, and many threads on it.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "PreferencesFolder.h"
#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/text/TextFunctions.h"
#include "foundation/XmlDocument.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/ServiceRegistry.h"
#include "monitoring/PreferencesHandlerComponent.h"
#include "product/Host.h"

using testsupport::ReadWholeFile;

namespace {

// StringFromGUID2 writes the braced form with upper-case hex digits, 38 characters and a
// terminator, so 40 places are enough and `quoted` must be in the same form. The quoted text is
// widened character by character, which holds for plain ASCII.
bool SameGuid(const GUID& id, const char* quoted) {
  wchar_t text[40] = {};
  StringFromGUID2(id, text, 40);
  return std::wstring(text) == std::wstring(quoted, quoted + std::char_traits<char>::length(quoted));
}

// A host over the staged tree that loads stag3290 alone, its DT_EncSDK in `folder`.
HostConfiguration StagConfiguration(const PreferencesFolder& folder) {
  HostConfiguration configuration = HostConfiguration::Defaults(testsupport::StagedFolder("bin"));
  std::string error;
  configuration.Apply("plugin stag 9 0\n", testsupport::StageFolder(), error);
  // Only an entry that Defaults or Apply has already put in the list is redirected; the loop adds
  // none.
  for (auto& entry : configuration.folders) {
    if (entry.first == "DT_EncSDK") entry.second = folder.File("EncSDK");
  }
  return configuration;
}

TEST(PreferencesHandlerComponent, CarriesTheQuotedIds) {
  EXPECT_TRUE(SameGuid(CLSID_PreferencesHandler, "{BB9A2051-71A5-11D5-9364-00D0B749DE42}"));
  EXPECT_TRUE(SameGuid(IID_IKestrinPreferences, "{DAA012C1-6FD6-11D5-9364-00D0B749DE42}"));
}

TEST(PreferencesHandlerComponent, IsOneSharedInstanceOfTheHostWrittenBackAtItsLastRelease) {
  PreferencesFolder folder;
  std::string loaded;
  {
    // The host lives in this inner block so that its destruction, which drops the last hold on the
    // service, comes before the file is loaded and checked below. `folder` is declared outside and
    // outlives it.
    Host host;
    ASSERT_EQ(host.Start(StagConfiguration(folder)), S_OK);
    InterfacePtr<IKSOObjectFactory> factory;
    ASSERT_EQ(factory.QueryFrom(host.ApplicationSite()), S_OK);
    InterfacePtr<IServiceRegistry> services;
    ASSERT_EQ(services.QueryFrom(host.ApplicationSite()), S_OK);
    // Declared before the first CreateInstance: as a service of the host the class is made once,
    // and both calls below get that one object.
    ASSERT_EQ(services->Declare(CLSID_PreferencesHandler), S_OK);

    InterfacePtr<IUnknown> first;
    InterfacePtr<IUnknown> second;
    ASSERT_EQ(factory->CreateInstance(CLSID_PreferencesHandler, first.Receive()), S_OK);
    ASSERT_EQ(factory->CreateInstance(CLSID_PreferencesHandler, second.Receive()), S_OK);
    EXPECT_EQ(first.Get(), second.Get());

    InterfacePtr<IKestrinPreferences> preferences;
    ASSERT_EQ(preferences.QueryFrom(first.Get()), S_OK);
    // A non-null start value, so that the null found afterwards proves the failed query cleared
    // the out place.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_EQ(first->QueryInterface(IID_IServiceRegistry, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);
    EXPECT_EQ(first->QueryInterface(IID_IKestrinPreferences, nullptr), E_POINTER);

    // Text objects in and out; a missing key still gives one, empty.
    InterfacePtr<ITextObject> text;
    EXPECT_EQ(preferences->GetText("Main", "Missing", text.Receive()), E_FAIL);
    ASSERT_TRUE(text.IsSet());
    EXPECT_EQ(text->GetLength(), 0);
    InterfacePtr<ITextObject> folderText;
    ASSERT_EQ(CreateTextFromString("D:\\Media", folderText.Receive()), S_OK);
    EXPECT_EQ(preferences->SetText("Main", "LastInputFileDir", folderText.Get()), S_OK);
    EXPECT_EQ(preferences->GetText("Main", "LastInputFileDir", text.Receive()), S_OK);
    ShortString back;
    TextToShortString(text.Get(), back);
    EXPECT_STREQ(back.c_str(), "D:\\Media");

    // Read after SetText and before the releases, so the comparison below shows that dropping the
    // test's own references writes nothing.
    loaded = ReadWholeFile(folder.Preferences());
    preferences.Release();
    first.Release();
    second.Release();
    text.Release();
    // The host still holds the service: nothing written yet.
    EXPECT_EQ(ReadWholeFile(folder.Preferences()), loaded);
  }
  XmlDocument saved;
  ASSERT_EQ(saved.LoadFile(folder.Preferences().c_str()), S_OK);
  EXPECT_EQ(saved.GetRoot().FindChild("applicationState").FindChild("Main").FindAttribute("LastInputFileDir").GetText(),
            "D:\\Media");
}

TEST(PreferencesHandlerComponent, CreationRefusesAnOuterObjectAndANullOutPlace) {
  EXPECT_EQ(PreferencesHandlerComponent::Create(nullptr, IID_IUnknown, nullptr), E_POINTER);
  InterfacePtr<IUnknown> outer;
  // Any live object would do as the outer one; a second component, made without an outer object,
  // is the nearest at hand.
  ASSERT_EQ(PreferencesHandlerComponent::Create(nullptr, IID_IUnknown, reinterpret_cast<void**>(outer.Receive())),
            S_OK);
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(PreferencesHandlerComponent::Create(outer.Get(), IID_IUnknown, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(out, nullptr);
}

TEST(PreferencesHandlerComponent, SurvivesAWorkerThreadBesideTheGuiThread) {
  // Declared before `preferences`, so it is destroyed after it: the folder must still be there
  // when the component goes.
  PreferencesFolder folder;
  InterfacePtr<IKestrinPreferences> preferences;
  ASSERT_EQ(PreferencesHandlerComponent::Create(nullptr, IID_IKestrinPreferences,
                                                reinterpret_cast<void**>(preferences.Receive())),
            S_OK);
  std::atomic<bool> done{false};
  std::atomic<int> failures{0};
  // The lambda holds the locals by reference, so the thread has to be joined before any of them
  // goes out of scope.
  std::thread worker([&] {
    for (int i = 0; i < 100000; ++i) {
      BOOL shown = FALSE;
      // Only the results are counted, with no gtest assertion inside the loop. The worker alone
      // writes this key, so its last write decides the saved value.
      if (FAILED(preferences->SetBool("Main", "ShowOutputAudio", i % 2)) ||
          FAILED(preferences->GetBool("Main", "ShowOutputAudio", &shown))) {
        ++failures;
      }
    }
    done = true;
  });
  // The main thread writes until the worker is done, so the two overlap for the worker's whole run
  // however fast either one is.
  int round = 0;
  while (!done) {
    // The remainder keeps the section at 50 keys, Column0 to Column49, while the values grow:
    // round 123 writes 123 to Column23.
    preferences->SetInt("Log", ("Column" + std::to_string(round % 50)).c_str(), round);
    // Every 200th round saves while the worker is still changing the same store, which sets
    // writing the file against changing its contents.
    if (++round % 200 == 0) preferences->Save();
  }
  // Joined before the count is read and before the last Save, so that the worker's final write is
  // in the file.
  worker.join();
  EXPECT_EQ(failures.load(), 0);
  // The component is still held here, so the file is written by this explicit Save and not by a
  // last release.
  EXPECT_EQ(preferences->Save(), S_OK);
  XmlDocument saved;
  ASSERT_EQ(saved.LoadFile(folder.Preferences().c_str()), S_OK);
  const XmlNode main = saved.GetRoot().FindChild("applicationState").FindChild("Main");
  EXPECT_EQ(main.FindAttribute("ShowOutputAudio").GetText(), "true");  // the last write: 99999 is odd
}

}  // namespace
