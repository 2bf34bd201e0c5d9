/*
 * Draws the quick-sale list from a server answer and sends the user's taps back as signals.
 * QuickSaleView stays in place and builds a new QuickSaleList for each answer it is shown, instead
 * of updating the old one. The list picks between rows, an empty notice and nothing, and each row
 * carries its own copy of the sale it stands for. A row's signal goes to the list and, through
 * passOn, to the view, so a listener connected to the view need not care that lists come and go.
 * The scroll position is kept in the view for the same reason.
 */
#include "Pages/floor/QuickSaleList.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/FloorStyle.h"
#include "style/Icons.h"

namespace {

std::chrono::milliseconds g_longPress{500};

// The label has no parent yet; the layout it is added to gives it one. A cancelled sale is struck
// through in the font, and the style sheet gets the flag as well.
QLabel* cell(const QString& text, const char* name, double size, bool bold, Qt::Alignment align,
             bool cancelled) {
  auto* l = new QLabel(text);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = TextStyle{fontB.color, size, bold}.font();
  f.setStrikeOut(cancelled);
  l->setFont(f);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setStyleSheet(floorStyle::quickSaleCell(cancelled));
  return l;
}

QPushButton* redButton(const QString& text, const char* name) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  b->setStyleSheet(floorStyle::rowAction());
  return b;
}

}  // namespace

// ---------------------------------------------------------------- row

std::chrono::milliseconds QuickSaleRow::longPressInterval() {
  return g_longPress;
}
void QuickSaleRow::setLongPressInterval(std::chrono::milliseconds interval) {
  g_longPress = interval;
}

QuickSaleRow::QuickSaleRow(const ChecksVendor& row, std::vector<std::string> startKeys,
                           std::vector<std::string> endKeys, QWidget* parent)
    : FloorListRow(QStringLiteral("qsRow_%1").arg(row.id), startKeys, endKeys,
                   {[](const std::string& key, QWidget* panel) {
                     auto* b = new QPushButton(AppLocalizations::of(QString::fromStdString(key)), panel);
                     // The key is both the text's lookup name and the choice of look: "iptal"
                     // alone gets the other style.
                     b->setStyleSheet(floorStyle::swipeAction(key == "iptal"));
                     return b;
                   }},
                   parent) {}

// ---------------------------------------------------------------- list

