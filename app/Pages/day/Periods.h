// The business-day page: the branch's current day with the button that
// starts or ends it, the delivery time announced to the online platforms, the
// currency rates, and one card per platform integration with the
// restaurant's status there.
//
//   Navigator::of(this)->push(this, new pages::Periods());   // no arguments, no answer
//
// The page's state class is the page (see ui/Page.h); `pages::Periods` names
// it apart from the day record `Periods` (Models/Periods.h).
//
// The day button: green "gun_basi_yap" while the branch has no day, red
// "gun_sonu_yap" once a day is known. While the day's state is not known (the
// read is under way or failed) it is disabled, because the back office opens
// or closes by its own state and a guessed label could do the opposite of
// what it says. Pressing it asks a yes/no question naming the action, then
// the note; the same body both opens and closes ("/api/periods/set").
//
// Every change ends with a reload of the day and the platform list; answers
// to an older reload than the latest are dropped, and nothing arriving after
// the page closed changes it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QString>

#include "Models/CurrencyType.h"
#include "Models/Periods.h"
#include "Models/VendorRestaurantStatusList.h"
#include "ui/Navigator.h"

class QBoxLayout;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

class PeriodsState final : public Page {
  Q_OBJECT
 public:
  PeriodsState();

  // What the page knows of the branch's day.
  enum class DayState {
    Unknown,  // not read yet, being read, or the read failed (dayError says why): the button is disabled
    NoDay,    // the branch has no day: "gun_basi_yap"
    Known,    // a day with a start or an end: "gun_sonu_yap"
  };

  // ---- data
  const Periods& period() const { return period_; }
  DayState dayState() const { return dayState_; }
  const std::vector<VendorRestaurantStatusList>& platforms() const { return platforms_; }
  const std::vector<Currency>& rates() const { return rates_; }
  const QString& platformFilter() const { return platformFilter_; }
  // The delivery time shown: the first platform's preparationTime above 0, else 30.
  std::int64_t deliveryTime() const;

  // The drop-down's names in order and the platform (vendorID) each selects;
  // "Tümü" selects none.
  struct PlatformChoice {
    const char* name;
    std::optional<std::int64_t> vendorID;
  };
  static const std::vector<PlatformChoice>& platformTable();

  // ---- operations (each is what a control of the page runs)
  // Reloads the day and the platform list; the two answers are handled
  // apart, in whatever order they come.
  void getPeriod();
  // The day button: question, note, then gunislem.
  QCoro::Task<> pressDayButton();
  // Posts the note to "/api/periods/set"; a clean answer reloads, a refusal
  // is shown and nothing is reloaded.
  QCoro::Task<> gunislem(QString note);

  QCoro::Task<> setVendorStatus(std::int64_t status, std::int64_t vendorIntegrationID, QString statusName);
  // 1 opens, 2 closes every listed (not hidden) integration.
  QCoro::Task<> setBatchVendorStatus(int status);
  // The switch stays where it was until the question is answered and the
  // reload shows what the back office holds.
  QCoro::Task<> changeAutoConfirm(bool value, std::int64_t vendorIntegrationID);
  QCoro::Task<> setCourier(std::int64_t vendorIntegrationID, bool available);
  QCoro::Task<> changeDeliveryTime();
  // Hides the entries whose name does not hold the search text (both folded,
  // as every search of the app) or whose platform differs from the filter.
  void onSearchTextChanged(const QString& text);
  // The drop-down's choice: stored as the filter, then the search runs again.
  void choosePlatform(const QString& name);

  // Loads the rates (replaces only the rate list).
  QCoro::Task<> get_currency();
  // "Güncelle": one update per rate, in turn.
  QCoro::Task<> saveRates();
  // "Otomatik Güncelle".
  QCoro::Task<> autoUpdateRates();

  // Why the day could not be read (empty while it is read or known).
  const QString& dayError() const { return dayError_; }
  // Reads the day again (the retry offered after a failed read).
  void retryDay();

  // ---- controls (tests and keyboard focus)
  QPushButton* dayButton() const { return dayButton_; }
  QPushButton* dayRetryButton() const { return dayRetry_; }
  QLineEdit* searchField() const { return search_; }
  QComboBox* platformBox() const { return platformBox_; }
  QPushButton* openAllButton() const { return openAll_; }
  QPushButton* closeAllButton() const { return closeAll_; }
  QPushButton* rateSaveButton() const { return rateSave_; }
  QPushButton* rateAutoButton() const { return rateAuto_; }
  QWidget* cardsArea() const { return cards_; }

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;
  void retranslate() override;

 private:
  QCoro::Task<> loadPeriod(unsigned generation);
  QCoro::Task<> loadPlatforms(unsigned generation);
  void applySearch();
  void redraw();
  void redrawDay();
  void redrawPlatforms();
  void redrawRates();
  QWidget* platformCard(const VendorRestaurantStatusList& entry);
  // Runs a change unless another one is under way; false when it was refused.
  bool beginChange();

  Periods period_;
  DayState dayState_ = DayState::Unknown;
  QString dayError_;
  std::vector<VendorRestaurantStatusList> platforms_;
  std::vector<Currency> rates_;
  QString platformFilter_ = QStringLiteral("Tümü");
  unsigned periodGeneration_ = 0;
  unsigned platformGeneration_ = 0;
  unsigned rateGeneration_ = 0;
  bool changing_ = false;    // a change request (day, status, rates) is under way
  bool dayPressed_ = false;  // the day button's question, note or request is open

  QLabel* title_ = nullptr;
  QBoxLayout* sections_ = nullptr;
  QLabel* periodLine_ = nullptr;
  QLabel* dateLine_ = nullptr;
  QLabel* deliveryLine_ = nullptr;
  QPushButton* dayButton_ = nullptr;
  QLabel* dayProblem_ = nullptr;
  QPushButton* dayRetry_ = nullptr;
  QWidget* rateFields_ = nullptr;
  QGridLayout* rateGrid_ = nullptr;
  QPushButton* rateAuto_ = nullptr;
  QPushButton* rateSave_ = nullptr;
  QLineEdit* search_ = nullptr;
  QComboBox* platformBox_ = nullptr;
  QPushButton* openAll_ = nullptr;
  QPushButton* closeAll_ = nullptr;
  QWidget* cards_ = nullptr;
  QGridLayout* cardGrid_ = nullptr;
  int cardColumns_ = 0;
};

namespace pages {
using Periods = ::PeriodsState;
}
