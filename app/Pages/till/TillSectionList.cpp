#include "Pages/till/TillSectionList.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/till/TillRows.h"
#include "Pages/widgets/ReportWidgets.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"

namespace tillrows {

namespace {

using till::CellKind;
using till::Look;

Qt::Alignment alignment(till::Align a) {
  switch (a) {
    case till::Align::Right:
      return Qt::AlignRight | Qt::AlignVCenter;
    case till::Align::Centre:
      return Qt::AlignCenter;
    case till::Align::Left:
      break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

bool isRow(Look l) {
  return l == Look::Shaded || l == Look::White || l == Look::Plain || l == Look::BarHeader;
}

bool isTitle(Look l) {
  return l == Look::BarTitle || l == Look::Heading || l == Look::NoData || l == Look::ReportHeading ||
         l == Look::ReportSummaryHeading || l == Look::ReportText;
}

QString background(Look l) {
  switch (l) {
    case Look::Shaded:
      return kShade;
    case Look::White:
      return kWhite;
    case Look::BarHeader:
      return kBlueBar;
    default:
      return QString();
  }
}

QString cellName(const till::Cell& c) {
  return c.name.isEmpty() ? QStringLiteral("tillCell") : c.name;
}

void setBold(QWidget* w, bool bold) {
  QFont f = w->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  w->setFont(f);
}

void showResend(QToolButton* b, const till::Cell& c) {
  b->setProperty("row", static_cast<int>(c.item));
  b->setProperty("isApprove", QVariant::fromValue<qlonglong>(c.state));
  icons::set(b,
             c.state == till::kPending    ? Icon::Refresh
             : c.state == till::kApproved ? Icon::Check
                                          : Icon::Close,
             24, palette::kText);
  b->setText(c.text);
  if (c.state != till::kApproved) {
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setStyleSheet(QStringLiteral("font-size: 8pt;"));
  } else if (b->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setStyleSheet(QString());
  }
}

void showInfo(QToolButton* b, const till::Cell& c) {
  b->setProperty("row", static_cast<int>(c.item));
  b->setProperty("source", c.source);
  b->setProperty("checksId", QVariant::fromValue<qlonglong>(c.state));
  b->setProperty("customerId", QVariant::fromValue<qlonglong>(c.other));
  b->setEnabled(c.enabled);
}

// The stripe a row out of view still has to take ("tillStripeDue": its look).
const char* const kStripeDue = "tillStripeDue";

// Calls `moved` for a watched row the layout moves (before it is painted
// there).
class MoveWatch final : public QObject {
 public:
  explicit MoveWatch(std::function<void(QWidget*)> moved) : moved_(std::move(moved)) {}

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Move && o->isWidgetType()) moved_(static_cast<QWidget*>(o));
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void(QWidget*)> moved_;
};

}  // namespace

SectionList::SectionList(QVBoxLayout* layout, QScrollArea* scroll, Actions actions)
    : actions_(std::move(actions)),
      scroll_(scroll),
      list_(layout, scroll,
            {[this](const till::SectionRow& r, QWidget* parent) { return make(r, parent); },
             [this](QWidget* w, const till::SectionRow& was, const till::SectionRow& now) {
               return refresh(w, was, now);
             }}) {
  stripes_ = std::make_unique<MoveWatch>([this](QWidget* row) {
    if (row->property(kStripeDue).isValid() && nearView(row))
      restripe(row, static_cast<Look>(row->property(kStripeDue).toInt()));
  });
  if (scroll) {
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, stripes_.get(),
                     [this] { restripeNear(); });
    QObject::connect(scroll->verticalScrollBar(), &QScrollBar::rangeChanged, stripes_.get(),
                     [this] { restripeNear(); });
  }
}

bool SectionList::nearView(QWidget* row) const {
  if (!scroll_) return true;
  QWidget* view = scroll_->viewport();
  if (!view->isVisible() || !view->isAncestorOf(row)) return true;
  // In view, or a quarter of a view from it (a row or two moving in with a
  // row added or removed above it).
  const int margin = view->height() / 4;
  const QRect at(row->mapTo(view, QPoint(0, 0)), row->size());
  return at.intersects(view->rect().adjusted(0, -margin, 0, margin));
}

void SectionList::restripe(QWidget* row, Look look) {
  // Styling a row again styles each of its cells again, and a movement added
  // at the top moves every row below it one place on: the rows in view (or
  // near it) take their new stripe at once, the others when they come near
  // the view (scrolled to, or moved there by the layout), before they are
  // painted there.
  if (nearView(row)) {
    row->setProperty(kStripeDue, QVariant());
    row->setStyleSheet(background(look));
    return;
  }
  if (!row->property(kStripeDue).isValid()) {
    row->installEventFilter(stripes_.get());
    stripesDue_.emplace_back(row);
  }
  row->setProperty(kStripeDue, static_cast<int>(look));
}

void SectionList::restripeNear() {
  std::vector<QPointer<QWidget>> still;
  for (const QPointer<QWidget>& row : stripesDue_) {
    if (!row || !row->parent() || !row->property(kStripeDue).isValid()) continue;
    if (!nearView(row)) {
      still.push_back(row);
      continue;
    }
    row->removeEventFilter(stripes_.get());
    const auto look = static_cast<Look>(row->property(kStripeDue).toInt());
    row->setProperty(kStripeDue, QVariant());
    row->setStyleSheet(background(look));
  }
  stripesDue_ = std::move(still);
}

void SectionList::show(std::vector<till::SectionRow> rows) {
  std::vector<ui::list::Row<till::SectionRow>> keyed;
  keyed.reserve(rows.size());
  for (till::SectionRow& r : rows) {
    QString key = r.key;
    keyed.push_back({std::move(key), std::move(r)});
  }
  list_.setRows(std::move(keyed));
}

void SectionList::connectCell(QWidget* w, const till::Cell& c) const {
  auto* b = qobject_cast<QToolButton*>(w);
  if (!b) return;
  QObject::disconnect(b, &QToolButton::clicked, nullptr, nullptr);
  const std::size_t item = c.item;
  if (c.kind == CellKind::Resend) {
    QObject::connect(b, &QToolButton::clicked, b, [this, b, item] {
      if (actions_.resend) actions_.resend(b, item);
    });
  } else {
    QObject::connect(b, &QToolButton::clicked, b, [this, item] {
      if (actions_.info) actions_.info(item);
    });
  }
}

QWidget* SectionList::cell(const till::SectionRow& r, const till::Cell& c, QWidget* parent) const {
  switch (c.kind) {
    case CellKind::Text: {
      auto* l = new QLabel(c.text, parent);
      l->setObjectName(cellName(c));
      l->setTextFormat(Qt::PlainText);
      l->setAlignment(alignment(c.align));
      if (c.wrap) {
        l->setWordWrap(true);
        QFont f = l->font();
        f.setBold(r.bold || c.bold);
        l->setFont(f);
      } else if (r.bold || c.bold) {
        setBold(l, true);
      }
      return l;
    }
    case CellKind::Resend: {
      auto* b = new QToolButton(parent);
      b->setObjectName(QStringLiteral("tillResend"));
      showResend(b, c);
      b->setAutoRaise(true);
      connectCell(b, c);
      return b;
    }
    case CellKind::Info:
    case CellKind::InfoLarge: {
      auto* b = new QToolButton(parent);
      const bool large = c.kind == CellKind::InfoLarge;
      b->setObjectName(large ? QStringLiteral("takePaymentInfo") : QStringLiteral("tillPaymentInfo"));
      if (large) {
        icons::set(b, Icon::Info, theme::kIcon, palette::kBlue);
        b->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
      } else {
        icons::set(b, Icon::Info, 24, palette::kText);
      }
      b->setAutoRaise(true);
      showInfo(b, c);
      connectCell(b, c);
      return b;
    }
    case CellKind::ApprovedMark:
    case CellKind::StateText:
      break;
  }
  return new QWidget(parent);
}

QWidget* SectionList::make(const till::SectionRow& r, QWidget* parent) const {
  const QString text = r.cells.empty() ? QString() : r.cells[0].text;
  switch (r.look) {
    case Look::BarTitle: {
      QLabel* t = titleLabel(parent, r.name, text, r.size);
      t->setStyleSheet(kBlueBar);
      return t;
    }
    case Look::Heading:
      return titleLabel(parent, r.name, text, r.size);
    case Look::BarHeader:
    case Look::Shaded:
    case Look::White:
    case Look::Plain: {
      auto* row = new QWidget(parent);
      row->setObjectName(r.name);
      const QString style = background(r.look);
      if (!style.isEmpty()) {
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(style);
      }
      if (r.transactionId)
        row->setProperty("transactionId", QVariant::fromValue<qlonglong>(*r.transactionId));
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(6, 4, 6, 4);
      for (const till::Cell& c : r.cells) {
        QWidget* w = cell(r, c, row);
        if (c.kind == CellKind::Text)
          layout->addWidget(w, c.flex);
        else
          layout->addWidget(w, c.flex, Qt::AlignCenter);
      }
      return row;
    }
    case Look::Line: {
      auto* divider = new QFrame(parent);
      divider->setFrameShape(QFrame::HLine);
      divider->setFixedHeight(1);
      divider->setStyleSheet(sheet::frameLine(sheet::kGrey200));
      return divider;
    }
    case Look::NoData: {
      auto* none = new QLabel(text, parent);
      none->setObjectName(r.name);
      styleNoData(none, r.size);
      return none;
    }
    case Look::Head: {
      auto* head = new QWidget(parent);
      head->setObjectName(r.name);
      auto* headRow = new QHBoxLayout(head);
      QLabel* name = titleLabel(head, r.cells[0].name, text, r.size);
      auto* jump = new QPushButton(r.cells[1].text, head);
      jump->setObjectName(r.cells[1].name);
      jump->setMinimumHeight(theme::kMinTouch);
      jump->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));
      QObject::connect(jump, &QPushButton::clicked, jump, [this] {
        if (actions_.toEnd) actions_.toEnd();
      });
      headRow->addWidget(name, 1);
      headRow->addWidget(jump, 1);
      return head;
    }
    case Look::Button: {
      auto* top = new QPushButton(text, parent);
      top->setObjectName(r.name);
      top->setMinimumHeight(theme::kMinTouch);
      top->setStyleSheet(theme::filledButton(QColor(0x67, 0x3A, 0xB7)));  // as on the till report
      QObject::connect(top, &QPushButton::clicked, top, [this] {
        if (actions_.toTop) actions_.toTop();
      });
      return top;
    }
    case Look::ReportHeading: {
      QLabel* l = reportui::text(parent, r.name, text, true, r.size);
      l->setAlignment(Qt::AlignCenter);
      return l;
    }
    case Look::ReportSummaryHeading:
      return reportui::text(parent, r.name, text, true, r.size);
    case Look::ReportText:
      return reportui::text(parent, r.name, text);
    case Look::ReportRow: {
      std::vector<reportui::Cell> cells;
      for (const till::Cell& c : r.cells) cells.push_back({c.text, c.flex, alignment(c.align)});
      return reportui::row(parent, r.name, cells, r.bold);
    }
    case Look::ReportDivider:
      return reportui::divider(parent, text);
    case Look::ReportTable: {
      QStringList headers;
      for (const till::Cell& c : r.cells) headers << c.text;
      std::vector<QStringList> texts;
      texts.reserve(r.table.size());
      for (const std::vector<till::Cell>& line : r.table) {
        QStringList l;
        for (const till::Cell& c : line) l << (c.kind == CellKind::Text ? c.text : QString());
        texts.push_back(l);
      }
      const QString name = r.name;
      return reportui::table(
          parent, name, headers, texts, [this, &r, name](int row, int col, QWidget* table) -> QWidget* {
            const till::Cell& c = r.table[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
            switch (c.kind) {
              case CellKind::ApprovedMark: {
                auto* icon = new QLabel(table);
                icon->setObjectName(QStringLiteral("caseTransactionApproved"));
                icons::set(icon, Icon::Check, 20, Qt::black);
                return icon;
              }
              case CellKind::StateText:
                return reportui::text(table, QStringLiteral("caseTransactionPending"), c.text);
              case CellKind::Info:
              case CellKind::InfoLarge:
              case CellKind::Resend: {
                auto* info = new QToolButton(table);
                info->setObjectName(QStringLiteral("salesInfo_%1").arg(row));
                info->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
                icons::set(info, Icon::Info, 24, Qt::black);
                info->setEnabled(c.enabled);
                const std::size_t item = c.item;
                QObject::connect(info, &QToolButton::clicked, info, [this, item] {
                  if (actions_.info) actions_.info(item);
                });
                return info;
              }
              case CellKind::Text:
                break;
            }
            if (c.align == till::Align::Left) return nullptr;
            QLabel* l = reportui::text(table, QStringLiteral("%1_%2_%3").arg(name).arg(row).arg(col), c.text);
            l->setAlignment(alignment(c.align));
            return l;
          });
    }
  }
  return new QWidget(parent);
}

