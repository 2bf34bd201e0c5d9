/*
 * Shows the business day, the currency rates and the delivery platforms on one page and sends the
 * user's changes to the back office. The constructor builds the fixed widgets; redraw() fills them
 * from period_, rates_ and platforms_ and rebuilds the rate fields and platform cards. Changes
 * share the changing_ flag through beginChange(), so one request runs at a time. After a
 * successful day or platform status change getPeriod() reads both again. Reads carry a generation
 * number, and an answer overtaken by a newer read is dropped.
 */
#include "Pages/day/Periods.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QStyle>
#include <QToolButton>

#include "Data/BusinessDay.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "Utulity/SearchText.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

constexpr Argb kGreen = 0xFF4CAF50u;
constexpr Argb kRed = 0xFFF44336u;
constexpr Argb kBlue = 0xFF2196F3u;
constexpr Argb kDeepOrange = 0xFFFF5722u;
const char* kFrameStyle = "border: 1px solid #90CAF9; border-radius: 8px;";

// Widths at which the page lays its parts side by side.
constexpr int kMediumWidth = 600;
// Both limits are inclusive: a width of 599 gives one card column, 600 gives two, 999 still two
// and 1000 gives three.
constexpr int kLargeWidth = 1000;

QPushButton* colouredButton(const QString& text, Argb colour, const QString& name, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setStyleSheet(buttonStyle::button(colour, colour, 12, 12, 8, 8, 6));
  b->setMinimumHeight(theme::kMinTouch);
  return b;
}

QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  // Names and codes from the back office go through here; as plain text they show as written
  // instead of being taken for rich text.
  l->setTextFormat(Qt::PlainText);
  return l;
}

void clearLayout(QLayout* layout) {
  ui::clearLayout(layout, ui::Old::Detached);
}

// A frame with the page's thin light-blue border.
QFrame* section(const QString& name, QWidget* parent) {
  // The border rule names this frame's object. QLabel is itself a QFrame, so a bare "QFrame" rule
  // would draw the border around each label inside the section as well.
  auto* f = new QFrame(parent);
  f->setObjectName(name);
  f->setStyleSheet(QStringLiteral("QFrame#%1 { %2 }").arg(name, QLatin1String(kFrameStyle)));
  return f;
}

// A rate as the field shows it: two decimals, a point.
QString rateText(double value) {
  // The rounding concerns the display alone: a rate of 34.567 shows as 34.57, while rates_ keeps
  // 34.567 until the user edits the field.
  return QString::number(value, 'f', 2);
}

}  // namespace

const std::vector<PeriodsState::PlatformChoice>& PeriodsState::platformTable() {
  // The entry without a vendor id means no vendor filter. The names are both the drop-down's texts
  // and the keys applySearch() compares, so each must be unique. The static table is built once,
  // and the returned reference stays valid.
  static const std::vector<PlatformChoice> table{
      {"Tümü", std::nullopt}, {"YemekSepeti", 2}, {"DeliveryHero", 8}, {"Getir", 3},  {"Trendyol", 4},
      {"MigrosYemek", 5},     {"Fuudy", 6},       {"GetiriVerdim", 9}, {"FeedME", 10}};
  return table;
}

