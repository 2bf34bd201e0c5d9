/*
 * Draws the quick-sale area as nested widgets and turns mouse input into signals about sales.
 * QuickSaleView shows a loading label until its first show(), then builds a new QuickSaleList for
 * each answer and forwards the list's signals. The list puts the button bar above the header and
 * one QuickSaleRow per sale, or above a label when there are no sales. A row tells tap, long press
 * and swipe apart with a timer and three flags that are set anew on each left press. The view
 * carries the scroll position from a replaced list to the next one in scroll_.
 */
#include "Pages/QuickSaleList.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

#include "localization/AppLocalizations.h"
#include "style/FloorStyle.h"
#include "style/Icons.h"

namespace {

// Shared by all rows and read at each press, so a new value also applies to rows that already
// exist, from their next press on.
std::chrono::milliseconds g_longPress{500};

// Makes one text cell of a row. A cancelled sale is struck through in the font and also gets its
// own style sheet.
QLabel* cell(const QString& text, const char* name, double size, bool bold, Qt::Alignment align, bool cancelled) {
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

std::chrono::milliseconds QuickSaleRow::longPressInterval() { return g_longPress; }
void QuickSaleRow::setLongPressInterval(std::chrono::milliseconds interval) { g_longPress = interval; }

// Lays out the start panel, the content and the end panel side by side; only the content
// stretches. The list fills the content later through cells().
QuickSaleRow::QuickSaleRow(const ChecksVendor& row, std::vector<std::string> startKeys,
                           std::vector<std::string> endKeys, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("qsRow_%1").arg(row.id));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  startPanel_ = actionPanel(startKeys);
  outer->addWidget(startPanel_);
  auto* content = new QWidget(this);
  cells_ = new QHBoxLayout(content);
  cells_->setContentsMargins(8, 6, 8, 6);
  outer->addWidget(content, 1);
  endPanel_ = actionPanel(endKeys);
  outer->addWidget(endPanel_);
  // Both panels must exist by now, because showSide() sets the visibility of each.
  showSide(-1);

  pressTimer_.setSingleShot(true);
  connect(&pressTimer_, &QTimer::timeout, this, [this] {
    // The timer counts as a long press only while the button is down and no swipe has begun.
    // longFired_ then keeps the release from also counting as a tap.
    if (!pressed_ || swiped_) return;
    longFired_ = true;
    emit longPressed();
  });
}

// Builds the buttons for one side. The number of keys is stored on the panel so that showSide()
// can refuse to open an empty side.
QWidget* QuickSaleRow::actionPanel(const std::vector<std::string>& keys) {
  auto* panel = new QWidget(this);
  panel->setProperty("keys", static_cast<int>(keys.size()));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const std::string& key : keys) {
    auto* b = new QPushButton(AppLocalizations::of(QString::fromStdString(key)), panel);
    b->setObjectName(QStringLiteral("swipe_") + QString::fromStdString(key));
    // The cancel key "iptal" is the one that gets the other variant of the button style.
    b->setStyleSheet(floorStyle::swipeAction(key == "iptal"));
    // The key is captured by value, since the vector it comes from is gone once the constructor
    // returns. The panel is closed before the signal goes out, so nothing touches the row after
    // the handlers have run.
    connect(b, &QPushButton::clicked, this, [this, key] {
      showSide(-1);
      emit swiped(key);
    });
    row->addWidget(b);
  }
  return panel;
}

// Shows at most one panel. Asking for a side without actions closes both and leaves shownSide_ at
// -1, so a row never counts as open with nothing to see.
void QuickSaleRow::showSide(int side) {
  const bool start = side == 0 && startPanel_->property("keys").toInt() > 0;
  const bool end = side == 1 && endPanel_->property("keys").toInt() > 0;
  startPanel_->setVisible(start);
  endPanel_->setVisible(end);
  shownSide_ = start ? 0 : end ? 1 : -1;
}

void QuickSaleRow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  pressed_ = true;
  longFired_ = false;
  swiped_ = false;
  pressPos_ = e->position().toPoint();
  pressTimer_.start(g_longPress);
}

// A drag turns into a swipe after kSwipeDistance pixels sideways. Pressed at x = 200, a move to
// 165 (dx = -35) does nothing, while 150 (dx = -50) stops the timer and shows side 1. swiped_
// stays set until the next press, so dragging back does not make the release a tap. Once the long
// press has fired, moves are ignored.
void QuickSaleRow::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_ || longFired_) return;
  const int dx = e->position().toPoint().x() - pressPos_.x();
  if (std::abs(dx) < kSwipeDistance) return;
  swiped_ = true;
  pressTimer_.stop();
  // Dragging towards the end reveals the start side's actions and back.
  showSide(dx > 0 ? 0 : 1);
}

