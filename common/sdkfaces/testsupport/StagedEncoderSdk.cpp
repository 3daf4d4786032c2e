/*
 * Loads the encoder DLL, takes a factory from its exported function and builds test objects
 * through it. Load failures are recorded as non-fatal test failures, so the helpers can still run
 * and return empty pointers.
 */
#include "StagedEncoderSdk.h"

#include <gtest/gtest.h>

#include "StagedBroker.h"
#include "TestStage.h"
#include "core/dll/DllAccessPath.h"
#include "core/dll/ObjectBrokerClient.h"

namespace testsupport {

StagedEncoderSdk::StagedEncoderSdk() : loader_(std::make_unique<DllLoader>()) {
  GetDllAccessPath().SetPath("DT_EncSDK", StagedFolder("EncSDK").c_str());
  if (loader_->Open("kvse3290.dll", DT_EncSDK) != DllLoader::kNoError) {
    ADD_FAILURE() << loader_->GetErrorText();
    return;
  }
  // Returning early leaves factory_ empty, which Create checks before using it.
  auto entry = reinterpret_cast<KSOCreateKVJobFactoryProc>(loader_->GetSymbol("KSOCreateKVJobFactory"));
  if (!entry) {
    ADD_FAILURE() << "KSOCreateKVJobFactory missing";
    return;
  }
  EXPECT_EQ(entry(factory_.Receive()), S_OK);
}

InterfacePtr<IKSOBuffer> NewBuffer() {
  // Comes first so that the broker client creates the buffer from the staged broker.
  UseStagedBroker();
  InterfacePtr<IKSOBuffer> buffer;
  EXPECT_EQ(ObjectBrokerClient::Instance().CreateInstance(IID_IKSOBuffer, IID_IKSOBuffer,
                                                          reinterpret_cast<void**>(buffer.Receive())),
            S_OK);
  return buffer;
}

InterfacePtr<IKVFilterChain> StagedEncoderSdk::MakeInput(
    std::initializer_list<std::pair<const char*, const char*>> settings) const {
  auto bag = Create<ITypedPropertyBag>(IID_ITypedPropertyBag);
  InterfacePtr<IUnknown> made;
  InterfacePtr<IKVFilterChain> input;
  // Also covers a missing factory: Create then returns an empty bag, so factory_ is not
  // dereferenced below.
  if (!bag.IsSet()) return input;
  for (const auto& [key, value] : settings) bag->SetString(key, value);
  if (SUCCEEDED(factory_->CreateFromProperties(CLSID_KVInput, bag.Get(), made.Receive(), 1, 0))) {
    input.QueryFrom(made.Get());
  }
  return input;
}

}  // namespace testsupport