PeriodsState::PeriodsState() {
  setObjectName(QStringLiteral("periodsPage"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::white);
  setPalette(pal);

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);

  // The app bar: back arrow and the title.
  auto* bar = new AppBar(this, QStringLiteral("periodsBar"), QString(), QStringLiteral("periodsBack"),
                         QStringLiteral("periodsTitle"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  title_ = bar->title();
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  body->setObjectName(QStringLiteral("periodsBody"));
  auto* bodyColumn = new QVBoxLayout(body);
  bodyColumn->setAlignment(Qt::AlignTop);
  scroll->setWidget(body);
  column->addWidget(scroll, 1);

  // 1. The day section and the rate section.
  sections_ = new QBoxLayout(QBoxLayout::LeftToRight);
  bodyColumn->addLayout(sections_);

  QFrame* day = section(QStringLiteral("daySection"), body);
  auto* dayColumn = new QVBoxLayout(day);
  auto* heading = plainLabel(QStringLiteral("Günü Aç / Kapa"), QStringLiteral("dayHeading"), day);
  QFont hf = heading->font();
  hf.setBold(true);
  heading->setFont(hf);
  dayColumn->addWidget(heading);
  auto* divider = new QFrame(day);
  divider->setFrameShape(QFrame::HLine);
  dayColumn->addWidget(divider);
  periodLine_ = plainLabel(QString(), QStringLiteral("periodLine"), day);
  dateLine_ = plainLabel(QString(), QStringLiteral("dateLine"), day);
  dateLine_->setWordWrap(true);
  dayColumn->addWidget(periodLine_);
  dayColumn->addWidget(dateLine_);
  auto* deliveryRow = new QHBoxLayout();
  deliveryLine_ = plainLabel(QString(), QStringLiteral("deliveryLine"), day);
  auto* deliveryButton =
      colouredButton(QStringLiteral("Değştir"), kDeepOrange, QStringLiteral("deliveryButton"), day);
  connect(deliveryButton, &QPushButton::clicked, this,
          [this] { ui::spawn(this, changeDeliveryTime(), "business day: delivery time"); });
  deliveryRow->addWidget(deliveryLine_, 1);
  deliveryRow->addWidget(deliveryButton);
  dayColumn->addLayout(deliveryRow);
  // Has no text, icon or colour yet; redrawDay() sets them from dayState_, since the same button
  // starts and ends the day.
  dayButton_ = new QPushButton(day);
  dayButton_->setObjectName(QStringLiteral("dayButton"));
  dayButton_->setMinimumHeight(48);
  connect(dayButton_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, pressDayButton(), "business day: day button"); });
  dayColumn->addWidget(dayButton_);
  // Why the day is unknown, with a retry, after a failed read.
  auto* problemRow = new QHBoxLayout();
  dayProblem_ = plainLabel(QString(), QStringLiteral("dayProblem"), day);
  dayProblem_->setWordWrap(true);
  dayProblem_->setStyleSheet(QStringLiteral("color: %1;").arg(palette::css(palette::kRed)));
  dayRetry_ = new QPushButton(day);
  dayRetry_->setObjectName(QStringLiteral("dayRetry"));
  dayRetry_->setMinimumHeight(44);
  // The label and the retry button are shown together by redrawDay(), whenever dayError_ is not
  // empty.
  connect(dayRetry_, &QPushButton::clicked, this, [this] { retryDay(); });
  problemRow->addWidget(dayProblem_, 1);
  problemRow->addWidget(dayRetry_);
  dayColumn->addLayout(problemRow);
  dayColumn->addStretch(1);
  sections_->addWidget(day, 1);

  QFrame* rates = section(QStringLiteral("rateSection"), body);
  auto* rateColumn = new QVBoxLayout(rates);
  auto* rateHeading = plainLabel(QStringLiteral("KURLAR"), QStringLiteral("rateHeading"), rates);
  rateHeading->setFont(hf);
  rateColumn->addWidget(rateHeading);
  rateFields_ = new QWidget(rates);
  rateGrid_ = new QGridLayout(rateFields_);
  rateGrid_->setContentsMargins(0, 0, 0, 0);
  rateColumn->addWidget(rateFields_);
  auto* rateButtons = new QHBoxLayout();
  rateAuto_ = colouredButton(QStringLiteral("Otomatik Güncelle"), kDeepOrange,
                             QStringLiteral("rateAutoButton"), rates);
  rateSave_ = colouredButton(QStringLiteral("Güncelle"), kGreen, QStringLiteral("rateSaveButton"), rates);
  connect(rateAuto_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, autoUpdateRates(), "business day: automatic rates"); });
  connect(rateSave_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, saveRates(), "business day: rates"); });
  rateButtons->addWidget(rateAuto_, 1);
  rateButtons->addWidget(rateSave_, 1);
  rateColumn->addLayout(rateButtons);
  rateColumn->addStretch(1);
  sections_->addWidget(rates, 1);

  // 2. The strip: search, platform drop-down, open all and close all.
  auto* strip = section(QStringLiteral("platformStrip"), body);
  auto* stripRow = new QHBoxLayout(strip);
  auto* searchIcon = new QLabel(strip);
  icons::set(searchIcon, Icon::Search, 20, palette::kTextSecondary);
  search_ = new QLineEdit(strip);
  search_->setObjectName(QStringLiteral("platformSearch"));
  search_->setPlaceholderText(AppLocalizations::of(QStringLiteral("ara")));
  search_->setFrame(false);
  // Each keystroke filters the platforms already read; no request is made.
  connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) { onSearchTextChanged(t); });
  platformBox_ = new QComboBox(strip);
  platformBox_->setObjectName(QStringLiteral("platformFilter"));
  // The items come from the same table applySearch() looks names up in, so a chosen text always
  // finds its entry.
  for (const auto& choice : platformTable()) platformBox_->addItem(QString::fromUtf8(choice.name));
  // textActivated comes from a choice the user makes, not from changes made in code, so filling
  // the box above starts no filtering.
  connect(platformBox_, &QComboBox::textActivated, this,
          [this](const QString& name) { choosePlatform(name); });
  openAll_ = colouredButton(QStringLiteral("AÇ"), kGreen, QStringLiteral("openAllButton"), strip);
  closeAll_ = colouredButton(QStringLiteral("KAPAT"), kRed, QStringLiteral("closeAllButton"), strip);
  // Status 1 opens and 2 closes. Both act on the platforms the filter leaves visible, not on the
  // whole list.
  connect(openAll_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, setBatchVendorStatus(1), "business day: open platforms"); });
  connect(closeAll_, &QPushButton::clicked, this,
          [this] { ui::spawn(this, setBatchVendorStatus(2), "business day: close platforms"); });
  // A third for the search, two thirds for the drop-down (8 parts) and the
  // buttons (6 parts each).
  stripRow->addWidget(searchIcon);
  stripRow->addWidget(search_, 20);
  stripRow->addWidget(platformBox_, 16);
  stripRow->addWidget(openAll_, 12);
  stripRow->addWidget(closeAll_, 12);
  bodyColumn->addWidget(strip);

  // 3. The platform cards.
  cards_ = new QWidget(body);
  cards_->setObjectName(QStringLiteral("platformCards"));
  cardGrid_ = new QGridLayout(cards_);
  cardGrid_->setContentsMargins(0, 8, 0, 0);
  bodyColumn->addWidget(cards_);

  // Must stay last: it writes to the widgets and grids made above. With no data read yet, the day
  // button comes out grey or as dayState_ says, and the grids stay empty.
  redraw();
}

