#include "ui/list/KeyedRows.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLayoutItem>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpacerItem>
#include <QTimer>
#include <algorithm>

namespace ui::list {

namespace {

// Makes the rows that came into view when the view scrolls or resizes.
class Watcher final : public QObject {
 public:
  Watcher(QScrollArea* scroll, std::function<void()> shown) : shown_(std::move(shown)) {
    QScrollBar* bar = scroll->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this] { shown_(); });
    connect(bar, &QScrollBar::rangeChanged, this, [this] { shown_(); });
    scroll->viewport()->installEventFilter(this);
  }
  // Rows in view are made once the list is laid out with its new rows.
  void later() {
    if (pending_) return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
      pending_ = false;
      shown_();
    });
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Resize) later();
    return QObject::eventFilter(o, e);
  }

 private:
  std::function<void()> shown_;
  bool pending_ = false;
};

// Holds the list's layout still while its rows are made and placed: a row
// shown in a shown parent lays its parents out at once, so without it the
// list would be laid out once for each row it shows (with the rows placed so
// far). Afterwards the list and the layouts around it are laid out once, as a
// widget shown lays them out, so a row shown is in its place.
class Batch {
 public:
  // `scroll`: the list lies in it and is laid out when the batch ends (a
  // list whose rows are made as they scroll, read by place at once); else
  // Qt lays it out on the next turn of the loop, after the layouts around it
  // gave the list its new height, so no row is first squeezed into the old
  // height and then given its own back.
  Batch(QLayout* layout, QScrollArea* scroll) : layout_(layout), was_(layout->isEnabled()), scroll_(scroll) {
    layout_->setEnabled(false);
  }
  ~Batch() {
    layout_->setEnabled(was_);
    if (!scroll_) return;
    QWidget* list = layout_->parentWidget();
    if (!list || !list->isVisible()) return;
    // From the outside in: the scroll area sizes its widget for the list's
    // new height, each layout on the way gives the one inside its height,
    // and the list lays its rows out once, in the height they will keep.
    std::vector<QWidget*> chain;  // the list, then the widgets around it up to the scroll area's
    for (QWidget* w = list; w; w = w->parentWidget()) {
      chain.push_back(w);
      if (w == scroll_->widget()) break;
      if (w->isWindow() || !w->layout()) {
        chain.clear();
        break;
      }
    }
    if (chain.empty()) {  // not in the scroll area's widget: each layout from the list out
      for (QWidget* w = list; w && w->isVisible() && w->layout(); w = w->parentWidget()) {
        w->layout()->activate();
        if (w->isWindow()) break;
      }
      return;
    }
    for (QWidget* w : chain) w->updateGeometry();
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(scroll_, &request);
    for (auto w = chain.rbegin(); w != chain.rend(); ++w)
      if ((*w)->layout()) (*w)->layout()->activate();
  }
  Batch(const Batch&) = delete;
  Batch& operator=(const Batch&) = delete;

 private:
  QLayout* layout_;
  bool was_;
  QScrollArea* scroll_;
};

}  // namespace

KeyedRowsCore::KeyedRowsCore(QVBoxLayout* layout, QScrollArea* scroll) : layout_(layout), scroll_(scroll) {
  if (scroll) watcher_ = std::make_unique<Watcher>(scroll, [this] { makeShown(); });
}

KeyedRowsCore::~KeyedRowsCore() = default;

std::size_t KeyedRowsCore::madeCount() const {
  return static_cast<std::size_t>(
      std::count_if(slots_.begin(), slots_.end(), [](const Slot& s) { return s.row != nullptr; }));
}

QWidget* KeyedRowsCore::rowAt(std::size_t index) const {
  return index < slots_.size() ? slots_[index].row : nullptr;
}

QWidget* KeyedRowsCore::row(const QString& key) const {
  for (const Slot& s : slots_)
    if (s.key == key) return s.row;
  return nullptr;
}

void KeyedRowsCore::showMade(QWidget* row) const {
  // A widget put in a shown parent's layout shows only on the next turn of
  // the event loop; a row shows at once (unless its delegate hid it).
  if (host()->isVisible() && !(row->isHidden() && row->testAttribute(Qt::WA_WState_ExplicitShowHide)))
    row->show();
}

void KeyedRowsCore::drop(QWidget* w) const {
  w->hide();
  if (dropsAtOnce_) {
    delete w;
    return;
  }
  w->setParent(nullptr);
  w->deleteLater();
}

int KeyedRowsCore::estimate() const {
  return madeRows_ > 0 ? static_cast<int>(madeHeights_ / madeRows_) : 32;
}

void KeyedRowsCore::makeAt(std::size_t index) {
  Slot& s = slots_[index];
  s.row = makeFor(index, host());
  madeHeights_ += s.row->sizeHint().height();
  ++madeRows_;
  const int at = static_cast<int>(index);
  delete layout_->takeAt(at);  // its spacer
  layout_->insertWidget(at, s.row);
  showMade(s.row);
  // In the parent's children where it is in the list (made last, it is last).
  for (std::size_t k = index + 1; k < slots_.size(); ++k)
    if (slots_[k].row) {
      s.row->stackUnder(slots_[k].row);
      break;
    }
}

