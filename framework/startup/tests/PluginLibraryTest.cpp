// The plug-in entry points and library object, reached as the host reaches
// them: DLLs loaded by their built names through DllLoader.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>

#include "FakeApplication.h"
#include "FakeObject.h"
#include "FakeSite.h"
#include "Owned.h"
#include "StagedBroker.h"
#include "TestComponents.h"
#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/DllLoader.h"
#include "interfaces/HostServices.h"
#include "interfaces/Plugin.h"
#include "interfaces/Product.h"
#include "interfaces/PropertyList.h"
#include "startup/ComponentLibrary.h"
#include "startup/FactoryObjects.h"

namespace {

// One plug-in DLL, freshly loaded for each test so that its cache starts empty.
class LoadedPlugin {
 public:
  // A constructor cannot return the outcome, so it is kept for IsLoaded. The plain stem is first
  // turned into the built file name, and the type tells the loader which folder to search.
  LoadedPlugin(const char* stem, unsigned type) {
    char name[MAX_PATH];
    std::size_t length = sizeof(name);
    DllLoader::CreateName(stem, name, length, 0, 1);
    loaded_ = loader_.Open(name, type) == DllLoader::kNoError;
  }

  bool IsLoaded() const { return loaded_; }
  // The looked-up symbol is called at once with no null test, so the plug-in must have been loaded
  // and must export the entry. Tests assert IsLoaded first.
  HRESULT CreateInstance(IUnknown** out) {
    return reinterpret_cast<KSOCreateInstanceProc>(loader_.GetSymbol(kKSOCreateInstance))(out);
  }
  HRESULT Shutdown() { return reinterpret_cast<KSOShutdownProc>(loader_.GetSymbol(kKSOShutdown))(); }
  bool Exports(const char* entry) { return loader_.GetSymbol(entry) != nullptr; }

 private:
  DllLoader loader_;
  bool loaded_ = false;
};

// The reference count an object reports after one AddRef/Release pair.
ULONG CountOf(IUnknown* object) {
  object->AddRef();
  // Release reports the count after its own decrement, which is the count before the AddRef. An
  // object with three references goes to four and back, and three is returned.
  return object->Release();
}

// Each test gets its own loaded plug-in. Interface pointers held in a test body are destroyed
// before the fixture's members, so their last releases run while plugin_ still exists.
class TestPluginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test plug-in is staged beside this program: type 0 finds it there.
    ASSERT_TRUE(plugin_.IsLoaded());
    ASSERT_NE(testsupport::StagedBrokerFactory(), nullptr);
  }

  // The plug-in's library, as KSOCreateInstance hands it out.
  InterfacePtr<IComponentLibrary> CreatedLibrary() {
    // This first reference ends with the function. The caller is left with the returned face,
    // beside the reference the plug-in's cache holds.
    InterfacePtr<IUnknown> object;
    EXPECT_EQ(plugin_.CreateInstance(object.Receive()), S_OK);
    InterfacePtr<IComponentLibrary> library;
    EXPECT_EQ(library.QueryFrom(object.Get()), S_OK);
    return library;
  }

  // The library, sited with a context whose factory makes broker objects.
  InterfacePtr<IComponentLibrary> InitializedLibrary() {
    InterfacePtr<IComponentLibrary> library = CreatedLibrary();
    InterfacePtr<IKSOPlugin> plugin;
    EXPECT_EQ(plugin.QueryFrom(library.Get()), S_OK);
    // The expectation above does not stop the function, so a failed query must not lead to a call
    // through an unset pointer.
    if (plugin.IsSet()) {
      EXPECT_EQ(plugin->InitPlugin(static_cast<IUnknown*>(host_)), S_OK);
    }
    return library;
  }

  LoadedPlugin plugin_{kTestPluginStem, DT_NotDef};
  testsupport::FakeRef<testsupport::FakeSite> host_ = testsupport::MakeFake<testsupport::FakeSite>();
};

// The names are looked up exactly as the host spells them, so an export under a decorated C++ name
// would not be found.
TEST_F(TestPluginTest, ExportsTheThreeEntryPointsUndecorated) {
  for (const char* entry : {kKSOCreateInstance, kKSOShutdown, kSetDLLAccessPath}) {
    EXPECT_TRUE(plugin_.Exports(entry)) << entry;
  }
}