bool SectionList::refreshCell(QWidget* w, const till::Cell& was, const till::Cell& now,
                              const till::SectionRow& r) const {
  if (was.kind != now.kind || was.flex != now.flex || was.wrap != now.wrap) return false;
  switch (now.kind) {
    case CellKind::Text: {
      auto* l = qobject_cast<QLabel*>(w);
      if (!l) return false;
      if (l->text() != now.text) l->setText(now.text);
      if (was.name != now.name) l->setObjectName(cellName(now));
      if (was.align != now.align) l->setAlignment(alignment(now.align));
      setBold(l, r.bold || now.bold);
      return true;
    }
    case CellKind::Resend: {
      auto* b = qobject_cast<QToolButton*>(w);
      if (!b) return false;
      if (was.state != now.state || was.text != now.text) {
        showResend(b, now);
      } else if (was.item != now.item) {
        b->setProperty("row", static_cast<int>(now.item));
      }
      if (was.item != now.item) connectCell(b, now);
      return true;
    }
    case CellKind::Info:
    case CellKind::InfoLarge: {
      auto* b = qobject_cast<QToolButton*>(w);
      if (!b) return false;
      if (!(was == now)) showInfo(b, now);
      if (was.item != now.item) connectCell(b, now);
      return true;
    }
    case CellKind::ApprovedMark:
    case CellKind::StateText:
      break;
  }
  return false;
}