// The rates are read apart from the day, because getPeriod() runs again after day and platform
// changes, which do not concern them.
void PeriodsState::afterFirstFrame() {
  getPeriod();
  ui::spawn(this, get_currency(), "business day: rates");
}

void PeriodsState::retranslate() {
  redraw();
}

void PeriodsState::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const int w = e->size().width();
  // Set on each resize, while the grids below are rebuilt only when the number of columns changes,
  // so dragging a window edge does not recreate the cards and fields at every step.
  sections_->setDirection(w >= kMediumWidth ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
  const int columns = w >= kLargeWidth ? 3 : (w >= kMediumWidth ? 2 : 1);
  if (columns != cardColumns_) {
    cardColumns_ = columns;
    redrawPlatforms();
    // The rate grid depends on cardColumns_ too: four fields per row from two columns up,
    // otherwise one.
    redrawRates();
  }
}

// ---------------------------------------------------------------- day

void PeriodsState::getPeriod() {
  // Everything known is dropped before the new reads, so an answer that fails leaves the day
  // unknown and the platform list empty rather than showing old values as current.
  period_ = Periods();
  dayState_ = DayState::Unknown;
  dayError_.clear();
  platforms_.clear();
  // Only the button follows at once: it must not be pressed on a stale state.
  redrawDay();
  // The number is raised before the coroutine starts and is handed to it. If getPeriod() runs
  // twice, say with numbers 4 and 5, the answer for 4 finds 5 in platformGeneration_ and is
  // dropped. The day has its own counter, so retryDay() does not cancel a platform read.
  ui::spawn(this, loadPlatforms(++platformGeneration_), "business day: platforms");
  ui::spawn(this, loadPeriod(++periodGeneration_), "business day: day");
}

void PeriodsState::retryDay() {
  if (dayState_ != DayState::Unknown || dayError_.isEmpty()) return;  // only after a failed read
  // Clearing the error hides the retry button and makes a second press end at the check above
  // while the read runs. The platforms are not read again.
  dayError_.clear();
  redrawDay();
  ui::spawn(this, loadPeriod(++periodGeneration_), "business day: day");
}

