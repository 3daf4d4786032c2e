/*
 * Checks preferences kept in the registry from the path of a key up to the object that forwards to
 * a store. A preference is a key of its own whose default value holds the text, so several tests
 * look at the result through the system's registry tool. Each fixture test works under a company
 * key named after the process, and TearDown deletes that key from both roots.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "RegistryQuery.h"
#include "core/InterfacePtr.h"
#include "core/Result.h"
#include "foundation/PreferenceList.h"
#include "foundation/PreferenceStore.h"
#include "foundation/PreferencesObject.h"
#include "foundation/RegistryKey.h"

namespace {

// A company of this test process only, removed from both roots afterwards.
class RegistryTest : public testing::Test {
 protected:
  void TearDown() override {
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_CLASSES_ROOT}) RegDeleteTreeA(root, ("Software\\" + company_).c_str());
  }
  // The process id keeps test programs running at the same time out of each other's keys.
  const std::string company_ = "OstrelTest" + std::to_string(GetCurrentProcessId());
};

}  // namespace

TEST(RegistryKeyPathTest, CompanyProductAndVersionMakeTheKey) {
  struct Case {
    const char* company;
    const char* product;
    int major;
    int minor;
    const char* path;
  };
  // ", Inc." is dropped, and so is the first "(tm)" only: "A(tm)B(tm)" becomes "AB(tm)".
  // "TaviShared" adds no product part to the path. Version 0.0 adds no version part, while 0.5
  // does.
  const std::vector<Case> cases = {
      {"Morvane, Inc.", "Encoder(tm)", 9, 0, "Software\\Morvane\\Encoder\\9.0\\Preferences"},
      {"Morvane", "TaviShared", 0, 0, "Software\\Morvane\\Preferences"},
      {"Morvane", "TaviShared", 6, 1, "Software\\Morvane\\6.1\\Preferences"},
      {"Morvane", "A(tm)B(tm)", 0, 5, "Software\\Morvane\\AB(tm)\\0.5\\Preferences"},
  };
  for (const auto& test : cases) {
    EXPECT_EQ(RegistryPreferenceStore::MakeKeyPath(test.company, test.product, test.major, test.minor), test.path);
  }
  RegistryPreferenceStore store;
  EXPECT_EQ(store.Init(std::string(500, 'c').c_str(), "p", 0, 0, false), E_INVALIDARG);
  EXPECT_EQ(store.Init(nullptr, "p", 0, 0, false), E_INVALIDARG);
  EXPECT_EQ(store.Init(std::string(486, 'c').c_str(), "p", 0, 0, false), S_OK);  // 512 characters
}

TEST_F(RegistryTest, PreferencesAreKeysUnderTheProductAsTheRegistryToolShowsThem) {
  RegistryPreferenceStore user;
  // The suffix is dropped from the path, so the key is still the one that TearDown deletes.
  ASSERT_EQ(user.Init((company_ + ", Inc.").c_str(), "Encoder(tm)", 9, 0, false), S_OK);
  // Reading a preference that was never written succeeds with empty text; the old content shows
  // that the read clears it.
  std::string text = "stale";
  EXPECT_EQ(user.Read("Never", text), S_OK);
  EXPECT_EQ(text, "");
  ASSERT_EQ(user.Write("LastFolder", "C:\\media"), S_OK);
  EXPECT_EQ(user.Read("LastFolder", text), S_OK);
  EXPECT_EQ(text, "C:\\media");
  const std::string shown =
      testsupport::RunRegTool("query \"HKCU\\Software\\" + company_ + "\\Encoder\\9.0\\Preferences\\LastFolder\" /ve");
  EXPECT_NE(shown.find("C:\\media"), std::string::npos) << shown;

  RegistryPreferenceStore shared;
  // The last argument picks the root: true puts the store under HKEY_CLASSES_ROOT, false under
  // HKEY_CURRENT_USER, as the two queries show.
  ASSERT_EQ(shared.Init(company_.c_str(), "TaviShared", 0, 0, true), S_OK);
  ASSERT_EQ(shared.Write("LastTempFile", "x.htm"), S_OK);
  const std::string sharedShown =
      testsupport::RunRegTool("query \"HKCR\\Software\\" + company_ + "\\Preferences\\LastTempFile\" /ve");
  EXPECT_NE(sharedShown.find("x.htm"), std::string::npos) << sharedShown;

  EXPECT_EQ(user.Write(nullptr, "x"), E_INVALIDARG);
  EXPECT_EQ(user.Read(nullptr, text), E_INVALIDARG);
}

TEST_F(RegistryTest, NumberedPreferencesEnumerationAndDeletion) {
  RegistryPreferenceStore store;
  ASSERT_EQ(store.Init(company_.c_str(), "Encoder", 1, 2, false), S_OK);
  for (long n = 1; n <= 3; ++n) ASSERT_EQ(store.Write(PreferenceStore::NumberedName("Recent", n).c_str(), "f"), S_OK);
  ASSERT_EQ(store.Write("Recent5", "kept: 4 is missing"), S_OK);
  ASSERT_EQ(store.Write("Other\\Deep", "nested"), S_OK);

  std::vector<std::string> names;
  std::string name;
  for (DWORD i = 0; store.Enumerate(i, name) == S_OK; ++i) names.push_back(name);
  // Four numbered keys and "Other" make five. "Deep" lies one level further down and is not
  // listed.
  EXPECT_EQ(names.size(), 5u);

  // Deletion counts up from 1 and stops at the first gap, so 1 to 3 go and "Recent5" stays.
  ASSERT_EQ(store.DeleteNumbered("Recent"), S_OK);
  std::string text;
  store.Read("Recent1", text);
  EXPECT_EQ(text, "");
  store.Read("Recent5", text);
  EXPECT_EQ(text, "kept: 4 is missing");

  ASSERT_EQ(store.DeleteTree("Other"), S_OK);
  store.Read("Other\\Deep", text);
  EXPECT_EQ(text, "");
  EXPECT_EQ(store.DeleteTree("Other"), ResultFromWin32(ERROR_FILE_NOT_FOUND));
  ASSERT_EQ(store.DeleteTree(""), S_OK);
  // No preference is left, so even the first index fails.
  EXPECT_EQ(store.Enumerate(0, name), E_FAIL);
  // A plain PreferenceStore has no registry behind it and fails, where a registry store would
  // answer with empty text.
  EXPECT_EQ(PreferenceStore().Read("x", text), E_FAIL);
}

TEST_F(RegistryTest, ValuesWithoutTerminatorAndListLookupsStayTerminated) {
  RegistryPreferenceStore store;
  ASSERT_EQ(store.Init(company_.c_str(), "Encoder", 0, 0, false), S_OK);
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, (store.KeyPath() + "\\Raw").c_str(), &key), ERROR_SUCCESS);
  // Stores three bytes, "abc", with no terminator. The read must end the text by the stored size,
  // not by searching for a zero.
  ASSERT_EQ(RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("abcdef"), 3), ERROR_SUCCESS);
  RegCloseKey(key);
  std::string text;
  ASSERT_EQ(store.Read("Raw", text), S_OK);
  EXPECT_EQ(text, "abc");

  ASSERT_EQ(store.Write("Name2", "second"), S_OK);
  const PreferenceListRow rows[] = {{"Raw", "unused"}, {"Name", "default"}, {"Nothing", nullptr}};
  const PreferenceList list(rows, 3, &store);
  char out[8];
  // The filler makes a missing terminator visible.
  std::memset(out, 'x', sizeof out);
  EXPECT_EQ(list.Lookup(0, out, 3, 0), S_OK);
  EXPECT_STREQ(out, "ab");  // cut to the room, terminated
  // Number 0 looks up the bare name. "Name" was never written, so the row's default is used; with
  // its terminator it fills the 8 bytes exactly.
  EXPECT_EQ(list.Lookup(1, out, sizeof out, 0), S_OK);
  EXPECT_STREQ(out, "default");
  // Number 2 is appended to the row's name, which finds the stored "Name2".
  EXPECT_EQ(list.Lookup(1, out, sizeof out, 2), S_OK);
  EXPECT_STREQ(out, "second");
  // With neither a stored value nor a default the lookup fails. A row past the end or no room at
  // all is an invalid argument instead.
  EXPECT_EQ(list.Lookup(2, out, sizeof out, 0), E_FAIL);
  EXPECT_EQ(list.Lookup(3, out, sizeof out, 0), E_INVALIDARG);
  EXPECT_EQ(list.Lookup(0, out, 0, 0), E_INVALIDARG);
  EXPECT_EQ(PreferenceList(rows, 3, nullptr).Lookup(0, out, sizeof out, 0), KSO_E_WRONGSTATE);
}

TEST_F(RegistryTest, RegistryKeysOpenEnumerateAndClose) {
  RegistryPreferenceStore store;
  ASSERT_EQ(store.Init(company_.c_str(), "Encoder", 0, 0, false), S_OK);
  ASSERT_EQ(store.Write("A", "1"), S_OK);
  ASSERT_EQ(store.Write("B", "2"), S_OK);

  RegistryKey key;
  EXPECT_EQ(key.Open(), KSO_E_WRONGSTATE);
  EXPECT_EQ(key.CloseKey(), KSO_E_WRONGSTATE);
  key.SetRoot(HKEY_CURRENT_USER);
  // The leading backslash is dropped, as the next check shows.
  key.SetPath("\\" + store.KeyPath());
  EXPECT_EQ(key.GetPath(), store.KeyPath());
  ASSERT_EQ(key.Open(), S_OK);
  // The path is fixed while the key is open.
  EXPECT_EQ(key.SetPath("elsewhere"), KSO_E_WRONGSTATE);
  std::vector<std::string> texts;
  RegistryKey subkey;
  while (key.NextSubkey(subkey)) {
    ASSERT_EQ(subkey.Open(), S_OK);
    char value[8] = {};
    LONG size = sizeof value;
    RegQueryValueA(subkey.Handle(), nullptr, value, &size);
    // A subkey's path is relative to its parent, hence "A" and not the full path.
    texts.push_back(subkey.GetPath() + "=" + value);
    // Closed before the next round uses the same object for another key.
    subkey.CloseKey();
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"A=1", "B=2"}));
  EXPECT_EQ(key.CloseKey(), S_OK);
  RegistryKey missing;
  missing.SetRoot(HKEY_CURRENT_USER);
  missing.SetPath("Software\\" + company_ + "\\None");
  EXPECT_EQ(missing.Open(), ResultFromWin32(ERROR_FILE_NOT_FOUND));
}

TEST_F(RegistryTest, ThePreferencesObjectForwardsToTheStoreOfItsIdentity) {
  InterfacePtr<IKSOPreferences> preferences;
  ASSERT_EQ(PreferencesObject::Create(preferences.Receive()), S_OK);
  InterfacePtr<IUnknown> unknown;
  EXPECT_EQ(unknown.QueryFrom(preferences.Get()), S_OK);
  InterfacePtr<IKSOBuffer> text;
  // No store has been opened yet, so there is nothing to read from.
  EXPECT_EQ(preferences->Read("x", text.Receive()), KSO_E_WRONGSTATE);

  ASSERT_EQ(preferences->OpenUser(company_.c_str(), "Encoder", 2, 0), S_OK);
  ASSERT_EQ(preferences->Write("Key", "value"), S_OK);
  ASSERT_EQ(preferences->Read("Key", text.Receive()), S_OK);
  EXPECT_STREQ(reinterpret_cast<char*>(text->GetBuffer()), "value");

  PreferencesHandle* handle = nullptr;
  ASSERT_EQ(preferences->CreateHandle(&handle), S_OK);
  std::string read;
  handle->Store().Read("Key", read);
  EXPECT_EQ(read, "value");
  // The count falls to zero, so the caller held the only reference to the handle.
  EXPECT_EQ(handle->Release(), 0u);

  ASSERT_EQ(preferences->OpenCompanyShared(company_.c_str()), S_OK);
  ASSERT_EQ(preferences->Write("Shared", "yes"), S_OK);
  const std::string shown =
      testsupport::RunRegTool("query \"HKCR\\Software\\" + company_ + "\\Preferences\\Shared\" /ve");
  EXPECT_NE(shown.find("yes"), std::string::npos) << shown;
  // The overlong company is reported as a wrong state here, not as the invalid argument that Init
  // returns. The shared store opened before is not kept either: the next call finds no store to
  // make a handle for.
  EXPECT_EQ(preferences->OpenUser(std::string(600, 'c').c_str(), "p", 0, 0), KSO_E_WRONGSTATE);
  EXPECT_EQ(preferences->CreateHandle(&handle), KSO_E_WRONGSTATE);
}
