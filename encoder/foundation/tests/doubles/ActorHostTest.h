#pragma once
// What the actor tests share: a host whose site answers a fresh manager
// registry (where actors and managers meet, as in the encoder), and actors
// created and sited with it. Each test adds the managers and services it
// needs to `host_`.
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "ServiceHost.h"
#include "StagedBroker.h"
#include "core/com/InterfacePtr.h"
#include "interfaces/Component.h"
#include "kestrin/ManagerRegistry.h"
#include "startup/ComponentLibrary.h"

// Gives `host` a registry of its own.
inline HRESULT ProvideManagerRegistry(ServiceHost* host) {
  InterfacePtr<IUnknown> registry;
  const HRESULT hr =
      CreateForInterface<ManagerRegistry>(nullptr, IID_IUnknown, reinterpret_cast<void**>(registry.Receive()));
  if (SUCCEEDED(hr)) host->Provide(CLSID_ManagerRegistry, registry.Get());
  return hr;
}

class ActorHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::UseStagedBroker();
    ASSERT_EQ(ProvideManagerRegistry(host_.Get()), S_OK);
  }

  template <class Actor>
  InterfacePtr<IUnknown> NewActor() {
    InterfacePtr<IUnknown> actor;
    EXPECT_EQ(CreateForInterface<Actor>(nullptr, IID_IUnknown, reinterpret_cast<void**>(actor.Receive())), S_OK);
    InterfacePtr<ISiteInit> site;
    EXPECT_EQ(site.QueryFrom(actor.Get()), S_OK);
    EXPECT_EQ(site->SetSite(host_->Site()), S_OK);
    return actor;
  }
  template <class Face>
  static InterfacePtr<Face> FaceOf(IUnknown* object) {
    InterfacePtr<Face> face;
    EXPECT_EQ(face.QueryFrom(object), S_OK);
    return face;
  }
  template <class Face>
  static InterfacePtr<Face> FaceOf(const InterfacePtr<IUnknown>& object) {
    return FaceOf<Face>(object.Get());
  }

  testsupport::FakeRef<ServiceHost> host_ = testsupport::MakeFake<ServiceHost>();
};
