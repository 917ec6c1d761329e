#include <gtest/gtest.h>

#include "platform/format/clock.h"

namespace tr {
namespace {

TEST(Clock, ASetClockStandsStillAndMovesOnlyWhenAdvanced) {
  Clock::Set({2026, 12, 31, 22, 0, 0});
  EXPECT_EQ(DateTime::Now(), (DateTime{2026, 12, 31, 22, 0, 0}));
  Clock::Advance(24 * 3600);
  EXPECT_EQ(DateTime::Now(), (DateTime{2027, 1, 1, 22, 0, 0}));
  EXPECT_DOUBLE_EQ((DateTime{2026, 12, 31, 22, 0, 0}).HoursUntil(DateTime::Now()), 24.0);

  // Advancing the system clock shifts it: a day later than the machine says.
  Clock::UseSystem();
  Clock::Advance(24 * 3600);
  DateTime shifted = DateTime::Now();
  Clock::UseSystem();
  double hours = DateTime::Now().HoursUntil(shifted);
  EXPECT_NEAR(hours, 24.0, 0.01);
}

}  // namespace
}  // namespace tr