QCoro::Task<> PeriodsState::loadPeriod(unsigned generation) {
  auto answer = co_await businessday::getCurrentPeriod(this);
  // Tested straight after the wait and before any member is written; a late answer must not
  // overwrite the state of a newer read, nor show its message.
  if (generation != periodGeneration_) co_return;
  if (!answer.api.ok()) {
    using RichText::Tagged;
    // The dialog is started without waiting, so the reason and the retry button appear behind it
    // at once. The back office's message is added as plain text, so tags in it are not read as
    // markup, unlike the bold tags around the first line.
    ui::spawn(
        this,
        Dialogs::messageDialog(
            Tagged::markup(QStringLiteral("<bold>")) + Tagged::plain(l10n::text("dalvoth_pos")) +
                Tagged::markup(QStringLiteral("</bold>\n")) + Tagged::plain(qs(answer.api.firstMessage())),
            DialogIcon::Info, this),
        "Periods.refusal");
    // The state stays unknown: the button stays disabled; the page says why
    // and offers to read the day again.
    dayError_ = qs(answer.api.firstMessage());
    redrawDay();
    co_return;
  }
  if (answer.unreadable) {  // no day record came: the state stays unknown
    dayError_ = l10n::text("gun_okunamadi");
    redrawDay();
    co_return;
  }
  dayError_.clear();
  // An empty day record and a readable answer without a value both mean that no day is open.
  // Unknown is kept for failed reads, as it blocks the day button.
  if (answer.value) {
    period_ = *answer.value;
    dayState_ = period_.isEmpty() ? DayState::NoDay : DayState::Known;
  } else {
    dayState_ = DayState::NoDay;
  }
  redraw();
}

QCoro::Task<> PeriodsState::pressDayButton() {
  if (dayState_ == DayState::Unknown || dayPressed_ || changing_) co_return;
  // Covers the question, the note and the request. changing_ is taken later, in gunislem(), so
  // this flag is what stops a second press while a dialog is open.
  dayPressed_ = true;
  redrawDay();
  // Taken once before the question, so the wording fits the state the user saw when pressing.
  const bool starting = dayState_ == DayState::NoDay;
  const bool sure = co_await Dialogs::YesNoDialog(
      l10n::text(starting ? "gun_basi_yap_emin_misiniz" : "gun_sonu_yap_emin_misiniz"), this);
  std::optional<QString> note;
  if (sure)
    // "Notunuz" is the field's hint, not a note the user would have to erase.
    note = co_await Dialogs::inputDialogText(l10n::text("notunuz"), QString(), this, l10n::text("notunuz"));
  // A cancelled note dialog gives no value and nothing is sent. An empty note is still a value and
  // goes through.
  if (note) co_await gunislem(*note);
  dayPressed_ = false;
  // Runs after gunislem() too. On success getPeriod() has by then set the day back to Unknown, so
  // the button stays grey until the day has been read.
  redrawDay();
}

QCoro::Task<> PeriodsState::gunislem(QString note) {
  if (!beginChange()) co_return;
  // The request holds a language and a note but not whether the day is to start or end; the same
  // call serves both.
  PeriodsParameter body;
  body.langID = session().user().user.languageID;
  body.note = note.toStdString();
  ApiResult r = co_await businessday::setPeriod(body, this);
  // Released before the message is shown, so an open dialog does not hold up other changes.
  changing_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  getPeriod();
}

bool PeriodsState::beginChange() {
  // Testing and setting happen without a wait between them, so of two coroutines one gets the
  // flag. Whoever gets true must clear changing_ once the request has answered; a way out that
  // forgets this would block all later changes on the page.
  if (changing_) return false;
  changing_ = true;
  return true;
}

// ---------------------------------------------------------------- platforms

QCoro::Task<> PeriodsState::loadPlatforms(unsigned generation) {
  auto answer = co_await businessday::getRestaurantState(this);
  if (generation != platformGeneration_) co_return;
  // Without a list platforms_ stays as getPeriod() left it, empty, and redraw() then removes the
  // old cards.
  if (answer.value) platforms_ = std::move(*answer.value);
  // The list follows what the search field and the drop-down show.
  applySearch();
  redraw();
  if (!answer.api.ok())
    ui::spawn(this, Dialogs::messageDialog(qs(answer.api.firstMessage()), DialogIcon::Info, this),
              "Periods.refusal");
}

std::int64_t PeriodsState::deliveryTime() const {
  // The first platform with a positive time speaks for all: times 0, 25 and 40 give 25. With no
  // platforms, or none with a time, the page shows 30, as it does while the platforms are being
  // read.
  for (const auto& p : platforms_)
    if (p.preparationTime > 0) return p.preparationTime;
  return 30;
}

void PeriodsState::onSearchTextChanged(const QString& text) {
  // applySearch() reads the field itself, so typing and choosing a platform can share this path.
  Q_UNUSED(text);
  applySearch();
  redraw();
}

void PeriodsState::choosePlatform(const QString& name) {
  platformFilter_ = name;
  onSearchTextChanged(search_->text());
}

