// Which of the user's scales a product sold by weight is read from.
//
// The product page: the product's default scale for the user's branch, else
// the user's default scale (-1: none at all), else the picker when the user
// has scales and no default. The wide order-entry screen: the scale chosen
// for the line before (the line's product keeps its id in `scaledID`), else
// the picker when the user has scales, else the user's default scale.
//
//   scalechoice::Choice c = scalechoice::forProductPage(product, user);
//   if (c.kind == scalechoice::Kind::Ask) ... open the picker ...
#pragma once

#include <optional>

#include "Models/Products.h"
#include "Models/Users.h"

namespace scalechoice {

enum class Kind {
  None,     // no scale input
  Connect,  // read `scale`
  Ask,      // let the user pick one of the user's scales
};

struct Choice {
  Kind kind = Kind::None;
  Scale scale;
};

// Connection types of a scale.
inline constexpr std::int64_t kNetwork = 1;
inline constexpr std::int64_t kSerial = 3;

// The user's scale with that id.
std::optional<Scale> findScale(const Users& user, std::int64_t id);

Choice forProductPage(const Products& product, const Users& user);
Choice forWideScreen(const Products& product, const Users& user);

}  // namespace scalechoice
