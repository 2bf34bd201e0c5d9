#include "Pages/orderentry/OrderLinesView.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/Money.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "style/Theme.h"
#include "ui/list/RowText.h"

namespace {

constexpr int kSwipeDistance = 40;

QString rgbName(Argb c) {
  return toQColor(c).name(QColor::HexRgb);
}

// Escapes the text for a rich-text label and keeps what rich text would
// collapse: a line break becomes <br>, and a space at the start of a line or
// after another space becomes a no-break space (the indent of sub-lines).
QString escapedLines(const std::string& text) {
  const QString escaped = QString::fromStdString(text).toHtmlEscaped();
  QString out;
  out.reserve(escaped.size() + 16);
  bool lineStartOrSpace = true;
  for (const QChar c : escaped) {
    if (c == QLatin1Char('\n')) {
      out += QStringLiteral("<br>");
      lineStartOrSpace = true;
    } else if (c == QLatin1Char(' ') && lineStartOrSpace) {
      out += QStringLiteral("&nbsp;");
    } else {
      out += c;
      lineStartOrSpace = c == QLatin1Char(' ');
    }
  }
  return out;
}

// The word-wrapped rich-text name of a row. Its height for a width is kept:
// the list asks every row for it whenever a row comes or goes (at the
// widths with and without the scroll bar), and laying out rich text again
// for each row made a tap's cost grow with the order. The text is set once,
// when the row is drawn; a font or style change forgets the heights.
class NameLabel final : public ui::list::RowText {
 public:
  using RowText::RowText;
  void setName(const QString& html) {
    if (html != text()) setText(html);
  }

 protected:
  // A label whose size changed lays its text out again when it is painted,
  // and that layout asks for the label to be painted once more: a second
  // pass over every row that was laid out, for pixels this pass has just
  // drawn (a resize has already marked the whole label for painting). The
  // text's own requests are not heard while it paints.
  void paintEvent(QPaintEvent* e) override {
    if (!text_)
      for (QObject* child : children())
        if (qstrcmp(child->metaObject()->className(), "QWidgetTextControl") == 0) text_ = child;
    const QSignalBlocker quiet(text_.data());
    QLabel::paintEvent(e);
  }

 private:
  QPointer<QObject> text_;  // the label's rich-text document, made with its first text
};

}  // namespace

// ---- SwipeRow ------------------------------------------------------------------

SwipeRow::SwipeRow(QWidget* content, QWidget* startPane, QWidget* endPane, std::function<void()> onTap,
                   QWidget* parent)
    : QFrame(parent), start_(startPane), end_(endPane), onTap_(std::move(onTap)) {
  setObjectName(QStringLiteral("lineRow"));
  // A row keeps its height; a long order scrolls instead of squeezing rows.
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  policy.setRetainSizeWhenHidden(true);
  setSizePolicy(policy);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  // A strut: every row at least a finger high; a taller row keeps the least
  // height its content needs.
  row->addSpacerItem(new QSpacerItem(0, theme::kMinRow, QSizePolicy::Fixed, QSizePolicy::Minimum));
  row->addWidget(start_);
  row->addWidget(content, 1);
  row->addWidget(end_);
  start_->hide();
  end_->hide();
}

namespace {
// The height the row's content needs at `width`.
int contentHeight(const QLayout* l, int width) {
  if (!l) return 0;
  return l->hasHeightForWidth() ? l->totalHeightForWidth(width) : l->totalSizeHint().height();
}
}  // namespace

QSize SwipeRow::sizeHint() const {
  hintWidth_ = width();
  if (!layout()) return QFrame::sizeHint();
  // The width QFrame would answer, without the height it would work out for
  // that width: a row's layouts keep one height for a width, and asking for
  // two widths in turn laid every name out again each time the list was
  // laid out.
  const QMargins m = contentsMargins();
  return {layout()->sizeHint().width() + m.left() + m.right(), contentHeight(layout(), width())};
}

QSize SwipeRow::minimumSizeHint() const {
  QSize hint = QFrame::minimumSizeHint();
  if (layout()) hint.setHeight(contentHeight(layout(), width()));
  hintWidth_ = width();
  return hint;
}

