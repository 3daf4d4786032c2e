// The audio gain window's manager on the engine's product: the product's
// show operation reaches the manager's show slot, which shows the window.
#include <gtest/gtest.h>

#include "FakeObject.h"
#include "ProductFixture.h"
#include "RecordingActor.h"
#include "monitoring/AudioLimiterWindowManager.h"

namespace {

class GainWindowOnTheProduct : public ProductTest {};

TEST_F(GainWindowOnTheProduct, TheProductsShowOperationShowsTheGainWindow) {
  host_->Provide(CLSID_KestrinProduct, productRef_.Get());
  auto manager = testsupport::MakeFake<AudioLimiterWindowManager>();
  ASSERT_EQ(manager->SetSite(host_->Site()), S_OK);
  auto window = testsupport::MakeFake<RecordingActor>();
  ASSERT_EQ(manager->RegisterActor(window, "AudioLimiterWindow"), S_OK);
  window->shown = false;
  EXPECT_EQ(product_->ShowAudioLimiter(), S_OK);
  EXPECT_TRUE(window->shown);
  // The two slots after it pass on to the window actor.
  IKestrinShowingWindowManager* slots = manager.Get();
  EXPECT_EQ(slots->WindowQuery(), 1) << "its topmost state";
  EXPECT_EQ(slots->GetWindowValue(), 0u) << "its last activation value";
  ASSERT_EQ(slots->ShowManagedWindow(0), S_OK);
  EXPECT_FALSE(window->shown);
}

}  // namespace