TEST_F(TestPluginTest, HandsOutTheSameLibraryObjectWithAReferenceForEveryCaller) {
  InterfacePtr<IUnknown> first;
  InterfacePtr<IUnknown> second;
  ASSERT_EQ(plugin_.CreateInstance(first.Receive()), S_OK);
  ASSERT_EQ(plugin_.CreateInstance(second.Receive()), S_OK);
  EXPECT_EQ(first.Get(), second.Get());
  EXPECT_EQ(CountOf(first.Get()), 3u) << "two callers and the cache";
  // Three references become two here and one after Shutdown. The object outlives the cache for as
  // long as a caller still holds it.
  second.Release();
  EXPECT_EQ(plugin_.Shutdown(), S_OK);
  EXPECT_EQ(CountOf(first.Get()), 1u) << "shutdown drops only the cache's reference";
}

TEST_F(TestPluginTest, NullOutPointerIsAnInvalidArgumentBeforeAndAfterCreation) {
  EXPECT_EQ(plugin_.CreateInstance(nullptr), E_INVALIDARG);
  InterfacePtr<IUnknown> library;
  ASSERT_EQ(plugin_.CreateInstance(library.Receive()), S_OK);
  // The cached library exists by now, yet the argument is still checked. The count of two below,
  // for this caller and the cache, shows that the rejected call took no reference.
  EXPECT_EQ(plugin_.CreateInstance(nullptr), E_INVALIDARG);
  EXPECT_EQ(CountOf(library.Get()), 2u);
}

TEST_F(TestPluginTest, ShutdownWithoutALibraryFailsAndAfterShutdownANewLibraryIsMade) {
  EXPECT_EQ(plugin_.Shutdown(), E_FAIL);
  InterfacePtr<IUnknown> first;
  ASSERT_EQ(plugin_.CreateInstance(first.Receive()), S_OK);
  EXPECT_EQ(plugin_.Shutdown(), S_OK);
  EXPECT_EQ(plugin_.Shutdown(), E_FAIL) << "the cache was cleared";
  InterfacePtr<IUnknown> second;
  ASSERT_EQ(plugin_.CreateInstance(second.Receive()), S_OK);
  // The first library is still held at this point, so its address cannot have been reused.
  // Different pointers therefore prove that a new object was made.
  EXPECT_NE(first.Get(), second.Get());
  EXPECT_EQ(plugin_.Shutdown(), S_OK);
}

