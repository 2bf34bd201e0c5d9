// A list that keeps its rows by key. The page hands it its rows as data, each
// with a key (unique in the list: an order's id, "payment:12", "figure:total");
// the list draws the difference:
// - a row whose key and data are unchanged is kept (the same widget, not
//   touched);
// - a row whose data changed is refreshed in place when the delegate can
//   (`refresh`), else made anew in its place;
// - a new key gets a new row in its place, an old key's row goes (out of its
//   parent at once, so a search by name finds only the rows shown; deleted on
//   the next turn of the event loop, so a row may end the list from its own
//   button; or at once, for rows that post what their taps do:
//   setDropsAtOnce);
// - a row made while the list is shown is visible at once (not on the next
//   turn of the event loop, as a widget added to a shown layout would be);
// - given the scroll area it lies in, the list makes the first rows at once
//   and the rest as they scroll into view (an empty spacer of a row's height
//   holds each one's room meanwhile: no widget until it is needed).
// Rows are the list's children in list order, so findChildren() sees them in
// the order they are shown. The rows name themselves (the delegate's
// objectName), so tests and the touch audit find them as before.
//
//   struct Line { QString text; bool operator==(const Line&) const = default; };
//   ui::list::KeyedRows<Line> list(rowsLayout, scrollArea, {
//       .make = [](const Line& l, QWidget* parent) { return new QLabel(l.text, parent); },
//       .refresh = [](QWidget* w, const Line&, const Line& now) {
//         static_cast<QLabel*>(w)->setText(now.text);
//         return true;  // refreshed in place
//       }});
//   list.setRows({{"a", {"first"}}, {"b", {"second"}}});   // draws two rows
//   list.setRows({{"b", {"second"}}, {"c", {"third"}}});   // keeps b, adds c, drops a
//
// The layout belongs to the list (give it an empty one: its items are the
// rows). A page with a head and a list keeps them in two layouts.
#pragma once

#include <QPointer>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>
#include <cstddef>
#include <functional>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

class QScrollArea;

namespace ui::list {

// One row: its key and what it shows. `T` compares with ==.
template <class T>
struct Row {
  QString key;
  T data;
};

// What the list needs of its rows: the row made for data, and (optional) the
// refresh of a row in place for new data (true when done; false makes it anew).
template <class T>
struct Delegate {
  std::function<QWidget*(const T& data, QWidget* parent)> make;
  std::function<bool(QWidget* row, const T& was, const T& now)> refresh;
};

// The layout work without the row type: slots in list order, each with its
// made row or the room it holds.
class KeyedRowsCore {
 public:
  // Rows made at once when the list is drawn (a screen's worth and more);
  // further ones as they come within half a view of the view.
  static constexpr std::size_t kRowsAtOnce = 40;

  KeyedRowsCore(QVBoxLayout* layout, QScrollArea* scroll);
  virtual ~KeyedRowsCore();
  KeyedRowsCore(const KeyedRowsCore&) = delete;
  KeyedRowsCore& operator=(const KeyedRowsCore&) = delete;

  std::size_t size() const { return slots_.size(); }

  // A list made whole (no scroll area) can keep its rows in blocks of `rows`,
  // each block a widget of its own in the list's layout: a change touches
  // the blocks whose rows changed, and laying the list out asks the others
  // nothing (a long order that gets a line at its end lays out one block).
  // Given before the first rows. The rows' parents are then their blocks.
  void setBlockRows(std::size_t rows);
  // Lays out the blocks that changed since the last call (after the
  // layouts around the list gave it its size).
  void layOutBlocks();
  // Rows that leave the list are deleted at once, for a list whose rows run
  // none of their own code when tapped (each posts what it does): taking a
  // row out of a shown window to delete it later walks every widget of the
  // window, where deleting it touches only the row.
  void setDropsAtOnce(bool atOnce) { dropsAtOnce_ = atOnce; }

  // Rows made so far (the others hold their room with a spacer).
  std::size_t madeCount() const;
  // The row at `index` / of `key`; nullptr when not made yet (or no such row).
  QWidget* rowAt(std::size_t index) const;
  QWidget* row(const QString& key) const;
  QString keyAt(std::size_t index) const { return slots_[index].key; }
  // Makes the rows in view and half a view's height around it.
  void makeShown();

 protected:
  struct Slot {
    QString key;
    QWidget* row = nullptr;
    int room = 0;            // the spacer's height while no row is made
    bool remake = false;     // its row changed and goes: the new one is made at once
    bool refreshed = false;  // its row was refreshed in place (it may take another height)
    // Where its item was in the list before (none: a new key); set when the
    // rows are given, read when they are placed.
    std::size_t from = static_cast<std::size_t>(-1);
  };
  // The row for the data at `index` of the new (or current) list.
  virtual QWidget* makeFor(std::size_t index, QWidget* parent) = 0;

