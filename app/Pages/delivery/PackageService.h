// The courier's own package page: three tabs of package orders, ready to be
// taken ("Hazır"), the courier's packages on the way ("Paketlerim") and the
// packages delivered ("Teslim"). A courier takes a ready order over (its
// platform logo, or the 13 digits printed under the bill's barcode), records
// how a package was paid, opens an order's detail and the customers' map.
//
//   Navigator::of(this)->push(this, new PackageService());   // true by its back arrow
//
// Only the answer to the latest load is shown. A refused load shows its
// message (one dialog at a time) and keeps the rows. The hub handler (a
// "VendorStatus" message reloads the tab) and the page's timers end when the
// page closes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>

#include "ui/Coalesce.h"
#endif

#include <QPointer>

#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "ui/Navigator.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

class PackageServiceState final : public Page {
  Q_OBJECT
 public:
  PackageServiceState();
  ~PackageServiceState() override;

  // ---- page data
  std::vector<ChecksVendor> vendorOrders;
  ApiResult vendorOrdersResult;
  int tabIndex = 1;  // 0 Hazır, 1 Paketlerim, 2 Teslim
  int step = 2;      // tabIndex + 1
  int readyCount = 0;
  int myPackagesCount = 0;
  int deliveredCount = 0;
  bool isFlashOn = false;
  bool isScanAreaShown = false;
  std::string orderNo;  // the last order number entered, without its check digit

  // The clock of the step times (tests); empty: the local time.
  void setClock(std::function<LocalDateTime()> now) { now_ = std::move(now); }

  // Loads the current tab.
  QCoro::Task<> getVendorOrdersApi();
  // The logo of a row: the current tab's action.
  QCoro::Task<> logoTapped(ChecksVendor order);
  // Hazır: take the order over; Paketlerim: record the payment.
  QCoro::Task<> setCarrierOrder(ChecksVendor order);
  QCoro::Task<> vendorPayment(ChecksVendor order);
  QCoro::Task<> cashierPayment(ChecksVendor order);
  // A row's tap: the order's detail page.
  QCoro::Task<> openDetail(std::int64_t checksId);
  // The order-number dialog ("+" of the app bar).
  QCoro::Task<> carrierrInputCheckcsID();
  // "Haritada Göster".
  QCoro::Task<> openMaps();
  // "Çıkış": back to the PIN pad.
  QCoro::Task<> openPinPad();
  void toggleFlash();
  // Takes an order over by the number typed under its barcode; true when it
  // was taken.
  QCoro::Task<bool> takeOverByNumber(QString entry, QPointer<QWidget> context);

  // ---- what is drawn (tests)
  QTabBar* tabBar() const { return tabs_; }
  QStringList tabLabels() const;
  QList<QWidget*> rows() const;
  // Answers of loads that arrived, the dropped older ones included.
  std::uint64_t answersArrived() const { return answersArrived_; }
  void onHubMessage(const hub::HubArgs& args);
  // The reloads the hub asks for: one in flight, at most one queued.
  const ui::Coalescer& hubReloads() const { return hubReload_; }

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void updatePage(int index);
  void redraw();
  QWidget* row(std::size_t index);
  QWidget* leftColumn(const ChecksVendor& order, QWidget* parent);
  QWidget* middleColumn(const ChecksVendor& order, QWidget* parent);
  QWidget* rightColumn(const ChecksVendor& order, QWidget* parent);
  QCoro::Task<> showRefusal(QString text);
  LocalDateTime now() const;

  std::function<LocalDateTime()> now_;
  std::uint64_t loadSeq_ = 0;
  std::uint64_t answersArrived_ = 0;
  bool refusalShown_ = false;
  bool tabsReady_ = false;
  int countTab_ = 1;  // the tab the rows shown were loaded for
  TaskRunner* runner_ = nullptr;
  TaskRunner::TaskId flashTask_ = 0;

  QWidget* scanArea_ = nullptr;
  QTabBar* tabs_ = nullptr;
  QWidget* listHost_ = nullptr;
  QVBoxLayout* list_ = nullptr;
  QToolButton* flash_ = nullptr;
  // Reloads the hub asks for, folded while one runs.
  ui::Coalescer hubReload_{this, [this] { return getVendorOrdersApi(); }, "PackageService.hub"};
};

using PackageService = PackageServiceState;