// COM identity: whichever face is asked for IUnknown, the same pointer must come back, or callers
// could not tell whether two faces belong to one object.
TEST_F(TestPluginTest, AnswersItsThreeFacesOnOneIdentity) {
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(plugin_.CreateInstance(object.Receive()), S_OK);
  for (const IID* iid : {&IID_IKSOPlugin, &IID_IComponentLibrary, &IID_IComponentLibraryInfo}) {
    InterfacePtr<IUnknown> face;
    ASSERT_EQ(object->QueryInterface(*iid, reinterpret_cast<void**>(face.Receive())), S_OK);
    InterfacePtr<IUnknown> identity;
    ASSERT_EQ(face->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(identity.Receive())), S_OK);
    EXPECT_EQ(identity.Get(), object.Get());
  }
  // The pointer starts out non-null, so finding null afterwards proves that the failing query
  // cleared it.
  void* none = &none;
  EXPECT_EQ(object->QueryInterface(IID_IProduct, &none), E_NOINTERFACE);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(object->QueryInterface(IID_IKSOPlugin, nullptr), E_POINTER);
  // Drops the cache's reference; the object itself goes when the local pointers release theirs.
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, PluginInformationComesFromTheDefinition) {
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(plugin_.CreateInstance(object.Receive()), S_OK);
  InterfacePtr<IKSOPlugin> plugin;
  ASSERT_EQ(plugin.QueryFrom(object.Get()), S_OK);
  BOOL loadMultiple = FALSE;
  const char* description = nullptr;
  const char* notice = nullptr;
  const char* moreInfo = nullptr;
  ULONG version = 0;
  ASSERT_EQ(plugin->GetPluginInfo(&loadMultiple, &description, &notice, &moreInfo, &version), S_OK);
  EXPECT_TRUE(loadMultiple);
  EXPECT_STREQ(description, kTestPluginDescription);
  ASSERT_NE(notice, nullptr);
  EXPECT_GT(std::strlen(notice), 0u);
  EXPECT_STREQ(moreInfo, "") << "an empty text, not a null pointer";
  EXPECT_EQ(version, kTestPluginVersion);

  InterfacePtr<IComponentLibrary> library;
  ASSERT_EQ(library.QueryFrom(object.Get()), S_OK);
  EXPECT_STREQ(library->GetLibraryName(), kTestPluginLibraryName);
  // Rows are counted, not distinct classes: the alpha class takes two of the three rows.
  EXPECT_EQ(library->GetComponentCount(), 3);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, InitPluginNeedsAContextWithAnObjectFactory) {
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(plugin_.CreateInstance(object.Receive()), S_OK);
  InterfacePtr<IKSOPlugin> plugin;
  ASSERT_EQ(plugin.QueryFrom(object.Get()), S_OK);
  EXPECT_EQ(plugin->InitPlugin(nullptr), E_INVALIDARG);
  // A live COM object that offers no object factory, which separates a context of the wrong kind
  // from a missing one: the first gives E_NOINTERFACE, the second E_INVALIDARG.
  Owned<FakeApplication> notAFactory;
  EXPECT_EQ(plugin->InitPlugin(notAFactory.unknown()), E_NOINTERFACE);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, DescribingAndNamespaceNeedInitPlugin) {
  // The library is taken without InitPlugin, so it has no context yet. Both calls below must
  // report failure, and the description must stay unset.
  const InterfacePtr<IComponentLibrary> library = CreatedLibrary();
  ASSERT_TRUE(library.IsSet());
  InterfacePtr<IKSOPropertyList> description;
  EXPECT_EQ(library->DescribeComponent(0, description.Receive()), E_FAIL);
  EXPECT_FALSE(description.IsSet());
  InterfacePtr<IComponentLibraryInfo> info;
  ASSERT_EQ(info.QueryFrom(library.Get()), S_OK);
  InterfacePtr<IKSOBuffer> uri;
  EXPECT_EQ(info->GetNamespace(uri.Receive()), E_FAIL);
  plugin_.Shutdown();
}

// The class id, name and other properties of one description.
struct Described {
  CLSID classId{};
  std::string name;
  // Tells a class without a name property apart from one whose name is an empty text.
  bool hasName = false;
};

// Reads one row through the public interfaces and copies what it finds, so the result stays valid
// after the property list and buffers are released. The checks are expectations rather than fatal
// asserts, because gtest allows the latter only in functions returning void.
Described Describe(IComponentLibrary* library, int ordinal) {
  Described result;
  InterfacePtr<IKSOPropertyList> description;
  EXPECT_EQ(library->DescribeComponent(ordinal, description.Receive()), S_OK);
  if (!description.IsSet()) return result;
  InterfacePtr<IKSOBuffer> classId;
  EXPECT_EQ(description->GetPropertyBuffer("ComponentCLSID", classId.Receive()), S_OK);
  BYTE* bytes = nullptr;
  ULONG length = 0;
  // The size is compared before copying, so a buffer of another length can neither overrun the
  // class id nor fill it partly.
  if (classId.IsSet() && SUCCEEDED(classId->Get(&bytes, &length)) && length == sizeof(CLSID)) {
    std::memcpy(&result.classId, bytes, sizeof(CLSID));
  }
  InterfacePtr<IKSOBuffer> name;
  if (SUCCEEDED(description->GetPropertyCString("ComponentName", name.Receive()))) {
    result.hasName = true;
    EXPECT_EQ(name->Get(&bytes, &length), S_OK);
    // The stored length counts the terminator: "alpha" is six bytes, with the NUL at index 5. The
    // NUL is also what lets the next line read the bytes as a C string.
    EXPECT_EQ(bytes[length - 1], '\0') << "the text is stored with its NUL";
    result.name = reinterpret_cast<const char*>(bytes);
  }
  return result;
}

