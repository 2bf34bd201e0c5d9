// Full-screen chooser of a price list (product price tag): loads the
// company's price lists after its first frame and answers the chosen tag's
// id (an int); nothing for the back arrow.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChangePriceList());
//   if (v) { int tagId = v->toInt(); }
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <vector>

#include "Models/ProductPriceTag.h"
#include "ui/Navigator.h"

class QVBoxLayout;

class ChangePriceList final : public Page {
  Q_OBJECT
 public:
  ChangePriceList();

  const std::vector<ProductPriceTag>& shown() const { return tags_; }
  // Loads the price lists: an empty or failed answer leaves the list empty,
  // an unreadable one leaves it as it was.
  QCoro::Task<> getproductpricetag();
  // Closes the page answering the tag's id.
  void choose(const ProductPriceTag& tag);

 protected:
  void afterFirstFrame() override;

 private:
  void getSearchResult();

  std::vector<ProductPriceTag> tags_;
  QVBoxLayout* list_ = nullptr;
};

using ChangePriceListState = ChangePriceList;
