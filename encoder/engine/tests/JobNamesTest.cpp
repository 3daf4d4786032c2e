// Names for copied and opened jobs that do not repeat a listed job's name.
#include "engine/JobNames.h"

#include <gtest/gtest.h>

#include "ProductFixture.h"

namespace {

// Tries DuplicateJobName and UniqueJobName on literal lists, then on the names a live product
// reports for its jobs. Both return a free name without listing it, so the loop below pushes each
// result back before asking for the next.
TEST(JobNames, CopiesCountOnFromTwoPastEveryTakenName) {
  std::vector<std::string> listed = {"Clip"};
  for (const char* expected : {"Clip copy", "Clip copy 2", "Clip copy 3"}) {
    const std::string name = DuplicateJobName("Clip", listed);
    EXPECT_EQ(name, expected);
    listed.push_back(name);
  }
  // A gap is filled; the order of the list does not matter.
  EXPECT_EQ(DuplicateJobName("Clip", {"Clip copy 3", "Clip", "Clip copy"}), "Clip copy 2");
  // The suffix goes on the whole name: an existing "copy" ending is not read as a count, so the
  // result is not "Clip copy 2".
  EXPECT_EQ(DuplicateJobName("Clip copy", {"Clip copy"}), "Clip copy copy");
  EXPECT_EQ(DuplicateJobName("", {}), " copy");
}

TEST(JobNames, AnOpenedNameTakenGetsANumberBeforeItsLastDot) {
  struct Case {
    const char* name;
    std::vector<std::string> listed;
    const char* expected;
  };
  // With "clip.final" and "clip (2).final" taken, the number rises to 3 and still goes before the
  // dot.
  const Case cases[] = {
      {"clip", {}, "clip"},
      {"clip", {"other"}, "clip"},
      {"clip", {"clip"}, "clip (2)"},
      {"clip", {"clip (2)", "clip"}, "clip (3)"},
      {"clip.final", {"clip.final"}, "clip (2).final"},
      {"clip.final", {"clip.final", "clip (2).final"}, "clip (3).final"},
      {"Clip", {"clip"}, "Clip"},  // names differ in case: both stay
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UniqueJobName(c.name, c.listed), c.expected) << c.name << " among " << c.listed.size();
  }
}

class ProductJobNames : public ProductTest {};

TEST_F(ProductJobNames, UntitledNamesCountFromOneForEachProduct) {
  EXPECT_EQ(product_->NextUntitledName(), "Untitled 1");
  EXPECT_EQ(product_->NextUntitledName(), "Untitled 2");
  ReleaseProduct();
  IUnknown* made = nullptr;
  ASSERT_EQ(CreateAggregatable<CKestrinProduct>(nullptr, &made), S_OK);
  productRef_ = InterfacePtr<IUnknown>::Adopt(made);
  // The old product_ pointed at the released product, so it is set anew, down from IUnknown
  // through AggregatableObject.
  product_ = static_cast<CKestrinProduct*>(static_cast<AggregatableObject*>(made));
  EXPECT_EQ(product_->NextUntitledName(), "Untitled 1");
}

TEST_F(ProductJobNames, ListedNamesComeFromTheJobsInListOrder) {
  AddJob({.name = "Clip"});
  AddJob({.name = "Clip copy"});
  const LONG unnamed = AddJob({.name = "x"});
  // A job without a name property still takes its place in JobNames, as an empty string.
  ASSERT_EQ(JobAt(unnamed)->sdkJob->Remove("name"), S_OK);
  EXPECT_EQ(product_->JobNames(), (std::vector<std::string>{"Clip", "Clip copy", ""}));
  EXPECT_EQ(DuplicateJobName("Clip", product_->JobNames()), "Clip copy 2");
  EXPECT_EQ(UniqueJobName("Clip", product_->JobNames()), "Clip (2)");
}

}  // namespace