void PeriodsState::applySearch() {
  // Stays empty for the first table entry or a name not in the table, and then the vendor is not
  // compared.
  std::optional<std::int64_t> vendorID;
  for (const auto& choice : platformTable())
    if (platformFilter_ == QString::fromUtf8(choice.name)) vendorID = choice.vendorID;
  const std::string search = search_->text().toStdString();
  for (auto& p : platforms_) {
    const bool nameMatches = Utulity::searchMatches(p.name.value_or(std::string()), search);
    // Both conditions must hold to be shown. With "Getir" chosen (vendor 3), an entry of vendor 4
    // is hidden even if its name matches the search. Entries are marked rather than removed, so a
    // wider filter brings them back without a read.
    p.hidden = !nameMatches || (vendorID && p.vendorID != *vendorID);
  }
}

QCoro::Task<> PeriodsState::setVendorStatus(std::int64_t status, std::int64_t vendorIntegrationID,
                                            QString statusName) {
  // Tested here to avoid a pointless question, and again through beginChange() after it, because
  // another change may have started while the dialog was open.
  if (changing_) co_return;
  using RichText::Tagged;
  const bool sure =
      co_await Dialogs::YesNoDialog(Tagged::plain(QStringLiteral("Restorant ") + statusName +
                                                  QStringLiteral(" Olarak Seçildi emin misiniz?")),
                                    this);
  if (!sure || !beginChange()) co_return;
  VendorRestaurantStatus body;
  body.langID = session().user().user.languageID;
  body.restaurantStatus = status;
  body.vendorIntegrationID = vendorIntegrationID;
  ApiResult r = co_await businessday::updateRestaurantState(body, this);
  changing_ = false;
  if (!r.ok()) {
    // A refusal skips the reload: nothing was changed, so the cards still show the last state
    // read.
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  getPeriod();
}

QCoro::Task<> PeriodsState::setBatchVendorStatus(int status) {
  if (changing_) co_return;
  std::vector<std::int64_t> listed;
  // Collected before the question, so a reload or a new filter during the dialog cannot change
  // which platforms are meant. With five platforms and two hidden, the question names 3 and the
  // same three ids are sent.
  for (const auto& p : platforms_)
    if (!p.hidden) listed.push_back(p.vendorIntegrationID);
  if (listed.empty()) {
    co_await Dialogs::messageDialog(QStringLiteral("Listelenen mağaza yok"), DialogIcon::Info, this);
    co_return;
  }
  const QString question = QStringLiteral("Listelenen %1 mağaza %2 emin misiniz?")
                               .arg(listed.size())
                               .arg(status == 1 ? QStringLiteral("açılacak") : QStringLiteral("kapatılacak"));
  const bool sure = co_await Dialogs::YesNoDialog(question, this);
  if (!sure || !beginChange()) co_return;
  batchVendorRestaurantStatusParameter body;
  body.langID = session().user().user.languageID;
  body.restaurantStatus = status;
  body.vendorIntegrationID = listed;  // the ones the question counted
  ApiResult r = co_await businessday::updateBatchRestaurantState(body, this);
  changing_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  getPeriod();
}

QCoro::Task<> PeriodsState::changeAutoConfirm(bool value, std::int64_t vendorIntegrationID) {
  if (changing_) co_return;
  const QString question =
      QStringLiteral("Siparişleriniz ") +
      (value ? QStringLiteral(" otomatik onaylanacaktır ") : QStringLiteral(" otomatik onaylanmyacaktır.")) +
      QStringLiteral(" emin misiniz?");
  const bool sure = co_await Dialogs::YesNoDialog(question, this);
  if (!sure || !beginChange()) co_return;
  OrderAutoConfirmParameter body;
  // Here the id names one platform, while the batch request carries a list in its field of the
  // same name.
  body.vendorIntegrationID = vendorIntegrationID;
  body.isAutoConfirm = value;
  co_await businessday::orderAutoConfirm(body, this);
  changing_ = false;
  // Whatever the answer: the reload shows what the back office holds.
  getPeriod();
}

QCoro::Task<> PeriodsState::setCourier(std::int64_t vendorIntegrationID, bool available) {
  // Asks no question first, so the flag is taken at once. The value passed in is the wanted state;
  // the card hands over the opposite of what it shows.
  if (!beginChange()) co_return;
  RestaurantCourierStatus body;
  body.langID = session().user().user.languageID;
  body.isRestaurantCourierAvailable = available;
  body.vendorIntegrationID = vendorIntegrationID;
  ApiResult r = co_await businessday::updateCourierState(body, this);
  changing_ = false;
  if (!available && !r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  getPeriod();
}

QCoro::Task<> PeriodsState::changeDeliveryTime() {
  std::optional<QString> typed = co_await Dialogs::inputDialogText(
      QStringLiteral("Teslimat süresini değiştir"), QString::number(deliveryTime()), this);
  // Cancelling gives no value and ends before the flag is taken. The flag is taken after the
  // dialog, so an open dialog does not block other changes.
  if (!typed || !beginChange()) co_return;
  ApiResult r = co_await businessday::updateDeliveryTime(typed->toStdString(), this);
  changing_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  co_await Dialogs::messageDialog(QStringLiteral("Teslimat Süresi Güncellendi"), DialogIcon::Info, this);
}

// ---------------------------------------------------------------- rates

QCoro::Task<> PeriodsState::get_currency() {
  // The method raises its own counter, so of several calls the one started last decides, whatever
  // the order of the answers.
  const unsigned generation = ++rateGeneration_;
  auto answer = co_await businessday::getCurrencies(this);
  if (generation != rateGeneration_) co_return;
  if (!answer.value) co_return;  // no answer: the rates stay as they were
  // The whole list is replaced, including values typed but not yet saved; redraw() then builds the
  // fields anew.
  rates_ = std::move(*answer.value);
  redraw();
}

QCoro::Task<> PeriodsState::saveRates() {
  if (!beginChange()) co_return;
  // beginChange() alone would make further presses do nothing; disabling the buttons also shows
  // it, as the requests can take a while one after another.
  rateSave_->setEnabled(false);
  rateAuto_->setEnabled(false);
  // The values sent are those typed when the button was pressed.
  const std::vector<Currency> sending = rates_;
  std::optional<std::string> firstRefusal;
  // Walks the copy because the fields stay editable and a rate read may replace rates_ during a
  // wait, which would break a loop over rates_ itself.
  for (const Currency& rate : sending) {
    Currencys body;
    body.value = rate.value;
    body.currencyTypeId = rate.id;
    ApiResult r = co_await businessday::updateCurrency(body, this);
    // A refusal does not stop the loop. If the second of three rates is refused, the third is
    // still sent and the second's message is shown at the end. The optional tells "no refusal"
    // from a refusal with an empty message.
    if (!r.ok() && !firstRefusal) firstRefusal = r.firstMessage();
  }
  changing_ = false;
  rateSave_->setEnabled(true);
  rateAuto_->setEnabled(true);
  if (firstRefusal) {
    co_await Dialogs::messageDialog(qs(*firstRefusal), DialogIcon::Info, this);
  } else {
    co_await Dialogs::messageDialog(QStringLiteral("Döviz Kurları Güncellendi"), DialogIcon::Info, this);
  }
}

QCoro::Task<> PeriodsState::autoUpdateRates() {
  if (!beginChange()) co_return;
  ApiResult r = co_await businessday::autoUpdateCurrencies(this);
  changing_ = false;
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Info, this);
    co_return;
  }
  // Started without waiting, so the new rates are read and drawn while the message is still open.
  ui::spawn(this, Dialogs::messageDialog(QStringLiteral("Döviz Kurları Güncellendi"), DialogIcon::Info, this),
            "Periods.rates");
  co_await get_currency();
}

