/*
 * Answers category lookups by linear scans over the lists passed in, keeping no index or state
 * between calls.
 */
#include "Data/Category.h"

Categories Category::getCategoryItem(std::int64_t id, const std::vector<Categories>& categories) const {
  const Categories* found = nullptr;
  for (const auto& c : categories)
    if (c.id == id) found = &c;
  return found ? *found : Categories();
}

std::vector<const Categories*> Category::getCategories(std::int64_t parentID,
                                                       const std::vector<Categories>& categories) const {
  std::vector<const Categories*> out;
  // Bound by reference, so the stored pointers refer to the caller's elements and not to a loop
  // copy.
  for (auto& c : categories)
    if (c.parentID == parentID) out.push_back(&c);
  return out;
}

std::int64_t Category::getTopCategoryProductCountByCatID(std::int64_t id,
                                                         const std::vector<Categories>& categories,
                                                         const std::vector<Products>& products) const {
  const Categories* first = nullptr;
  for (const auto& c : categories) {
    if (c.id == id) {
      first = &c;
      break;
    }
  }
  // Callers pass ids taken from the list; an unknown id leaves nothing to go
  // up to.
  if (!first) return 0;
  int count = 0;
  for (const auto& p : products)
    if (p.categoryID == first->parentID) ++count;
  // The result is the parent's id, not the count: an entry with parentID 3 gives 3 when at least
  // one product has categoryID 3, and 0 otherwise.
  return count == 0 ? 0 : first->parentID;
}
