// The keyed-rows list: rows kept by key across a refresh (the same widgets),
// a changed row refreshed in place (or made anew when the delegate cannot),
// a removed key's row gone at once, the rows in list order among their
// parent's children, rows made as they scroll into view, and a row made into
// a shown list visible at once.
#include <QHBoxLayout>
#include <QLabel>
#include <QLayoutItem>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>
#include <algorithm>
#include <functional>

#include "UiTestUtil.h"
#include "ui/list/KeyedRows.h"

namespace {

struct Line {
  QString text;
  bool tall = false;  // a tall line cannot be refreshed in place
  bool wide = false;  // a wide line is twice as high, refreshed in place
  bool operator==(const Line&) const = default;
};

using Rows = std::vector<ui::list::Row<Line>>;

Rows lines(std::initializer_list<std::pair<const char*, const char*>> items) {
  Rows out;
  for (const auto& [key, text] : items) out.push_back({QString::fromLatin1(key), {QString::fromUtf8(text)}});
  return out;
}

// A list of labels in a scroll area of 300 x 200; counts what its delegate did.
struct Fixture {
  QScrollArea scroll;
  QWidget* content = new QWidget;
  QVBoxLayout* column = new QVBoxLayout(content);
  int made = 0;
  int refreshed = 0;
  ui::list::KeyedRows<Line> list;

  explicit Fixture(bool scrolled = true)
      : list(column, scrolled ? &scroll : nullptr,
             {[this](const Line& l, QWidget* parent) {
                ++made;
                auto* label = new QLabel(l.text, parent);
                label->setObjectName(QStringLiteral("line"));
                label->setFixedHeight(l.tall ? 60 : l.wide ? 40 : 20);
                return label;
              },
              [this](QWidget* row, const Line& was, const Line& now) {
                if (was.tall != now.tall) return false;
                ++refreshed;
                static_cast<QLabel*>(row)->setText(now.text);
                row->setFixedHeight(now.tall ? 60 : now.wide ? 40 : 20);
                return true;
              }}) {
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    scroll.setWidgetResizable(true);
    scroll.setWidget(content);
    scroll.resize(300, 200);
  }

  QStringList shownTexts() const {
    QStringList out;
    for (QLabel* l : content->findChildren<QLabel*>(QStringLiteral("line"))) out << l->text();
    return out;
  }
};

}  // namespace

class ListKitTest : public QObject {
  Q_OBJECT
 private Q_SLOTS:
  void rowsKeptByKeyAcrossARefresh() {
    Fixture f;
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek"}, {"c", "Çay"}}));
    QCOMPARE(f.made, 3);
    QPointer<QWidget> a = f.list.row("a"), b = f.list.row("b"), c = f.list.row("c");
    QVERIFY(a && b && c);

    // The same rows again, and then in another order with one more.
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek"}, {"c", "Çay"}}));
    QCOMPARE(f.made, 3);
    QCOMPARE(f.refreshed, 0);
    f.list.setRows(lines({{"c", "Çay"}, {"d", "Dürüm"}, {"a", "Ayran"}, {"b", "Börek"}}));
    QCOMPARE(f.made, 4);
    QCOMPARE(f.list.row("a"), a.data());
    QCOMPARE(f.list.row("b"), b.data());
    QCOMPARE(f.list.row("c"), c.data());
    QCOMPARE(f.list.rowAt(0), c.data());
    QCOMPARE(f.column->itemAt(2)->widget(), a.data());
    // A search by name sees the rows in the order they are shown.
    QCOMPARE(f.shownTexts(), QStringList({"Çay", "Dürüm", "Ayran", "Börek"}));
  }

  void aChangedRowIsRefreshedInPlace() {
    Fixture f;
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek"}, {"c", "Çay"}}));
    QWidget* b = f.list.row("b");
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek (2)"}, {"c", "Çay"}}));
    QCOMPARE(f.refreshed, 1);
    QCOMPARE(f.made, 3);
    QCOMPARE(f.list.row("b"), b);
    QCOMPARE(static_cast<QLabel*>(b)->text(), QStringLiteral("Börek (2)"));
    QCOMPARE(f.list.dataAt(1).text, QStringLiteral("Börek (2)"));

    // A change the delegate cannot make in place: a new row in the same place.
    QPointer<QWidget> old = b;
    Rows tall = lines({{"a", "Ayran"}, {"b", "Börek (3)"}, {"c", "Çay"}});
    tall[1].data.tall = true;
    f.list.setRows(tall);
    QCOMPARE(f.made, 4);
    QWidget* now = f.list.row("b");
    QVERIFY(now && now != old.data());
    QCOMPARE(f.column->indexOf(now), 1);
    QVERIFY(!old || old->parent() == nullptr);
    QCOMPARE(f.shownTexts(), QStringList({"Ayran", "Börek (3)", "Çay"}));
  }