void SwipeRow::resizeEvent(QResizeEvent* e) {
  QFrame::resizeEvent(e);
  // Another width than the one the list was told the height for may need
  // another height (a name wraps otherwise).
  if (width() != hintWidth_) updateGeometry();
}

void SwipeRow::revealStart() {
  end_->hide();
  start_->setVisible(start_->layout() && start_->layout()->count() > 0);
  if (onOpen_ && !start_->isHidden()) onOpen_(this);
}

void SwipeRow::revealEnd() {
  start_->hide();
  end_->setVisible(end_->layout() && end_->layout()->count() > 0);
  if (onOpen_ && !end_->isHidden()) onOpen_(this);
}

void SwipeRow::closePanes() {
  if (!start_->isHidden()) start_->hide();
  if (!end_->isHidden()) end_->hide();
}

bool SwipeRow::startShown() const {
  return !start_->isHidden();
}
bool SwipeRow::endShown() const {
  return !end_->isHidden();
}

void SwipeRow::mousePressEvent(QMouseEvent* e) {
  pressAt_ = e->position().toPoint();
  pressed_ = true;
  e->accept();
}

void SwipeRow::mouseReleaseEvent(QMouseEvent* e) {
  if (!pressed_) return;
  pressed_ = false;
  const int dx = e->position().toPoint().x() - pressAt_.x();
  const bool rtl = layoutDirection() == Qt::RightToLeft;
  if (dx > kSwipeDistance) {
    rtl ? revealEnd() : revealStart();
  } else if (dx < -kSwipeDistance) {
    rtl ? revealStart() : revealEnd();
  } else if (startShown() || endShown()) {
    closePanes();
  } else if (onTap_) {
    // The tap may rebuild the list (and this row with it): run it after the event.
    auto tap = onTap_;
    QTimer::singleShot(0, this, [tap] { tap(); });
  }
  e->accept();
}

// ---- OrderLinesView ---------------------------------------------------------------

OrderLinesView::OrderLinesView(OrderEntry::Layout layout, QWidget* parent)
    : QScrollArea(parent), layout_(layout) {
  setObjectName(QStringLiteral("orderLines"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  content_ = new QWidget();
  // Growing or shrinking keeps what is drawn: the rows repaint what moved.
  content_->setAttribute(Qt::WA_StaticContents);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(1);
  auto* rows = new QVBoxLayout();
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(1);
  column_->addLayout(rows);
  column_->addStretch(1);
  setWidget(content_);
  // Every row is made at once (callers reach each one by its place); the
  // list keeps to its end, where the new rows come.
  list_ = std::make_unique<ui::list::KeyedRows<ShownRef>>(
      rows, nullptr,
      ui::list::Delegate<ShownRef>{
          [this](const ShownRef& s, QWidget* parent) { return make(*s.shown, parent); },
          [this](QWidget* w, const ShownRef& was, const ShownRef& now) {
            return refresh(w, *was.shown, *now.shown);
          }});
  list_->setBlockRows(16);
  // Every tap on a row, its panes or its buttons is posted (it runs after
  // the event): a row that leaves the list is deleted at once.
  list_->setDropsAtOnce(true);
  // The list keeps to its end while the rows it was just given are laid out:
  // the range grows in steps (rows, then wrapped names) after the rebuild.
  connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
    if (stickToEnd_) verticalScrollBar()->setValue(max);
  });
  // A scroll of the user's own lets go of the end until the next rebuild.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this](int) { stickToEnd_ = false; });
}

SwipeRow* OrderLinesView::row(int i) const {
  if (i < 0 || i >= rowCount()) return nullptr;
  return static_cast<SwipeRow*>(list_->rowAt(static_cast<std::size_t>(i)));
}

void OrderLinesView::scrollToEnd() {
  stickToEnd_ = true;
  layOut();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  QTimer::singleShot(0, this, [this] {
    if (stickToEnd_) verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  });
}

