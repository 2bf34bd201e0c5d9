// Emptying a layout before its rows, cards or buttons are drawn anew: every
// item is taken out (the items of the layouts inside it too) and deleted;
// what becomes of their widgets is the caller's choice.
//
//   ui::clearLayout(rows_, ui::Old::Detached);
//   ui::clearLayout(list_, ui::Old::Deleted, 1);  // the trailing stretch stays
#pragma once

class QLayout;

namespace ui {

enum class Old {
  Deleted,   // deleted at once (never from a slot of one of them)
  Later,     // deleted at the next turn of the event loop, shown till then
  Hidden,    // hidden at once, deleted at the next turn of the event loop
  Detached,  // the same, and out of their parent at once, so that a search by
             // name sees only the new ones
  Kept,      // left alone, to be placed again (only the items go)
};

// Takes the items of `layout` out, all but the last `keepLast`.
void clearLayout(QLayout* layout, Old old, int keepLast = 0);

}  // namespace ui
