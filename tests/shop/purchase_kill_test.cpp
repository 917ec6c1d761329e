#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#include "persistence/currency.h"
#include "platform/storage/key_value_store.h"
#include "shop/shop_adapter.h"
#include "shop_fixture.h"

namespace tr::test {
namespace {

// A random unlock in a child process of this test, which the test kills with SIGKILL while
// the child stands between storing the item and taking the diamonds; then what a restarted
// game would read from the files.
class PurchaseKillTest : public ShopFixture {
 protected:
  enum class Fate { KilledBetweenWrites, RunsToTheEnd };

  // The child's exit: signalled with SIGKILL, or exit status 0.
  int RunPurchaseInChild(Fate fate) {
    int ready[2];
    EXPECT_EQ(pipe(ready), 0);
    pid_t child = fork();
    if (child == 0) {
      close(ready[0]);
      ShopWindow::afterPurchaseStored = [&] {
        if (fate == Fate::RunsToTheEnd) return;
        char byte = 1;
        if (write(ready[1], &byte, 1) != 1) _exit(3);
        for (;;) pause();  // the parent kills us here
      };
      root->GetRandomSkin();
      _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    if (fate == Fate::KilledBetweenWrites) {
      EXPECT_EQ(read(ready[0], &byte, 1), 1) << "the child reached the point between the writes";
      kill(child, SIGKILL);
    }
    close(ready[0]);
    int status = 0;
    EXPECT_EQ(waitpid(child, &status, 0), child);
    return status;
  }

  // What the next start of the game reads.
  std::set<int> StoredPurchases() const {
    return ProgressLoader<SkinShop>(Shop("Sparks").content->ShopName(), SkinShop{}).Data().purchases;
  }
  int StoredDiamonds() const { return KeyValueStore(Prefs::Store().File()).GetInt("gems_count", -1); }
};

TEST_F(PurchaseKillTest, AKillBetweenTheWritesLeavesTheItemOwnedAndTheDiamondsUntaken) {
  Diamonds().SetValue(250);
  OpenOn("Sparks");
  int status = RunPurchaseInChild(Fate::KilledBetweenWrites);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGKILL);
  EXPECT_EQ(StoredPurchases().size(), 2u) << "the item won is kept";
  EXPECT_EQ(StoredDiamonds(), 250) << "and not paid for";
}

TEST_F(PurchaseKillTest, AnUninterruptedUnlockStoresBothTheItemAndTheCharge) {
  Diamonds().SetValue(250);
  OpenOn("Sparks");
  int status = RunPurchaseInChild(Fate::RunsToTheEnd);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(StoredPurchases().size(), 2u);
  EXPECT_EQ(StoredDiamonds(), 150);
}

}  // namespace
}  // namespace tr::test
