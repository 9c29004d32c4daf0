/*
 * Checks how a heard broadcast is tied to the user's own earbuds. BroadcastBook collects
 * broadcasts through offer and drops them in prune, while match_broadcast picks one address from a
 * list of those heard, weighing model, connection, age, signal strength and the address matched
 * before. The current time is always an argument, so the age limits are tested to the millisecond
 * without waiting.
 */
#include "core/broadcasts/broadcast_match.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quorrel {
namespace {

constexpr std::uint16_t kPro = 0x200E;
constexpr std::uint16_t kPro2 = 0x2014;
// Must stay larger than kFreshForMs: the stale cases subtract that from it in unsigned arithmetic,
// and a result below zero would wrap to a time far in the future.
constexpr std::uint64_t kNow = 100'000;

HeardBroadcast heard(std::uint64_t address, std::int16_t rssi, std::uint64_t seen_ms,
                     std::uint16_t product = kPro) {
  HeardBroadcast broadcast;
  broadcast.address = address;
  broadcast.rssi = rssi;
  broadcast.seen_ms = seen_ms;
  broadcast.message.product_id = product;
  return broadcast;
}

// The defaults describe a device that can be matched, so each case spells out only what it
// changes.
PairedEarbuds mine(bool connected = true, std::uint16_t product = kPro,
                   std::uint16_t vendor = kAppleBluetoothVendorId) {
  return {"BT#mine", vendor, product, connected};
}

TEST(BroadcastMatch, TakesTheStrongestFreshBroadcastOfTheConnectedDevicesModel) {
  struct Case {
    std::string what;
    std::vector<PairedEarbuds> paired;  // the first is the device asked about
    std::vector<HeardBroadcast> heard;
    std::optional<std::uint64_t> previous;
    std::optional<std::uint64_t> expected;  // the address chosen
  };
  // Differs from mine() only in its id. A broadcast tells the model but not which paired device
  // sent it, so with both connected there is no way to choose.
  const PairedEarbuds twin{"BT#twin", kAppleBluetoothVendorId, kPro, true};
  const PairedEarbuds twin_off{"BT#twin", kAppleBluetoothVendorId, kPro, false};
  // Both limits are inclusive: a signal of exactly kMinimumRssi and an age of exactly kFreshForMs
  // still match, and one step beyond either does not.
  const Case cases[] = {
      {"one device, one broadcast", {mine()}, {heard(1, -50, kNow)}, {}, 1},
      {"not connected", {mine(false)}, {heard(1, -50, kNow)}, {}, {}},
      {"another vendor with the same product id", {mine(true, kPro, 0x0057)},
       {heard(1, -50, kNow)}, {}, {}},
      {"Apple's USB vendor id counts", {mine(true, kPro, kAppleUsbVendorId)},
       {heard(1, -50, kNow)}, {}, 1},
      {"another model only", {mine()}, {heard(1, -50, kNow, kPro2)}, {}, {}},
      {"the strongest of two", {mine()}, {heard(1, -65, kNow), heard(2, -40, kNow)}, {}, 2},
      {"a weak signal", {mine()}, {heard(1, kMinimumRssi - 1, kNow)}, {}, {}},
      {"just at the threshold", {mine()}, {heard(1, kMinimumRssi, kNow)}, {}, 1},
      {"stale", {mine()}, {heard(1, -40, kNow - kFreshForMs - 1)}, {}, {}},
      {"just fresh", {mine()}, {heard(1, -40, kNow - kFreshForMs)}, {}, 1},
      {"stronger but stale loses", {mine()},
       {heard(1, -30, kNow - kFreshForMs - 1), heard(2, -60, kNow)}, {}, 2},
      {"two of the model, both connected: nothing", {mine(), twin}, {heard(1, -40, kNow)}, {}, {}},
      {"two of the model, the other not connected", {mine(), twin_off}, {heard(1, -40, kNow)}, {},
       1},
      {"the other connected, this one not", {mine(false), twin}, {heard(1, -40, kNow)}, {}, {}},
      // A neighbour's earbuds of the same model come closer than the user's own: the address
      // matched before keeps its place while it is fresh and strong enough...
      {"a stronger neighbour while the own are in range", {mine()},
       {heard(1, -60, kNow), heard(2, -35, kNow)}, 1, 1},
      // ...but where the program has nothing to go by, the strongest wins, whoever's it is.
      {"a stronger neighbour with nothing matched before", {mine()},
       {heard(1, -60, kNow), heard(2, -35, kNow)}, {}, 2},
      {"the previous one gone weak", {mine()},
       {heard(1, kMinimumRssi - 5, kNow), heard(2, -35, kNow)}, 1, 2},
      {"nothing heard", {mine()}, {}, {}, {}},
  };
  for (const Case& c : cases) {
    const auto match = match_broadcast(c.paired.front(), c.paired, c.heard, c.previous, kNow);
    // Has to be an ASSERT: a match where none is expected would otherwise go on to dereference an
    // empty optional below.
    ASSERT_EQ(match.has_value(), c.expected.has_value()) << c.what;
    if (match) {
      EXPECT_EQ(match->address, *c.expected) << c.what;
    }
  }
}

TEST(BroadcastBook, KeepsOnlyBroadcastsAPairedDeviceCouldOwn) {
  BroadcastBook book;
  EXPECT_FALSE(book.offer({}, heard(1, -40, kNow))) << "nothing paired";
  EXPECT_FALSE(book.offer({mine()}, heard(2, -40, kNow, kPro2))) << "a model nobody here owns";
  EXPECT_FALSE(book.offer({mine(true, kPro, 0x0057)}, heard(3, -40, kNow))) << "not Apple's";
  EXPECT_TRUE(book.heard().empty());

  // A paired device that is not connected may connect in a moment: its model is kept.
  EXPECT_TRUE(book.offer({mine(false)}, heard(4, -40, kNow)));
  // The later broadcast from address 4 replaces the earlier one although it is weaker, so the
  // entry goes from -40 to -45. The book keeps the latest signal, not the best.
  EXPECT_TRUE(book.offer({mine(false)}, heard(4, -45, kNow + 10)));
  ASSERT_EQ(book.heard().size(), 1u) << "one entry per address";
  EXPECT_EQ(book.heard()[0].rssi, -45);
}

TEST(BroadcastBook, ForgetsWhatIsStaleOrNoLongerOwned) {
  BroadcastBook book;
  ASSERT_TRUE(book.offer({mine()}, heard(1, -40, kNow)));
  ASSERT_TRUE(book.offer({mine()}, heard(2, -40, kNow + 5'000)));
  // Address 1 is exactly kFreshForMs old here and stays. One millisecond later it goes, while
  // address 2, heard 5,000 ms after it, is still fresh.
  book.prune({mine()}, kNow + kFreshForMs);
  EXPECT_EQ(book.heard().size(), 2u);
  book.prune({mine()}, kNow + kFreshForMs + 1);
  ASSERT_EQ(book.heard().size(), 1u);
  EXPECT_EQ(book.heard()[0].address, 2u);
  // At this time address 2 has an age of zero, so only the missing owner can be what removes it.
  book.prune({}, kNow + 5'000);  // the device was unpaired
  EXPECT_TRUE(book.heard().empty());
}

}  // namespace
}  // namespace quorrel
