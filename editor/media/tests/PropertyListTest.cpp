/*
 * Checks a property list that keeps numbers, texts and buffers by name, through the two COM
 * interfaces the fixture holds on one object. list_ sets, gets and walks the entries, removal_
 * deletes them, and both see the same state. A walk uses a cursor kept in the list, started by the
 * First call and moved by the Next call. Buffers are counted by reference, so the tests release
 * what Make and the getters hand them.
 */
#include "media/PropertyListObject.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestBuffer.h"
#include "core/com/InterfacePtr.h"

namespace editor {
namespace {

// Gives the numbers as "name=value" in list order. It moves the list's own cursor, so calling it
// in the middle of another walk would lose that walk's place.
std::vector<std::string> NumberNames(IKSOPropertyList* list) {
  std::vector<std::string> names;
  const char* name = nullptr;
  ULONG32 value = 0;
  for (HRESULT r = list->GetFirstPropertyULONG32(&name, &value); SUCCEEDED(r); r = list->GetNextPropertyULONG32(&name, &value)) {
    names.push_back(std::string(name) + "=" + std::to_string(value));
  }
  return names;
}

class PropertyListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(CreatePropertyList(list_.Receive()), S_OK);
    ASSERT_EQ(removal_.QueryFrom(list_.Get()), S_OK);
  }
  InterfacePtr<IKSOPropertyList> list_;
  InterfacePtr<IKSOPropertyListRemoval> removal_;
};

TEST_F(PropertyListTest, NumbersKeepTheirFirstPositionAndNamesAreExact) {
  IKSOPropertyList* list = list_.Get();
  ULONG32 value = 0;
  // The list is still empty, so looking up a name and starting a walk both fail.
  EXPECT_EQ(list->GetPropertyULONG32("Rate", &value), E_FAIL);
  EXPECT_EQ(list->GetFirstPropertyULONG32(nullptr, &value), E_FAIL);
  list->SetPropertyULONG32("Rate", 1);
  list->SetPropertyULONG32("rate", 7);
  list->SetPropertyULONG32("Width", 3);
  list->SetPropertyULONG32("Rate", 2);
  EXPECT_EQ(NumberNames(list), (std::vector<std::string>{"Rate=2", "rate=7", "Width=3"}));
  EXPECT_EQ(list->GetPropertyULONG32("rate", &value), S_OK);
  EXPECT_EQ(value, 7u);

  // Past the end, and again on every later call.
  const char* name = nullptr;
  // First lands on "Rate" and the two Next calls on "rate" and "Width", so the call after them is
  // the first past the end.
  list->GetFirstPropertyULONG32(&name, &value);
  list->GetNextPropertyULONG32(&name, &value);
  list->GetNextPropertyULONG32(&name, &value);
  EXPECT_EQ(list->GetNextPropertyULONG32(&name, &value), E_FAIL);
  EXPECT_EQ(list->GetNextPropertyULONG32(&name, &value), E_FAIL);
  EXPECT_EQ(list->GetFirstPropertyULONG32(&name, &value), S_OK);
  EXPECT_STREQ(name, "Rate");
}

TEST_F(PropertyListTest, BuffersAreHeldWithOneReferenceAndHandedOutWithAnother) {
  IKSOPropertyList* list = list_.Get();
  auto* first = static_cast<TestBuffer*>(TestBuffer::Make("one"));
  auto* second = static_cast<TestBuffer*>(TestBuffer::Make("two"));
  list->SetPropertyBuffer("Data", first);
  // One reference is the test's own from Make, the other the list's. A getter adds a third that
  // the caller must release, as seen for the second buffer below.
  EXPECT_EQ(first->RefCount(), 2u);
  list->SetPropertyBuffer("Data", second);  // the old buffer is let go
  EXPECT_EQ(first->RefCount(), 1u);
  EXPECT_EQ(second->RefCount(), 2u);

  IKSOBuffer* out = nullptr;
  ASSERT_EQ(list->GetPropertyBuffer("Data", &out), S_OK);
  EXPECT_EQ(out, second);
  EXPECT_EQ(second->RefCount(), 3u);
  out->Release();
  EXPECT_EQ(list->GetPropertyCString("Data", &out), E_FAIL);

  list->SetPropertyCString("Title", first);
  const char* name = nullptr;
  ASSERT_EQ(list->GetFirstPropertyCString(&name, &out), S_OK);
  EXPECT_STREQ(name, "Title");
  EXPECT_EQ(TestBuffer::Text(out), std::string("one", 4));
  out->Release();
  EXPECT_EQ(list->GetNextPropertyCString(&name, &out), E_FAIL);

  removal_->RemovePropertyBuffer("Data");
  EXPECT_EQ(second->RefCount(), 1u);
  // Both pointers hold the same object, so it is destroyed, and its text released, only once the
  // second is cleared too.
  list_ = InterfacePtr<IKSOPropertyList>();
  removal_ = InterfacePtr<IKSOPropertyListRemoval>();
  EXPECT_EQ(first->RefCount(), 1u);  // the list let go of its text at its end
  first->Release();
  second->Release();
}

TEST_F(PropertyListTest, RemovePropertyTakesTheNameFromEveryKind) {
  IKSOPropertyList* list = list_.Get();
  IKSOBuffer* text = TestBuffer::Make("x");
  list->SetPropertyULONG32("Shared", 1);
  list->SetPropertyULONG32("Other", 2);
  list->SetPropertyCString("Shared", text);
  list->SetPropertyBuffer("Shared", text);
  EXPECT_EQ(removal_->RemoveProperty("Shared"), S_OK);
  EXPECT_EQ(removal_->RemoveProperty("Missing"), S_OK);
  EXPECT_EQ(NumberNames(list), (std::vector<std::string>{"Other=2"}));
  IKSOBuffer* out = nullptr;
  EXPECT_EQ(list->GetPropertyCString("Shared", &out), E_FAIL);
  EXPECT_EQ(list->GetPropertyBuffer("Shared", &out), E_FAIL);
  text->Release();

  // Removing the entry under the cursor keeps the walk going with the next one.
  list->SetPropertyULONG32("A", 1);
  list->SetPropertyULONG32("B", 2);
  const char* name = nullptr;
  ULONG32 value = 0;
  // The list now reads Other, A, B, so First gives "Other" and Next puts the cursor on "A", the
  // entry about to go.
  list->GetFirstPropertyULONG32(&name, &value);
  list->GetNextPropertyULONG32(&name, &value);
  EXPECT_STREQ(name, "A");
  removal_->RemovePropertyULONG32("A");
  ASSERT_EQ(list->GetNextPropertyULONG32(&name, &value), S_OK);
  EXPECT_STREQ(name, "B");
}

TEST_F(PropertyListTest, AnswersItsTwoInterfacesOnly) {
  void* out = reinterpret_cast<void*>(1);
  EXPECT_EQ(list_->QueryInterface(IID_IKSOBuffer, &out), E_NOINTERFACE);
  EXPECT_EQ(out, nullptr);
  // COM requires one IUnknown pointer per object, whichever interface is asked. Here it is reached
  // through removal_ and must equal the address held in list_.
  InterfacePtr<IUnknown> unknown;
  ASSERT_EQ(unknown.QueryFrom(removal_.Get()), S_OK);
  EXPECT_EQ(static_cast<void*>(unknown.Get()), static_cast<void*>(list_.Get()));
}

}  // namespace
}  // namespace editor
