/*
 * Turns rows of till data into widgets and, on a reload, updates widgets in place where it can.
 * show() passes keyed rows to the list, which calls back into make() for a widget and refresh() to
 * carry one from its old row to its new; refresh() answers false when the widget cannot take the
 * new row. Stripes are held as a property on the row and painted by a filter on the host widget.
 * Buttons in list rows keep their place in the "row" property, which is written on build and
 * refresh and read only when tapped.
 */
#include "Pages/till/TillSectionList.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/till/TillRows.h"
#include "Pages/widgets/ReportWidgets.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/list/RowText.h"

namespace tillrows {

namespace {

using till::CellKind;
using till::Look;

// Left leaves the switch and shares the final return, so a value outside the enum is also drawn
// left aligned and vertically centred.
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

// The looks that make() builds as a widget with one layout item per cell. refresh() relies on that
// shape to walk the cells by index.
bool isRow(Look l) {
  return l == Look::Shaded || l == Look::White || l == Look::Plain || l == Look::BarHeader;
}

// The looks that make() draws as a single label showing the first cell's text, so refresh() can
// update them by setting a name and a text.
bool isTitle(Look l) {
  return l == Look::BarTitle || l == Look::Heading || l == Look::NoData || l == Look::ReportHeading ||
         l == Look::ReportSummaryHeading || l == Look::ReportText;
}

QString cellName(const till::Cell& c) {
  return c.name.isEmpty() ? QStringLiteral("tillCell") : c.name;
}

// Returns early when the weight already fits, so refreshing an unchanged row does not set a font
// again.
void setBold(QWidget* w, bool bold) {
  QFont f = w->font();
  if (f.bold() == bold) return;
  f.setBold(bold);
  w->setFont(f);
}

// Used both for a new button and for one whose state or text changed, so it has to undo what an
// earlier state left behind. The "row" property is what the click handler in connectCell() reads.
void showResend(QToolButton* b, const till::Cell& c) {
  b->setProperty("row", static_cast<int>(c.item));
  b->setProperty("isApprove", QVariant::fromValue<qlonglong>(c.state));
  icons::set(b,
             c.state == till::kPending    ? Icon::Refresh
             : c.state == till::kApproved ? Icon::Check
                                          : Icon::Close,
             24, palette::kText);
  b->setText(c.text);
  // Any state but approved shows its text under the icon in small type. A new QToolButton is
  // icon-only by default, so the second branch acts only on a button that was unapproved before,
  // for example one going from pending to approved, and drops its caption and small font.
  if (c.state != till::kApproved) {
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setStyleSheet(QStringLiteral("font-size: 8pt;"));
  } else if (b->toolButtonStyle() != Qt::ToolButtonIconOnly) {
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setStyleSheet(QString());
  }
}

// For this kind of cell the general fields carry ids: state goes out as "checksId" and other as
// "customerId". "row" is the place that connectCell() passes on.
void showInfo(QToolButton* b, const till::Cell& c) {
  b->setProperty("row", static_cast<int>(c.item));
  b->setProperty("source", c.source);
  b->setProperty("checksId", QVariant::fromValue<qlonglong>(c.state));
  b->setProperty("customerId", QVariant::fromValue<qlonglong>(c.other));
  b->setEnabled(c.enabled);
}

// A list row's stripe: its look (Shaded or White), painted by the list
// under the row (see StripePainter).
const char* const kStripe = "tillStripe";

QColor stripeColour(Look l) {
  return l == Look::Shaded ? QColor(0, 0, 0, 31) : QColor(Qt::white);  // black at 12 %, as kShade
}

// Paints the list rows' stripes on the list, under the rows: each row's
// rectangle and, on it, each of its cells' once more, which is how the
// row's style sheet (kShade / kWhite) painted them before, a declaration
// without a selector reaching the cells too. A row that moves to another
// stripe changes one property and repaints; nothing is styled again.
class StripePainter final : public QObject {
 protected:
  // An event filter runs before the host's own handler, and child widgets are painted after their
  // parent, so the stripes end up beneath the rows' contents. The event is passed on afterwards,
  // so the host still does its own painting.
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return QObject::eventFilter(o, e);
    auto* host = static_cast<QWidget*>(o);
    const QRect due = static_cast<QPaintEvent*>(e)->rect();
    QPainter p(host);
    for (QObject* kid : host->children()) {
      if (!kid->isWidgetType()) continue;
      auto* row = static_cast<QWidget*>(kid);
      // Only rows touching the area due for repaint are filled, which keeps scrolling and
      // single-row updates cheap in a long list.
      if (row->isHidden() || !row->geometry().intersects(due)) continue;
      const QVariant stripe = row->property(kStripe);
      // Headings, dividers, blue headers and plain rows carry no stripe property and are skipped
      // here.
      if (!stripe.isValid()) continue;
      const QColor colour = stripeColour(static_cast<Look>(stripe.toInt()));
      p.fillRect(row->geometry(), colour);
      // A cell's geometry is relative to its row, hence the shift by the row's position. With the
      // translucent shade the second fill darkens the cell: over a white host the row comes out at
      // grey 224 and its cells at about 197.
      for (QObject* c : row->children())
        if (c->isWidgetType() && !static_cast<QWidget*>(c)->isHidden())
          p.fillRect(static_cast<QWidget*>(c)->geometry().translated(row->pos()), colour);
    }
    return QObject::eventFilter(o, e);
  }
};

}  // namespace