void QuickSaleRow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  pressTimer_.stop();
  // The flags are read before pressed_ is cleared. A release after a long press or a swipe ends
  // here and leaves an opened panel open.
  const bool tap = pressed_ && !longFired_ && !swiped_;
  pressed_ = false;
  if (!tap) return;
  if (shownSide_ != -1) {
    showSide(-1);  // a tap on an opened row closes its actions
    return;
  }
  emit tapped();
}

// ---------------------------------------------------------------- list

QuickSaleList::QuickSaleList(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                             bool mayAssignToBranch, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quickSaleList"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(floorStyle::quickSaleBackground(objectName()));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar(filter));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("qsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  // Created without a parent; scroll->setWidget() below takes ownership of it.
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("qsRows"));
  list->setAttribute(Qt::WA_StyledBackground, true);
  list->setStyleSheet(floorStyle::quickSaleBackground(list->objectName()));
  auto* rowsLayout = new QVBoxLayout(list);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);

  // A failed request and an empty list look the same: no movement.
  rows_ = FloorRules::quickSaleRows(answer);
  if (rows_.empty()) {
    auto* empty = new QLabel(QStringLiteral("\n") + AppLocalizations::of("hareket_yok"));
    empty->setObjectName(QStringLiteral("qsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(floorStyle::loadingFont());
    rowsLayout->addWidget(empty);
  } else {
    rowsLayout->addWidget(header(filter));
    for (std::size_t i = 0; i < rows_.size(); ++i)
      rowsLayout->addWidget(row(rows_[i], static_cast<int>(i), FloorRules::showsRowButtons(selection, rows_[i].id),
                                mayAssignToBranch));
  }
  // The stretch takes up the spare height, so that a few rows stay at the top instead of spreading
  // over the area.
  rowsLayout->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

// Builds the three buttons from one table. Status 0 marks the new-sale button, while 2 and 3 are
// the filter values sent with filterClicked. With filter 2 the waiting button gets the "on" colour
// and the delivered button the "off" colour.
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
                 {"bekleyen", "qsWaiting", Icon::Hourglass, filter == 2 ? floorStyle::kFilterOn : floorStyle::kFilterOff, 2},
                 {"teslim", "qsDelivered", Icon::Check, filter == 3 ? floorStyle::kFilterOn : floorStyle::kFilterOff, 3}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(AppLocalizations::of(QString::fromLatin1(b.key)));
    icons::set(button, b.icon, floorStyle::kBarIcon, palette::textOn(toQColor(b.colour)));
    button->setObjectName(QString::fromLatin1(b.name));
    button->setProperty("colour", QVariant::fromValue(static_cast<uint>(b.colour)));
    button->setStyleSheet(floorStyle::barButton(b.colour));
    // Copied out because b refers to an element of a local array that no longer exists when the
    // button is clicked.
    const int status = b.status;
    connect(button, &QPushButton::clicked, this, [this, status] {
      if (status == 0) emit newSaleClicked();
      else emit filterClicked(status);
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
  const auto title = [&](const char* key, int stretch, Qt::Alignment align) {
    auto* l = new QLabel(AppLocalizations::of(QString::fromLatin1(key)));
    l->setObjectName(QStringLiteral("qsTitle_") + QString::fromLatin1(key));
    l->setAlignment(align | Qt::AlignVCenter);
    row->addWidget(l, stretch);
  };
  // The stretch factors 1, 3, 2, 1, 1 are the ones row() gives to its cells, so a change here has
  // to be made there too.
  title("adisyon_no", 1, Qt::AlignLeft);
  title("tarih_saat", 3, Qt::AlignLeft);
  // The delivered list leaves the payment column's title out.
  if (filter != 3) title("odeme_tipi", 2, Qt::AlignLeft);
  title("name_surname", 1, Qt::AlignRight);
  title("tutar", 1, Qt::AlignRight);
  return w;
}

// Builds the row for one sale. The handlers capture the sale by value, so a signal carries the
// sale the row was drawn from without looking it up in rows_.
QuickSaleRow* QuickSaleList::row(const ChecksVendor& sale, int index, bool selected, bool mayAssignToBranch) {
  auto* r = new QuickSaleRow(sale, FloorRules::startSwipeActions(sale),
                             FloorRules::endSwipeActions(sale, mayAssignToBranch));
  connect(r, &QuickSaleRow::tapped, this, [this, sale] { emit tapped(sale); });
  connect(r, &QuickSaleRow::longPressed, this, [this, sale] { emit longPressed(sale); });
  connect(r, &QuickSaleRow::swiped, this, [this, sale](const std::string& key) { emit swiped(key, sale); });
  // Without this attribute a plain QWidget subclass does not paint the background from its style
  // sheet.
  r->setAttribute(Qt::WA_StyledBackground, true);
  const bool lightBlue = index % 2 == 0;  // the 1st, 3rd, 5th ... row
  r->setProperty("rowColour", lightBlue ? floorStyle::kRowLight : floorStyle::kRowPlain);
  r->setStyleSheet(floorStyle::quickSaleRow(r->objectName(), lightBlue));

  const FloorRules::QuickSaleCells texts = FloorRules::quickSaleCells(sale);
  const bool cancelled = FloorRules::isCancelledSale(sale);
  QHBoxLayout* cells = r->cells();
  // The selected row gets the pay button before its cells and the cancel button after them.
  // Neither has a stretch factor, so the text cells share the remaining width.
  if (selected) {
    auto* pay = redButton(AppLocalizations::of("odeme"), "qsPay");
    connect(pay, &QPushButton::clicked, this, [this, sale] { emit payClicked(sale); });
    cells->addWidget(pay);
  }
  cells->addWidget(cell(QString::fromStdString(texts.checkNo), "qsCheckNo", fontB.size + 3, true, Qt::AlignLeft,
                        cancelled), 1);
  cells->addWidget(cell(QString::fromStdString(texts.dateTime), "qsDate", fontB.size, false, Qt::AlignLeft,
                        cancelled), 3);
  cells->addWidget(cell(QString::fromStdString(texts.paymentType), "qsPayment", fontB.size, false, Qt::AlignLeft,
                        cancelled), 2);
  cells->addWidget(cell(QString::fromStdString(texts.customer), "qsCustomer", fontB.size, false, Qt::AlignRight,
                        cancelled), 1);
  cells->addWidget(cell(QString::fromStdString(texts.amount), "qsAmount", fontB.size, false, Qt::AlignRight,
                        cancelled), 1);
  if (selected) {
    auto* cancel = redButton(AppLocalizations::of("iptal"), "qsCancel");
    connect(cancel, &QPushButton::clicked, this, [this, sale] { emit cancelClicked(sale); });
    cells->addWidget(cancel);
  }
  return r;
}

// ---------------------------------------------------------------- view

QuickSaleView::QuickSaleView(QWidget* parent) : QWidget(parent) {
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
}

// Replaces the whole list with one built from the answer. The loading label is removed on the
// first call and does not come back.
void QuickSaleView::show(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                         bool mayAssignToBranch) {
  if (loading_) {
    delete loading_;
    loading_ = nullptr;
  }
  if (list_) {
    layout()->removeWidget(list_);
    list_->hide();  // a replaced list records no more scroll positions
    list_->setParent(nullptr);
    // Deletion is deferred because this call may come from a handler of one of the old list's own
    // signals, and deleting the list at once would destroy the sender while it is still emitting.
    list_->deleteLater();
  }
  list_ = new QuickSaleList(answer, filter, selection, mayAssignToBranch, this);
  connect(list_, &QuickSaleList::newSaleClicked, this, &QuickSaleView::newSaleClicked);
  connect(list_, &QuickSaleList::filterClicked, this, &QuickSaleView::filterClicked);
  connect(list_, &QuickSaleList::tapped, this, &QuickSaleView::tapped);
  connect(list_, &QuickSaleList::longPressed, this, &QuickSaleView::longPressed);
  connect(list_, &QuickSaleList::payClicked, this, &QuickSaleView::payClicked);
  connect(list_, &QuickSaleList::cancelClicked, this, &QuickSaleView::cancelClicked);
  connect(list_, &QuickSaleList::swiped, this, &QuickSaleView::swiped);
  layout()->addWidget(list_);
  list_->show();

  // The list keeps its scroll position across answers.
  if (auto* scroll = list_->findChild<QScrollArea*>(QStringLiteral("qsScroll"))) {
    // The scroll area was found by its object name "qsScroll". If the name is changed in one place
    // only, the position is no longer kept, without any error.
    QScrollBar* bar = scroll->verticalScrollBar();
    // Back to the last position once the rows are laid out far enough.
    auto pending = std::make_shared<int>(scroll_);
    // A new list starts with a scroll range that is too small, and setValue() would clamp to it.
    // With scroll_ at 300, a maximum of 120 is passed over and a maximum of 450 sets the bar to
    // 300. The two handlers share pending, so recording starts after the restore; with scroll_ at
    // 0 there is nothing to restore and recording starts at once.
    connect(bar, &QScrollBar::rangeChanged, bar, [bar, pending](int, int max) {
      if (*pending <= 0 || max < *pending) return;
      bar->setValue(*pending);
      *pending = 0;
    });
    // Only the shown list records its position (a replaced one is hidden first).
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, pending](int v) {
      if (bar->isVisible() && *pending <= 0) scroll_ = v;
    });
  }
}
