/*
 * Resolves the scale ids stored on a product and a user against user.scales; an id found there
 * gives Kind::Connect with a copy of the scale, and one that is not found gives Kind::None instead
 * of the picker.
 */
#include "Data/ScaleChoice.h"

namespace scalechoice {

std::optional<Scale> findScale(const Users& user, std::int64_t id) {
  for (const Scale& s : user.scales)
    if (s.id == id) return s;
  return std::nullopt;
}

namespace {

Choice connectTo(const std::optional<Scale>& s) {
  if (!s) return Choice{};
  return Choice{Kind::Connect, *s};
}

}  // namespace

Choice forProductPage(const Products& product, const Users& user) {
  // The first entry for the branch decides: when its scale is not among the user's, the result is
  // None and the user's default is not tried.
  for (const ScaleDefault& d : product.scaleDefault)
    if (d.branch_id == user.branchID) return connectTo(findScale(user, d.scale_id));
  if (user.scaleID == -1) return Choice{};
  if (user.scaleID != 0 || user.scales.empty()) return connectTo(findScale(user, user.scaleID));
  return Choice{Kind::Ask, {}};
}

Choice forWideScreen(const Products& product, const Users& user) {
  if (product.scaledID == 0 && !user.scales.empty()) return Choice{Kind::Ask, {}};
  std::int64_t id = 0;
  if (product.scaledID >= 1)
    id = product.scaledID;
  else if (findScale(user, user.scaleID))
    id = user.scaleID;
  return connectTo(findScale(user, id));
}

}  // namespace scalechoice
