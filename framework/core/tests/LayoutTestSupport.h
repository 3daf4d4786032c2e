#pragma once
// The layout tests' host: a fake host whose component builder creates the
// layout classes and a plain "box" component by element name, and helpers to
// build a layout from elements and read the children's bounds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestElements.h"
#include "FakeHostServices.h"
#include "FakeObject.h"
#include "StagedBroker.h"
#include "TableBuilder.h"
#include "core/com/FaceOf.h"
#include "core/components/ComponentBase.h"
#include "core/containers/ContainerChildren.h"
#include "interfaces/Layout.h"

namespace layouttest {

// A plain component: the common attributes and size limits.
class Box final : public ComponentBase {};

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest();
  void SetUp() override { testsupport::UseStagedBroker(); }

  // Builds the element as a top-level component (no parent).
  InterfacePtr<IUnknown> Build(const InterfacePtr<IKSOXmlElement>& element, HRESULT expected = S_OK);


 public:
  // "x,y wxh" of the component.
  static std::string Bounds(IUnknown* component);
  // The bounds of the container's children, in order, joined by " | ".
  static std::string ChildBounds(IUnknown* container);
  static InterfacePtr<IUnknown> ChildAt(IUnknown* container, long index);
  static void Resize(IUnknown* component, SIZE size);
  static HRESULT LayOut(IUnknown* component);
  static SIZE MinSize(IUnknown* component);
  static SIZE MaxSize(IUnknown* component);
  static std::string Text(SIZE size);

 protected:

  std::vector<std::string> Reports() const { return host_.errors->Messages(); }

  testsupport::FakeHost host_;
  testsupport::TableBuilder builder_;
  std::vector<InterfacePtr<IUnknown>> built_;  // taken apart at the end

  ~LayoutTest() override;
};

}  // namespace layouttest
