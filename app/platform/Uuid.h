// Version-1 (time-based) UUIDs in the 36-character text form of RFC 4122,
// e.g. "5b6d0c2e-3f1a-11ef-9a4b-d3c41e7f0a21".
//
// The node is a random 48-bit number with the multicast bit set (no hardware
// address is used), the clock sequence starts random. Within one process the
// texts never repeat: calls within one clock tick count the timestamp on, and
// a clock that was set back bumps the clock sequence.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class Uuid {
 public:
  // A new version-1 UUID from the process's generator.
  static std::string v1();

  // Timestamps are counted in 100-ns intervals since 1582-10-15 00:00 UTC.
  using Clock = std::function<std::uint64_t()>;
  static std::uint64_t systemTimestamp();

  class Generator {
   public:
    // System clock, random node and clock sequence.
    Generator();
    // Fixed clock, node (low 48 bits) and clock sequence (low 14 bits).
    Generator(Clock clock, std::uint64_t node, std::uint16_t clockSequence);
    std::string next();
    std::uint16_t clockSequence() const { return clockSeq_; }

   private:
    std::mutex mutex_;
    Clock clock_;
    std::uint64_t node_ = 0;
    std::uint16_t clockSeq_ = 0;
    std::uint64_t last_ = 0;
  };

  // The parts of a UUID text; nullopt when the text is not the 36-character
  // form (lower- or upper-case hex, hyphens at 8, 13, 18, 23).
  struct Parts {
    int version = 0;
    int variant = 0;  // the top two bits of clock_seq_hi_and_reserved (2 = RFC 4122)
    std::uint64_t timestamp = 0;
    std::uint16_t clockSequence = 0;
    std::uint64_t node = 0;
  };
  static std::optional<Parts> parse(std::string_view text);

  // The text of the given fields.
  static std::string format(std::uint64_t timestamp, std::uint16_t clockSequence, std::uint64_t node);
};
