// The filter row of the report pages: business days of a branch or a date
// range, sort order, payment type, online platform, a free note, branch, user
// and courier pickers and the search button, in one responsive row that wraps
// as the window narrows. A page holds one frame, chooses which pieces it
// shows, and gives it its report request:
//
//   filters_ = new ReportFilterFrame(this, ReportFilterFrame::Options{});
//   filters_->runReport = [this] { ui::spawn(this, getPayments(), "CaseReport.run"); };
//   filters_->start();                              // after the page's first frame
//   ... filters_->selectedBranchID, filters_->beginPeriod ...
//
// Only the branch, user and courier pickers and the search button run the
// report; the other pieces only change the filter. A branch other than all
// loads that branch's business days; the branch and its days take effect
// together when they arrive, and the report runs. Only the answer to the
// latest business-day request is used; a failed one changes nothing (the
// branch and the days stay a pair), runs nothing and is reported through
// `failed`.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Payment/PaymentTypes.h"
#include "Models/Periods.h"
#include "Models/Reports/CaseReport.h"
#include "Utulity/CustomDateTimeConvert.h"

class Page;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QPushButton;

class ReportFilterFrame final : public QWidget {
  Q_OBJECT
 public:
  struct Options {
    bool withTime = true;  // the date range carries hours and minutes
    bool sort = true;
    bool paymentType = true;
    bool platform = true;
    bool note = true;
    bool courier = true;
    bool user = true;              // the user picker
    bool printServerUsers = true;  // the user picker lists print-server users only
    std::string usersPath = "/api/casereport/users";
  };

  struct PeriodItem {
    Periods value;
    QString label;
  };
  struct PaymentTypeItem {
    PaymentTypes value;
    QString label;
  };
  struct VendorItem {
    vendors value;
    QString label;
  };

  static const QString kAllBranches;  // "Tüm Şubeler"
  static const QString kAllUsers;     // "Tüm Kullanıcılar"
  static const QString kAllCouriers;  // "Tüm Kuryeler"

  ReportFilterFrame(Page* page, Options options, QWidget* parent = nullptr);

  // ---- the filter (read by the page's report request) ----------------------
  std::int64_t selectedBranchID = 0;
  QString selectedBranchName = kAllBranches;
  std::int64_t selectedUserID = 0;
  QString selectedUserName = kAllUsers;
  std::int64_t selectedCourierID = 0;
  QString selectedCourierName = kAllCouriers;
  QString beginDateText;
  QString endDateText;
  std::vector<Periods> periods;
  std::vector<PeriodItem> periodItems;
  Periods beginPeriod;
  Periods endPeriod;
  std::int64_t sortCode = 0;
  std::vector<PaymentTypeItem> paymentTypeItems;
  PaymentTypes selectedPaymentType;
  std::vector<VendorItem> vendorItems;
  vendors selectedVendor;
  QString noteText;

  // ---- hooks of the page ----------------------------------------------------
  std::function<void()> runReport;             // the page's report request
  std::function<void()> changed;               // a choice changed what is shown
  std::function<void(const QString&)> failed;  // a load of the frame failed

  // Date defaults, then the business days (which run the report) and the
  // platforms, side by side.
  void start();
  // POST "/api/periods/getall" for the chosen branch.
  QCoro::Task<> Getperiods();
  // GET "/api/vendor/gets".
  QCoro::Task<> getvendors();
  // The pickers; each applies its answer and runs the report.
  QCoro::Task<> subesec();
  QCoro::Task<> kullanici_sec();
  QCoro::Task<> kurye_sec();
  // The date dialog of one end of the range (with a time when the frame has
  // times); nothing runs.
  QCoro::Task<> pickDate(bool begin);

  // Applies a picker's answer (as the pickers do). A branch other than all
  // is applied when its business days have arrived.
  void applyBranch(std::int64_t id, const QString& name);
  void applyUser(std::int64_t id, const QString& fullName);
  void applyCourier(std::int64_t id, const QString& fullName);
  // Chooses an entry of a business-day choice (index into periodItems).
  void chooseBeginPeriod(int index);
  void chooseEndPeriod(int index);

  // The range's ends as dates (none when a text is empty or unreadable).
  OptDateTime beginDate() const;
  OptDateTime endDate() const;

  // A piece of the page's own, placed after the dates or business days.
  void addPiece(QWidget* piece);
  // Shows the fields in the pieces.
  void refresh();

  QComboBox* beginPeriodBox() const { return beginPeriodBox_; }
  QComboBox* endPeriodBox() const { return endPeriodBox_; }
  QLineEdit* beginDateField() const { return beginDate_; }
  QLineEdit* endDateField() const { return endDate_; }
  QComboBox* sortBox() const { return sortBox_; }
  QComboBox* paymentTypeBox() const { return paymentTypeBox_; }
  QComboBox* vendorBox() const { return vendorBox_; }
  QLineEdit* noteField() const { return note_; }
  QPushButton* branchButton() const { return branch_; }
  QPushButton* userButton() const { return user_; }
  QPushButton* courierButton() const { return courier_; }
  QPushButton* searchButton() const { return search_; }

  // Pieces per row at a width: 2 on the narrowest windows, 3 on narrow ones,
  // else 5.
  static int piecesPerRow(int width);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void run();
  void relayout();
  // Loads the business days of `branchID`; a branch change applies the
  // branch (and all users) only with its days.
  QCoro::Task<> loadPeriods(std::int64_t branchID, QString branchName, bool branchChange);

  Page* page_;
  Options options_;
  int periodsRequest_ = 0;
  int perRow_ = 0;
  std::vector<QWidget*> ownPieces_;

  QGridLayout* grid_ = nullptr;
  QComboBox* beginPeriodBox_ = nullptr;
  QComboBox* endPeriodBox_ = nullptr;
  QLineEdit* beginDate_ = nullptr;
  QLineEdit* endDate_ = nullptr;
  QComboBox* sortBox_ = nullptr;
  QComboBox* paymentTypeBox_ = nullptr;
  QComboBox* vendorBox_ = nullptr;
  QLineEdit* note_ = nullptr;
  QPushButton* branch_ = nullptr;
  QPushButton* user_ = nullptr;
  QPushButton* courier_ = nullptr;
  QPushButton* search_ = nullptr;
};