  void aRemovedKeysRowIsGone() {
    Fixture f;
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek"}, {"c", "Çay"}}));
    QPointer<QWidget> b = f.list.row("b");
    f.list.setRows(lines({{"a", "Ayran"}, {"c", "Çay"}}));
    QCOMPARE(f.list.size(), std::size_t(2));
    QVERIFY(f.list.row("b") == nullptr);
    // Out of the list at once, deleted on the next turn of the loop.
    QCOMPARE(f.column->count(), 2);
    QVERIFY(b && b->parent() == nullptr);
    QCOMPARE(f.shownTexts(), QStringList({"Ayran", "Çay"}));
    QTRY_VERIFY(b.isNull());

    // Every row gone.
    f.list.setRows({});
    QCOMPARE(f.column->count(), 0);
    QVERIFY(f.shownTexts().isEmpty());
  }

  void rowsThatMayGoAtOnceAreDeletedAtOnce() {
    // In blocks and not, shown: a row gone (or made anew) is deleted before
    // setRows returns, and the rows given through take() leave their room.
    for (const bool blocks : {false, true}) {
      Fixture f(!blocks);
      if (blocks) f.list.setBlockRows(2);
      f.list.setDropsAtOnce(true);
      f.scroll.show();
      QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
      Rows given = lines({{"a", "Ayran"}, {"b", "Börek"}, {"c", "Çay"}, {"d", "Dürüm"}, {"e", "Ezme"}});
      f.list.take(given);
      QVERIFY(given.empty());
      QPointer<QWidget> a = f.list.row("a"), b = f.list.row("b"), e = f.list.row("e");
      QPointer<QWidget> blockOfE = e ? e->parentWidget() : nullptr;
      given = lines({{"a", "Ayran"}, {"c", "Çay"}, {"d", "Dürüm"}});
      f.list.take(given);
      QVERIFY(b.isNull());
      QVERIFY(e.isNull());
      QCOMPARE(f.list.row("a"), a.data());
      QCOMPARE(f.shownTexts(), QStringList({"Ayran", "Çay", "Dürüm"}));
      // The block left without rows is gone with them.
      if (blocks) {
        QVERIFY(blockOfE.isNull());
        QCOMPARE(f.content->findChildren<QWidget*>(QStringLiteral("rowBlock")).size(), qsizetype(2));
      }
      Rows tall = lines({{"a", "Ayran (2)"}, {"c", "Çay"}, {"d", "Dürüm"}});
      tall[0].data.tall = true;
      f.list.take(tall);
      QVERIFY(a.isNull());
      QCOMPARE(f.shownTexts(), QStringList({"Ayran (2)", "Çay", "Dürüm"}));
      // Shown at once in a scroll area; in blocks as Qt shows a layout's new widget.
      for (const QString& key : {QStringLiteral("a"), QStringLiteral("c"), QStringLiteral("d")}) {
        QVERIFY(f.list.row(key));
        if (blocks)
          QTRY_VERIFY(f.list.row(key)->isVisible());
        else
          QVERIFY(f.list.row(key)->isVisible());
      }
    }
  }

