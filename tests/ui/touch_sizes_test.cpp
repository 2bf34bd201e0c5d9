// Every screen of the tour, at the two touch-screen sizes the app runs on:
// each shown pressable control is at least 44 × 44 logical pixels and each
// shown text reads at 4.5:1 or more against the background it is drawn on.
#include <QtTest>

#include <cstdio>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QGraphicsEffect>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRawFont>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTableView>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include "ScreenTour.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Navigator.h"

namespace {

// The colour a widget's background shows: its own when it paints one, else
// the nearest parent's that does.
QColor backgroundOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    // A flat push button or a raised-on-hover tool button shows what is
    // under it.
    const auto* push = qobject_cast<const QPushButton*>(p);
    const auto* tool = qobject_cast<const QToolButton*>(p);
    const bool seeThrough = (push && push->isFlat()) || (tool && tool->autoRaise());
    const bool paints = p->autoFillBackground() || p->testAttribute(Qt::WA_StyledBackground) ||
                        (qobject_cast<const QAbstractButton*>(p) && !seeThrough) || p->isWindow();
    if (!paints) continue;
    const QColor c = p->palette().color(p->backgroundRole());
    if (c.alpha() == 255) return c;
  }
  return Qt::white;
}



// The audit of one shown page. Each finding reads "rule|widget":
//   small                   a pressable control, field or tab under 44 px either way
//   small-text              a text field whose text is under 16 px
//   small-row               a list row under 44 px (item views; widgets named "...Row")
//   overlap                 pressable widgets drawn over one another
//   clipped                 a label's, button's or box's text wider or taller than
//                           its room (widgets marked theme::kElidesProperty elide on purpose)
//   glyph                   a character the widget's font cannot draw, or a symbol
//                           character in place of an icon of the icon set
//   no-app-bar              a screen without the shared app bar (AppBar)
//   app-bar-inset           the app bar not along the screen's top edge, edge to edge
//   hidden                  a primary action of the page outside the visible area
//   disabled-looks-enabled  a disabled button drawn as it is when enabled
//   too-large               the page's least size is larger than the screen
//   faint                   text below 4.5:1 against its background
// The widget is named by its object name, else its class and text.
namespace audit {

QString nameOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  QString text;
  if (const auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
  else if (const auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
  else if (const auto* e = qobject_cast<const QLineEdit*>(w)) text = e->placeholderText();
  text = text.simplified().left(24);
  QString path = QString::fromLatin1(w->metaObject()->className());
  if (!text.isEmpty()) path += QStringLiteral(" '%1'").arg(text);
  if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty())
    path = p->objectName() + QStringLiteral("/") + path;
  return path;
}

// Parts of a compound Qt widget (a combo box's field, a spin box's field, a
// tab bar's scroll arrows, a scroll bar): the compound is checked instead.
bool isPart(const QWidget* w) {
  if (w->objectName().startsWith(QStringLiteral("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        (qobject_cast<const QAbstractItemView*>(p) && !qobject_cast<const QAbstractItemView*>(w)))
      return true;
  return false;
}

bool elidesOnPurpose(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (p->property(theme::kElidesProperty).toBool()) return true;
  return false;
}

// Whether `text` has a character `font` (with the system's fallbacks) draws
// as the missing-glyph box, or a symbol character where an icon belongs.
bool badGlyph(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  for (const uint c : text.toUcs4()) {
    const QChar::Category cat = QChar::category(c);
    const bool privateUse = cat == QChar::Other_PrivateUse;
    if (cat == QChar::Symbol_Other && c != 0x00B0 /* degree */ && c != 0x00A9 && c != 0x00AE) return true;
    // Arrows, technical signs, shapes, dingbats and pictographs stand in
    // for icons whatever their category (a check mark, a pencil, a cross,
    // a vertical ellipsis, a hamburger).
    const bool iconLike = (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) ||
                          (c >= 0x2460 && c <= 0x27BF) || (c >= 0x2900 && c <= 0x2BFF) || c >= 0x1F000 ||
                          c == 0x2139 || c == 0x22EE || c == 0x22EF || c == 0x2261 || c == 0x2297 || c == 0x2295;
    if (iconLike) return true;
    if (privateUse && !fm.inFontUcs4(c)) return true;  // an icon code point outside the icon font
  }
  QTextLayout layout(text, font);
  layout.beginLayout();
  while (layout.createLine().isValid()) {
  }
  layout.endLayout();
  for (const QGlyphRun& run : layout.glyphRuns())
    for (const quint32 g : run.glyphIndexes())
      if (g == 0) return true;
  return false;
}

QString plainOf(const QLabel* l) {
  if (l->textFormat() == Qt::PlainText || (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
    return l->text();
  QTextDocument doc;
  doc.setHtml(l->text());
  return doc.toPlainText();
}

QString withoutMnemonics(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return t;
}

// The room a text needs, line by line, in `font`.
QSize textSize(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  int width = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  return QSize(width, static_cast<int>(lines.size()) * fm.height());
}

bool labelClipped(const QLabel* l) {
  if (l->text().isEmpty() || elidesOnPurpose(l)) return false;
  const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const bool rich = l->textFormat() == Qt::RichText ||
                    (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
  if (rich) {
    QTextDocument doc;
    doc.setDefaultFont(l->font());
    doc.setDocumentMargin(0);
    doc.setHtml(l->text());
    if (l->wordWrap()) {
      doc.setTextWidth(room.width());
      return doc.size().height() > room.height() + 2 || doc.idealWidth() > room.width() + 1;
    }
    return doc.idealWidth() > room.width() + 1;
  }
  if (l->wordWrap()) {
    // Wrapped text: the longest word must fit, and every line in height.
    const QFontMetrics fm(l->font());
    for (const QString& word : l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (fm.horizontalAdvance(word) > room.width() + 1) return true;
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
    return need.height() > room.height() + 2;
  }
  const QSize need = textSize(l->text(), l->font());
  return need.width() > room.width() + 1 || need.height() > room.height() + 2;
}

bool buttonClipped(QAbstractButton* b) {
  const QString text = withoutMnemonics(b->text());
  if (text.isEmpty() || elidesOnPurpose(b)) return false;
  if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b)) return false;
  const QSize need = textSize(text, b->font());
  const bool icon = !b->icon().isNull();
  QSize room;
  if (auto* p = qobject_cast<QPushButton*>(b)) {
    QStyleOptionButton opt;
    opt.initFrom(p);
    opt.text = p->text();
    opt.icon = p->icon();
    opt.iconSize = p->iconSize();
    opt.features = p->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
    room = p->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, p).size();
    if (icon) room.rwidth() -= p->iconSize().width() + 4;
    return need.width() > room.width() + 1 || need.height() > room.height() + 2;
  }
  auto* t = qobject_cast<QToolButton*>(b);
  if (!t) return false;
  room = t->size() - QSize(4, 4);
  switch (t->toolButtonStyle()) {
    case Qt::ToolButtonIconOnly:
      return false;
    case Qt::ToolButtonTextUnderIcon:
      if (icon) room.rheight() -= t->iconSize().height();
      break;
    case Qt::ToolButtonTextBesideIcon:
    case Qt::ToolButtonFollowStyle:
      if (icon) room.rwidth() -= t->iconSize().width() + 4;
      break;
    case Qt::ToolButtonTextOnly:
      break;
  }
  if (t->popupMode() == QToolButton::MenuButtonPopup || t->menu()) room.rwidth() -= 12;
  return need.width() > room.width() + 1 || need.height() > room.height() + 2;
}

bool comboClipped(QComboBox* c) {
  if (elidesOnPurpose(c) || c->currentText().isEmpty()) return false;
  QStyleOptionComboBox opt;
  opt.initFrom(c);
  opt.editable = c->isEditable();
  opt.currentText = c->currentText();
  const QRect field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
  int need = QFontMetrics(c->font()).horizontalAdvance(c->currentText());
  if (!c->itemIcon(c->currentIndex()).isNull()) need += c->iconSize().width() + 4;
  return need > field.width() + 1;
}

// The part of `w` inside the window that no ancestor cuts off.
QRect inView(const QWidget* w, const QWidget* window, const QSize& screen) {
  QRect seen = QRect(w->mapTo(window, QPoint(0, 0)), w->size()) & QRect(QPoint(0, 0), screen);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return seen;
}

// Whether all of `w` shows inside the window: no ancestor cuts it off (a
// scroll area's viewport, the page, the window).
bool fullyShown(const QWidget* w, const QWidget* window, const QSize& screen) {
  if (!w->isVisible()) return false;
  const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
  QRect seen = full & QRect(QPoint(0, 0), screen);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return seen == full;
}

// Whether a disabled button looks the same as when it is enabled.
bool looksEnabled(QAbstractButton* b) {
  if (b->isEnabled() || !b->parentWidget() || !b->parentWidget()->isEnabled()) return false;
  const QImage off = b->grab().toImage();
  b->setEnabled(true);
  const QImage on = b->grab().toImage();
  b->setEnabled(false);
  return off == on;
}

QStringList findings(QWidget* window, Page* top, const tour::Stop& stop, const QSize& screen) {
  QStringList out;
  auto add = [&out](const QString& rule, const QString& what) {
    const QString f = rule + QLatin1Char('|') + what;
    if (!out.contains(f)) out << f;
  };
  // A page whose least size is larger than the screen grows the window.
  if (window->width() > screen.width() || window->height() > screen.height()) add(QStringLiteral("too-large"), QString());
  static const QRegularExpression rowName(QStringLiteral("Row(_\\d+)?$"));
  std::vector<std::pair<QWidget*, QRect>> targets;  // pressable widgets and the part of them in view
  for (QWidget* w : top->findChildren<QWidget*>()) {
    if (!w->isVisibleTo(top) || w->size().isEmpty() || isPart(w)) continue;
    const QString name = nameOf(w);
    // Rows of a list the user taps (the app names them "...Row"; a tappable
    // row has a class of its own, a report's row is a plain widget).
    const QByteArray cls = w->metaObject()->className();
    const bool ownClass = cls != "QWidget" && cls != "QFrame" && !qobject_cast<QLabel*>(w);
    if (ownClass && rowName.match(w->objectName()).hasMatch() && w->height() < theme::kMinRow)
      add(QStringLiteral("small-row"), name);
    // Sizes.
    const bool textArea = (qobject_cast<QTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)->isReadOnly()) ||
                          (qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)->isReadOnly());
    const bool pressable = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                           qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || textArea;
    if (pressable && (w->width() < theme::kMinTouch || w->height() < theme::kMinTouch)) add(QStringLiteral("small"), name);
    if (pressable && w->isVisible()) targets.emplace_back(w, inView(w, window, screen));
    if ((qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
         qobject_cast<QPlainTextEdit*>(w)) &&
        QFontInfo(w->font()).pixelSize() < theme::kMinInputTextPx)
      add(QStringLiteral("small-text"), name);
    if (auto* tabs = qobject_cast<QTabBar*>(w))
      for (int i = 0; i < tabs->count(); ++i) {
        const QRect r = tabs->tabRect(i);
        if (r.width() < theme::kMinTouch || r.height() < theme::kMinTouch) add(QStringLiteral("small"), name);
        if (badGlyph(tabs->tabText(i), tabs->font())) add(QStringLiteral("glyph"), name);
      }
    if (auto* view = qobject_cast<QAbstractItemView*>(w);
        view && view->isEnabled() && view->selectionMode() != QAbstractItemView::NoSelection && view->model()) {
      const int rows = std::min(view->model()->rowCount(view->rootIndex()), 50);
      for (int r = 0; r < rows; ++r) {
        const QRect rect = view->visualRect(view->model()->index(r, 0, view->rootIndex()));
        if (rect.isValid() && rect.height() < theme::kMinRow) {
          add(QStringLiteral("small-row"), name);
          break;
        }
      }
    }
    // Texts.
    QString text;
    bool clipped = false;
    if (auto* l = qobject_cast<QLabel*>(w)) {
      text = plainOf(l);
      clipped = labelClipped(l);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      text = withoutMnemonics(b->text());
      clipped = buttonClipped(b);
      if (looksEnabled(b)) add(QStringLiteral("disabled-looks-enabled"), name);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
      for (int i = 0; i < c->count(); ++i) text += c->itemText(i) + QLatin1Char(' ');
      clipped = comboClipped(c);
    } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
      text = e->placeholderText() + QLatin1Char(' ') + e->text();
    }
    if (clipped) add(QStringLiteral("clipped"), name);
    if (!text.trimmed().isEmpty() && badGlyph(text, w->font())) add(QStringLiteral("glyph"), name);
    if ((qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w)) && !text.trimmed().isEmpty() &&
        w->isEnabled()) {
      const QColor fg = w->palette().color(w->foregroundRole());
      const double ratio = palette::contrastRatio(fg, backgroundOf(w));
      if (ratio < palette::kMinContrast) add(QStringLiteral("faint"), name);
    }
  }
  // Pressable widgets drawn over one another (a row of buttons under another).
  for (std::size_t i = 0; i < targets.size(); ++i)
    for (std::size_t j = i + 1; j < targets.size(); ++j) {
      QWidget* a = targets[i].first;
      QWidget* b = targets[j].first;
      if (a->isAncestorOf(b) || b->isAncestorOf(a)) continue;
      const QRect both = targets[i].second & targets[j].second;
      if (both.width() > 2 && both.height() > 2) {
        add(QStringLiteral("overlap"), nameOf(a));
        add(QStringLiteral("overlap"), nameOf(b));
      }
    }
  // The shared app bar on every screen.
  if (stop.appBar && top->kind() == Page::Kind::Screen) {
    bool bar = false;
    for (AppBar* b : top->findChildren<AppBar*>()) {
      if (!b->isVisibleTo(top) || !fullyShown(b, window, screen)) continue;
      bar = true;
      // The bar runs along the page's top edge, edge to edge: a page is not
      // a framed box inside the window.
      const QPoint at = b->mapTo(top, QPoint(0, 0));
      if (at.x() != 0 || at.y() != 0 || b->width() != top->width()) add(QStringLiteral("app-bar-inset"), b->objectName());
    }
    if (!bar) add(QStringLiteral("no-app-bar"), QString());
  }
  // Primary actions in view without scrolling.
  for (const tour::Primary& p : stop.primary) {
    const QRegularExpression re(p.name);
    int shown = 0, seen = 0;
    for (QWidget* w : top->findChildren<QWidget*>(re)) {
      if (!w->isVisibleTo(top)) continue;
      ++shown;
      if (fullyShown(w, window, screen)) ++seen;
    }
    if (seen == 0 || (p.all && seen < shown)) add(QStringLiteral("hidden"), p.name);
  }
  out.sort();
  return out;
}

}  // namespace audit