void OrderLinesView::layOut() {
  // The list takes the height its rows need, then lays them out, in that
  // order: a layout done inside an old height squeezes every row of it (and
  // lays each name out again) before the next one gives them their heights
  // back. New rows are shown last, where they already lie. A list that grew
  // only below what is shown then scrolls by moving its pixels, and paints
  // only the new row.
  if (laidOut_) return;
  laidOut_ = true;
  const int width = viewport()->width();
  // What the scroll area itself would give it: at least the viewport, at
  // least what its rows need.
  const int need = column_->hasHeightForWidth() ? column_->totalHeightForWidth(width)
                                                : column_->totalMinimumSize().height();
  const int height = std::max(viewport()->height(), need);
  if (content_->size() != QSize(width, height)) content_->resize(width, height);
  column_->activate();
  list_->layOutBlocks();
  for (const QPointer<SwipeRow>& row : unshown_)
    if (row) row->show();
  unshown_.clear();
}

QString OrderLinesView::nameHtml(const OrderEntry::LineRow& row, double fontSize) {
  QString html = escapedLines(row.head);
  if (!row.small.empty())
    html += QStringLiteral("<span style=\"font-size: %1pt; color: rgba(0,0,0,0.45);\">%2</span>")
                .arg(fontSize - 3)
                .arg(escapedLines(row.small));
  html += escapedLines(row.body);
  return html;
}

int OrderLinesView::placeOf(const QWidget* w) const {
  while (w && !qobject_cast<const SwipeRow*>(w)) w = w->parentWidget();
  if (!w) return -1;
  for (std::size_t i = 0; i < list_->size(); ++i)
    if (list_->rowAt(i) == w) return static_cast<int>(i);
  return -1;
}

void OrderLinesView::tapped(const QWidget* w, const std::function<void(int row)>& action) {
  const int at = placeOf(w);
  if (at < 0 || !action) return;
  QTimer::singleShot(0, this, [action, at] { action(at); });
}

QWidget* OrderLinesView::actionButton(const QString& key, const char* colour,
                                      std::function<void(int row)> action) {
  auto* b = new QPushButton(AppLocalizations::of(key));
  b->setObjectName(QStringLiteral("swipe_") + key);
  b->setMinimumWidth(80);
  b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; }")
                       .arg(QLatin1String(colour)));
  if (layout_ == OrderEntry::Layout::Wide) {
    // Wide rows carry icons beside their labels: money for the price, a cross otherwise.
    icons::set(b, key == QStringLiteral("fiyat") ? Icon::Payments : Icon::Close, 24, Qt::white);
  }
  connect(b, &QPushButton::clicked, this, [this, b, action = std::move(action)] { tapped(b, action); });
  return b;
}

SwipeRow* OrderLinesView::productRow(const Shown& s) {
  const OrderEntry::LineRow& r = s.row;
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("rowContent"));
  content->setAttribute(Qt::WA_StyledBackground, true);
  content->setStyleSheet(sheet::background(QStringLiteral("#rowContent"), QColor(rgbName(r.colour))));
  auto* h = new QHBoxLayout(content);
  h->setContentsMargins(6, 4, 6, 4);
  if (s.option) {
    auto* label = new QToolButton();
    label->setObjectName(QStringLiteral("rowLabel"));
    // "&" in the name is shown as it is, not taken for a mnemonic.
    label->setText(QString::fromStdString(s.customer).replace(QLatin1Char('&'), QStringLiteral("&&")));
    icons::set(label, Icon::Edit, theme::kIcon, palette::kText);
    label->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    connect(label, &QToolButton::clicked, this, [this, label] {
      tapped(label, [this](int row) {
        if (callbacks_.labelName) callbacks_.labelName(row);
      });
    });
    h->addWidget(label, 3);
  }
  auto* name = new NameLabel();
  name->setObjectName(QStringLiteral("rowName"));
  name->setTextFormat(Qt::RichText);
  name->setWordWrap(true);
  name->setName(nameHtml(r, fontB.size));
  name->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(name, 6);
  auto* quantity = new QLabel(QString::fromStdString(r.quantity));
  quantity->setObjectName(QStringLiteral("rowQuantity"));
  quantity->setTextFormat(Qt::PlainText);
  quantity->setAlignment(Qt::AlignCenter);
  quantity->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(quantity, 2);
  auto* amount = new QLabel(QString::fromStdString(money::text(r.amount)));
  amount->setObjectName(QStringLiteral("rowAmount"));
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  amount->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(amount, 2);

  auto* start = new QWidget();
  auto* startRow = new QHBoxLayout(start);
  startRow->setContentsMargins(0, 0, 0, 0);
  auto* end = new QWidget();
  auto* endRow = new QHBoxLayout(end);
  endRow->setContentsMargins(0, 0, 0, 0);
  if (r.offersPriceAndRemove)
    startRow->addWidget(actionButton(QStringLiteral("fiyat"), "#388e3c", [this](int row) {
      if (callbacks_.price) callbacks_.price(row);
    }));
  if (r.offersPriceAndRemove)
    endRow->addWidget(actionButton(QStringLiteral("sil"), "#d32f2f", [this](int row) {
      if (callbacks_.remove) callbacks_.remove(row);
    }));
  endRow->addWidget(actionButton(QStringLiteral("ikram"), "#388e3c", [this](int row) {
    if (callbacks_.treat) callbacks_.treat(row);
  }));
  auto* row = new SwipeRow(content, start, end, [this, content] {
    const int at = placeOf(content);
    if (at >= 0 && callbacks_.tap) callbacks_.tap(at);
  });
  row->setProperty("rowColour", QVariant::fromValue(static_cast<uint>(r.colour)));
  return row;
}