QuickSaleList::QuickSaleList(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                             bool mayAssignToBranch, QWidget* parent)
    : QuickSaleSignals(parent) {
  setObjectName(QStringLiteral("quickSaleList"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(floorStyle::quickSaleBackground(objectName()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar(filter));

  // QuickSaleView::show looks for the name "qsScroll" to restore the scroll position; after a
  // rename here alone it would find nothing and each new list would start at the top.
  const scrolled::Body area =
      orderlist::scrolledRows(this, QStringLiteral("qsScroll"), QStringLiteral("qsRows"),
                              floorStyle::quickSaleBackground(QStringLiteral("qsRows")));
  QVBoxLayout* rowsLayout = area.rows;

  // An empty list says "no movement"; a failed answer shows nothing here.
  const std::optional<std::vector<ChecksVendor>> read = FloorRules::quickSaleRows(answer);
  // An unreadable answer becomes an empty rows_, so read, not rows_, must tell a failure from an
  // empty list.
  rows_ = read.value_or(std::vector<ChecksVendor>());
  if (!read) {
  } else if (rows_.empty()) {
    auto* empty = new QLabel(QStringLiteral("\n") + AppLocalizations::of("hareket_yok"));
    empty->setObjectName(QStringLiteral("qsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(floorStyle::loadingFont());
    rowsLayout->addWidget(empty);
  } else {
    rowsLayout->addWidget(header(filter));
    for (std::size_t i = 0; i < rows_.size(); ++i)
      rowsLayout->addWidget(row(rows_[i], static_cast<int>(i),
                                FloorRules::showsRowButtons(selection, rows_[i].id), mayAssignToBranch));
  }
  // The stretch takes the spare height, so a few rows stay together at the top.
  rowsLayout->addStretch(1);
  scrolled::place(column, area);
}

// The status is also the switch for a click: 0 starts a new sale, 2 and 3 go out as the filter.
// With filter 3, qsDelivered gets kFilterOn, qsWaiting gets kFilterOff, and qsNew keeps its own
// colour.
QWidget* QuickSaleList::bar(int filter) {
  auto* w = new QWidget(this);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(4, 4, 4, 4);
  const struct {
    const char* key;
    const char* name;
    Icon icon;
    Argb colour;
    int status;
  } buttons[] = {{"yeni", "qsNew", Icon::Add, floorStyle::kNewSale, 0},
                 {"bekleyen", "qsWaiting", Icon::Hourglass,
                  filter == 2 ? floorStyle::kFilterOn : floorStyle::kFilterOff, 2},
                 {"teslim", "qsDelivered", Icon::Check,
                  filter == 3 ? floorStyle::kFilterOn : floorStyle::kFilterOff, 3}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(AppLocalizations::of(QString::fromLatin1(b.key)));
    icons::set(button, b.icon, floorStyle::kBarIcon, palette::textOn(toQColor(b.colour)));
    button->setObjectName(QString::fromLatin1(b.name));
    button->setProperty("colour", QVariant::fromValue(static_cast<uint>(b.colour)));
    button->setStyleSheet(floorStyle::barButton(b.colour));
    // A copy is needed because b refers to the local array, which is gone by the time of a click.
    const int status = b.status;
    connect(button, &QPushButton::clicked, this, [this, status] {
      if (status == 0)
        emit newSaleClicked();
      else
        emit filterClicked(status);
    });
    row->addWidget(button, 1);
  }
  return w;
}

QWidget* QuickSaleList::header(int filter) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("qsHeader"));
  w->setAttribute(Qt::WA_StyledBackground, true);
  w->setStyleSheet(floorStyle::quickSaleHeader());
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(8, 6, 8, 6);
  // The stretch factors 1, 3, 2, 1, 1 are those of the cells in row(), so a width changed here
  // must be changed there too.
  const auto title = [&](const char* key, int stretch, Qt::Alignment align) {
    auto* l = new QLabel(AppLocalizations::of(QString::fromLatin1(key)));
    l->setObjectName(QStringLiteral("qsTitle_") + QString::fromLatin1(key));
    l->setAlignment(align | Qt::AlignVCenter);
    row->addWidget(l, stretch);
  };
  title("adisyon_no", 1, Qt::AlignLeft);
  title("tarih_saat", 3, Qt::AlignLeft);
  // The delivered list leaves the payment column's title out.
  if (filter != 3) title("odeme_tipi", 2, Qt::AlignLeft);
  title("name_surname", 1, Qt::AlignRight);
  title("tutar", 1, Qt::AlignRight);
  return w;
}

QuickSaleRow* QuickSaleList::row(const ChecksVendor& sale, int index, bool selected, bool mayAssignToBranch) {
  auto* r = new QuickSaleRow(sale, FloorRules::startSwipeActions(sale),
                             FloorRules::endSwipeActions(sale, mayAssignToBranch));
  // The sale is copied into each connection, so a signal sent much later still carries the full
  // sale without looking it up in rows_.
  connect(r, &QuickSaleRow::tapped, this, [this, sale] { emit tapped(sale); });
  connect(r, &QuickSaleRow::longPressed, this, [this, sale] { emit longPressed(sale); });
  connect(r, &QuickSaleRow::swiped, this, [this, sale](const std::string& key) { emit swiped(key, sale); });
  r->setAttribute(Qt::WA_StyledBackground, true);
  const bool lightBlue = index % 2 == 0;  // the 1st, 3rd, 5th ... row
  r->setProperty("rowColour", lightBlue ? floorStyle::kRowLight : floorStyle::kRowPlain);
  r->setStyleSheet(floorStyle::quickSaleRow(r->objectName(), lightBlue));

  const FloorRules::QuickSaleCells texts = FloorRules::quickSaleCells(sale);
  const bool cancelled = FloorRules::isCancelledSale(sale);
  QHBoxLayout* cells = r->cells();
  if (selected) {
    auto* pay = redButton(AppLocalizations::of("odeme"), "qsPay");
    connect(pay, &QPushButton::clicked, this, [this, sale] { emit payClicked(sale); });
    // Added without a stretch factor, the pay button keeps its natural width and stands before the
    // cells; the cancel button does the same after them.
    cells->addWidget(pay);
  }
  cells->addWidget(cell(QString::fromStdString(texts.checkNo), "qsCheckNo", fontB.size + 3, true,
                        Qt::AlignLeft, cancelled),
                   1);
  cells->addWidget(
      cell(QString::fromStdString(texts.dateTime), "qsDate", fontB.size, false, Qt::AlignLeft, cancelled), 3);
  cells->addWidget(cell(QString::fromStdString(texts.paymentType), "qsPayment", fontB.size, false,
                        Qt::AlignLeft, cancelled),
                   2);
  cells->addWidget(cell(QString::fromStdString(texts.customer), "qsCustomer", fontB.size, false,
                        Qt::AlignRight, cancelled),
                   1);
  cells->addWidget(
      cell(QString::fromStdString(texts.amount), "qsAmount", fontB.size, false, Qt::AlignRight, cancelled),
      1);
  if (selected) {
    auto* cancel = redButton(AppLocalizations::of("iptal"), "qsCancel");
    connect(cancel, &QPushButton::clicked, this, [this, sale] { emit cancelClicked(sale); });
    cells->addWidget(cancel);
  }
  return r;
}

// ---------------------------------------------------------------- view

void QuickSaleSignals::passOn(QuickSaleSignals* list) {
  // The name staticMetaObject is looked up in QuickSaleSignals, so it describes this class's
  // signals even when the object is a QuickSaleView.
  orderlist::passOnSignals(list, this, staticMetaObject);
}

QuickSaleView::QuickSaleView(QWidget* parent) : QuickSaleSignals(parent) {
  setObjectName(QStringLiteral("quickSaleView"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* loading = new QLabel(AppLocalizations::of("yukleniyor"), this);
  loading->setObjectName(QStringLiteral("posLoading"));
  loading->setAlignment(Qt::AlignCenter);
  loading->setFont(floorStyle::loadingFont());
  loading_ = loading;
  column->addWidget(loading_);
  error_ = new QLabel(this);
  error_->setObjectName(QStringLiteral("qsError"));
  // The message is shown as it stands, so markup in it is not rendered.
  error_->setTextFormat(Qt::PlainText);
  error_->setWordWrap(true);
  error_->setAlignment(Qt::AlignCenter);
  error_->setStyleSheet(floorStyle::loadError());
  error_->hide();
  column->addWidget(error_);
}

void QuickSaleView::show(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                         bool mayAssignToBranch, const QString& error) {
  error_->setText(error);
  error_->setVisible(!error.isEmpty());
  // The loading label goes at the first call, even when that brings a failure, and the null
  // pointer keeps later calls from deleting it again.
  if (loading_) {
    delete loading_;
    loading_ = nullptr;
  }
  // A click in the old list can lead here while its signal is still running, as with the pay
  // button, whose handler redraws; so the old list must not be deleted outright like the loading
  // label.
  if (list_) orderlist::retire(list_, layout());
  list_ = new QuickSaleList(answer, filter, selection, mayAssignToBranch, this);
  // Each new list needs its own connection to the view, or its taps would go nowhere.
  passOn(list_);
  layout()->addWidget(list_);
  // A widget made under an already visible parent starts hidden.
  list_->show();

  // The list keeps its scroll position across answers.
  if (auto* scroll = list_->findChild<QScrollArea*>(QStringLiteral("qsScroll")))
    orderlist::keepScrollPosition(scroll, this, &scroll_);
}
