// The rules behind the courier pages and the online-order pop-up: the
// countdown, the order number under a bill's barcode (EAN-13), the tab labels
// and step times, navigation addresses and map positions, the slippy-map
// arithmetic and the request bodies.
#include <gtest/gtest.h>

#include <cmath>

#include "Data/Couriers.h"
#include "Models/CourierParameters.h"
#include "platform/maps/SlippyMap.h"

using namespace std::chrono_literals;

namespace {

// A fixed present, handed to the functions under test, keeps the expected times independent of the
// real clock.
const LocalDateTime kNow = makeLocal(2026, 12, 18, 14, 30, 0);

}  // namespace

TEST(OnlineOrderCountdown, WholeSecondsFromCreationTruncatedTowardZero) {
  struct Case {
    // Positive for a creation in the past, negative for one ahead of kNow.
    std::chrono::microseconds ago;
    // The elapsed time is cut toward zero before it is subtracted: -1.5 s counts as -1, so 120 -
    // (-1) = 121. Rounding down would give 122.
    int timeout;
    std::int64_t left;
  } cases[] = {
      {30s, 120, 90},      {30s + 900ms, 120, 90},  // 30.9 s elapsed count as 30
      {200s, 120, -80},                             // past its time: closes at the first tick
      {-500ms, 120, 120},  // a creation a little ahead of this clock: 0 whole seconds
      {-1500ms, 120, 121}, {0s, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(couriers::remainingSeconds(c.timeout, OptDateTime(kNow - c.ago), kNow), c.left)
        << "ago " << c.ago.count() << " us";
  // Without a creation date the whole time-out is left.
  EXPECT_EQ(couriers::remainingSeconds(120, std::nullopt, kNow), 120);
}

// The first twelve digits are weighted 1, 3, 1, 3 and so on, and the last digit fills the sum up
// to a multiple of ten. For 000000001234 that is 1 + 6 + 3 + 12 = 22, so 8 is right and 3 is not.
TEST(OrderNumber, Ean13CheckDigit) {
  EXPECT_TRUE(couriers::isValidEan13("4006381333931"));
  EXPECT_TRUE(couriers::isValidEan13("0000000012348"));
  EXPECT_FALSE(couriers::isValidEan13("0000000012343"));
  EXPECT_FALSE(couriers::isValidEan13("400638133393"));
  EXPECT_FALSE(couriers::isValidEan13("40063813339a1"));
}

// The first twelve digits are the order number, and their value without leading zeros is checksId:
// 0000000012348 gives 000000001234 and 1234. An entry that is not thirteen digits gets the length
// error, a letter among them included; the check digit is judged only after that. Failed entries
// leave an empty number and id 0.
TEST(OrderNumber, OnlyThirteenDigitsWithTheirCheckDigitNameAnOrder) {
  struct Case {
    const char* entry;
    const char* orderNo;
    std::int64_t checksId;
    const char* error;
  } cases[] = {
      {"0000000012348", "000000001234", 1234, ""},
      {"0000-0000-1234-8", "000000001234", 1234, ""},         // dashes between the digits
      {" 0000000012348 ", "000000001234", 1234, ""},          // a scanner's blanks
      {"0000000012343", "", 0, "siparis_no_kontrol_hanesi"},  // wrong check digit
      {"12-34-5", "", 0, "siparis_no_13_hane"},               // the order id typed by hand
      {"1234", "", 0, "siparis_no_13_hane"},
      {"1", "", 0, "siparis_no_13_hane"},
      {"", "", 0, "siparis_no_13_hane"},
      {"00000000123a8", "", 0, "siparis_no_13_hane"},
      {"00000000123488", "", 0, "siparis_no_13_hane"},  // 14 digits
  };
  for (const Case& c : cases) {
    const couriers::OrderNumberEntry e = couriers::readOrderNumber(c.entry);
    EXPECT_EQ(e.error, c.error) << c.entry;
    EXPECT_EQ(e.orderNo, c.orderNo) << c.entry;
    EXPECT_EQ(e.checksId, c.checksId) << c.entry;
  }
}

// Tabs 0, 1 and 2 stand for statuses 9, 2 and 3, so the status cannot be computed from the index.
// The count appears only when the flag is true; without it the first label keeps its trailing
// space.
TEST(CourierTabs, StatusesAndLabels) {
  EXPECT_EQ(couriers::deliveryStatusOfTab(0), 9);
  EXPECT_EQ(couriers::deliveryStatusOfTab(1), 2);
  EXPECT_EQ(couriers::deliveryStatusOfTab(2), 3);
  EXPECT_EQ(couriers::tabLabel(0, true, 4), "Hazır (4)");
  EXPECT_EQ(couriers::tabLabel(1, true, 4), "Paketlerim(4)");
  EXPECT_EQ(couriers::tabLabel(2, true, 4), "Teslim(4)");
  EXPECT_EQ(couriers::tabLabel(0, false, 4), "Hazır ");
  EXPECT_EQ(couriers::tabLabel(1, false, 4), "Paketlerim");
  EXPECT_EQ(couriers::tabLabel(2, false, 0), "Teslim");
}

TEST(CourierTabs, StepTimes) {
  ChecksVendor o;
  // Gives 14:05, the same as the dispatch time below, so 25 minutes is right from either date.
  o.createDate = kNow - 25min;
  o.dispatchedDate = makeLocal(2026, 12, 18, 14, 5, 0);
  EXPECT_EQ(couriers::stepTime(1, o, kNow, "dk"), "14:05 / 25dk");
  EXPECT_EQ(couriers::stepTime(2, o, kNow, "dk"), "14:05 / 25dk");
  EXPECT_EQ(couriers::stepTime(3, o, kNow, "dk"), "14:05 / -");  // not delivered yet
  // 17 minutes and 59 seconds after dispatch: only whole minutes are shown, so 17.
  o.deliveredDate = makeLocal(2026, 12, 18, 14, 22, 59);
  EXPECT_EQ(couriers::stepTime(3, o, kNow, "dk"), "14:05 / 17dk");
  // Without a dispatch time just the separator is left, although the delivery time is still set.
  o.dispatchedDate.reset();
  EXPECT_EQ(couriers::stepTime(3, o, kNow, "dk"), " / ");
  EXPECT_EQ(couriers::preparedTime(kNow - 7min, kNow, "dk"), "14:23 (7dk)");
  EXPECT_EQ(couriers::preparedTime(std::nullopt, kNow, "dk"), "");
}

// Positions beyond 90 or 180 degrees are refused, not clamped or wrapped as the map helpers do.
// "nan" and "1e2" are refused too, though common number parsers accept them.
TEST(NavigationAddress, ReadsTwoDecimalsAndSkipsTheRest) {
  struct Case {
    const char* text;
    bool ok;
    double lat, lon;
  } cases[] = {
      {"41.0082,28.9784", true, 41.0082, 28.9784},
      {"41.0082, 28.9784", true, 41.0082, 28.9784},
      {"-33.5,151.25,extra", true, -33.5, 151.25},  // a second comma ends the longitude
      {"41.0082", false, 0, 0},
      {"abc,def", false, 0, 0},
      {"41.0082;28.9784", false, 0, 0},
      {"95,10", false, 0, 0},
      {"10,190", false, 0, 0},
      {",", false, 0, 0},
      {"", false, 0, 0},
      {"nan,1", false, 0, 0},
      {"1e2,3", false, 0, 0},
  };
  for (const Case& c : cases) {
    const std::optional<MapMarker> m = couriers::readNavigationAddress(c.text);
    ASSERT_EQ(m.has_value(), c.ok) << c.text;
    // Refused texts end here, so the zeros in their rows are never compared.
    if (!m) continue;
    EXPECT_DOUBLE_EQ(m->latitude, c.lat) << c.text;
    EXPECT_DOUBLE_EQ(m->longitude, c.lon) << c.text;
  }
}

TEST(NavigationAddress, MarkersOfLocatedOrdersOnly) {
  auto order = [](const char* no, const char* name, const char* position) {
    ChecksVendor o;
    o.vendorCheckNo = no;
    o.customerName = name;
    o.navigationAddress = position;
    return o;
  };
  // Orders with an empty or unreadable position are left out and the rest keep their order, so the
  // fourth order becomes m[1].
  const std::vector<MapMarker> m = couriers::mapMarkers(
      {order("YS-1", "Ayla", "41.0,29.0"), order("YS-2", "Can", ""),
       order("YS-3", "Deniz", "kırk bir, yirmi dokuz"), order("YS-4", "Ece", "40.9,29.1")});
  ASSERT_EQ(m.size(), 2u);
  EXPECT_EQ(m[0].title, "#YS-1 / Ayla");
  EXPECT_EQ(m[1].title, "#YS-4 / Ece");
  EXPECT_DOUBLE_EQ(m[1].latitude, 40.9);
  EXPECT_DOUBLE_EQ(m[1].longitude, 29.1);
}

// Longitudes wrap into the range from -180 up to but not including 180: 190 - 360 = -170, and 180
// itself becomes -180.
TEST(MapPositions, LatitudeClampedLongitudeWrapped) {
  EXPECT_DOUBLE_EQ(couriers::clampLatitude(95), 90);
  EXPECT_DOUBLE_EQ(couriers::clampLatitude(-91), -90);
  EXPECT_DOUBLE_EQ(couriers::clampLatitude(41.5), 41.5);
  EXPECT_DOUBLE_EQ(couriers::wrapLongitude(190), -170);
  EXPECT_DOUBLE_EQ(couriers::wrapLongitude(-190), 170);
  EXPECT_DOUBLE_EQ(couriers::wrapLongitude(180), -180);
  EXPECT_DOUBLE_EQ(couriers::wrapLongitude(-180), -180);
  EXPECT_DOUBLE_EQ(couriers::wrapLongitude(29), 29);
}

TEST(SlippyMap, ProjectionTilesAndFit) {
  // At zoom 0 the whole world is one tile of 256 pixels, so latitude 0, longitude 0 lies at its
  // middle, 128.
  const QPointF centre = maps::worldPixel(0, 0, 0);
  EXPECT_DOUBLE_EQ(centre.x(), 128);
  EXPECT_NEAR(centre.y(), 128, 1e-9);
  const QPointF p = maps::worldPixel(41.0082, 28.9784, 14);
  // The returned point carries the latitude in x and the longitude in y, the reverse of the usual
  // map axes.
  const QPointF back = maps::latLonOf(p, 14);
  EXPECT_NEAR(back.x(), 41.0082, 1e-9);
  EXPECT_NEAR(back.y(), 28.9784, 1e-9);
  // The tile that holds central London at zoom 10 is 511/340.
  const QPointF london = maps::worldPixel(51.5074, -0.1278, 10);
  // Zoom 10 has 1024 tiles across: (180 - 0.1278) / 360 * 1024 is about 511.6, cut to 511.
  EXPECT_EQ(int(london.x() / 256), 511);
  EXPECT_EQ(int(london.y() / 256), 340);
  EXPECT_EQ(maps::tileUrl("https://t.example/{z}/{x}/{y}.png", 14, 9511, 6150),
            "https://t.example/14/9511/6150.png");
  // Two points a few kilometres apart fit at a street zoom, far apart at a low one.
  const int near = maps::fitZoom(40.98, 29.02, 41.04, 29.09, 800, 600, 100);
  EXPECT_GE(near, 11);
  EXPECT_LE(near, 14);
  // The points span 180 degrees of longitude, half the world. That is 512 pixels at zoom 2 but
  // 1024 at zoom 3, too wide for 800.
  EXPECT_LE(maps::fitZoom(-30, -60, 60, 120, 800, 600, 100), 2);
}

// The bodies are compared as text, so the order of the keys counts as well. The first one sets
// only checksID, which also pins the defaults: confirmed, with an empty reason.
TEST(CourierBodies, KeysInOrder) {
  couriers::OrderConfirmationParameter c;
  c.checksID = 77;
  EXPECT_EQ(c.toJson().dump(), R"({"checksID":77,"isConfirm":true,"reason":""})");
  c.isConfirm = false;
  c.reason = "R-11";
  EXPECT_EQ(c.toJson().dump(), R"({"checksID":77,"isConfirm":false,"reason":"R-11"})");
  // Filled by position, so reordering the struct's fields would change which value goes under
  // which key.
  couriers::SetCashierParameter s{1, 5, 1234};
  EXPECT_EQ(s.toJson().dump(), R"({"langID":1,"userID":5,"checksID":1234})");
  couriers::VendorOrderCancelReasonsParameter r{1, 2, 1, 0};
  EXPECT_EQ(r.toJson().dump(), R"({"langID":1,"vendorID":2,"orderStep":1,"checksID":0})");
  // The second category has no reasons key at all; it must read as an empty list and not fail the
  // whole reading.
  const auto categories = rec::readList<couriers::VendorOrderCancelCategory>(
      R"([{"id":1,"name":"Restoran","vendorOrderCancelReasons":[{"id":11,"name":"Ürün kalmadı","vendorCancelID":"R-11"}]},{"id":2,"name":"Boş"}])");
  ASSERT_EQ(categories.size(), 2u);
  EXPECT_EQ(categories[0].vendorOrderCancelReasons.at(0).vendorCancelID, "R-11");
  EXPECT_TRUE(categories[1].vendorOrderCancelReasons.empty());
}
