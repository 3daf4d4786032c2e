/*
 * Checks the preference classes from the registry up: RegistryPreferenceStore, the
 * PreferencesObject that offers it through interfaces, and CPrefsTable, which maps row numbers to
 * names, kinds and default texts. A setting is stored as the default text of a subkey under
 * HKEY_CLASSES_ROOT, and several tests write through one layer and read through another to prove
 * that. The fixture removes the test company's whole key tree before and after each of its tests,
 * since the tests share the real registry.
 */
#include "media/EditorPreferenceStore.h"

#include <gtest/gtest.h>

#include <string>

#include "media/EditorByteBuffer.h"
#include "media/EditorPreferencesObject.h"
#include "media/EditorRegistryKey.h"
#include "media/PrefsTable.h"
#include "TestStage.h"

namespace editor {
namespace {

constexpr char kCompany[] = "KvPrefsTest";
constexpr char kProduct[] = "Editor Test";
constexpr char kKeyPath[] = "Software\\KvPrefsTest\\Editor Test\\6.0\\Preferences";

// Takes over the caller's reference and releases it, so the pointer must not be used afterwards.
// The result includes any stored terminator, which is why callers compare an exact length or go
// through c_str().
std::string Text(IKSOBuffer* buffer) {
  if (buffer == nullptr) return "<null>";
  BYTE* data = nullptr;
  ULONG size = 0;
  buffer->Get(&data, &size);
  std::string text(reinterpret_cast<const char*>(data), size);
  buffer->Release();
  return text;
}

// The terminator is counted in the size, and the caller owns the returned reference.
IKSOBuffer* TextBuffer(const char* text) {
  IKSOBuffer* buffer = nullptr;
  ByteBuffer::CreateCopy(reinterpret_cast<const BYTE*>(text), static_cast<ULONG>(std::strlen(text) + 1), &buffer);
  return buffer;
}

void WriteText(RegistryPreferenceStore& store, const char* name, const char* text) {
  IKSOBuffer* buffer = TextBuffer(text);
  EXPECT_EQ(store.Write(name, buffer), S_OK);
  buffer->Release();
}

// Opens without creating, so asking does not bring the key into being.
bool KeyExists(const std::string& path) {
  HKEY key = nullptr;
  if (RegOpenKeyA(HKEY_CLASSES_ROOT, path.c_str(), &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// What Wine's own registry tool lists under a key of HKEY_CLASSES_ROOT.
std::string RegQuery(const std::string& path) {
  std::string output;
  testsupport::RunProgram("reg query \"HKCR\\" + path + "\" /s", output);
  return output;
}

class EditorPreferences : public ::testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  // Root, path and access are set before Open, and the company name is then deleted relative to
  // Software. If the key cannot be opened nothing is removed.
  static void Clear() {
    CRegistryKey software;
    software.SetRoot(HKEY_CLASSES_ROOT);
    software.SetPath("Software");
    software.SetAccess(KEY_READ | KEY_WRITE);
    if (SUCCEEDED(software.Open())) software.DeleteKey(kCompany);
  }
};

TEST(EditorPreferenceKeyPath, CutsTheCompanyDropsTheFirstTmKeepsEveryVersionAndReplacesSpacesOnOldSystems) {
  struct Case {
    const char* company;
    const char* product;
    int major;
    int minor;
    long system;
    const char* path;
  };
  // The company is cut at its comma and then the first "(tm)" goes, so "Acme, Inc." with "Tool(tm)
  // Pro" gives Acme\Tool Pro. When the company also carries the mark, its own is the one removed
  // and the product keeps its mark. Systems 1 and 2 get underscores for spaces, while 4 and 8 keep
  // them. The fourth case has neither a product nor a version level.
  for (const Case& c : {
           Case{"Acme, Inc.", "Tool(tm) Pro", 6, 0, 8, "Software\\Acme\\Tool Pro\\6.0\\Preferences"},
           Case{"Acme(tm), Inc.", "Tool(tm) Pro", 6, 0, 8, "Software\\Acme\\Tool(tm) Pro\\6.0\\Preferences"},
           Case{"Acme(tm)", "Tool Pro", 6, 0, 8, "Software\\Acme\\Tool Pro\\6.0\\Preferences"},
           Case{"Morvane", "TaviShared", 6, 0, 8, "Software\\Morvane\\Preferences"},
           Case{"Acme", "Tool Pro", 0, 0, 8, "Software\\Acme\\Tool Pro\\0.0\\Preferences"},
           Case{"Big Acme", "Tool Pro", 1, 2, 2, "Software\\Big_Acme\\Tool_Pro\\1.2\\Preferences"},
           Case{"Big Acme", "Tool Pro", 1, 2, 1, "Software\\Big_Acme\\Tool_Pro\\1.2\\Preferences"},
           Case{"Big Acme", "Tool Pro", 1, 2, 4, "Software\\Big Acme\\Tool Pro\\1.2\\Preferences"},
       }) {
    EXPECT_EQ(RegistryPreferenceStore::MakeKeyPath(c.company, c.product, c.major, c.minor, c.system), c.path);
  }
  // A path that is too long gives no store at all, so callers must check for null.
  EXPECT_EQ(CreatePreferenceStore(std::string(600, 'x').c_str(), "P", 1, 0), nullptr);
  EXPECT_EQ(CreateSharedPreferenceStore("Morvane")->KeyPath(), "Software\\Morvane\\Preferences");
}

TEST_F(EditorPreferences, SettingsAreDefaultTextsOfSubkeysUnderClassesRoot) {
  auto store = CreatePreferenceStore(kCompany, kProduct, 6, 0);
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->KeyPath(), kKeyPath);
  IKSOBuffer* out = TextBuffer("stale");
  // Read sets the output to null without releasing what it held, so the test needs a second
  // pointer to give the old buffer back.
  IKSOBuffer* kept = out;
  EXPECT_EQ(store->Read("Missing", &out), KV_E_PREFERENCE_MISSING);
  EXPECT_EQ(out, nullptr);
  kept->Release();
  EXPECT_EQ(store->Read(nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(store->Write(nullptr, nullptr), E_INVALIDARG);

  WriteText(*store, "Title", "hello world");
  ASSERT_EQ(store->Read("Title", &out), S_OK);
  // Eleven characters and the terminator make 12 bytes.
  EXPECT_EQ(Text(out), std::string("hello world", 12));
  WriteText(*store, "Empty", "");
  // Writing an empty text succeeds, but it reads back as a missing setting, so the two cannot be
  // told apart.
  EXPECT_EQ(store->Read("Empty", &out), KV_E_PREFERENCE_MISSING);

  // A text stored without its terminator reads back terminated.
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string(kKeyPath) + "\\Raw").c_str(), &key), ERROR_SUCCESS);
  RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>("abc"), 3);
  RegCloseKey(key);
  ASSERT_EQ(store->Read("Raw", &out), S_OK);
  EXPECT_EQ(Text(out), std::string("abc", 4));

