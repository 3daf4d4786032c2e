#pragma once
// The staged encoder SDK stand-in (kvse3290.dll from the EncSDK folder),
// loaded as the engine loads it, and byte buffers from the staged broker.
#include <initializer_list>
#include <memory>
#include <utility>

#include "core/dll/DllLoader.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Buffer.h"
#include "jobmodel/FilterChainFace.h"
#include "jobmodel/JobFactoryFace.h"

namespace testsupport {

class StagedEncoderSdk {
 public:
  StagedEncoderSdk();
  // The SDK's factory; fails the test when the DLL or its entry is missing.
  IKVJobFactory* Factory() const { return factory_.Get(); }
  // A new object of an SDK class, asked for `Interface`.
  template <class Interface>
  InterfacePtr<Interface> Create(REFCLSID clsid) const {
    InterfacePtr<IUnknown> object;
    InterfacePtr<Interface> face;
    if (factory_.IsSet() && SUCCEEDED(factory_->CreateInstance(clsid, object.Receive()))) {
      face.QueryFrom(object.Get());
    }
    return face;
  }
  // An input made from a bag of these strings (the user's bag).
  InterfacePtr<IKVFilterChain> MakeInput(std::initializer_list<std::pair<const char*, const char*>> settings) const;

 private:
  std::unique_ptr<DllLoader> loader_;
  InterfacePtr<IKVJobFactory> factory_;  // released before the DLL unloads
};

// A new empty byte buffer.
InterfacePtr<IKSOBuffer> NewBuffer();

}  // namespace testsupport