// ---------------------------------------------------------------- screen

void PeriodsState::redraw() {
  redrawDay();
  redrawRates();
  redrawPlatforms();
}

void PeriodsState::redrawDay() {
  // Read from the session on each redraw, so the title follows both the language and the user.
  const Users& user = session().user().user;
  title_->setText(l10n::text("gunislemleri") + QStringLiteral("-") + qs(user.name) + QStringLiteral(" ") +
                  qs(user.surname));
  periodLine_->setText(l10n::text("calisma_peryodu") + QStringLiteral(" : ") + QString::number(period_.id));
  dateLine_->setText(l10n::text("gunbasi") + QStringLiteral(" : ") + qs(DateToString(period_.workBegin)) +
                     QStringLiteral(" / ") + l10n::text("gunsonu") + QStringLiteral(" : ") +
                     qs(DateToString(period_.workEnd)));
  deliveryLine_->setText(QStringLiteral("Teslimat Süresi : ") + QString::number(deliveryTime()) +
                         QStringLiteral(" dk "));
  // Unknown counts as a start for the text and icon, but the colour and enabled state below set it
  // apart: grey and disabled. Known gives a red end button, NoDay a green start button.
  const bool start = dayState_ != DayState::Known;
  dayButton_->setText(l10n::text(start ? "gun_basi_yap" : "gun_sonu_yap"));
  icons::set(dayButton_, start ? Icon::PlayArrow : Icon::Stop, theme::kIcon,
             dayButton_->palette().color(QPalette::ButtonText));
  dayButton_->setProperty("action", start ? QStringLiteral("start") : QStringLiteral("end"));
  const Argb colour = dayState_ == DayState::Unknown ? 0xFF9E9E9Eu : (start ? kGreen : kRed);
  dayButton_->setStyleSheet(buttonStyle::button(colour, colour, 12, 12, 8, 8, 6));
  // Computed here and nowhere else, so code that changes dayState_ or dayPressed_ has to call
  // redrawDay() for the button to follow.
  dayButton_->setEnabled(dayState_ != DayState::Unknown && !dayPressed_ && !changing_);
  dayProblem_->setText(dayError_);
  dayProblem_->setVisible(!dayError_.isEmpty());
  dayRetry_->setText(l10n::text("tekrarla"));
  dayRetry_->setVisible(!dayError_.isEmpty());
}