// The callbacks hold this, so the object must stay at one address while its list is in use. The
// filter goes on the widget that owns the layout, because the painter looks for rows among that
// widget's direct children; a layout without a parent widget gets no stripes.
SectionList::SectionList(QVBoxLayout* layout, QScrollArea* scroll, Actions actions)
    : actions_(std::move(actions)),
      stripes_(std::make_unique<StripePainter>()),
      list_(layout, scroll,
            {[this](const till::SectionRow& r, QWidget* parent) { return make(r, parent); },
             [this](QWidget* w, const till::SectionRow& was, const till::SectionRow& now) {
               return refresh(w, was, now);
             }}) {
  if (QWidget* host = layout->parentWidget()) host->installEventFilter(stripes_.get());
}

// Accepts null: a missing row and a row without the property both give Plain.
Look stripeOf(const QWidget* row) {
  const QVariant v = row ? row->property(kStripe) : QVariant();
  return v.isValid() ? static_cast<Look>(v.toInt()) : Look::Plain;
}

// The repaint is asked of the host, over the row's rectangle, because the host paints the stripe.
// Setting a dynamic property alone repaints nothing.
void SectionList::setStripe(QWidget* row, Look look) {
  row->setProperty(kStripe, static_cast<int>(look));
  if (QWidget* host = row->parentWidget()) host->update(row->geometry());
}

void SectionList::show(std::vector<till::SectionRow> rows) {
  std::vector<ui::list::Row<till::SectionRow>> keyed;
  keyed.reserve(rows.size());
  for (till::SectionRow& r : rows) {
    // The key is copied before the row is moved away, so the stored row keeps its own key as well.
    QString key = r.key;
    keyed.push_back({std::move(key), std::move(r)});
  }
  list_.setRows(std::move(keyed));
}

// Kinds other than Resend are wired to the info action. The button is the context object, so the
// connection ends with it, but the handler reads actions_ through this and needs the SectionList
// alive at the time of a tap.
void SectionList::connectCell(QToolButton* b, CellKind kind) const {
  // The place is read when tapped: a row moved by a reload keeps its button.
  if (kind == CellKind::Resend) {
    QObject::connect(b, &QToolButton::clicked, b, [this, b] {
      if (actions_.resend) actions_.resend(b, static_cast<std::size_t>(b->property("row").toInt()));
    });
  } else {
    QObject::connect(b, &QToolButton::clicked, b, [this, b] {
      if (actions_.info) actions_.info(static_cast<std::size_t>(b->property("row").toInt()));
    });
  }
}