// Findings on screens that are still to be mended, "<stop> <WxH>|<finding>".
// A mended screen's lines are taken out; none is ever added to pass a test.
// KESTRUN_AUDIT_LIST=1 prints every finding of the run in this form.
const QStringList kNotYetMended = {
};

QSet<QString> notYetMended(const QString& row) {
  QSet<QString> out;
  for (const QString& line : kNotYetMended)
    if (line.startsWith(row + QLatin1Char('|'))) out.insert(line.mid(row.size() + 1));
  return out;
}

}  // namespace

class TouchSizesTest : public uitest::ScreenTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr")));
    QVERIFY2(icons::available(), "the icon font (fonts-material-design-icons-iconfont) is not installed");
  }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    addDemoRoutes(*office_, true);
    QVERIFY(connectOffice());
    // The demo user as the screens command shows them (names in their language).
    session().setUser(officeUser());
    if (session().products().empty()) QVERIFY(tour::loadCatalogue());
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
  }

  // Colour rules themselves: the luminance pick meets the ratio on the
  // colours that were hard to read before (yellow, pale salmon).
  void textColourByLuminance_data() {
    QTest::addColumn<QColor>("background");
    QTest::newRow("yellow") << QColor(0xFB, 0xC0, 0x2D);
    QTest::newRow("pale salmon") << QColor(0xFF, 0x8A, 0x80);
    QTest::newRow("deep orange") << QColor(0xFF, 0x6E, 0x40);
    QTest::newRow("deep purple") << QColor(0x67, 0x3A, 0xB7);
    QTest::newRow("mid grey") << QColor(0x77, 0x77, 0x77);
    QTest::newRow("cyan") << QColor(0x00, 0xBC, 0xD4);
  }
  void textColourByLuminance() {
    QFETCH(QColor, background);
    QVERIFY2(palette::contrastRatio(palette::textOn(background), background) >= palette::kMinContrast,
             qPrintable(background.name()));
  }
  void contrastRatioKnownValues() {
    QCOMPARE(qRound(palette::contrastRatio(Qt::black, Qt::white) * 10), 210);
    QCOMPARE(qRound(palette::contrastRatio(Qt::white, Qt::white) * 10), 10);
    // White on the old yellow tile read at about 1.7:1.
    QVERIFY(palette::contrastRatio(Qt::white, QColor(0xFB, 0xC0, 0x2D)) < 2.0);
  }

  // Sizes the screens are given: Home tiles and the Home bar's message
  // button draw their icons at 30 and the tile labels at the base size; order
  // entry has a bottom bar 50 high, one row of 12 keypad keys and a category
  // arrow of 40.
  void givenSizes() {
    showNavigator(1280, 720);
    theme::apply(nav_.get());
    Page* home = nullptr;
    for (const tour::Stop& s : tour::stops())
      if (s.name == QStringLiteral("home")) home = s.make();
    QVERIFY(home);
    nav_->push(home);
    QVERIFY(uitest::settleRunner());
    QTRY_VERIFY(!home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_"))).isEmpty());
    for (QToolButton* t : home->findChildren<QToolButton*>(QRegularExpression(QStringLiteral("^homeTile_")))) {
      QCOMPARE(t->iconSize(), QSize(30, 30));
      QVERIFY2(t->styleSheet().contains(QStringLiteral("font-size: %1pt").arg(fontW.size)), qPrintable(t->objectName()));
    }
    QCOMPARE(home->findChild<QToolButton*>(QStringLiteral("homeAnnouncements"))->iconSize(), QSize(30, 30));

    Page* entry = nullptr;
    for (const tour::Stop& s : tour::stops())
      if (s.name == QStringLiteral("order-entry")) entry = s.make();
    nav_->push(entry);
    QVERIFY(uitest::settleRunner());
    QTRY_VERIFY(entry->isVisible());
    QCOMPARE(entry->findChild<QWidget*>(QStringLiteral("newOrderBottomBar"))->height(), 50);
    auto* keypad = entry->findChild<QWidget*>(QStringLiteral("quantityKeypad"));
    QVERIFY(keypad);
    QCOMPARE(keypad->findChildren<QPushButton*>().size(), 12);
    // A category opens its bar with the arrow of 40.
    QPushButton* category = entry->findChild<QPushButton*>(QStringLiteral("category_1"));
    QVERIFY(category);
    QTest::mouseClick(category, Qt::LeftButton);
    QToolButton* back = nullptr;
    QTRY_VERIFY((back = entry->findChild<QToolButton*>(QStringLiteral("categoryBack"))));
    QCOMPARE(back->iconSize(), QSize(40, 40));
  }

  void everyScreen_data() {
    QTest::addColumn<int>("stop");
    QTest::addColumn<QSize>("size");
    const auto stops = tour::stops();
    for (const QSize size : {QSize(1280, 720), QSize(1024, 600)})
      for (int i = 0; i < static_cast<int>(stops.size()); ++i)
        QTest::addRow("%s %dx%d", qPrintable(stops[i].name), size.width(), size.height()) << i << size;
  }
  // Every page and sheet of the tour, as the user meets it: each finding of
  // the audit (audit::findings) fails the row unless it is listed in
  // kNotYetMended, and a listed finding that no longer shows fails it too,
  // so that the list only shrinks.
  void everyScreen() {
    QFETCH(int, stop);
    QFETCH(QSize, size);
    const tour::Stop s = tour::stops()[static_cast<std::size_t>(stop)];
    showNavigator(size.width(), size.height());
    theme::apply(nav_.get());
    if (s.office) s.office(*office_);
    Page* page = s.make();
    nav_->push(page);
    QVERIFY(uitest::settleRunner());
    Page* top = page;
    settle();
    if (s.act) {
      s.act(page);
      settle();
    }
    if (s.over) {
      top = s.over(page);
      nav_->push(top);
      settle();
    }
    // The page may have opened another over itself (an empty table asks
    // for its guests first): what the user meets is the one on top.
    if (Page* shown = nav_->top()) top = shown;
    QTRY_VERIFY(top->isVisible());
    QCoreApplication::processEvents();

    const QString row = QStringLiteral("%1 %2x%3").arg(s.name).arg(size.width()).arg(size.height());
    const QStringList found = audit::findings(nav_.get(), top, s, size);
    QStringList fresh, mended;
    const QSet<QString> known = notYetMended(row);
    for (const QString& f : found)
      if (!known.contains(f)) fresh << f;
    for (const QString& k : known)
      if (!found.contains(k)) mended << k;
    if (qEnvironmentVariableIsSet("KESTRUN_AUDIT_LIST"))
      for (const QString& f : found) std::printf("    \"%s|%s\",\n", qPrintable(row), qPrintable(f));
    QVERIFY2(fresh.isEmpty(), qPrintable(QStringLiteral("\n  ") + fresh.join(QStringLiteral("\n  "))));
    QVERIFY2(mended.isEmpty(), qPrintable(QStringLiteral("mended, remove from kNotYetMended:\n  \"") + row +
                                          QStringLiteral("|") +
                                          mended.join(QStringLiteral("\",\n  \"") + row + QStringLiteral("|")) +
                                          QStringLiteral("\"")));
  }

  // The audit itself, on widgets made to show each fault: it must find them,
  // and the sound forms of the same widgets pass.
  void auditFindsEachFault() {
    showNavigator(1024, 600);
    auto* page = new Page;
    auto* bar = new AppBar(page, QStringLiteral("auditBar"), QStringLiteral("Sayfa"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar);
    auto* smallButton = new QPushButton(QStringLiteral("Tamam"), page);
    smallButton->setObjectName(QStringLiteral("smallButton"));
    smallButton->setFixedSize(120, 30);
    auto* field = new QLineEdit(page);
    field->setObjectName(QStringLiteral("smallField"));
    field->setFixedHeight(22);
    auto* clipped = new QLabel(QStringLiteral("Açık DEĞİŞTİRİLEMEZ"), page);
    clipped->setObjectName(QStringLiteral("clippedLabel"));
    clipped->setFixedWidth(40);
    auto* elided = new QLabel(QStringLiteral("Açık DEĞİŞTİRİLEMEZ"), page);
    elided->setObjectName(QStringLiteral("elidedLabel"));
    elided->setFixedWidth(40);
    elided->setProperty(theme::kElidesProperty, true);
    auto* symbol = new QPushButton(QStringLiteral("\u23F1 Süre"), page);
    symbol->setObjectName(QStringLiteral("symbolButton"));
    symbol->setMinimumSize(120, 48);
    // A check mark and a pencil drawn as characters instead of icons.
    auto* mark = new QPushButton(QStringLiteral("\u2713 Nakit"), page);
    mark->setObjectName(QStringLiteral("markButton"));
    mark->setMinimumSize(120, 48);
    auto* pencil = new QToolButton(page);
    pencil->setObjectName(QStringLiteral("pencilButton"));
    pencil->setText(QStringLiteral("\u270E"));
    pencil->setMinimumSize(48, 48);
    // A note field of one text line.
    auto* note = new QPlainTextEdit(page);
    note->setObjectName(QStringLiteral("smallNote"));
    note->setFixedHeight(22);
    auto* below = new QPushButton(QStringLiteral("Gönder"), page);
    below->setObjectName(QStringLiteral("belowButton"));
    below->setMinimumSize(120, 48);
    auto* sound = new QPushButton(QStringLiteral("Gönder"), page);
    sound->setObjectName(QStringLiteral("soundButton"));
    sound->setMinimumSize(120, 48);
    for (QWidget* w : std::initializer_list<QWidget*>{sound, smallButton, field, clipped, elided, symbol, mark, pencil, note})
      column->addWidget(w, 0, Qt::AlignLeft);
    // A body that scrolls, with the button under its fold.
    auto* scroll = new QScrollArea(page);
    auto* body = new QWidget;
    auto* rows = new QVBoxLayout(body);
    rows->addSpacing(2000);
    rows->addWidget(below, 0, Qt::AlignLeft);
    scroll->setWidget(body);
    scroll->setWidgetResizable(true);
    column->addWidget(scroll, 1);
    nav_->push(page);
    QTRY_VERIFY(page->isVisible());
    tour::Stop stop{QStringLiteral("audit"), {}, {}, {}, {{QStringLiteral("^belowButton$")}, {QStringLiteral("^soundButton$")}}};
    const QStringList found = audit::findings(nav_.get(), page, stop, QSize(1024, 600));
    QVERIFY2(found.contains(QStringLiteral("small|smallButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("small|smallField")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("clipped|clippedLabel")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|symbolButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|markButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("glyph|pencilButton")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("small|smallNote")), qPrintable(found.join(QLatin1Char('\n'))));
    QVERIFY2(found.contains(QStringLiteral("hidden|^belowButton$")), qPrintable(found.join(QLatin1Char('\n'))));
    for (const QString& name : {QStringLiteral("elidedLabel"), QStringLiteral("soundButton"), QStringLiteral("auditBar")})
      for (const QString& f : found) QVERIFY2(!f.endsWith(QLatin1Char('|') + name), qPrintable(f));
    QVERIFY(!found.contains(QStringLiteral("no-app-bar|")));
    // A bar inside a margin is a framed box, not the page's bar.
    column->setContentsMargins(9, 9, 9, 9);
    QTRY_VERIFY(bar->geometry().topLeft() == QPoint(9, 9));
    QVERIFY(audit::findings(nav_.get(), page, stop, QSize(1024, 600)).contains(QStringLiteral("app-bar-inset|auditBar")));
    column->setContentsMargins(0, 0, 0, 0);
    QTRY_VERIFY(bar->geometry().topLeft() == QPoint(0, 0));

    // The same page without the shared bar, and a disabled button that
    // looks like an enabled one.
    bar->hide();
    auto* dead = new QPushButton(QStringLiteral("Öde"), page);
    dead->setObjectName(QStringLiteral("deadButton"));
    dead->setMinimumSize(120, 48);
    dead->setStyleSheet(QStringLiteral("QPushButton, QPushButton:disabled { background: #2e7d32; color: white; border: none; }"));
    dead->setEnabled(false);
    // Its own effect keeps the app's disabled look off it.
    dead->setGraphicsEffect(new QGraphicsColorizeEffect(dead));
    dead->graphicsEffect()->setEnabled(false);
    column->insertWidget(1, dead, 0, Qt::AlignLeft);
    // The same button without an effect of its own looks disabled.
    theme::apply(nav_.get());
    auto* resting = new QPushButton(QStringLiteral("Öde"), page);
    resting->setObjectName(QStringLiteral("restingButton"));
    resting->setMinimumSize(120, 48);
    resting->setStyleSheet(dead->styleSheet());
    resting->setEnabled(false);
    column->insertWidget(1, resting, 0, Qt::AlignLeft);
    QTRY_VERIFY(dead->isVisible() && resting->isVisible());
    const QStringList again = audit::findings(nav_.get(), page, stop, QSize(1024, 600));
    QVERIFY2(again.contains(QStringLiteral("no-app-bar|")), qPrintable(again.join(QLatin1Char('\n'))));
    QVERIFY2(again.contains(QStringLiteral("disabled-looks-enabled|deadButton")), qPrintable(again.join(QLatin1Char('\n'))));
    QVERIFY2(!again.contains(QStringLiteral("disabled-looks-enabled|restingButton")),
             qPrintable(again.join(QLatin1Char('\n'))));
  }

 private:
  // Lets the page load what it asks the back office for and lay itself out.
  static void settle() {
    for (int i = 0; i < 4; ++i) {
      QVERIFY(uitest::settleRunner());
      QTest::qWait(150);
    }
  }
};

QTEST_MAIN(TouchSizesTest)
#include "touch_sizes_test.moc"