bool SectionList::refresh(QWidget* w, const till::SectionRow& was, const till::SectionRow& now) {
  if (was.size != now.size || was.table != now.table || was.action != now.action) return false;
  if (isTitle(now.look) && was.look == now.look) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || now.cells.empty()) return false;
    l->setObjectName(now.name);
    l->setText(now.cells[0].text);
    return true;
  }
  if (!isRow(now.look) || !isRow(was.look) || was.cells.size() != now.cells.size()) return false;
  if ((was.look == Look::Plain) != (now.look == Look::Plain) ||
      (was.look == Look::BarHeader) != (now.look == Look::BarHeader))
    return false;
  QLayout* layout = w->layout();
  if (!layout || layout->count() != static_cast<int>(now.cells.size())) return false;
  for (std::size_t k = 0; k < now.cells.size(); ++k) {
    const till::Cell& a = was.cells[k];
    const till::Cell& b = now.cells[k];
    if (a.kind != b.kind || a.flex != b.flex || a.wrap != b.wrap) return false;
  }
  for (std::size_t k = 0; k < now.cells.size(); ++k)
    if (!refreshCell(layout->itemAt(static_cast<int>(k))->widget(), was.cells[k], now.cells[k], now))
      return false;
  if (was.look != now.look) restripe(w, now.look);
  if (was.name != now.name) w->setObjectName(now.name);
  if (now.transactionId != was.transactionId && now.transactionId)
    w->setProperty("transactionId", QVariant::fromValue<qlonglong>(*now.transactionId));
  return true;
}

}  // namespace tillrows
