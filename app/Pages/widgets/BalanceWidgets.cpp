#include "Pages/widgets/BalanceWidgets.h"

#include <QCalendarWidget>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace balanceui {

QString dayText(const QDate& d) { return d.toString(QStringLiteral("dd.MM.yyyy")); }

DatePickerPage::DatePickerPage(const QDate& selected, const QString& prefix) {
  setKind(Kind::Dialog);
  setBarrierDismissible(true);
  setObjectName(prefix + QStringLiteral("DatePicker"));
  setAutoFillBackground(true);
  auto* column = new QVBoxLayout(this);
  calendar_ = new QCalendarWidget(this);
  calendar_->setObjectName(prefix + QStringLiteral("Calendar"));
  calendar_->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
  calendar_->setMinimumDate(QDate(2000, 1, 1));
  calendar_->setMaximumDate(QDate(2101, 1, 1));
  if (selected.isValid()) calendar_->setSelectedDate(selected);
  column->addWidget(calendar_);
  auto* buttons = new QHBoxLayout();
  auto* cancel = new QPushButton(AppLocalizations::of(QStringLiteral("iptal")), this);
  cancel->setObjectName(prefix + QStringLiteral("DateCancel"));
  auto* ok = new QPushButton(AppLocalizations::of(QStringLiteral("tamam")), this);
  ok->setObjectName(prefix + QStringLiteral("DateOk"));
  buttons->addWidget(cancel);
  buttons->addWidget(ok);
  column->addLayout(buttons);
  connect(cancel, &QPushButton::clicked, this, [this] { back(); });
  connect(ok, &QPushButton::clicked, this, [this] { finish(calendar_->selectedDate()); });
  connect(calendar_, &QCalendarWidget::activated, this, [this](QDate d) { finish(d); });
}

DateField::DateField(const QDate& day, QWidget* parent) : QLineEdit(parent) {
  setReadOnly(true);
  setCursor(Qt::PointingHandCursor);
  setDay(day);
}

QDate DateField::day() const { return QDate::fromString(text(), QStringLiteral("dd.MM.yyyy")); }

OptDateTime DateField::value() const {
  try {
    return stringToDate(text().toStdString());
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void DateField::setDay(const QDate& d) { setText(dayText(d)); }

namespace {

QCoro::Task<> pickInto(QPointer<DateField> field, PageFuture chosen, bool* busy) {
  const std::optional<QVariant> v = co_await chosen;
  if (!field) co_return;
  *busy = false;
  if (!v || !v->canConvert<QDate>()) co_return;
  const QDate d = v->toDate();
  if (!d.isValid()) co_return;
  field->setDay(d);
  Q_EMIT field->picked(d);
}

}  // namespace

void DateField::pick() {
  Navigator* nav = Navigator::of(this);
  if (!nav || picking_) return;
  picking_ = true;
  PageFuture chosen = nav->push(new DatePickerPage(day()));
  ui::spawn(this, pickInto(QPointer<DateField>(this), std::move(chosen), &picking_), "Balance.pickDate");
}

void DateField::mouseReleaseEvent(QMouseEvent* e) {
  QLineEdit::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) pick();
}

void TapRow::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT tapped();
}

int widthClassOf(int width) {
  if (width < 576) return 0;
  if (width < 768) return 1;
  if (width < 992) return 2;
  if (width < 1200) return 3;
  return 4;
}

void placeCells(QGridLayout* grid, const std::vector<GridCell>& cells, int widthClass) {
  for (const GridCell& c : cells) grid->removeWidget(c.widget);
  int row = 0, col = 0;
  for (const GridCell& c : cells) {
    const int span = c.spans[widthClass];
    if (col + span > 12) {
      ++row;
      col = 0;
    }
    grid->addWidget(c.widget, row, col, 1, span);
    col += span;
  }
  for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
}

QWidget* labelledCell(QWidget* parent, const QString& label, QWidget* field) {
  auto* cell = new QWidget(parent);
  auto* v = new QVBoxLayout(cell);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(label, cell));
  v->addWidget(field);
  return cell;
}

void addCells(QHBoxLayout* layout, QWidget* row, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    auto* l = new QLabel(c.text, row);
    l->setObjectName(QString::fromLatin1(c.name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (c.bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    layout->addWidget(l, c.weight);
  }
}

QFrame* makeRow(QWidget* parent, const QString& name, const QString& style, bool tappable) {
  QFrame* row = tappable ? new TapRow(parent) : new QFrame(parent);
  row->setObjectName(name);
  row->setAttribute(Qt::WA_StyledBackground, true);
  row->setStyleSheet(style);
  if (tappable) row->setMinimumHeight(theme::kMinRow);  // a finger-high row to tap
  return row;
}

QString headerStyle() {
  return QStringLiteral("background-color: %1; color: white;").arg(palette::css(palette::primary()));
}

QString rowStyle(int index) {
  return index % 2 == 1 ? QStringLiteral("background-color: white; color: black;")
                        : QStringLiteral("background-color: #EEEEEE; color: black;");
}

void ListPage::startSearch() { ui::spawn(this, Search(), searchWhere_); }

void ListPage::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  if (widthClassOf(e->size().width()) != widthClass_) placeFilters();
}

void ListPage::placeFilters() {
  widthClass_ = widthClassOf(width());
  placeCells(filterGrid_, filterCells_, widthClass_);
}

void ListPage::addList(QVBoxLayout* column, const QString& name) {
  const scrolled::Body body = scrolled::addBody(column, this);
  list_ = body.widget;
  list_->setObjectName(name);
  listLayout_ = body.rows;
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
}

void ListPage::clearList() {
  scrolled::clearRows(listLayout_, scrolled::Old::Detached);
}

QCoro::Task<> ListPage::requestPrint(RestApi::Body body, std::string path) {
  if (printing_) co_return;
  QPointer<ListPage> self(this);
  printing_ = true;
  print_->setEnabled(false);
  ApiResult r = co_await RestApi().post(std::move(body), std::move(path), this);
  printing_ = false;
  print_->setEnabled(true);
  if (!self->mounted()) co_return;
  co_await answer::refused(r, this);
}

}  // namespace balanceui
