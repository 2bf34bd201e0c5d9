// The lookups over the session's categories that order entry uses to walk
// the category tree. Category holds no state; callers create one per call.
// Every lookup reads the list the global holds at the moment of the call.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/Categories.h"
#include "Models/Products.h"

class Category {
 public:
  // Over the session's categories and catalogue (globals `category` and
  // `products`); defined with the session (Session/CatalogueLookups.cpp).
  Categories getCategoryItem(std::int64_t id) const;
  std::vector<const Categories*> getCategories(std::int64_t parentID) const;
  std::int64_t getTopCategoryProductCountByCatID(std::int64_t id) const;

  // The same over given lists.
  // The last top-level entry with that id (sub-category lists are not
  // searched); a new category with its defaults (parentID 0) when none has it.
  Categories getCategoryItem(std::int64_t id, const std::vector<Categories>& categories) const;
  // The entries whose parentID is the id, in list order (the same instances,
  // valid until the list changes).
  std::vector<const Categories*> getCategories(std::int64_t parentID,
                                               const std::vector<Categories>& categories) const;
  // The first entry with that id: its parentID when some product belongs to
  // that parent category, else 0. An id that no entry has gives 0.
  std::int64_t getTopCategoryProductCountByCatID(std::int64_t id, const std::vector<Categories>& categories,
                                                 const std::vector<Products>& products) const;
};