TEST_F(TestPluginTest, DescribesEachClassRowWithItsIdAndProperties) {
  const InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  ASSERT_TRUE(library.IsSet());

  const Described alpha = Describe(library.Get(), 0);
  EXPECT_TRUE(IsEqualCLSID(alpha.classId, CLSID_TestAlpha));
  EXPECT_EQ(alpha.name, "alpha");
  const Described beta = Describe(library.Get(), 1);
  EXPECT_TRUE(IsEqualCLSID(beta.classId, CLSID_TestBeta));
  EXPECT_FALSE(beta.hasName) << "a class without properties has only its class id";
  // Row 2 repeats the class id of row 0 but has its own name. Describing goes by ordinal, so both
  // rows stay visible, unlike creation by class id, where one of them wins.
  const Described again = Describe(library.Get(), 2);
  EXPECT_TRUE(IsEqualCLSID(again.classId, CLSID_TestAlpha));
  EXPECT_EQ(again.name, "alphaagain") << "a duplicate row describes its own properties";

  InterfacePtr<IKSOPropertyList> none;
  // With three rows the valid ordinals are 0 to 2, so 3 and -1 are the nearest values outside at
  // either end.
  EXPECT_EQ(library->DescribeComponent(3, none.Receive()), E_FAIL);
  EXPECT_EQ(library->DescribeComponent(-1, none.Receive()), E_FAIL);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, DescribesIntegerAndBinaryProperties) {
  const InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  InterfacePtr<IKSOPropertyList> description;
  ASSERT_EQ(library->DescribeComponent(0, description.Receive()), S_OK);
  ULONG32 answer = 0;
  EXPECT_EQ(description->GetPropertyULONG32("Answer", &answer), S_OK);
  EXPECT_EQ(answer, kTestAnswer);
  InterfacePtr<IKSOBuffer> blob;
  ASSERT_EQ(description->GetPropertyBuffer("Blob", blob.Receive()), S_OK);
  BYTE* bytes = nullptr;
  ULONG length = 0;
  ASSERT_EQ(blob->Get(&bytes, &length), S_OK);
  // A fatal assert, because the comparison below reads that many bytes from the returned buffer.
  ASSERT_EQ(length, sizeof(kTestBlob));
  EXPECT_EQ(std::memcmp(bytes, kTestBlob, sizeof(kTestBlob)), 0);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, NamespaceIsTheFrameworkUriWithItsNul) {
  const InterfacePtr<IComponentLibrary> library = InitializedLibrary();
  InterfacePtr<IComponentLibraryInfo> info;
  ASSERT_EQ(info.QueryFrom(library.Get()), S_OK);
  InterfacePtr<IKSOBuffer> uri;
  ASSERT_EQ(info->GetNamespace(uri.Receive()), S_OK);
  // The sizeof of the character array includes its terminator, so the buffer must be one byte
  // longer than the visible text.
  ASSERT_EQ(uri->GetSize(), sizeof(kOstrelNamespace));
  EXPECT_STREQ(reinterpret_cast<const char*>(uri->GetBuffer()), kOstrelNamespace);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, CreatesByClassIdThroughTheLaterOfDuplicateRows) {
  // No InitPlugin is needed here: creating components works without a context, while describing
  // them does not.
  const InterfacePtr<IComponentLibrary> library = CreatedLibrary();
  ASSERT_TRUE(library.IsSet());

  InterfacePtr<IUnknown> alpha;
  ASSERT_EQ(library->CreateComponent(&CLSID_TestAlpha, alpha.Receive(), nullptr), S_OK);
  InterfacePtr<ITestVariant> variant;
  ASSERT_EQ(variant.QueryFrom(alpha.Get()), S_OK);
  // Rows 0 and 2 share this class id, and variant 3 is the one made by the later row. Reordering
  // the rows of the test plug-in would change which variant is created.
  EXPECT_EQ(variant->Variant(), 3);

  InterfacePtr<IUnknown> beta;
  ASSERT_EQ(library->CreateComponent(&CLSID_TestBeta, beta.Receive(), nullptr), S_OK);
  ASSERT_EQ(variant.QueryFrom(beta.Get()), S_OK);
  EXPECT_EQ(variant->Variant(), 2);
  variant.Release();
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, UnknownClassIdAndMissingArgumentsFail) {
  const InterfacePtr<IComponentLibrary> library = CreatedLibrary();
  ASSERT_TRUE(library.IsSet());
  // Points at itself merely to be non-null, so that the null check below shows the failed call
  // wrote to it. It is never used as an object.
  IUnknown* created = reinterpret_cast<IUnknown*>(&created);
  // A real class id, but one that belongs to the default product plug-in and is not in this
  // library's rows.
  EXPECT_EQ(library->CreateComponent(&CLSID_DefaultProduct, &created, nullptr), E_FAIL);
  EXPECT_EQ(created, nullptr);
  // The two missing arguments are told apart: no place for the result gives E_POINTER, no class id
  // gives E_INVALIDARG.
  EXPECT_EQ(library->CreateComponent(&CLSID_TestAlpha, nullptr, nullptr), E_POINTER);
  EXPECT_EQ(library->CreateComponent(nullptr, &created, nullptr), E_INVALIDARG);
  plugin_.Shutdown();
}