void PeriodsState::redrawRates() {
  clearLayout(rateGrid_);
  const int perRow = cardColumns_ >= 2 ? 4 : 1;
  int i = 0;
  // k is the place in rates_ and i the place on screen; they part as soon as a local currency is
  // skipped. If rates_[0] is local, rates_[1] lands in cell 0. With four per row, i = 5 goes to
  // row 1, column 1.
  for (std::size_t k = 0; k < rates_.size(); ++k) {
    const Currency& rate = rates_[k];
    if (rate.isLocal()) continue;
    auto* cell = new QWidget(rateFields_);
    auto* cellColumn = new QVBoxLayout(cell);
    cellColumn->setContentsMargins(4, 0, 4, 0);
    auto* label = plainLabel(qs(rate.code), QStringLiteral("rateLabel"), cell);
    label->setStyleSheet(sheet::text(palette::kTextSecondary));
    auto* field = new QLineEdit(rateText(rate.value), cell);
    field->setObjectName(QStringLiteral("rateField"));
    field->setProperty("code", qs(rate.code));
    field->setPlaceholderText(qs(rate.code));
    field->setStyleSheet(QStringLiteral("QLineEdit { border: none; border-bottom: 1px solid %1; }")
                             .arg(sheet::css(sheet::kGrey500)));
    // textEdited reports typing alone. The place k is captured instead of a reference, because
    // rates_ may be replaced while the field exists.
    connect(field, &QLineEdit::textEdited, this, [this, k](const QString& text) {
      bool ok = false;
      QString normal = text;
      normal.replace(QLatin1Char(','), QLatin1Char('.'));
      const double v = normal.toDouble(&ok);
      if (ok && k < rates_.size()) rates_[k].value = v;
    });
    cellColumn->addWidget(label);
    cellColumn->addWidget(field);
    rateGrid_->addWidget(cell, i / perRow, i % perRow);
    ++i;
  }
}

void PeriodsState::redrawPlatforms() {
  clearLayout(cardGrid_);
  // Keeps the divisions below from dividing by zero, whatever cardColumns_ holds before the first
  // resize.
  const int columns = std::max(1, cardColumns_);
  int i = 0;
  for (const auto& entry : platforms_) {
    if (entry.hidden) continue;
    // i counts the shown cards, so hidden ones leave no gaps. With two columns the third shown
    // card (i = 2) goes to row 1, column 0.
    cardGrid_->addWidget(platformCard(entry), i / columns, i % columns);
    ++i;
  }
  // Equal stretch keeps the columns the same width, so a single card does not spread over the
  // whole row.
  for (int c = 0; c < columns; ++c) cardGrid_->setColumnStretch(c, 1);
}