void KeyedRowsCore::order() {
  // The parent's children follow the list's order (a row made anew or moved
  // is put just before the next row, from the end of the list up).
  std::vector<QWidget*> rows;
  rows.reserve(slots_.size());
  for (const Slot& s : slots_)
    if (s.row) rows.push_back(s.row);
  if (rows.size() < 2) return;
  const QObjectList& kids = host()->children();
  // Most often they already do: one walk over the children tells.
  std::size_t inOrder = 0;
  for (const QObject* kid : kids)
    if (inOrder < rows.size() && kid == rows[inOrder]) ++inOrder;
  if (inOrder == rows.size()) return;
  std::unordered_map<const QObject*, double> at;
  at.reserve(static_cast<std::size_t>(kids.size()));
  for (qsizetype k = 0; k < kids.size(); ++k) at.emplace(kids[k], static_cast<double>(k));
  double next = at[rows.back()];
  for (std::size_t i = rows.size() - 1; i-- > 0;) {
    double here = at[rows[i]];
    if (here > next) {
      rows[i]->stackUnder(rows[i + 1]);
      here = next - 1e-6;
    }
    next = here;
  }
}

void KeyedRowsCore::setBlockRows(std::size_t rows) {
  blockRows_ = scroll_ ? 0 : rows;
}

QWidget* KeyedRowsCore::block(std::size_t b) {
  while (blocks_.size() <= b) {
    auto* w = new QWidget(host());
    w->setObjectName(QStringLiteral("rowBlock"));
    // Growing keeps what is drawn: the rows repaint what moved.
    w->setAttribute(Qt::WA_StaticContents);
    auto* rows = new QVBoxLayout(w);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(layout_->spacing());
    layout_->addWidget(w);
    blocks_.push_back(w);
    if (host()->isVisible()) w->show();  // its rows show with it
  }
  return blocks_[b];
}

void KeyedRowsCore::placeInBlocks(std::vector<Slot>& next, const std::vector<QWidget*>& dropped) {
  // Each block holds its share of the rows in list order; a block whose rows
  // are the ones it holds (in that order) is not touched. A row that comes
  // into another block moves there and stays shown.
  for (QWidget* w : dropped) drop(w);
  slots_.swap(next);
  next.clear();
  const std::size_t count = (slots_.size() + blockRows_ - 1) / blockRows_;
  for (std::size_t b = 0; b < count; ++b) {
    QWidget* here = block(b);
    auto* rows = static_cast<QVBoxLayout*>(here->layout());
    const std::size_t first = b * blockRows_;
    const std::size_t end = std::min(slots_.size(), first + blockRows_);
    bool same = static_cast<std::size_t>(rows->count()) == end - first;
    bool refreshed = false;  // a row of it refreshed in place: the block is laid out again
    for (std::size_t i = first; i < end; ++i) {
      Slot& s = slots_[i];
      s.from = static_cast<std::size_t>(-1);
      s.remake = false;
      refreshed = refreshed || s.refreshed;
      s.refreshed = false;
      if (!s.row) {
        s.row = makeFor(i, here);
        same = false;
      } else if (same && rows->itemAt(static_cast<int>(i - first))->widget() != s.row) {
        same = false;
      }
    }
    if (same) {
      if (refreshed) changedBlock(here);
      continue;
    }
    // Held still while its rows come: a row shown lays its block out. The
    // items of the rows that stay in it stay, with the sizes the layout
    // knows of them (a row's sizes are worked out again only for a new
    // item): the items of rows gone go, and the others come in their places.
    rows->setEnabled(false);
    const auto wanted = [&](const QWidget* w) {
      for (std::size_t i = first; i < end; ++i)
        if (slots_[i].row == w) return true;
      return false;
    };
    for (int k = rows->count() - 1; k >= 0; --k)
      if (!wanted(rows->itemAt(k)->widget())) delete rows->takeAt(k);
    for (std::size_t i = first; i < end; ++i) {
      QWidget* row = slots_[i].row;
      const int at = static_cast<int>(i - first);
      if (QLayoutItem* item = rows->itemAt(at); item && item->widget() == row) continue;
      if (row->parentWidget() == here) {
        // In the block further down (a row above it went): its item goes.
        const int was = rows->indexOf(row);
        if (was >= 0) delete rows->takeAt(was);
      } else {
        const bool shown = row->isVisible();
        row->setParent(here);
        if (shown) row->show();
      }
      rows->insertWidget(at, row);
    }
    // The block's children in list order (a row moved in from the block
    // after it came last).
    std::size_t inOrder = first;
    for (const QObject* kid : here->children())
      if (inOrder < end && kid == slots_[inOrder].row) ++inOrder;
    if (inOrder != end)
      for (std::size_t i = first; i < end; ++i) slots_[i].row->raise();
    rows->setEnabled(true);
    changedBlock(here);
  }
  while (blocks_.size() > count) {
    QWidget* gone = blocks_.back();
    blocks_.pop_back();
    layout_->removeWidget(gone);
    // No code of a block runs (its rows have left it): it goes at once.
    gone->hide();
    delete gone;
  }
}

