#include "platform/Uuid.h"

#include <chrono>
#include <random>

namespace {

// 100-ns intervals between 1582-10-15 and 1970-01-01.
constexpr std::uint64_t kGregorianOffset = 0x01B21DD213814000ULL;
// A clock that went back by more than this was set back (not a burst of calls
// faster than its resolution).
constexpr std::uint64_t kBackwardsTolerance = 10'000'000ULL;  // 1 s

constexpr char kHex[] = "0123456789abcdef";

void putHex(char*& out, std::uint64_t value, int digits) {
  for (int i = digits - 1; i >= 0; --i) out[i] = kHex[value & 0xF], value >>= 4;
  out += digits;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::uint64_t Uuid::systemTimestamp() {
  using namespace std::chrono;
  auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  return static_cast<std::uint64_t>(since / 100) + kGregorianOffset;
}

Uuid::Generator::Generator() : clock_(&Uuid::systemTimestamp) {
  std::random_device rd;
  std::uint64_t r = (std::uint64_t(rd()) << 32) ^ rd();
  node_ = (r & 0xFFFFFFFFFFFFULL) | 0x010000000000ULL;  // multicast bit: not a hardware address
  clockSeq_ = static_cast<std::uint16_t>(rd() & 0x3FFF);
}

Uuid::Generator::Generator(Clock clock, std::uint64_t node, std::uint16_t clockSequence)
    : clock_(std::move(clock)), node_(node & 0xFFFFFFFFFFFFULL), clockSeq_(clockSequence & 0x3FFF) {}

std::string Uuid::Generator::next() {
  std::uint64_t ts;
  std::uint16_t seq;
  {
    std::lock_guard lock(mutex_);
    std::uint64_t now = clock_() & 0x0FFFFFFFFFFFFFFFULL;
    if (now > last_) {
      ts = now;
    } else if (last_ - now <= kBackwardsTolerance) {
      ts = last_ + 1;  // several calls within one tick of the clock
    } else {
      clockSeq_ = (clockSeq_ + 1) & 0x3FFF;  // the clock was set back
      ts = now;
    }
    last_ = ts;
    seq = clockSeq_;
  }
  return format(ts, seq, node_);
}

std::string Uuid::format(std::uint64_t ts, std::uint16_t clockSequence, std::uint64_t node) {
  std::string s(36, '-');
  char* p = s.data();
  putHex(p, ts & 0xFFFFFFFFULL, 8);
  ++p;
  putHex(p, (ts >> 32) & 0xFFFF, 4);
  ++p;
  putHex(p, ((ts >> 48) & 0x0FFF) | 0x1000, 4);
  ++p;
  putHex(p, ((clockSequence & 0x3FFF) | 0x8000), 4);
  ++p;
  putHex(p, node & 0xFFFFFFFFFFFFULL, 12);
  return s;
}

std::optional<Uuid::Parts> Uuid::parse(std::string_view text) {
  if (text.size() != 36) return std::nullopt;
  std::uint64_t groups[5] = {};
  const int widths[5] = {8, 4, 4, 4, 12};
  std::size_t pos = 0;
  for (int g = 0; g < 5; ++g) {
    if (g > 0) {
      if (text[pos] != '-') return std::nullopt;
      ++pos;
    }
    for (int i = 0; i < widths[g]; ++i, ++pos) {
      int v = hexValue(text[pos]);
      if (v < 0) return std::nullopt;
      groups[g] = (groups[g] << 4) | std::uint64_t(v);
    }
  }
  Parts p;
  p.version = int(groups[2] >> 12);
  p.timestamp = ((groups[2] & 0x0FFF) << 48) | (groups[1] << 32) | groups[0];
  p.variant = int(groups[3] >> 14);
  p.clockSequence = std::uint16_t(groups[3] & 0x3FFF);
  p.node = groups[4];
  return p;
}

std::string Uuid::v1() {
  static Generator generator;
  return generator.next();
}
