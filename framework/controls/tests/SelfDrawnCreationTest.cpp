// The self-drawn controls are made by the control library's creator: each
// holds the library lock while it lives and answers the faces its element's
// users ask for.
#include <gtest/gtest.h>

#include "controls/panels/GroupBox.h"
#include "controls/common/LockedComponent.h"
#include "controls/buttons/PushButton.h"
#include "controls/buttons/RadioButton.h"
#include "controls/panels/Spacer.h"
#include "controls/panels/StaticImage.h"
#include "controls/text/StaticText.h"
#include "controls/buttons/ToggleButton.h"
#include "core/com/FaceOf.h"

namespace {

// Sums Lock and Unlock calls, so 1 means one more lock than unlock and 0 means that each lock
// taken was given back.
class CountingLock final : public ILibraryLock {
 public:
  void STDMETHODCALLTYPE Lock() override { ++count; }
  void STDMETHODCALLTYPE Unlock() override { --count; }
  int count = 0;
};

// Takes one control through creation, two queries and destruction. An ASSERT failure leaves this
// helper but not the calling test, so the remaining controls are still tried.
template <class Control>
void ExpectMadeWithFace(REFIID face) {
  CountingLock lock;
  IUnknown* object = nullptr;
  ASSERT_EQ(CreateLockedComponent<Control>(&lock, nullptr, &object), S_OK);
  EXPECT_EQ(lock.count, 1);
  IUnknown* answered = nullptr;
  EXPECT_EQ(object->QueryInterface(face, reinterpret_cast<void**>(&answered)), S_OK);
  // The queried reference goes back here; otherwise the release below would not be the last one
  // and the count would stay at 1.
  if (answered) answered->Release();
  EXPECT_TRUE(FaceOf<IVisualComponent>(object).IsSet());
  object->Release();
  // The lock is a local that outlives the object, so it can be read after the object is gone.
  EXPECT_EQ(lock.count, 0);
}

TEST(SelfDrawnCreationTest, EachControlIsMadeUnderTheLibraryLock) {
  ExpectMadeWithFace<PushButton>(IID_IPushButton);
  ExpectMadeWithFace<ToggleButton>(IID_IToggleState);
  ExpectMadeWithFace<RadioButton>(IID_IRadioGroupMember);
  ExpectMadeWithFace<GroupBox>(IID_IRadioGroup);
  ExpectMadeWithFace<StaticText>(IID_ITextProperty);
  ExpectMadeWithFace<StaticImage>(IID_IImageProperty);
  ExpectMadeWithFace<Spacer>(IID_ISizeConstraints);
}

}  // namespace