  void rowsAreMadeAsTheyScrollIntoView() {
    Fixture f;
    f.scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
    Rows many;
    for (int i = 0; i < 500; ++i) many.push_back({QString::number(i), {QStringLiteral("Satır %1").arg(i)}});
    f.list.setRows(many);
    // A screen's worth and more at once, the rest hold their room.
    QCOMPARE(f.list.madeCount(), ui::list::KeyedRowsCore::kRowsAtOnce);
    QVERIFY(f.list.rowAt(0) != nullptr);
    QVERIFY(f.list.rowAt(300) == nullptr);
    QTRY_VERIFY(f.scroll.verticalScrollBar()->maximum() > 0);
    // The spacers keep the list's height.
    QVERIFY(f.content->height() >= 500 * 20 - 40);

    // Scrolled to row 300: it and its neighbours are made, the far end is not.
    f.scroll.verticalScrollBar()->setValue(300 * 20);
    QTRY_VERIFY(f.list.rowAt(300) != nullptr);
    QVERIFY(f.list.rowAt(299) != nullptr);
    QVERIFY(f.list.rowAt(499) == nullptr);
    QVERIFY(f.list.madeCount() < 200);
    QCOMPARE(static_cast<QLabel*>(f.list.rowAt(300))->text(), QStringLiteral("Satır 300"));
    // A row made later still lies in its place among the parent's children.
    const QStringList texts = f.shownTexts();
    QCOMPARE(texts.indexOf(QStringLiteral("Satır 300")), texts.indexOf(QStringLiteral("Satır 299")) + 1);

    // A refresh keeps the made rows and the spacers alike.
    QWidget* r300 = f.list.rowAt(300);
    const int made = f.made;
    f.list.setRows(many);
    QCOMPARE(f.list.rowAt(300), r300);
    QCOMPARE(f.made, made);
  }

  void rowsMadeIntoAShownListAreVisibleAtOnce() {
    Fixture f;
    f.scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
    const auto visible = [&](const QString& key) {
      QWidget* w = f.list.row(key);
      return w && w->isVisible();
    };
    // The first rows, a new key and a row made anew: each visible before the
    // loop turns, so a search for shown rows right after setRows finds them.
    f.list.setRows(lines({{"a", "Ayran"}, {"b", "Börek"}}));
    QVERIFY(visible("a"));
    QVERIFY(visible("b"));
    Rows next = lines({{"a", "Ayran"}, {"n", "Nohut"}, {"b", "Börek (2)"}});
    next[2].data.tall = true;
    f.list.setRows(next);
    QVERIFY(visible("n"));
    QVERIFY(visible("b"));
    QVERIFY(visible("a"));

    // A row made as it scrolls into view.
    Rows many;
    for (int i = 0; i < 500; ++i) many.push_back({QString::number(i), {QStringLiteral("Satır %1").arg(i)}});
    f.list.setRows(many);
    QTRY_VERIFY(f.scroll.verticalScrollBar()->maximum() > 300 * 20);
    QVERIFY(f.list.rowAt(300) == nullptr);
    f.scroll.verticalScrollBar()->setValue(300 * 20);
    QVERIFY(f.list.rowAt(300) != nullptr);
    QVERIFY(f.list.rowAt(300)->isVisible());
  }

  // The layout keeps the items of the rows that stay (with the sizes it
  // knows of them): a row added at the top takes one item and the others
  // keep theirs; whatever the change, the layout holds each row (or the
  // room of a row not made) in the list's order.
  void rowsThatStayKeepTheirLayoutItems() {
    Fixture f;
    f.scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
    const auto keyed = [](const QStringList& keys) {
      Rows out;
      for (const QString& k : keys) out.push_back({k, {QStringLiteral("Satır ") + k}});
      return out;
    };
    QStringList keys;
    for (int i = 0; i < 60; ++i) keys << QString::number(i);
    f.list.setRows(keyed(keys));
    std::vector<QLayoutItem*> before;
    for (int i = 0; i < f.column->count(); ++i) before.push_back(f.column->itemAt(i));

    const auto inStep = [&] {
      if (static_cast<std::size_t>(f.column->count()) != f.list.size()) return false;
      for (std::size_t i = 0; i < f.list.size(); ++i) {
        QLayoutItem* item = f.column->itemAt(static_cast<int>(i));
        if (item->widget() != f.list.rowAt(i)) return false;
        if (!f.list.rowAt(i) && !item->spacerItem()) return false;
      }
      return true;
    };
    keys.prepend(QStringLiteral("new"));
    f.list.setRows(keyed(keys));
    QVERIFY(inStep());
    for (std::size_t i = 0; i < before.size(); ++i)
      QCOMPARE(f.column->itemAt(static_cast<int>(i) + 1), before[i]);

    // Removed, moved and reversed: the layout follows.
    const std::vector<std::function<void(QStringList&)>> changes = {
        [](QStringList& k) { k.removeAt(5); },
        [](QStringList& k) { k.move(k.size() - 1, 0); },
        [](QStringList& k) { k.move(0, k.size() - 1); },
        [](QStringList& k) { std::reverse(k.begin(), k.end()); },
        [](QStringList& k) {
          k = k.mid(10, 5) + QStringList{QStringLiteral("x"), QStringLiteral("y")};
        },
    };
    for (const auto& change : changes) {
      change(keys);
      f.list.setRows(keyed(keys));
      QVERIFY(inStep());
      QStringList shown;
      for (std::size_t i = 0; i < f.list.size(); ++i) shown << f.list.keyAt(i);
      QCOMPARE(shown, keys);
    }
  }

