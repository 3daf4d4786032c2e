/*
 * Checks the update order, batching and links of the dataflow graph with small nodes that write
 * their names to a log. A node's Connect makes it depend on the node passed in, SetDirty marks a
 * change, and Settle runs a propagation. New nodes start dirty, so a test that watches a later
 * change settles once first.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/DataflowElementList.h"
#include "app/Propagation.h"

namespace {

// Appends its name to a shared log on every update.
class LoggingNode : public CDataflowElement {
 public:
  LoggingNode(std::string& log, char name) : log_(log), name_(name) {}
  void OnUpdate() override {
    log_ += name_;
    if (onUpdate) onUpdate();
  }
  std::function<void()> onUpdate;

 private:
  std::string& log_;
  char name_;
};

// Each test starts with a propagation that settles the nodes it built.
void Settle() {
  // An empty batch is enough, because the end of the outermost batch also updates nodes marked
  // before it began.
  BeginPropagationBatch();
  EndPropagationBatch();
}

TEST(DataflowTest, ANewElementIsUpdatedByTheFirstPropagationOnly) {
  std::string log;
  LoggingNode a(log, 'a');
  EXPECT_TRUE(a.IsDirty());
  Settle();
  EXPECT_EQ(log, "a");
  EXPECT_FALSE(a.IsDirty());
  Settle();
  EXPECT_EQ(log, "a");
}

TEST(DataflowTest, NestedBatchesPropagateOnceAtTheOutermostEnd) {
  std::string log;
  LoggingNode a(log, 'a');
  Settle();
  log.clear();
  BeginPropagationBatch();
  BeginPropagationBatch();
  a.SetDirty(1);
  // This end only lowers the depth from 2 to 1, so the log stays empty. The second end reaches 0
  // and updates the node once.
  EndPropagationBatch();
  EXPECT_EQ(log, "");
  EXPECT_EQ(PropagationBatchDepth(), 1);
  EndPropagationBatch();
  EXPECT_EQ(log, "a");
  EXPECT_EQ(PropagationBatchDepth(), 0);
}

TEST(DataflowTest, AChainUpdatesInputsFirstWhateverTheRegistryOrder) {
  std::string log;
  // Built dependents first, so the registry order is the reverse of the chain.
  LoggingNode c(log, 'c'), b(log, 'b'), a(log, 'a'), bystander(log, 'x');
  ASSERT_EQ(b.Connect(&a), S_OK);
  ASSERT_EQ(c.Connect(&b), S_OK);
  Settle();
  log.clear();
  a.SetDirty(1);
  Settle();
  // Registry order would give "cba". The bystander is absent because it is neither marked nor
  // dependent on a marked node.
  EXPECT_EQ(log, "abc");
  EXPECT_FALSE(c.IsDirty());
  EXPECT_FALSE(c.IsPending());
}

TEST(DataflowTest, LinksAreCountedAndEitherDestructorUnlinksWhateverTheCount) {
  std::string log;
  LoggingNode source(log, 's');
  {
    LoggingNode reader(log, 'r');
    reader.Connect(&source);
    reader.Connect(&source);
    // A repeated link is one entry with a count of 2, and each Disconnect takes one off on both
    // sides.
    EXPECT_EQ(source.Dependents().GetCount(), 1);
    EXPECT_EQ(source.Dependents().CountOf(&reader), 2u);
    reader.Disconnect(&source);
    EXPECT_EQ(reader.Inputs().CountOf(&source), 1u);
    EXPECT_EQ(source.Dependents().CountOf(&reader), 1u);
    // Back to a count of 2, so the destructor has to remove the whole entry and not just lower the
    // count.
    reader.Connect(&source);
  }
  EXPECT_EQ(source.Dependents().GetCount(), 0);

  LoggingNode reader(log, 'r');
  {
    LoggingNode shortLived(log, 't');
    reader.Connect(&shortLived);
    reader.Connect(&shortLived);
  }
  EXPECT_EQ(reader.Inputs().GetCount(), 0);
  reader.Disconnect(nullptr);
  reader.Disconnect(&source);  // never linked: ignored
  EXPECT_EQ(reader.Connect(nullptr), E_POINTER);
  EXPECT_EQ(reader.Inputs().GetCount(), 0);
}

TEST(DataflowTest, ACycleIsNeverUpdatedAndThePropagationEnds) {
  std::string log;
  LoggingNode a(log, 'a'), b(log, 'b'), after(log, 'z'), free(log, 'f');
  a.Connect(&b);
  b.Connect(&a);
  after.Connect(&b);
  Settle();
  // The two nodes of the cycle wait for each other, and the one reading from it waits for them, so
  // none of the three runs. Only the node without inputs is updated.
  EXPECT_EQ(log, "f");
}

TEST(DataflowTest, AValueSetInsideAnUpdateStartsNoSecondPropagation) {
  std::string log;
  LoggingNode a(log, 'a'), b(log, 'b'), other(log, 'o'), watcher(log, 'w');
  b.Connect(&a);
  watcher.Connect(&other);
  Settle();
  log.clear();
  b.onUpdate = [&] { other.SetDirty(1); };
  a.SetDirty(1);
  Settle();
  EXPECT_EQ(log, "ab");
  // The mark set during the propagation is dropped at its end, not saved for the next one. Neither
  // the marked node nor its watcher therefore appears in the log, even after another Settle.
  EXPECT_FALSE(other.IsDirty());
  Settle();
  EXPECT_EQ(log, "ab");
}

TEST(DataflowTest, HooksRunAroundEveryPropagationInOrder) {
  std::string log;
  struct Pre : CPrePropagationHook {
    explicit Pre(std::string& log) : log(log) {}
    void BeforePropagation() override { log += '<'; }
    std::string& log;
  };
  struct Post : CPostPropagationHook {
    explicit Post(std::string& log) : log(log) {}
    void AfterPropagation() override { log += '>'; }
    std::string& log;
  };
  LoggingNode a(log, 'a');
  Pre pre(log);
  Post post(log);
  Settle();
  EXPECT_EQ(log, "<a>");
}

TEST(DataflowTest, ChangedInputsAreThoseOfTheDirtyClosure) {
  std::string log;
  LoggingNode a(log, 'a'), b(log, 'b'), sum(log, 's');
  sum.Connect(&a);
  sum.Connect(&b);
  Settle();
  std::string seen;
  // The changed state is read inside the update, while the propagation is still running. Only b
  // was marked, so the sum must not see a as changed.
  sum.onUpdate = [&] { seen = std::string(a.IsChanged() ? "a" : "") + (b.IsChanged() ? "b" : ""); };
  b.SetDirty(1);
  Settle();
  EXPECT_EQ(seen, "b");
}

TEST(DataflowTest, AnElementListOwnsEachElementOnce) {
  // Static because a local class cannot use an automatic variable of the enclosing function; it is
  // reset so that a repeated run starts from zero.
  static int deleted;
  deleted = 0;
  struct Counted : CDataflowElement {
    ~Counted() override { ++deleted; }
  };
  {
    CDataflowElementList list;
    auto* element = new Counted;
    EXPECT_EQ(list.AddUnique(element), S_OK);
    EXPECT_EQ(list.AddUnique(element), S_OK);
    EXPECT_EQ(list.AddUnique(new Counted), S_OK);
    EXPECT_EQ(list.GetCount(), 2);
  }
  // Three calls added two distinct elements. Adding the same pointer again succeeds without a
  // second entry, which would otherwise delete the element twice.
  EXPECT_EQ(deleted, 2);
}

}  // namespace
