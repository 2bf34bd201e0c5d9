// The one builder of the till pages' lists: draws the rows of
// Data/TillSections (the movements page, the take-account page, the till
// report) on a keyed-rows list, so that a reload redraws only the rows that
// changed. The page hands it the list's layout, the scroll area the list
// lies in and what its buttons do.
//
//   list_ = std::make_unique<tillrows::SectionList>(rowsLayout_, scroll_, actions);
//   list_->show(till::movementSections(rc, sizes, openers));
#pragma once

#include <QString>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "Data/TillSections.h"
#include "ui/list/KeyedRows.h"

class QScrollArea;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace tillrows {

struct Actions {
  // A movement's approval button (Resend cell): the button and the movement's place.
  std::function<void(QToolButton*, std::size_t)> resend;
  // A sale's information button (Info cells): the sale's place.
  std::function<void(std::size_t)> info;
  std::function<void()> toTop;
  std::function<void()> toEnd;
};

class SectionList {
 public:
  SectionList(QVBoxLayout* layout, QScrollArea* scroll, Actions actions);
  void show(std::vector<till::SectionRow> rows);
  const ui::list::KeyedRows<till::SectionRow>& rows() const { return list_; }

 private:
  QWidget* make(const till::SectionRow& r, QWidget* parent) const;
  // A list row's stripe (shade or white) follows its place in the list.
  static void setStripe(QWidget* row, till::Look look);
  bool refresh(QWidget* w, const till::SectionRow& was, const till::SectionRow& now);
  QWidget* cell(const till::SectionRow& r, const till::Cell& c, QWidget* parent) const;
  void connectCell(QToolButton* b, till::CellKind kind) const;
  bool refreshCell(QWidget* w, const till::Cell& was, const till::Cell& now, const till::SectionRow& r) const;

  Actions actions_;
  std::unique_ptr<QObject> stripes_;  // paints the rows' stripes on the list
  ui::list::KeyedRows<till::SectionRow> list_;
};

// The stripe a list row is painted on: Shaded or White (Plain for a row
// without one).
till::Look stripeOf(const QWidget* row);

}  // namespace tillrows