  // Listing the key with a separate tool shows the layout without relying on the store's own
  // reading code.
  const std::string listed = RegQuery(kKeyPath);
  EXPECT_NE(listed.find("Preferences\\Title"), std::string::npos) << listed;
  EXPECT_NE(listed.find("hello world"), std::string::npos) << listed;
}

TEST_F(EditorPreferences, NumberedSeriesStopAtTheFirstGapAndTreesGoWhole) {
  auto store = CreatePreferenceStore(kCompany, kProduct, 6, 0);
  // Deletion counts up from 1 and stops at the first number not found. Recent3 does not exist, so
  // Recent4 survives.
  for (const char* name : {"Recent1", "Recent2", "Recent4"}) WriteText(*store, name, "x");
  EXPECT_EQ(store->DeleteNumbered("Recent"), S_OK);
  EXPECT_FALSE(KeyExists(std::string(kKeyPath) + "\\Recent1"));
  EXPECT_FALSE(KeyExists(std::string(kKeyPath) + "\\Recent2"));
  EXPECT_TRUE(KeyExists(std::string(kKeyPath) + "\\Recent4"));

  // Entering a subkey extends the store's path, and the names used below are relative to it.
  ASSERT_EQ(store->EnterSubkey("Tree"), S_OK);
  WriteText(*store, "A\\B\\C", "deep");
  WriteText(*store, "A\\D", "side");
  IKSOBuffer* name = nullptr;
  ASSERT_EQ(store->EnumSubkey(0, &name), S_OK);
  EXPECT_EQ(std::string(Text(name).c_str()), "A");
  // Both settings lie under A, so Tree has one direct child and index 1 is already past the end.
  EXPECT_EQ(store->EnumSubkey(1, &name), E_FAIL);
  EXPECT_EQ(name, nullptr);
  EXPECT_EQ(store->DeleteTree("A"), S_OK);
  EXPECT_FALSE(KeyExists(std::string(kKeyPath) + "\\Tree\\A"));
  EXPECT_TRUE(KeyExists(std::string(kKeyPath) + "\\Tree"));

  // A path past 511 characters is refused and the path kept.
  EXPECT_EQ(store->EnterSubkey(std::string(600, 'k').c_str()), E_INVALIDARG);
  // A half-extended path would send later reads and writes to the wrong key.
  EXPECT_EQ(store->KeyPath(), std::string(kKeyPath) + "\\Tree");
  // Five steps up remove Tree, Preferences, 6.0, the product and the company. Software is the
  // floor, and a sixth step fails without changing the path.
  for (int level = 0; level < 5; ++level) EXPECT_EQ(store->LeaveSubkey(), S_OK);
  EXPECT_EQ(store->KeyPath(), "Software");
  EXPECT_EQ(store->LeaveSubkey(), E_FAIL);
  EXPECT_EQ(store->KeyPath(), "Software");
}

TEST_F(EditorPreferences, TheObjectWearsBothFacesAndHandsOutEnumeratorsOfItsIdentity) {
  IKSOPreferences* preferences = nullptr;
  ASSERT_EQ(PreferencesObject::Create(&preferences), S_OK);
  IKSOBuffer* out = nullptr;
  // Before Init there is no store behind the object, and reading reports that with a code of its
  // own.
  EXPECT_EQ(preferences->Read("X", &out), 0x80040009);
  EXPECT_EQ(preferences->Init(kCompany, kProduct, 6, 0), S_OK);
  IKSOBuffer* value = TextBuffer("v");
  EXPECT_EQ(preferences->Write("Sub\\Name", value), S_OK);
  value->Release();

  IKSOPreferencesSetup* setup = nullptr;
  ASSERT_EQ(preferences->QueryInterface(IID_IKSOPreferencesSetup, reinterpret_cast<void**>(&setup)), S_OK);
  // A non-null start value shows that the failed query really clears its output.
  void* none = &out;
  // The enumerator is no face of this object and is obtained from the setup interface with
  // CreateEnumerator.
  EXPECT_EQ(preferences->QueryInterface(IID_IKSOPreferenceEnumerator, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  IKSOPreferenceEnumerator* enumerator = nullptr;
  ASSERT_EQ(setup->CreateEnumerator(&enumerator), S_OK);
  IKSOBuffer* name = nullptr;
  ASSERT_EQ(enumerator->EnumSubkey(0, &name), S_OK);
  EXPECT_STREQ(Text(name).c_str(), "Sub");
  // Names read through the enumerator are relative to the key it has entered, so "Name" here is
  // the value written as "Sub\Name".
  EXPECT_EQ(enumerator->EnterSubkey("Sub"), S_OK);
  ASSERT_EQ(enumerator->Read("Name", &out), S_OK);
  EXPECT_STREQ(Text(out).c_str(), "v");
  EXPECT_EQ(enumerator->LeaveSubkey(), S_OK);
  enumerator->Release();

  // Reopen points the same object at another product's key, so the value written before is no
  // longer found.
  EXPECT_EQ(setup->Reopen(kCompany, "Other", 1, 0), S_OK);
  EXPECT_EQ(preferences->Read("Sub\\Name", &out), KV_E_PREFERENCE_MISSING);
  EXPECT_EQ(preferences->InitShared(kCompany), S_OK);
  value = TextBuffer("shared");
  EXPECT_EQ(preferences->Write("LastTempFile", value), S_OK);
  value->Release();
  EXPECT_TRUE(KeyExists("Software\\KvPrefsTest\\Preferences\\LastTempFile"));
  setup->Release();
  // A count of 0 proves that the setup face and the enumerator left no reference behind.
  EXPECT_EQ(preferences->Release(), 0u);
}

// The columns are row number, setting name, kind and default text. A null default means there is
// none, while row 5 has an empty one, and the two fail in different ways below.
constexpr PrefsRow kRows[] = {
    {1, "PlaySelection", kPrefInteger, "1"},
    {2, "LastFolder", kPrefString, nullptr},
    {3, "Recent", kPrefString, nullptr},
    {4, "Zoom", kPrefInteger, nullptr},
    {5, "Blank", kPrefString, ""},
};

TEST_F(EditorPreferences, TableRowsGiveNamesKindsAndDefaults) {
  CPrefsTable table;
  // A table without rows is refused, whether the pointer is null or the count is zero.
  EXPECT_EQ(table.Open(kCompany, kProduct, 6, 0, nullptr, 3), E_FAIL);
  EXPECT_EQ(table.Open(kCompany, kProduct, 6, 0, kRows, 0), E_FAIL);
  ASSERT_EQ(table.Open(kCompany, kProduct, 6, 0, kRows, std::size(kRows)), S_OK);

  unsigned long number = 99;
  EXPECT_EQ(table.ReadInt(1, number), S_OK);  // the default text "1"
  EXPECT_EQ(number, 1u);
  CRefString text = "kept";
  EXPECT_EQ(table.ReadString(2, text), KV_E_PREFERENCE_MISSING);
  // A missing setting without a default leaves the caller's text alone.
  EXPECT_STREQ(text.c_str(), "kept");
  number = 99;
  // An empty text is no number. The call fails and the caller's value is kept.
  EXPECT_EQ(table.ReadInt(5, number), E_FAIL);  // an empty text
  EXPECT_EQ(number, 99u);
  int flag = 7;
  EXPECT_EQ(table.ReadBool(4, flag), E_FAIL);
  // Unlike ReadInt, a failed ReadBool does overwrite its output, with 0, so a caller cannot preset
  // a default of its own there.
  EXPECT_EQ(flag, 0);
  EXPECT_EQ(table.ReadString(9, text), E_FAIL);
  EXPECT_EQ(table.WriteInt(9, number), E_FAIL);

  // The flag 2 is stored as the text "0", so a caller must pass exactly 1 to be sure of storing
  // true.
  EXPECT_EQ(table.WriteBool(1, 2), S_OK);
  EXPECT_EQ(table.ReadBool(1, flag), S_OK);
  EXPECT_EQ(flag, 0);
  // A separate store on the same key shows what text the table really wrote.
  auto store = CreatePreferenceStore(kCompany, kProduct, 6, 0);
  IKSOBuffer* stored = nullptr;
  ASSERT_EQ(store->Read("PlaySelection", &stored), S_OK);
  EXPECT_STREQ(Text(stored).c_str(), "0");

  // The third argument is appended to the row's name, so row 3 with number 3 is stored as Recent3.
  EXPECT_EQ(table.WriteString(3, "third", 3), S_OK);
  ASSERT_EQ(store->Read("Recent3", &stored), S_OK);
  EXPECT_STREQ(Text(stored).c_str(), "third");
  EXPECT_EQ(table.ReadString(3, text, 3), S_OK);
  EXPECT_STREQ(text.c_str(), "third");
  // 4000000000 is above 2147483647, the largest signed 32-bit value, so the text must be written
  // and parsed as unsigned.
  EXPECT_EQ(table.WriteInt(4, 4000000000ul), S_OK);
  EXPECT_EQ(table.ReadInt(4, number), S_OK);
  EXPECT_EQ(number, 4000000000ul);
  // Text without leading digits reads as 0 with success, unlike the empty text above. WriteString
  // also does not object to the row's integer kind.
  EXPECT_EQ(table.WriteString(4, "x12"), S_OK);
  EXPECT_EQ(table.ReadInt(4, number), S_OK);
  EXPECT_EQ(number, 0u);
}

}  // namespace
}  // namespace editor
