/*
 * Tests the built broker DLL from outside, through its exported functions and its COM interfaces.
 * The base fixture loads the DLL and gets the root factory, from which the tests create their
 * texts, buffers and property lists; a derived fixture adds a ready property list. The code of
 * these objects lives in the DLL, so they must be released before it is unloaded.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "TestStage.h"
#include "core/com/InterfacePtr.h"
#include "core/dll/ModuleFunction.h"
#include "interfaces/Broker.h"
#include "interfaces/Buffer.h"
#include "interfaces/ObjectFactory.h"
#include "interfaces/PropertyList.h"
#include "interfaces/TextObject.h"

namespace {

// The staged broker DLL, loaded by its built name, with the root's factory.
class BrokerTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::string path = testsupport::StagedFolder("Factorium") + "fact3201.dll";
    module_ = LoadLibraryA(path.c_str());
    ASSERT_NE(module_, nullptr) << path;
    getRoot_ = Entry<QMGetRootObjectFactoryFn>(kQMGetRootObjectFactory);
    ASSERT_NE(getRoot_, nullptr);
    // The export hands over a reference. factory_ takes its own through QueryFrom, so this one is
    // released at the end of the setup.
    IUnknown* root = getRoot_();
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(factory_.QueryFrom(root), S_OK);
    root->Release();
  }
  // Unloads after the members of derived fixtures have let go of their objects.
  ~BrokerTest() override {
    // Released by hand because members are destroyed after the destructor body, when the DLL would
    // already be gone.
    factory_.Release();
    if (module_) FreeLibrary(module_);
  }

  template <class Fn>
  Fn Entry(const char* name) {
    return ModuleFunction<Fn>(module_, name);
  }

  // Creates an object by class id and asks it for the wanted interface. It returns a value, so it
  // must use EXPECT: a fatal gtest assertion needs a void function. Callers that cannot go on
  // without the object check IsSet.
  template <class Interface>
  InterfacePtr<Interface> Create(REFCLSID clsid) {
    InterfacePtr<IUnknown> object;
    EXPECT_EQ(factory_->CreateInstance(clsid, object.Receive()), S_OK);
    InterfacePtr<Interface> face;
    EXPECT_EQ(face.QueryFrom(object.Get()), S_OK);
    return face;
  }

  InterfacePtr<ITextObject> Text(const char* value, REFCLSID clsid = CLSID_TextObject) {
    auto text = Create<ITextObject>(clsid);
    EXPECT_EQ(text->SetFromString(value), S_OK);
    return text;
  }

  // Reads up to the first null character, so it suits texts with 2-byte elements, a terminator and
  // no null inside. The result is a copy and survives later edits of the text.
  static std::wstring Chars(ITextObject* text) {
    return static_cast<const wchar_t*>(text->GetRawData());
  }

  HMODULE module_ = nullptr;
  QMGetRootObjectFactoryFn getRoot_ = nullptr;
  InterfacePtr<IKSOObjectFactory> factory_;
};

// The smart pointer drops the reference that a successful query hands out, so asking does not
// change the object's count. Any interface can be received as IUnknown, because COM interfaces
// begin with its methods.
bool Answers(IUnknown* object, REFIID iid) {
  InterfacePtr<IUnknown> face;
  return SUCCEEDED(object->QueryInterface(iid, reinterpret_cast<void**>(face.Receive())));
}

TEST_F(BrokerTest, RootIsSharedUntilShutdownAndRejectsUnknownClasses) {
  IUnknown* first = getRoot_();
  IUnknown* second = getRoot_();
  EXPECT_EQ(first, second);
  // Each call to getRoot_ gave a reference, even for the same object. The one in first is kept for
  // the comparison after the shutdown.
  second->Release();

  auto shutdown = Entry<QMShutdownObjectBrokerFn>(kQMShutdownObjectBroker);
  auto setup = Entry<QMSetupObjectBrokerFn>(kQMSetupObjectBroker);
  ASSERT_NE(shutdown, nullptr);
  ASSERT_NE(setup, nullptr);
  EXPECT_EQ(shutdown(), S_OK);
  // The caller's reference keeps the old root alive; a new one follows.
  IUnknown* fresh = getRoot_();
  // The old root is still referenced, so its address cannot have been reused, and different
  // pointers do mean different objects.
  EXPECT_NE(fresh, first);
  // Setup also succeeds when a root already exists.
  EXPECT_EQ(setup(), S_OK);
  fresh->Release();
  first->Release();

  // A non-null start value shows that the failing call itself clears the pointer.
  IUnknown* out = reinterpret_cast<IUnknown*>(1);
  // An interface id that is no row in the class table. factory_ still works here because it holds
  // its own reference to the first root, despite the shutdown.
  EXPECT_EQ(factory_->CreateInstance(IID_IKSOObjectFactory, &out), E_FAIL);
  EXPECT_EQ(out, nullptr);
  EXPECT_EQ(factory_->CreateInstance(CLSID_TextObject, nullptr), E_POINTER);
}

TEST_F(BrokerTest, TextClassesAnswerTheirOwnFaces) {
  struct Case {
    const GUID* clsid;
    // The flags state which of the two faces the class must answer; each class has exactly one of
    // them.
    bool mutableFace;
    bool plainFace;
  } cases[] = {{&CLSID_TextObject, true, false}, {&CLSID_PlainTextObject, false, true}};
  for (const Case& c : cases) {
    auto text = Create<ITextObject>(*c.clsid);
    ASSERT_TRUE(text.IsSet());
    EXPECT_EQ(Answers(text.Get(), IID_IMutableTextObject), c.mutableFace);
    EXPECT_EQ(Answers(text.Get(), IID_IPlainTextObject), c.plainFace);
    // A text must also refuse an interface that belongs to another class of the broker.
    EXPECT_FALSE(Answers(text.Get(), IID_IKSOBuffer));
    // Clones and empty texts are of the same class.
    InterfacePtr<ITextObject> clone, empty;
    ASSERT_EQ(text->Clone(clone.Receive()), S_OK);
    ASSERT_EQ(text->CreateEmpty(empty.Receive()), S_OK);
    // The clone is asked for one face and the empty text for the other, so over both cases each is
    // seen to answer and to refuse.
    EXPECT_EQ(Answers(clone.Get(), IID_IMutableTextObject), c.mutableFace);
    EXPECT_EQ(Answers(empty.Get(), IID_IPlainTextObject), c.plainFace);
  }
}

// Checks the edges of a 5-character text: reads outside it give 0, writes outside it fail, and a
// refused write leaves the characters alone.
TEST_F(BrokerTest, TextHoldsWideCharactersOfANarrowString) {
  auto text = Text("Hello");
  EXPECT_EQ(text->GetLength(), 5);
  EXPECT_EQ(text->GetElementWidth(), 2);
  EXPECT_EQ(Chars(text.Get()), L"Hello");
  EXPECT_EQ(text->GetAt(1), static_cast<ULONG>('e'));
  // Index 5 is one past the last character, the first index out of range.
  EXPECT_EQ(text->GetAt(5), 0u);
  EXPECT_EQ(text->GetAt(-1), 0u);
  EXPECT_EQ(text->SetAt(0, 'J'), S_OK);
  EXPECT_EQ(text->SetAt(5, 'x'), E_INVALIDARG);
  // 0x10000 is the smallest value that does not fit in 16 bits.
  EXPECT_EQ(text->SetAt(0, 0x10000), E_INVALIDARG);
  EXPECT_EQ(Chars(text.Get()), L"Jello");
  EXPECT_EQ(text->SetFromString(nullptr), E_POINTER);
  // Reserving changes the capacity, not the length or the characters.
  EXPECT_EQ(text->Reserve(100), S_OK);
  EXPECT_EQ(Chars(text.Get()), L"Jello");
}

TEST_F(BrokerTest, ReplacingRangesKeepsInsideTheText) {
  // The range to replace, the new characters, and the expected result and text. Refused calls
  // expect the unchanged "abcdef".
  struct Case {
    long start, count;
    const wchar_t* with;
    HRESULT result;
    const wchar_t* expected;
  } cases[] = {
      {0, 0, L">", S_OK, L">abcdef"},         // insert at the front
      {6, 0, L"!", S_OK, L"abcdef!"},         // append
      {1, 2, L"XYZ", S_OK, L"aXYZdef"},       // grow in the middle
      {2, 100, L"", S_OK, L"ab"},             // a count past the end is cut
      {7, 0, L"x", E_INVALIDARG, L"abcdef"},  // start beyond the end
      {-1, 1, L"x", E_INVALIDARG, L"abcdef"},
      {0, -1, L"x", E_INVALIDARG, L"abcdef"},
  };
  for (const Case& c : cases) {
    // A fresh text for each case, so that no case depends on the one before.
    auto text = Text("abcdef");
    EXPECT_EQ(text->ReplaceRangeWithChars(c.start, c.count, c.with, static_cast<long>(wcslen(c.with))),
              c.result)
        << c.start << "," << c.count;
    EXPECT_EQ(Chars(text.Get()), c.expected) << c.start << "," << c.count;
  }
}

TEST_F(BrokerTest, ReplacingByAnotherTextTakesItsRangeAndMayReadItself) {
  auto text = Text("abcdef");
  auto other = Text("0123456789");
  // Replaces the "b" by three characters of the other text from index 2, "234".
  EXPECT_EQ(text->ReplaceRangeWithText(1, 1, other.Get(), 2, 3), S_OK);
  EXPECT_EQ(Chars(text.Get()), L"a234cdef");
  // The text is put in front of itself: 8 characters become 16. Reading the source after the edit
  // had begun would give a different result.
  EXPECT_EQ(text->ReplaceRangeWithText(0, 0, text.Get(), 0, text->GetLength()), S_OK);
  EXPECT_EQ(Chars(text.Get()), L"a234cdefa234cdef");
  // The source has 10 characters, so start 10 would still be its end, and 11 is outside.
  EXPECT_EQ(text->ReplaceRangeWithText(0, 0, other.Get(), 11, 1), E_INVALIDARG);
  EXPECT_EQ(text->ReplaceRangeWithText(0, 0, nullptr, 0, 0), E_POINTER);
}

TEST_F(BrokerTest, ClonesAreIndependentCopies) {
  auto text = Text("same");
  InterfacePtr<ITextObject> clone;
  ASSERT_EQ(text->Clone(clone.Receive()), S_OK);
  EXPECT_EQ(Chars(clone.Get()), L"same");
  // A change to the clone must not show in the original, which would happen if both shared their
  // characters.
  clone->SetAt(0, 'n');
  EXPECT_EQ(Chars(text.Get()), L"same");
  InterfacePtr<ITextObject> empty;
  ASSERT_EQ(text->CreateEmpty(empty.Receive()), S_OK);
  EXPECT_EQ(empty->GetLength(), 0);
  EXPECT_EQ(Chars(empty.Get()), L"");
}

TEST_F(BrokerTest, CopyRawCopiesOnlyWithinTheText) {
  auto text = Text("abcd");
  // The dashes reveal whether anything is written beyond the requested characters.
  wchar_t out[4] = {L'-', L'-', L'-', L'-'};
  EXPECT_EQ(text->CopyRaw(1, 2, out), S_OK);
  // Two characters from index 1 are "bc"; the last two places keep their dashes, so no terminator
  // was added.
  EXPECT_EQ(std::wstring(out, 4), L"bc--");
  // Just one character is left at index 3, and the copy is refused whole rather than cut.
  EXPECT_EQ(text->CopyRaw(3, 2, out), E_INVALIDARG);
  // An empty copy at the very end is valid.
  EXPECT_EQ(text->CopyRaw(4, 0, out), S_OK);
  EXPECT_EQ(text->CopyRaw(0, 1, nullptr), E_POINTER);
}

TEST_F(BrokerTest, TextsCanBeAggregated) {
  // A trivial outer object that forwards nothing but counts.
  struct Outer : IUnknown {
    LONG refs = 1;
    // Refuses every interface, so the text face below has to come from the inner object's own
    // IUnknown.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** out) override {
      *out = nullptr;
      return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    // The object lives on the stack, so reaching zero must not delete it; this just counts.
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
  } outer;
  IUnknown* inner = nullptr;
  // With an outer object, inner is the text's own IUnknown, whose count is separate from that of
  // the outer object.
  ASSERT_EQ(factory_->CreateInstanceWithOuter(CLSID_TextObject, &outer, &inner), S_OK);
  ITextObject* text = nullptr;
  ASSERT_EQ(inner->QueryInterface(IID_ITextObject, reinterpret_cast<void**>(&text)), S_OK);
  EXPECT_EQ(outer.refs, 2);  // the face's reference is the outer object's
  EXPECT_EQ(text->SetFromString("in"), S_OK);
  // Goes to the outer object's count, from 2 back to 1. It must come before the release of inner,
  // which destroys the text.
  text->Release();
  // Zero shows that the creation reference was the only one on the inner object.
  EXPECT_EQ(inner->Release(), 0u);
  EXPECT_EQ(outer.refs, 1);
}

TEST_F(BrokerTest, BufferKeepsBytesAndAlwaysEnds) {
  auto buffer = Create<IKSOBuffer>(IID_IKSOBuffer);
  // An empty buffer still has a readable address with a zero byte, so callers can treat it as an
  // empty string.
  EXPECT_EQ(buffer->GetSize(), 0u);
  ASSERT_NE(buffer->GetBuffer(), nullptr);
  EXPECT_EQ(buffer->GetBuffer()[0], 0);

  const char text[] = "hello";
  ASSERT_EQ(buffer->Set(reinterpret_cast<const BYTE*>(text), sizeof text), S_OK);
  BYTE* data = nullptr;
  ULONG length = 0;
  ASSERT_EQ(buffer->Get(&data, &length), S_OK);
  // Five letters and the terminator, since sizeof counts both.
  EXPECT_EQ(length, 6u);
  EXPECT_STREQ(reinterpret_cast<const char*>(data), "hello");

  ASSERT_EQ(buffer->SetSize(3), S_OK);  // keeps the first bytes and still ends
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer->GetBuffer()), "hel");
  // Growing from 3 to 5 must give zeros, not the "lo" that stood there before.
  ASSERT_EQ(buffer->SetSize(5), S_OK);
  // Six bytes are compared: the five of the buffer and the zero kept after them. The literal
  // supplies the sixth by its own terminator.
  EXPECT_EQ(std::memcmp(buffer->GetBuffer(), "hel\0\0", 6), 0);

  // Setting from its own bytes.
  ASSERT_EQ(buffer->Set(buffer->GetBuffer() + 1, 2), S_OK);
  // Two bytes from offset 1 of "hel". A buffer that dropped its old bytes before copying would
  // lose them.
  EXPECT_STREQ(reinterpret_cast<const char*>(buffer->GetBuffer()), "el");

  // Null is an error when bytes are promised; with length 0 it empties the buffer.
  EXPECT_EQ(buffer->Set(nullptr, 1), E_POINTER);
  EXPECT_EQ(buffer->Set(nullptr, 0), S_OK);
  EXPECT_EQ(buffer->GetSize(), 0u);
  EXPECT_EQ(buffer->Get(nullptr, &length), E_POINTER);
}

class PropertyListTest : public BrokerTest {
 protected:
  void SetUp() override {
    // Must run first, since Create needs the factory it obtains.
    BrokerTest::SetUp();
    list_ = Create<IKSOPropertyList>(IID_IKSOPropertyList);
    ASSERT_TRUE(list_.IsSet());
  }
  InterfacePtr<IKSOBuffer> Buffer(const char* text) {
    auto buffer = Create<IKSOBuffer>(IID_IKSOBuffer);
    // One more than strlen, so the terminator is stored as part of the contents.
    buffer->Set(reinterpret_cast<const BYTE*>(text), static_cast<ULONG>(std::strlen(text) + 1));
    return buffer;
  }
  InterfacePtr<IKSOPropertyList> list_;
};

TEST_F(PropertyListTest, NumbersKeepTheirFirstPositionAndExactNames) {
  EXPECT_EQ(list_->SetPropertyULONG32("Rate", 1), S_OK);
  EXPECT_EQ(list_->SetPropertyULONG32("Count", 7), S_OK);
  // Setting an existing name replaces its value in place, so the walk below still meets "Rate"
  // before "Count".
  EXPECT_EQ(list_->SetPropertyULONG32("Rate", 2), S_OK);
  ULONG32 value = 99;
  EXPECT_EQ(list_->GetPropertyULONG32("rate", &value), E_FAIL);
  // The failed lookup, which differs just in case, left the caller's value alone.
  EXPECT_EQ(value, 99u);
  EXPECT_EQ(list_->GetPropertyULONG32("Rate", &value), S_OK);
  EXPECT_EQ(value, 2u);

  const char* name = nullptr;
  ASSERT_EQ(list_->GetFirstPropertyULONG32(&name, &value), S_OK);
  EXPECT_STREQ(name, "Rate");
  EXPECT_EQ(value, 2u);
  ASSERT_EQ(list_->GetNextPropertyULONG32(&name, &value), S_OK);
  EXPECT_STREQ(name, "Count");
  EXPECT_EQ(list_->GetNextPropertyULONG32(&name, &value), E_FAIL);
  // Asked twice, because a walk at its end must stay there and not start over.
  EXPECT_EQ(list_->GetNextPropertyULONG32(&name, &value), E_FAIL);
  EXPECT_EQ(list_->GetFirstPropertyBuffer(&name, nullptr), E_POINTER);
}

TEST_F(PropertyListTest, BuffersAreSharedWithTheCaller) {
  auto buffer = Buffer("ostc");
  ASSERT_EQ(list_->SetPropertyCString("ComponentName", buffer.Get()), S_OK);
  InterfacePtr<IKSOBuffer> got;
  ASSERT_EQ(list_->GetPropertyCString("ComponentName", got.Receive()), S_OK);
  // The same pointer comes back: the list stores a reference, not a copy of the bytes.
  EXPECT_EQ(got.Get(), buffer.Get());
  EXPECT_STREQ(reinterpret_cast<const char*>(got->GetBuffer()), "ostc");
  EXPECT_EQ(list_->GetPropertyBuffer("ComponentName", got.Receive()), E_FAIL);  // another kind
  EXPECT_EQ(list_->SetPropertyBuffer("x", nullptr), E_INVALIDARG);

  // Replacing releases the old buffer: only this test's reference is left.
  ASSERT_EQ(list_->SetPropertyCString("ComponentName", Buffer("other").Get()), S_OK);
  got.Release();
  // Release returns the remaining count, so a matched pair reads it without changing it: 1 to 2
  // and back to 1. Had the list kept the old buffer, the result would be 2.
  buffer->AddRef();
  EXPECT_EQ(buffer->Release(), 1u);
}

TEST_F(PropertyListTest, RemovalTakesEveryKindOrOne) {
  auto buffer = Buffer("v");
  list_->SetPropertyULONG32("Name", 1);
  list_->SetPropertyCString("Name", buffer.Get());
  // The same name now exists in all three kinds, with one buffer shared by two of them.
  list_->SetPropertyBuffer("Name", buffer.Get());
  list_->SetPropertyULONG32("Other", 2);

  InterfacePtr<IKSOPropertyListRemoval> removal;
  ASSERT_EQ(removal.QueryFrom(list_.Get()), S_OK);
  EXPECT_EQ(removal->RemovePropertyBuffer("Name"), S_OK);
  InterfacePtr<IKSOBuffer> got;
  EXPECT_EQ(list_->GetPropertyBuffer("Name", got.Receive()), E_FAIL);
  // Removing the buffer entry leaves the text of the same name in place.
  EXPECT_EQ(list_->GetPropertyCString("Name", got.Receive()), S_OK);

  EXPECT_EQ(removal->RemoveProperty("Name"), S_OK);
  ULONG32 value = 0;
  EXPECT_EQ(list_->GetPropertyULONG32("Name", &value), E_FAIL);
  EXPECT_EQ(list_->GetPropertyCString("Name", got.Receive()), E_FAIL);
  // Removing a name that is nowhere in the list is a success.
  EXPECT_EQ(removal->RemoveProperty("Absent"), S_OK);

  const char* name = nullptr;
  ASSERT_EQ(list_->GetFirstPropertyULONG32(&name, &value), S_OK);
  // The other name survives and is now the first number in the walk.
  EXPECT_STREQ(name, "Other");
  EXPECT_FALSE(Answers(list_.Get(), IID_IKSOBuffer));
}

TEST_F(PropertyListTest, RemovingTheNextEntryDuringAWalkContinuesAfterIt) {
  list_->SetPropertyULONG32("a", 1);
  list_->SetPropertyULONG32("b", 2);
  list_->SetPropertyULONG32("c", 3);
  InterfacePtr<IKSOPropertyListRemoval> removal;
  ASSERT_EQ(removal.QueryFrom(list_.Get()), S_OK);
  const char* name = nullptr;
  ULONG32 value = 0;
  // Returns "a" and leaves the cursor on "b", the entry removed next.
  ASSERT_EQ(list_->GetFirstPropertyULONG32(&name, &value), S_OK);
  removal->RemovePropertyULONG32("b");
  ASSERT_EQ(list_->GetNextPropertyULONG32(&name, &value), S_OK);
  // The removal moved the cursor from "b" to "c". Left alone, it would point to a freed list node.
  EXPECT_STREQ(name, "c");
}

}  // namespace
