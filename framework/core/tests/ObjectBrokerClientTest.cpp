/*
 * Checks how loading the broker library fails and recovers, and what the text and factory helpers
 * return when no broker can be had. The first test points one client at a missing folder and then
 * at the staged broker. The NoBroker test goes through the shared Instance() and the free
 * functions instead, so it runs only where OSTREL_TEST_NO_BROKER is set and is skipped elsewhere.
 */
#include "core/dll/ObjectBrokerClient.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "StagedBroker.h"
#include "TestText.h"
#include "core/com/Result.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectFactoryPtr.h"
#include "core/text/TextFunctions.h"
#include "core/text/TextRef.h"

namespace {

TEST(ObjectBrokerClient, LoadsTheBrokerFromItsFolderAndTriesAgainAfterAFailure) {
  ObjectBrokerClient client;
  GetDllAccessPath().SetPath("DT_Factorium", "C:\\no such folder");
  EXPECT_EQ(client.EnsureRoot(), E_FAIL);
  EXPECT_STREQ(client.GetLoadError(), "Unable to load library");
  InterfacePtr<IKSOObjectFactory> factory;
  EXPECT_EQ(client.GetRootFactory(factory.Receive()), E_FAIL);
  EXPECT_FALSE(factory.IsSet());

  // The same client has to load now, so the earlier failure must not be remembered, and success
  // must also clear the error text.
  testsupport::UseStagedBroker();
  EXPECT_EQ(client.EnsureRoot(), S_OK);
  EXPECT_STREQ(client.GetLoadError(), "");
  ASSERT_EQ(client.GetRootFactory(factory.Receive()), S_OK);
  ASSERT_TRUE(factory.IsSet());

  // A borrowed copy without a reference of its own, so it needs no Release.
  IKSOObjectFactory* held = factory.Get();
  EXPECT_EQ(client.GetRootFactory(&held), E_INVALIDARG);  // the out already holds one
  EXPECT_EQ(client.GetRootFactory(nullptr), E_INVALIDARG);
}

// Runs in its own process (core_tests_nobroker), which never binds the broker.
class NoBroker : public testing::Test {
 protected:
  void SetUp() override {
    if (!std::getenv("OSTREL_TEST_NO_BROKER")) GTEST_SKIP() << "needs a process without the broker";
  }
};

TEST_F(NoBroker, EveryBrokerRequestFailsAndTextHoldersStayEmpty) {
  IMutableTextObject* created = nullptr;
  EXPECT_EQ(CreateTextObject(&created), E_FAIL);
  EXPECT_EQ(created, nullptr);
  ITextObject* text = nullptr;
  EXPECT_EQ(CreateTextFromString("x", &text), E_FAIL);
  EXPECT_EQ(text, nullptr);
  EXPECT_STREQ(ObjectBrokerClient::Instance().GetLoadError(), "Unable to load library");

  IUnknown* object = nullptr;
  EXPECT_EQ(ObjectFactoryPtr().CreateInstance(CLSID_TextObject, nullptr, IID_IUnknown,
                                              reinterpret_cast<void**>(&object)),
            KSO_E_WRONGSTATE);
  // With a null site creation still ends at the broker's root, which cannot be had, so the error
  // is the same as above.
  EXPECT_EQ(CreateObjectFromSite(nullptr, CLSID_TextObject, nullptr, IID_IUnknown,
                                 reinterpret_cast<void**>(&object)),
            KSO_E_WRONGSTATE);

  // The constructor has no result to report the failure with. It leaves the holder empty, and the
  // calls below must cope with that.
  TextRef ref("abc");
  EXPECT_TRUE(ref.IsEmpty());
  EXPECT_EQ(ref.AssignString("abc"), E_FAIL);
  EXPECT_EQ(ref.AppendChar('a'), E_FAIL);
  EXPECT_EQ(ref.GetLength(), 0);
  EXPECT_EQ(ref.Mid(0, 1).Get(), nullptr);
  EXPECT_EQ(ref.FindChar('a', 0), -1);
  EXPECT_FALSE(testsupport::MakeText("abc").IsSet());
}

}  // namespace