QWidget* PeriodsState::platformCard(const VendorRestaurantStatusList& entry) {
  // The handlers below capture this id by value. getPeriod() empties platforms_ while the old
  // cards are still on screen, so a reference to entry could outlive its element.
  const std::int64_t integration = entry.vendorIntegrationID;
  auto* card = section(QStringLiteral("platformCard"), cards_);
  card->setProperty("vendorIntegrationID", static_cast<qlonglong>(integration));
  auto* column = new QVBoxLayout(card);

  auto* name = plainLabel(qs(entry.name.value_or(std::string())), QStringLiteral("platformName"), card);
  QFont nf = name->font();
  nf.setBold(true);
  name->setFont(nf);
  name->setStyleSheet(sheet::line(Qt::white));
  name->setMaximumWidth(400);
  // Measured after the bold font is set, since bold text is wider; 380 stays a little under the
  // maximum width of 400.
  name->setText(name->fontMetrics().elidedText(name->text(), Qt::ElideRight, 380));
  column->addWidget(name, 0, Qt::AlignLeft);

  // First row: auto-confirm switch and the status display.
  auto* first = new QHBoxLayout();
  auto* autoLabel =
      plainLabel(QStringLiteral("Otomatik Onaylansın"), QStringLiteral("autoConfirmLabel"), card);
  autoLabel->setStyleSheet(sheet::noBorder());
  auto* autoSwitch = new QCheckBox(card);
  autoSwitch->setObjectName(QStringLiteral("autoConfirm"));
  autoSwitch->setMinimumWidth(theme::kMinTouch);
  autoSwitch->setChecked(entry.isAutoConfirm);
  connect(autoSwitch, &QCheckBox::clicked, this, [this, autoSwitch, integration](bool checked) {
    // The switch moves only when the back office reports the new value.
    const QSignalBlocker block(autoSwitch);
    // The box has already flipped when clicked arrives, so this puts the old state back. A click
    // on an unticked box gives checked = true, the box returns to unticked, and true is what
    // changeAutoConfirm() asks about. If the user says no, nothing is left to undo.
    autoSwitch->setChecked(!checked);
    ui::spawn(this, changeAutoConfirm(checked, integration), "business day: auto confirm");
  });
  const bool hasSelected = entry.hasSelectedStatus();
  const VendorRestaurantStatusMap selected = entry.selectedStatus();
  // A platform without a selected status, or one whose status has no name, shows "-".
  QString statusText = hasSelected && selected.vendorRestaurantStatusName
                           ? qs(*selected.vendorRestaurantStatusName)
                           : QStringLiteral("-");
  if (!entry.changeable) statusText += QStringLiteral(" DEĞİŞTİRİLEMEZ ");
  // Status 1 is drawn green and any other red, in line with the open and close buttons of the
  // strip.
  const Argb statusColour = selected.vendorRestaurantStatus == 1 ? kGreen : kRed;
  auto* display = colouredButton(statusText, statusColour, QStringLiteral("statusDisplay"), card);
  display->setProperty("open", selected.vendorRestaurantStatus == 1);
  // The whole status shows ("Açık DEĞİŞTİRİLEMEZ"): the label and the
  // display keep the width of their texts.
  display->setMinimumWidth(display->sizeHint().width());
  autoLabel->setMinimumWidth(autoLabel->sizeHint().width());
  first->addWidget(autoLabel, 2);
  first->addWidget(autoSwitch, 1);
  first->addWidget(display, 2);
  column->addLayout(first);

  // Second row: a button per status not selected, then the courier cell.
  auto* second = new QHBoxLayout();
  for (const auto& status : entry.vendorRestaurantStatusMap) {
    // The selected status is already in the display above, so it gets no button of its own.
    if (status.selected) continue;
    const QString statusName = qs(status.vendorRestaurantStatusName.value_or(std::string()));
    auto* b = colouredButton(statusName, kBlue, QStringLiteral("statusButton"), card);
    b->setProperty("status", static_cast<qlonglong>(status.vendorRestaurantStatus));
    const std::int64_t value = status.vendorRestaurantStatus;
    connect(b, &QPushButton::clicked, this, [this, value, integration, statusName] {
      ui::spawn(this, setVendorStatus(value, integration, statusName), "business day: platform status");
    });
    second->addWidget(b, 20);
  }
  // Vendor 3 is "Getir" in platformTable(); cards of other vendors get no courier button.
  if (entry.vendorID == 3) {
    const bool available = entry.isRestaurantCourierAvailable;
    auto* courier = colouredButton(available ? QStringLiteral("KURYEYİ KAPAT") : QStringLiteral("KURYEYİ AÇ"),
                                   kBlue, QStringLiteral("courierButton"), card);
    connect(courier, &QPushButton::clicked, this, [this, integration, available] {
      ui::spawn(this, setCourier(integration, !available), "business day: courier");
    });
    second->addWidget(courier, 25);
  } else {
    // Takes the same share as the courier button, so the status buttons have the same proportions
    // on all cards: one button gets 20 parts of 45 either way.
    second->addStretch(25);
  }
  column->addLayout(second);
  return card;
}