TEST_F(TestPluginTest, CreatesAggregatedIntoAnOuterObject) {
  const InterfacePtr<IComponentLibrary> library = CreatedLibrary();
  ASSERT_TRUE(library.IsSet());
  Owned<FakeApplication> outer;
  InterfacePtr<IUnknown> inner;
  // In COM aggregation the creator receives the inner object's own IUnknown, which answers for the
  // inner class itself. Its other faces pass their queries to the outer object.
  ASSERT_EQ(library->CreateComponent(&CLSID_TestBeta, inner.Receive(), outer.unknown()), S_OK);
  ASSERT_NE(inner.Get(), nullptr);
  InterfacePtr<ITestVariant> variant;
  ASSERT_EQ(variant.QueryFrom(inner.Get()), S_OK) << "the inner unknown answers the class's faces";
  InterfacePtr<IApplicationControl> outerFace;
  // IApplicationControl belongs to the fake application outside. Reaching it from the variant face
  // therefore shows that the query went to the outer object.
  EXPECT_EQ(outerFace.QueryFrom(variant.Get()), S_OK) << "the faces delegate to the outer object";
  plugin_.Shutdown();
}

TEST(DefaultProductPluginTest, OffersTheDefaultProductByClassIdOnly) {
  // The folder must be set before the next line, since the constructor of LoadedPlugin opens the
  // DLL at once.
  GetDllAccessPath().SetPath("DT_Plugins", testsupport::StagedFolder("Plugins").c_str());
  // Declared ahead of the interface pointers so that it is destroyed after them, when they have
  // released their objects.
  LoadedPlugin plugin("ostp", DT_Plugins);
  ASSERT_TRUE(plugin.IsLoaded());
  testsupport::FakeRef<testsupport::FakeSite> host = testsupport::MakeFake<testsupport::FakeSite>();
  InterfacePtr<IUnknown> object;
  ASSERT_EQ(plugin.CreateInstance(object.Receive()), S_OK);
  InterfacePtr<IKSOPlugin> info;
  ASSERT_EQ(info.QueryFrom(object.Get()), S_OK);
  ASSERT_EQ(info->InitPlugin(static_cast<IUnknown*>(host)), S_OK);
  const char* description = nullptr;
  ULONG version = 0;
  // Null is passed for the values not wanted here, and the description and version must still be
  // filled in.
  info->GetPluginInfo(nullptr, &description, nullptr, nullptr, &version);
  EXPECT_STREQ(description, "Ostrel Default Product DLL");
  EXPECT_EQ(version, 1u);

  InterfacePtr<IComponentLibrary> library;
  ASSERT_EQ(library.QueryFrom(object.Get()), S_OK);
  EXPECT_STREQ(library->GetLibraryName(), "ostproduct");
  ASSERT_EQ(library->GetComponentCount(), 1);
  const Described product = Describe(library.Get(), 0);
  EXPECT_TRUE(IsEqualCLSID(product.classId, CLSID_DefaultProduct));
  EXPECT_FALSE(product.hasName);

  InterfacePtr<IUnknown> created;
  ASSERT_EQ(library->CreateComponent(&CLSID_DefaultProduct, created.Receive(), nullptr), S_OK);
  InterfacePtr<IProduct> defaultProduct;
  EXPECT_EQ(defaultProduct.QueryFrom(created.Get()), S_OK);
  plugin.Shutdown();
}

}  // namespace
