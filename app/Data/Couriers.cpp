/*
 * Computes what the courier pages show and send, from plain values and with the current time
 * passed in by the caller. Typed order numbers and navigation addresses are checked in full before
 * anything is taken from them, and a failed check yields an error key or an empty optional. The
 * marker list builds on the address reader, which in turn relies on a strict decimal reader.
 */
#include "Data/Couriers.h"

#include <cctype>
#include <charconv>
#include <cmath>

#include "Data/OrderTotals.h"

namespace couriers {

std::int64_t remainingSeconds(int autoConfirmTimeOut, const OptDateTime& createDate, LocalDateTime now) {
  if (!createDate) return autoConfirmTimeOut;
  const auto elapsed = now - *createDate;  // microseconds; the division truncates toward zero
  // Not clamped: with a time-out of 300, 12.9 seconds elapsed leave 288, and 310 seconds leave
  // -10.
  return std::int64_t(autoConfirmTimeOut) - std::int64_t(elapsed.count() / 1000000);
}

bool isValidEan13(const std::string& digits) {
  if (digits.size() != 13) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  int sum = 0;
  // Weights run 1, 3, 1, 3 from the left. For 000000000123 the sum is 1*3 + 2*1 + 3*3 = 14, so the
  // check digit is 6.
  for (int i = 0; i < 12; ++i) sum += (digits[std::size_t(i)] - '0') * (i % 2 == 0 ? 1 : 3);
  // The outer remainder turns 10 into 0 when the sum is a multiple of ten.
  return (10 - sum % 10) % 10 == digits[12] - '0';
}

OrderNumberEntry readOrderNumber(const std::string& entry) {
  OrderNumberEntry out;
  std::string digits;
  for (char c : entry)
    if (c != '-' && c != ' ') digits.push_back(c);
  bool allDigits = !digits.empty();
  for (char c : digits) allDigits = allDigits && c >= '0' && c <= '9';
  // The length is tested apart from the check digit so that each failure gets its own language
  // key; both return with orderNo empty and checksId 0.
  if (!allDigits || digits.size() != 13) {
    out.error = "siparis_no_13_hane";
    return out;
  }
  if (!isValidEan13(digits)) {
    out.error = "siparis_no_kontrol_hanesi";
    return out;
  }
  out.orderNo = digits.substr(0, 12);
  // Twelve decimal digits always fit 64 bits, so the conversion cannot overflow. Leading zeros are
  // read as decimal padding: 000000000123 gives 123.
  std::from_chars(out.orderNo.data(), out.orderNo.data() + out.orderNo.size(), out.checksId);
  return out;
}

// Any index other than 0 and 2 counts as the middle tab, here and in tabLabel, so the two must
// change together.
int deliveryStatusOfTab(int tabIndex) {
  switch (tabIndex) {
    case 0:
      return 9;
    case 2:
      return 3;
    default:
      return 2;
  }
}

std::string tabLabel(int tabIndex, bool current, int count) {
  const std::string n = "(" + std::to_string(count) + ")";
  switch (tabIndex) {
    case 0:
      return current ? "Hazır " + n : "Hazır ";
    case 2:
      return current ? "Teslim" + n : "Teslim";
    default:
      return current ? "Paketlerim" + n : "Paketlerim";
  }
}

std::string stepTime(int step, const ChecksVendor& order, LocalDateTime now, const std::string& minutes) {
  switch (step) {
    case 1:
      return HourString(order.createDate) + " / " + std::to_string(totalminutes(order.createDate, now)) +
             minutes;
    case 2:
      return HourString(order.dispatchedDate) + " / " +
             std::to_string(totalminutes(order.dispatchedDate, now)) + minutes;
    case 3: {
      std::string tail;
      // The tail is the trip's length, dispatch to delivery, and so stays fixed as `now` advances.
      // It is "-" while the order is under way and empty when it was never dispatched.
      if (order.dispatchedDate) {
        tail = order.deliveredDate
                   ? std::to_string(totalminutes(order.dispatchedDate, *order.deliveredDate)) + minutes
                   : std::string("-");
      }
      return HourString(order.dispatchedDate) + " / " + tail;
    }
    default:
      return {};
  }
}

std::string preparedTime(const OptDateTime& preparedDate, LocalDateTime now, const std::string& minutes) {
  if (!preparedDate) return {};
  return HourString(preparedDate) + " (" + std::to_string(totalminutes(preparedDate, now)) + minutes + ")";
}

namespace {

std::optional<double> readDecimal(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.erase(text.begin());
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  if (text.empty()) return std::nullopt;
  // from_chars accepts no leading plus sign, so it is taken off first.
  if (text.front() == '+') text.erase(text.begin());
  double value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::fixed);
  // Requiring ptr at the end refuses trailing text such as "41.0N"; the finite test is needed
  // because from_chars also reads "inf" and "nan".
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<MapMarker> readNavigationAddress(const std::string& text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const std::size_t second = text.find(',', comma + 1);
  const std::optional<double> lat = readDecimal(text.substr(0, comma));
  // Only the text between the first two commas is the longitude: "41.01,28.97,15" gives 28.97 and
  // ignores the 15.
  const std::optional<double> lon = readDecimal(
      text.substr(comma + 1, second == std::string::npos ? std::string::npos : second - comma - 1));
  if (!lat || !lon || std::fabs(*lat) > 90 || std::fabs(*lon) > 180) return std::nullopt;
  MapMarker m;
  m.latitude = *lat;
  m.longitude = *lon;
  return m;
}

std::vector<MapMarker> mapMarkers(const std::vector<ChecksVendor>& orders) {
  std::vector<MapMarker> out;
  for (const ChecksVendor& o : orders) {
    if (o.navigationAddress.empty()) continue;
    std::optional<MapMarker> m = readNavigationAddress(o.navigationAddress);
    if (!m) continue;  // a malformed position leaves out this order, not the map
    m->title = "#" + o.vendorCheckNo + " / " + o.customerName;
    out.push_back(*m);
  }
  return out;
}

double clampLatitude(double latitude) {
  return std::fmax(-90.0, std::fmin(90.0, latitude));
}

double wrapLongitude(double longitude) {
  // Shifts the range to start at 0, wraps, and shifts back: 190 becomes 370, then 10, then -170.
  // The far edge 180 becomes -180.
  double w = std::fmod(longitude + 180.0, 360.0);
  // fmod keeps the sign of its first argument: -190 gives -10 here, which is lifted to 350 and
  // ends as 170.
  if (w < 0) w += 360.0;
  return w - 180.0;
}

std::string decimalText(double value) {
  return ordertext::shortest(value);
}

}  // namespace couriers