// Builds one cell and returns a widget for every kind. That keeps one layout item per cell, which
// refresh() checks before it trusts an index.
QWidget* SectionList::cell(const till::SectionRow& r, const till::Cell& c, QWidget* parent) const {
  switch (c.kind) {
    case CellKind::Text: {
      auto* l = new ui::list::RowText(c.text, parent);
      l->setObjectName(cellName(c));
      // Plain text shows names and notes literally; otherwise QLabel would guess whether a text is
      // markup.
      l->setTextFormat(Qt::PlainText);
      l->setAlignment(alignment(c.align));
      if (c.wrap) {
        l->setWordWrap(true);
        QFont f = l->font();
        // A cell is bold when either its row or the cell itself asks for it; refreshCell() applies
        // the same rule.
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
      connectCell(b, c.kind);
      return b;
    }
    case CellKind::Info:
    case CellKind::InfoLarge: {
      auto* b = new QToolButton(parent);
      // Both sizes share the data and the tap handling; only the object name, icon size, colour
      // and minimum touch area differ.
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
      connectCell(b, c.kind);
      return b;
    }
    // These two kinds are drawn only inside report tables. In a list row they take up their place
    // as an empty widget.
    case CellKind::ApprovedMark:
    case CellKind::StateText:
      break;
  }
  return new QWidget(parent);
}

// Builds the widget for a row from its look alone. Parts that refresh() later changes, such as
// object names, cell order and the stripe property, must be laid down here in the form it expects.
QWidget* SectionList::make(const till::SectionRow& r, QWidget* parent) const {
  // Single-text looks show only the first cell; a row without cells yields an empty text.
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
      // Shaded and White are only marked for the painter, so switching between them needs no new
      // style sheet. BarHeader carries its own blue background instead, and Plain has neither.
      if (r.look == Look::Shaded || r.look == Look::White) {
        row->setProperty(kStripe, static_cast<int>(r.look));
      } else if (r.look == Look::BarHeader) {
        row->setAttribute(Qt::WA_StyledBackground, true);
        row->setStyleSheet(kBlueBar);
      }
      if (r.transactionId)
        row->setProperty("transactionId", QVariant::fromValue<qlonglong>(*r.transactionId));
      auto* layout = new QHBoxLayout(row);
      layout->setContentsMargins(6, 4, 6, 4);
      for (const till::Cell& c : r.cells) {
        QWidget* w = cell(r, c, row);
        // A text cell fills its whole share of the width, so its alignment works inside the label.
        // Other cells keep their own size and are centred in their share.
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
    // A Head row must bring at least two cells: the first is the title, the second gives the jump
    // button its text and name. Both are indexed without a check.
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
    // The row's own cells are the column headers and r.table holds the body lines.
    case Look::ReportTable: {
      QStringList headers;
      for (const till::Cell& c : r.cells) headers << c.text;
      std::vector<QStringList> texts;
      texts.reserve(r.table.size());
      for (const std::vector<till::Cell>& line : r.table) {
        QStringList l;
        // Cells that are not text go in as empty strings, since the callback below supplies a
        // widget for them.
        for (const till::Cell& c : line) l << (c.kind == CellKind::Text ? c.text : QString());
        texts.push_back(l);
      }
      const QString name = r.name;
      return reportui::table(
          parent, name, headers, texts, [this, &r, name](int row, int col, QWidget* table) -> QWidget* {
            // The indexes go straight into r.table, so row and col count body lines and columns
            // from zero, without the header.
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
                // The place is copied into the handler, unlike in list rows. refresh() accepts no
                // ReportTable row, so it never has to change under an existing button.
                const std::size_t item = c.item;
                QObject::connect(info, &QToolButton::clicked, info, [this, item] {
                  if (actions_.info) actions_.info(item);
                });
                return info;
              }
              case CellKind::Text:
                break;
            }
            // Left-aligned text needs no widget of its own, as its string was already passed in
            // texts. Centred and right-aligned text gets a label named by position: table "sales",
            // row 2, column 1 gives "sales_2_1".
            if (c.align == till::Align::Left) return nullptr;
            QLabel* l = reportui::text(table, QStringLiteral("%1_%2_%3").arg(name).arg(row).arg(col), c.text);
            l->setAlignment(alignment(c.align));
            return l;
          });
    }
  }
  return new QWidget(parent);
}

