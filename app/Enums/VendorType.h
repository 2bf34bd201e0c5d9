// The order channel (sale kind) of an area, a table, a check or a new order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

enum class VendorType {
  Undefined,   // 0: no channel
  Restaurant,  // 1: table service in an area
  GelAL,       // 2: take-away ("Gel AL")
  HizliSatis,  // 3: quick sale
  Paket,       // 4: package delivery ("Paket")
};

// The member for a "vendorTypeID" number: 1 to 4 name a channel, any other
// number is Undefined.
constexpr VendorType vendorTypeFromInt(std::int64_t number) {
  switch (number) {
    case 1:
      return VendorType::Restaurant;
    case 2:
      return VendorType::GelAL;
    case 3:
      return VendorType::HizliSatis;
    case 4:
      return VendorType::Paket;
    default:
      return VendorType::Undefined;
  }
}

// The wire number of a channel; no value, and any value that is not a member,
// gives 0. Records write their "vendorTypeID" with it.
constexpr int parseintVendorType(std::optional<VendorType> type) {
  if (!type) return 0;
  switch (*type) {
    case VendorType::Undefined:
      return 0;
    case VendorType::Restaurant:
      return 1;
    case VendorType::GelAL:
      return 2;
    case VendorType::HizliSatis:
      return 3;
    case VendorType::Paket:
      return 4;
  }
  return 0;
}

namespace RoleEx {
// The wire number of a channel, looked up in a fixed table from member to
// number (the navigation context writes its channel with it).
constexpr int value(VendorType type) {
  constexpr struct {
    VendorType member;
    int number;
  } table[] = {{VendorType::Undefined, 0},
               {VendorType::Restaurant, 1},
               {VendorType::GelAL, 2},
               {VendorType::HizliSatis, 3},
               {VendorType::Paket, 4}};
  for (const auto& row : table)
    if (row.member == type) return row.number;
  return 0;
}
}  // namespace RoleEx

// "VendorType.Paket".
inline std::string toString(VendorType type) {
  switch (type) {
    case VendorType::Undefined:
      return "VendorType.Undefined";
    case VendorType::Restaurant:
      return "VendorType.Restaurant";
    case VendorType::GelAL:
      return "VendorType.GelAL";
    case VendorType::HizliSatis:
      return "VendorType.HizliSatis";
    case VendorType::Paket:
      return "VendorType.Paket";
  }
  return "VendorType.Undefined";
}