SwipeRow* OrderLinesView::separatorRow(bool separatorPrice) {
  auto* content = new QWidget();
  content->setObjectName(QStringLiteral("rowContent"));
  content->setAttribute(Qt::WA_StyledBackground, true);
  content->setStyleSheet(
      sheet::background(QStringLiteral("#rowContent"), QColor(rgbName(OrderEntry::kRowOrange))));
  auto* h = new QHBoxLayout(content);
  h->setContentsMargins(6, 2, 6, 2);
  // The buttons act on the line the row shows when tapped.
  auto tool = [&](const char* name, Icon icon, std::function<void(int line)> act) {
    auto* b = new QToolButton();
    b->setObjectName(QLatin1String(name));
    b->setAutoRaise(true);
    icons::set(b, icon, 24, icon == Icon::Close ? palette::kRed : palette::kText);
    connect(b, &QToolButton::clicked, this, [this, b, act = std::move(act)] {
      const int at = placeOf(b);
      if (at < 0) return;
      const int line = list_->dataAt(static_cast<std::size_t>(at)).shown->row.lineIndex;
      QTimer::singleShot(0, this, [act, line] { act(line); });
    });
    return b;
  };
  h->addWidget(tool("separatorUp", Icon::ArrowUp,
                    [this](int line) {
                      if (callbacks_.up) callbacks_.up(line);
                    }),
               1);
  h->addWidget(tool("separatorDown", Icon::ArrowDown,
                    [this](int line) {
                      if (callbacks_.down) callbacks_.down(line);
                    }),
               1);
  auto* text = new QLabel(QString::fromLatin1(OrderEntry::kSeparatorText));
  text->setObjectName(QStringLiteral("rowName"));
  text->setAlignment(Qt::AlignCenter);
  text->setAttribute(Qt::WA_TransparentForMouseEvents);
  h->addWidget(text, 6);
  QToolButton* cross = tool("separatorDelete", Icon::Close, [this](int line) {
    if (callbacks_.removeSeparator) callbacks_.removeSeparator(line);
  });
  h->addWidget(cross, 1);

  auto* start = new QWidget();
  auto* startRow = new QHBoxLayout(start);
  startRow->setContentsMargins(0, 0, 0, 0);
  if (separatorPrice)
    startRow->addWidget(actionButton(QStringLiteral("fiyat"), "#388e3c", [this](int row) {
      if (callbacks_.price) callbacks_.price(row);
    }));
  auto* end = new QWidget();
  new QHBoxLayout(end);
  return new SwipeRow(content, start, end, nullptr);
}

QWidget* OrderLinesView::make(const Shown& s, QWidget* /*parent*/) {
  // Made apart and then put in the list: its widgets join the shown page
  // once, with the row, and not one by one as they are put together.
  SwipeRow* row = s.row.separator ? separatorRow(s.option) : productRow(s);
  row->setOnOpen([this](SwipeRow* opened) { opened_.emplace_back(opened); });
  // Made at the width it gets in the list: its first height is its last.
  row->resize(viewport()->width(), row->height());
  // Shown once the list has been laid out with it (a hidden row keeps its
  // place in the layout meanwhile).
  unshown_.emplace_back(row);
  laidOut_ = false;
  return row;
}