// Carries one cell widget from its old data to its new and answers false if it cannot. The row is
// passed because boldness depends on it too, so an unchanged cell may still need a new font.
bool SectionList::refreshCell(QWidget* w, const till::Cell& was, const till::Cell& now,
                              const till::SectionRow& r) const {
  // Kind, stretch and wrapping are settled when the cell is built and are not changed afterwards.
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
      // A button that only moved gets its new place and nothing else; its icon and style are set
      // again only when the state or text differs.
      if (was.state != now.state || was.text != now.text)
        showResend(b, now);
      else if (was.item != now.item)
        b->setProperty("row", static_cast<int>(now.item));
      return true;
    }
    case CellKind::Info:
    case CellKind::InfoLarge: {
      auto* b = qobject_cast<QToolButton*>(w);
      if (!b) return false;
      if (!(was == now)) showInfo(b, now);
      return true;
    }
    case CellKind::ApprovedMark:
    case CellKind::StateText:
      break;
  }
  return false;
}

// Moves a widget from its old row to its new one, or answers false. Looks that are neither title
// nor row, such as Line, Head, Button and the report rows, dividers and tables, are always
// refused.
bool SectionList::refresh(QWidget* w, const till::SectionRow& was, const till::SectionRow& now) {
  // These fields are not updated by the code below, so a difference in them rules out keeping the
  // widget.
  if (was.size != now.size || was.table != now.table || was.action != now.action) return false;
  // The look must be the same, because a title's styling is applied only in make(): a Heading
  // cannot become a BarTitle here.
  if (isTitle(now.look) && was.look == now.look) {
    auto* l = qobject_cast<QLabel*>(w);
    if (!l || now.cells.empty()) return false;
    l->setObjectName(now.name);
    l->setText(now.cells[0].text);
    return true;
  }
  if (!isRow(now.look) || !isRow(was.look) || was.cells.size() != now.cells.size()) return false;
  // Of the row looks, only Shaded and White may change into each other. White to Plain fails the
  // first test, and Shaded to BarHeader fails the second, since the blue bar is a style sheet
  // given at build time.
  if ((was.look == Look::Plain) != (now.look == Look::Plain) ||
      (was.look == Look::BarHeader) != (now.look == Look::BarHeader))
    return false;
  QLayout* layout = w->layout();
  if (!layout || layout->count() != static_cast<int>(now.cells.size())) return false;
  // All cells are compared before any is touched, so a row refused for a changed kind, stretch or
  // wrap is still wholly in its old state.
  for (std::size_t k = 0; k < now.cells.size(); ++k) {
    const till::Cell& a = was.cells[k];
    const till::Cell& b = now.cells[k];
    if (a.kind != b.kind || a.flex != b.flex || a.wrap != b.wrap) return false;
  }
  // A cell as it was (in a row as bold as it was) is left alone: a row that
  // only moved under a new one changes its stripe and its buttons' places.
  for (std::size_t k = 0; k < now.cells.size(); ++k) {
    if (was.bold == now.bold && was.cells[k] == now.cells[k]) continue;
    if (!refreshCell(layout->itemAt(static_cast<int>(k))->widget(), was.cells[k], now.cells[k], now))
      return false;
  }
  // A row pushed from an even to an odd place typically reaches this point with its texts
  // untouched, so the stripe costs one property and one repaint.
  if (was.look != now.look) setStripe(w, now.look);
  if (was.name != now.name) w->setObjectName(now.name);
  if (now.transactionId != was.transactionId && now.transactionId)
    w->setProperty("transactionId", QVariant::fromValue<qlonglong>(*now.transactionId));
  return true;
}

}  // namespace tillrows
