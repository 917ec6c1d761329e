/*
 * Checks that an event calls its handlers in the order they were added, and that a handler may
 * remove itself, or one of two methods bound to the same object, without disturbing the others.
 */
#include <gtest/gtest.h>

#include "platform/core/event.h"

namespace tr {
namespace {

struct Listener {
  Event<int>* event = nullptr;
  std::vector<int> got;
  void OnValue(int v) {
    got.push_back(v);
    // Removal happens while Invoke is still walking the handlers, so the handler added after this
    // one must still get the current value. Here 5 reaches all three handlers and 6 only the two
    // lambdas.
    event->Remove(this, &Listener::OnValue);
  }
};

TEST(Events, RaisedInOrderAndSafeWhenAHandlerUnsubscribesItself) {
  Event<int> event;
  std::vector<std::string> order;
  Listener self;
  self.event = &event;
  event.Add([&](int) { order.push_back("first"); });
  event.Add(&self, &Listener::OnValue);
  event.Add([&](int) { order.push_back("third"); });
  event.Invoke(5);
  event.Invoke(6);
  EXPECT_EQ(self.got, std::vector<int>{5});
  EXPECT_EQ(order, (std::vector<std::string>{"first", "third", "first", "third"}));
}

TEST(Events, RemovingByMethodTakesOnlyThatHandler) {
  struct Two {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
  } two;
  Action action;
  action.Add(&two, &Two::A);
  action.Add(&two, &Two::B);
  action.Remove(&two, &Two::A);
  action.Invoke();
  EXPECT_EQ(two.a, 0);
  EXPECT_EQ(two.b, 1);
  action.Remove(&two, &Two::B);
  EXPECT_FALSE(action.HasListeners());
}

}  // namespace
}  // namespace tr