bool OrderLinesView::refresh(QWidget* w, const Shown& was, const Shown& now) {
  const OrderEntry::LineRow& r = now.row;
  const OrderEntry::LineRow& before = was.row;
  // A separator row shows the same on any line (its buttons read the line
  // when tapped); a product row that keeps its panes and its label button
  // changes in place: its texts and its colour (a selection moving, a
  // quantity or price).
  if (r.separator != before.separator || now.option != was.option) return false;
  if (r.separator) return true;
  if (r.offersPriceAndRemove != before.offersPriceAndRemove) return false;
  auto* row = static_cast<SwipeRow*>(w);
  auto* content = row->findChild<QWidget*>(QStringLiteral("rowContent"), Qt::FindDirectChildrenOnly);
  auto* name = content ? content->findChild<NameLabel*>(QStringLiteral("rowName")) : nullptr;
  auto* quantity = content ? content->findChild<QLabel*>(QStringLiteral("rowQuantity")) : nullptr;
  auto* amount = content ? content->findChild<QLabel*>(QStringLiteral("rowAmount")) : nullptr;
  auto* label = content ? content->findChild<QToolButton*>(QStringLiteral("rowLabel")) : nullptr;
  if (!name || !quantity || !amount || (now.option != (label != nullptr))) return false;
  if (r.colour != before.colour) {
    content->setStyleSheet(sheet::background(QStringLiteral("#rowContent"), QColor(rgbName(r.colour))));
    row->setProperty("rowColour", QVariant::fromValue(static_cast<uint>(r.colour)));
  }
  if (r.head != before.head || r.small != before.small || r.body != before.body)
    name->setName(nameHtml(r, fontB.size));
  const QString q = QString::fromStdString(r.quantity);
  if (quantity->text() != q) quantity->setText(q);
  const QString a = QString::fromStdString(money::text(r.amount));
  if (amount->text() != a) amount->setText(a);
  if (label) {
    const QString c = QString::fromStdString(now.customer).replace(QLatin1Char('&'), QStringLiteral("&&"));
    if (label->text() != c) label->setText(c);
  }
  // New texts may take another height.
  laidOut_ = false;
  return true;
}

void OrderLinesView::setRows(const std::vector<OrderEntry::LineRow>& rows, bool labelButton,
                             bool separatorPrice) {
  const std::size_t had = keys_.keys.size();
  OrderEntry::rowKeys(rows, keys_);
  std::vector<ui::list::Row<ShownRef>>& shown = given_;
  shown.clear();
  shown.reserve(rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const OrderEntry::LineRow& r = rows[i];
    const std::string_view customer =
        r.product ? std::string_view(r.product->customer_name) : std::string_view();
    const bool option = r.separator ? separatorPrice : labelButton;
    // A key in the place it had: the list's row there is that key's, with
    // its key text and what it showed (kept as it is when it shows the same).
    const bool placed = i < had && !keys_.changed[i];
    QString key = placed ? list_->keyAt(i) : QString::fromStdString(keys_.keys[i]);
    if (placed) {
      const ShownRef& was = list_->dataAt(i);
      if (was.shown->option == option && was.shown->customer == customer &&
          OrderEntry::sameOnScreen(was.shown->row, r)) {
        shown.push_back({std::move(key), was});
        continue;
      }
    }
    Shown s{r, std::string(customer), option};
    // The order's vector may move: the shown copy keeps no pointer into it.
    s.row.product = nullptr;
    s.row.group = nullptr;
    shown.push_back({std::move(key), ShownRef{std::make_shared<const Shown>(std::move(s))}});
  }
  list_->take(shown);
  // What a rebuild did to a kept row: its panes close (a row's panes open
  // only through its reveals, which tell the list).
  for (const QPointer<SwipeRow>& row : opened_)
    if (row) row->closePanes();
  opened_.clear();
  // The list lays its rows out anew (rows may have come, gone or moved).
  laidOut_ = false;
  layOut();
}