  // A row added on top of a shown list: the rows below move down into
  // their places once, at their own height. None is first squeezed into the
  // list's old height and then given its own back (each would lay its
  // contents out twice).
  void rowsBelowARowAddedOnTopMoveWithoutResizing() {
    // Rows of a wrapped text, as the till's.
    const auto make = [](const Line& l, QWidget* parent) {
      auto* row = new QWidget(parent);
      row->setObjectName(l.text);
      auto* cells = new QHBoxLayout(row);
      auto* text = new QLabel(QStringLiteral("Tedarikçi ödemesi ") + l.text, row);
      text->setWordWrap(true);
      cells->addWidget(text);
      return row;
    };
    uitest::ResizeCounter resizes;
    QScrollArea scroll;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    auto* host = new QWidget(content);
    auto* rows = new QVBoxLayout(host);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addWidget(host);
    ui::list::KeyedRows<Line> list(rows, &scroll, {make, {}});
    scroll.setWidgetResizable(true);
    scroll.setWidget(content);
    scroll.resize(300, 200);
    scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&scroll));
    Rows many;
    for (int i = 0; i < 12; ++i) many.push_back({QString::number(i), {QString::number(i)}});
    list.setRows(many);
    QTest::qWait(50);
    const int rowHeight = list.rowAt(0)->height();
    QVERIFY(rowHeight > 0);
    QCOMPARE(host->height(), 12 * rowHeight);
    for (std::size_t i = 0; i < list.size(); ++i) list.rowAt(i)->installEventFilter(&resizes);

    many.insert(many.begin(), {QStringLiteral("new"), {QStringLiteral("new")}});
    list.setRows(many);
    QCOMPARE(resizes.count, 0);
    QCOMPARE(host->height(), 13 * rowHeight);
    for (std::size_t i = 1; i < list.size(); ++i)
      QCOMPARE(list.rowAt(i)->geometry(),
               QRect(0, static_cast<int>(i) * rowHeight, host->width(), rowHeight));
  }

  // A list made whole, in blocks of 4 rows: a row added at the end changes
  // its block only (the other blocks keep their layout items); a row removed
  // or added above moves the rows after it across the blocks, each row kept,
  // in list order among the children; blocks left without rows go.
  void aListInBlocksTouchesOnlyTheBlocksThatChanged() {
    Fixture f(false);
    f.list.setBlockRows(4);
    f.scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
    QStringList keys;
    for (int i = 0; i < 10; ++i) keys << QString::number(i);
    const auto keyed = [](const QStringList& k) {
      Rows out;
      for (const QString& key : k) out.push_back({key, {QStringLiteral("Satır ") + key}});
      return out;
    };
    const auto texts = [](const QStringList& k) {
      QStringList out;
      for (const QString& key : k) out << QStringLiteral("Satır ") + key;
      return out;
    };
    const auto blocks = [&] {
      std::vector<QLayout*> out;
      for (int i = 0; i < f.column->count(); ++i) out.push_back(f.column->itemAt(i)->widget()->layout());
      return out;
    };
    const auto counts = [&] {
      std::vector<int> out;
      for (QLayout* b : blocks()) out.push_back(b->count());
      return out;
    };
    // The layout items in list order, each holding the list's row there.
    const auto items = [&] {
      std::vector<QLayoutItem*> out;
      for (QLayout* b : blocks())
        for (int i = 0; i < b->count(); ++i) out.push_back(b->itemAt(i));
      if (out.size() != f.list.size()) return std::vector<QLayoutItem*>();
      for (std::size_t i = 0; i < out.size(); ++i)
        if (out[i]->widget() != f.list.rowAt(i)) return std::vector<QLayoutItem*>();
      return out;
    };
    f.list.setRows(keyed(keys));
    QCOMPARE(counts(), std::vector<int>({4, 4, 2}));
    QCOMPARE(f.shownTexts(), texts(keys));
    const std::vector<QLayoutItem*> was = items();
    QCOMPARE(was.size(), std::size_t{10});

    // Every row's item stays, also in the block the new row joins (a row's
    // sizes are worked out once, for its own item).
    keys << QStringLiteral("10");
    f.list.setRows(keyed(keys));
    QCOMPARE(counts(), std::vector<int>({4, 4, 3}));
    const std::vector<QLayoutItem*> grown = items();
    QCOMPARE(grown.size(), std::size_t{11});
    QVERIFY(std::equal(was.begin(), was.end(), grown.begin()));

    std::vector<QPointer<QWidget>> rows;
    for (std::size_t i = 0; i < f.list.size(); ++i) rows.emplace_back(f.list.rowAt(i));
    keys.removeAt(1);  // every row after it moves up, two of them into the block before
    f.list.setRows(keyed(keys));
    QCOMPARE(counts(), std::vector<int>({4, 4, 2}));
    QCOMPARE(f.shownTexts(), texts(keys));
    // The rows that stay in their blocks keep their items: "0", "2" and "3"
    // in the first, "5" to "7" in the second, "9" and "10" in the last.
    const std::vector<QLayoutItem*> fewer = items();
    QCOMPARE(fewer.size(), std::size_t{10});
    for (const auto& [now, before] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 2}, {2, 3}, {4, 5}, {5, 6}, {6, 7}, {8, 9}, {9, 10}})
      QCOMPARE(fewer[static_cast<std::size_t>(now)], grown[static_cast<std::size_t>(before)]);
    QCOMPARE(f.list.row(QStringLiteral("4")), rows[4].data());
    QTRY_VERIFY(f.list.row(QStringLiteral("4"))->isVisible());
    QCOMPARE(f.made, 11);

    keys.prepend(QStringLiteral("new"));  // every row moves down, the first of each block into the next
    f.list.setRows(keyed(keys));
    QCOMPARE(counts(), std::vector<int>({4, 4, 3}));
    QCOMPARE(f.shownTexts(), texts(keys));
    QCOMPARE(items().size(), std::size_t{11});

    keys = keys.mid(0, 3);
    f.list.setRows(keyed(keys));
    QCOMPARE(counts(), std::vector<int>({3}));
    QCOMPARE(f.shownTexts(), texts(keys));
    QCOMPARE(items().size(), std::size_t{3});
  }

  // A row refreshed in place to another height changes its block's height
  // at once: the list and its blocks laid out, before the loop turns, every
  // row lies under the one before it.
  void aRowRefreshedToAnotherHeightResizesItsBlockAtOnce() {
    Fixture f(false);
    f.list.setBlockRows(4);
    f.scroll.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.scroll));
    Rows rows;
    for (int i = 0; i < 8; ++i) rows.push_back({QString::number(i), {QStringLiteral("Satır %1").arg(i)}});
    f.list.setRows(rows);
    QTRY_COMPARE(f.list.rowAt(7)->isVisible(), true);
    const int before = f.refreshed;
    rows[1].data.wide = true;
    f.list.setRows(rows);
    QCOMPARE(f.refreshed, before + 1);
    f.column->activate();
    f.list.layOutBlocks();
    int y = 0;
    for (std::size_t i = 0; i < 8; ++i) {
      QWidget* row = f.list.rowAt(i);
      QCOMPARE(row->mapTo(f.content, QPoint(0, 0)).y(), y);
      QCOMPARE(row->height(), i == 1 ? 40 : 20);
      y += row->height();
    }
  }

  void withoutAScrollAreaEveryRowIsMade() {
    Fixture f(false);
    Rows many;
    for (int i = 0; i < 100; ++i) many.push_back({QString::number(i), {QString::number(i)}});
    f.list.setRows(many);
    QCOMPARE(f.list.madeCount(), std::size_t(100));
  }

  void aRepeatedKeyGetsARowOfItsOwn() {
    Fixture f;
    f.list.setRows(lines({{"a", "Ayran"}, {"a", "Ayran"}}));
    QCOMPARE(f.list.size(), std::size_t(2));
    QVERIFY(f.list.rowAt(0) && f.list.rowAt(1) && f.list.rowAt(0) != f.list.rowAt(1));
    f.list.setRows(lines({{"a", "Ayran"}}));
    QCOMPARE(f.column->count(), 1);
  }
};

QTEST_MAIN(ListKitTest)
#include "list_kit_test.moc"