void KeyedRowsCore::changedBlock(QWidget* block) {
  // Its new size is asked for: of the block, and of the list's layout that
  // holds it (a layout inside another one is not told by the block).
  block->updateGeometry();
  layout_->invalidate();
  if (std::find(changedBlocks_.begin(), changedBlocks_.end(), block) == changedBlocks_.end())
    changedBlocks_.emplace_back(block);
}

void KeyedRowsCore::layOutBlocks() {
  for (const QPointer<QWidget>& b : changedBlocks_)
    if (b && b->layout()) b->layout()->activate();
  changedBlocks_.clear();
}

void KeyedRowsCore::place(std::vector<Slot>& next, const std::vector<QWidget*>& dropped) {
  if (blockRows_ > 0) {
    placeInBlocks(next, dropped);
    return;
  }
  // The layout keeps the items of the rows (and rooms) that stay, in the
  // order they had: a row added, removed or made anew takes or gives one
  // item, and the others keep theirs (with the sizes the layout knows of
  // them). Items that came out of order go and come again in their places.
  // The layout is held still until all are placed.
  const Batch batch(layout_, scroll_.data());
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  const auto madeNow = [this](const Slot& s, std::size_t i) {
    return !s.row && (!scroll_ || i < kRowsAtOnce || s.remake);
  };
  const bool inStep = static_cast<std::size_t>(layout_->count()) == slots_.size();
  std::vector<char> stays(next.size(), 0);
  std::vector<char> oldStays(slots_.size(), 0);
  std::size_t last = kNone;
  for (std::size_t i = 0; inStep && i < next.size(); ++i) {
    const Slot& s = next[i];
    if (s.from == kNone || s.from >= slots_.size() || s.remake || madeNow(s, i)) continue;
    if (last != kNone && s.from <= last) continue;
    stays[i] = 1;
    oldStays[s.from] = 1;
    last = s.from;
  }
  for (int k = layout_->count() - 1; k >= 0; --k)
    if (!inStep || !oldStays[static_cast<std::size_t>(k)]) delete layout_->takeAt(k);
  for (QWidget* w : dropped) drop(w);
  slots_.swap(next);
  next.clear();
  QWidget* parent = host();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    Slot& s = slots_[i];
    s.from = kNone;
    s.refreshed = false;
    if (stays[i]) continue;
    const bool made = madeNow(s, i);
    if (made) {
      s.row = makeFor(i, parent);
      // The rooms of rows not made yet are guessed from the rows made.
      if (scroll_) {
        madeHeights_ += s.row->sizeHint().height();
        ++madeRows_;
      }
    }
    s.remake = false;
    const int at = static_cast<int>(i);
    if (s.row) {
      layout_->insertWidget(at, s.row);
      if (made && scroll_) showMade(s.row);  // a list made whole shows as Qt shows a layout's new widget
    } else {
      if (s.room == 0) s.room = estimate();
      layout_->insertItem(at, new QSpacerItem(0, s.room, QSizePolicy::Minimum, QSizePolicy::Fixed));
    }
  }
  order();
  if (watcher_) static_cast<Watcher*>(watcher_.get())->later();
}

void KeyedRowsCore::makeShown() {
  if (!scroll_ || !scroll_->widget()) return;
  QWidget* list = host();
  if (!list) return;
  // What the view shows and half a view's height above and below it, in
  // the list's own coordinates.
  const int view = scroll_->viewport()->height();
  const int offset = list->mapTo(scroll_->widget(), QPoint(0, 0)).y();
  const int value = scroll_->verticalScrollBar()->value() - offset;
  const int top = value - view / 2;
  const int bottom = value + view + view / 2;
  // Where each row lies: one under the other, from their heights (whether or
  // not the list was laid out yet).
  // The rows due are made together, the list held still meanwhile; with
  // none due (most scroll steps and relayouts) nothing is laid out.
  std::vector<std::size_t> due;
  int y = layout_->contentsMargins().top();
  const int gap = std::max(0, layout_->spacing());
  for (std::size_t i = 0; i < slots_.size() && y <= bottom; ++i) {
    const Slot& s = slots_[i];
    const int h = s.row ? s.row->sizeHint().height() : s.room;
    if (!s.row && y + h >= top) due.push_back(i);
    y += h + gap;
  }
  if (due.empty()) return;
  const Batch batch(layout_, scroll_.data());
  for (std::size_t i : due) makeAt(i);
}

}  // namespace ui::list
