// The body of a take-away or package area of the floor: a bar with the two
// new-order buttons ("gelal", "paket"), the filter button and the three
// delivery states ("yeni_siparis" 1, "dagitimda" 2, "teslim" 3, the shown
// one green), above one row per order of the branch: the platform, the
// order's id and count, an invoice link; the numbers, customer, elapsed time
// and branch with badges and links; the amounts, payment, courier and the
// minutes figure. Rows alternate light blue and white.
//
// A tap on the left column asks for the status action, the courier button of
// a package order the restaurant delivers for the courier picker, a tap
// elsewhere for the Order page; dragging a row sideways shows its swipe actions (the start
// side when dragged towards the end). The rows are data kept by the order's
// id (Data/PackageListRows on the keyed-rows list): a new model of the same
// delivery status redraws only the rows that show something else, and rows
// further down are made as they scroll into view. PackageOrderView holds it in the floor, shows the
// loading text until the first model, a failure's message above the kept
// list, and keeps the scroll position. The POS page loads the answers and
// runs what the signals ask for.
//
// Object names for tests: "pkgGelal", "pkgPaket", "pkgFilter", "pkgStatus_1",
// "pkgStatus_2", "pkgStatus_3", "pkgRows", "pkgEmpty", "pkgError", one
// "pkgRow_<id>" per shown order with "pkgLeft", "pkgInvoice", "pkgLine1",
// "pkgLine2", "pkgMinutes", "pkgAmount", "pkgNetAmount", "pkgAssignCourier", the marks
// "pkgMark_<name>" (cancelled, ready, takeAway, courierCallStop,
// courierCalled, scheduled, arrival, history, address, platformCourier, maps,
// notes, web, closedUser, paymentNote, cancelReason) and the swipe buttons
// "swipe_<key>".
#pragma once

#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/PackageList.h"
#include "Data/PackageListRows.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/PackageFilter.h"
#include "Models/Tables.h"
#include "Pages/widgets/OrderListParts.h"
#include "ui/list/KeyedRows.h"

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

class PackageRow final : public FloorListRow {
  Q_OBJECT
 public:
  PackageRow(const ChecksVendor& order, const std::vector<std::string>& startKeys,
             const std::vector<std::string>& endKeys, QWidget* parent = nullptr);
};

// What a package list asks for; the view passes on its list's.
class PackageOrderSignals : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Emits what `list` emits.
  void passOn(PackageOrderSignals* list);

 signals:
  void newOrderClicked(int vendorType);  // 2 take-away, 4 package
  void filterClicked();
  void statusClicked(int status);
  void rowTapped(const ChecksVendor& order);
  void statusAction(const ChecksVendor& order);
  void courierClicked(const ChecksVendor& order);  // the courier button of a row
  void swiped(const std::string& key, const ChecksVendor& order);
  void markClicked(PackageRules::Mark mark, const ChecksVendor& order);
  void invoiceClicked(const ChecksVendor& order);
  void minutesClicked(const ChecksVendor& order);
};

class PackageOrderList final : public PackageOrderSignals {
  Q_OBJECT
 public:
  struct Model {
    ApiResult answer;        // the answer shown
    int deliveryStatus = 1;  // the status of that answer
    FilterPosPackageParameter filter;
    std::string search;
    bool courierCompany = false;     // the user has a courier company
    bool mayAssignToBranch = false;  // permission 74
    Tables area;                     // the selected area
    LocalDateTime now = localNow();
    // The answer's orders decoded once for this drawing; decoded from
    // `answer` when not given.
    std::shared_ptr<const std::vector<ChecksVendor>> orders;
  };
  explicit PackageOrderList(const Model& model, QWidget* parent = nullptr);

  // Shows `model` in place: the rows that show the same are kept, the others
  // drawn anew. False (nothing changed) when the model is of another
  // delivery status: such a list is built anew.
  bool update(const Model& model);

  // The orders drawn, in order.
  const std::vector<ChecksVendor>& shown() const { return *shown_; }

 private:
  void fill(const Model& model);
  // The shown order of that id (what a row's buttons hand on when tapped).
  const ChecksVendor* current(std::int64_t id) const;
  QWidget* bar(int status);
  QWidget* makeRow(const packagelist::Row& r, QWidget* parent);
  PackageRow* row(const packagelist::Row& r, QWidget* parent);
  QWidget* leftColumn(const ChecksVendor& order);
  QWidget* middleColumn(const packagelist::Row& r);
  QWidget* rightColumn(const packagelist::Row& r);
  QWidget* mark(PackageRules::Mark m, const packagelist::Row& r);
  // A kept row whose minute texts moved on shows the new ones in place.
  static void showMinutes(QWidget* row, const packagelist::MinuteTexts& t);

  std::shared_ptr<const std::vector<ChecksVendor>> shown_;
  QVBoxLayout* rows_ = nullptr;  // the rows' holder: the empty text, the list, a stretch
  QWidget* list_ = nullptr;
  QLabel* empty_ = nullptr;
  int status_ = 0;
  // Each shown order's row and the line under it, kept by id.
  std::unique_ptr<ui::list::KeyedRows<packagelist::Row>> rowList_;
};

class PackageOrderView final : public PackageOrderSignals {
  Q_OBJECT
 public:
  explicit PackageOrderView(QWidget* parent = nullptr);

  // Draws the list anew; the scroll position stays. `error` (when not empty)
  // is shown above it. A view its window does not show keeps the model and
  // draws it when it is shown (or asked for its list).
  void show(const PackageOrderList::Model& model, const QString& error);
  using QWidget::show;

  PackageOrderList* list();
  int scrollPosition() const { return scroll_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void draw(const PackageOrderList::Model& model, const QString& error);
  // Draws the model kept while the view was not shown.
  void flush();
  struct Pending {
    PackageOrderList::Model model;
    QString error;
  };
  std::optional<Pending> pending_;
  QWidget* loading_ = nullptr;
  QLabel* error_ = nullptr;
  PackageOrderList* list_ = nullptr;
  int scroll_ = 0;
};

Q_DECLARE_METATYPE(PackageRules::Mark)