  // Puts `next` in the layout in its order: made rows for the first
  // kRowsAtOnce without one (all of them without a scroll area), a
  // spacer for the others; `dropped` go. `next` is left with the old slots
  // taken out of it, empty, so its room serves the next change.
  void place(std::vector<Slot>& next, const std::vector<QWidget*>& dropped);
  // Shows a row just made when the list is shown.
  void showMade(QWidget* row) const;
  // Takes `w` out of the list and its parent at once: deleted later, or at
  // once when the list's rows allow it (setDropsAtOnce).
  void drop(QWidget* w) const;
  QWidget* host() const { return layout_->parentWidget(); }
  const std::vector<Slot>& slotsNow() const { return slots_; }
  // Room kept from one change to the next (a list changed often, as the
  // order lines on each tap, puts its slots together without asking the heap).
  std::vector<Slot> spareSlots_;
  std::vector<char> taken_;
  std::vector<QWidget*> dropped_;

 private:
  void makeAt(std::size_t index);
  void order();
  void placeInBlocks(std::vector<Slot>& next, const std::vector<QWidget*>& dropped);
  QWidget* block(std::size_t b);
  void changedBlock(QWidget* block);
  int estimate() const;

  QVBoxLayout* layout_;
  QPointer<QScrollArea> scroll_;
  std::vector<Slot> slots_;
  std::unique_ptr<QObject> watcher_;
  std::size_t blockRows_ = 0;
  bool dropsAtOnce_ = false;
  std::vector<QWidget*> blocks_;
  std::vector<QPointer<QWidget>> changedBlocks_;
  long long madeHeights_ = 0;
  long long madeRows_ = 0;
};

template <class T>
class KeyedRows : public KeyedRowsCore {
  // Keys looked for by a walk over the old ones before a map of them is made.
  static constexpr std::size_t kWalks = 4;

 public:
  KeyedRows(QVBoxLayout* layout, QScrollArea* scroll, Delegate<T> delegate)
      : KeyedRowsCore(layout, scroll), delegate_(std::move(delegate)) {}

  // Shows `rows` in their order (see the head of this file).
  void setRows(std::vector<Row<T>> rows) { take(rows); }
  // The same, for a caller that gives its rows often: their keys and data
  // are taken, and `rows` is left empty with its room, for the next ones.
  void take(std::vector<Row<T>>& rows) {
    const std::vector<Slot>& now = slotsNow();
    // Most rows stay in their places, or move by one (a row added or gone
    // above them): a key is looked for there first, and among all the old
    // keys only when it is not there: the first few such keys (a new row or
    // two) by a walk over them, more through a map of them.
    std::unordered_map<QString, std::size_t> old;
    std::size_t walks = 0;
    auto oldPlace = [&](const QString& key, std::size_t at) {
      if (at < now.size() && now[at].key == key) return at;
      if (at > 0 && at - 1 < now.size() && now[at - 1].key == key) return at - 1;
      if (at + 1 < now.size() && now[at + 1].key == key) return at + 1;
      if (old.empty() && walks < kWalks) {
        ++walks;
        for (std::size_t i = 0; i < now.size(); ++i)
          if (now[i].key == key) return i;
        return now.size();
      }
      if (old.empty()) {
        old.reserve(now.size());
        for (std::size_t i = 0; i < now.size(); ++i) old.emplace(now[i].key, i);
      }
      const auto it = old.find(key);
      return it == old.end() ? now.size() : it->second;
    };
    taken_.assign(now.size(), 0);
    std::vector<Slot>& next = spareSlots_;
    next.clear();
    next.reserve(rows.size());
    std::vector<T>& data = spareData_;
    data.clear();
    data.reserve(rows.size());
    dropped_.clear();
    for (std::size_t at = 0; at < rows.size(); ++at) {
      Row<T>& r = rows[at];
      const std::size_t i = oldPlace(r.key, at);
      if (i >= now.size() || taken_[i]) {  // a new key
        next.push_back(Slot{std::move(r.key), nullptr, 0, false});
      } else {
        taken_[i] = 1;
        Slot& s = next.emplace_back(now[i]);
        s.from = i;
        const T& was = data_[i];
        if (s.row && !(was == r.data)) {
          if (delegate_.refresh && delegate_.refresh(s.row, was, r.data)) {
            s.refreshed = true;
          } else {
            dropped_.push_back(s.row);  // made anew in its place
            s.row = nullptr;
            s.remake = true;
          }
        }
      }
      data.push_back(std::move(r.data));
    }
    rows.clear();
    for (std::size_t i = 0; i < now.size(); ++i) {
      if (taken_[i]) continue;
      if (now[i].row) dropped_.push_back(now[i].row);
    }
    data_.swap(data);
    data.clear();
    place(next, dropped_);
    dropped_.clear();
  }

  // The data of the row at `index` (as last given).
  const T& dataAt(std::size_t index) const { return data_[index]; }

 protected:
  QWidget* makeFor(std::size_t index, QWidget* parent) override {
    return delegate_.make(data_[index], parent);
  }

 private:
  Delegate<T> delegate_;
  std::vector<T> data_;
  std::vector<T> spareData_;  // room for the next change's data
};

}  // namespace ui::list
