// The touch audit of one shown page: what a user of a touch screen meets
// that is too small, cut off, missing or hidden. The touch-size test runs it
// on every stop of the direct screen tour, the screens command on every stop
// of the navigation tour.
//
// Only programs that link the app library include this header.
#pragma once

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QGlyphRun>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Page.h"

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
//   app-bar-height          the app bar not theme::kAppBarHeight high
//   hidden                  a primary action of the page outside the visible area
//   disabled-looks-enabled  a disabled button drawn as it is when enabled
//   too-large               the page's least size is larger than the screen
//   faint                   text below 4.5:1 against its background
//   faint-icon              a button's icon below 1.6:1 against the face it shows on:
//                           it all but vanishes (a white icon on a white button,
//                           a grey one on the purple bar)
// The widget is named by its object name, else its class and text.
namespace audit {

// A control the user needs on a page without scrolling: the widgets whose
// object name matches `name` (a regular expression); with `all`, every one
// of them that is shown, else at least one.
struct Primary {
  QString name;
  bool all = false;
};

// The colour a widget's background shows: its own when it paints one, else
// the nearest parent's that does.
inline QColor backgroundOf(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget()) {
    // A flat push button or a raised-on-hover tool button shows what is
    // under it.
    const auto* push = qobject_cast<const QPushButton*>(p);
    const auto* tool = qobject_cast<const QToolButton*>(p);
    const bool seeThrough = (push && push->isFlat()) || (tool && tool->autoRaise());
    const bool paints = p->autoFillBackground() || p->testAttribute(Qt::WA_StyledBackground) ||
                        (qobject_cast<const QAbstractButton*>(p) && !seeThrough) || p->isWindow();
    if (!paints) continue;
    // A styled widget whose sheet draws no plain colour (an image) leaves
    // its palette's brush empty.
    if (p->palette().brush(p->backgroundRole()).style() == Qt::NoBrush) continue;
    const QColor c = p->palette().color(p->backgroundRole());
    if (c.alpha() == 255) return c;
  }
  return Qt::white;
}

inline QString nameOf(const QWidget* w) {
  if (!w->objectName().isEmpty()) return w->objectName();
  QString text;
  if (const auto* b = qobject_cast<const QAbstractButton*>(w))
    text = b->text();
  else if (const auto* l = qobject_cast<const QLabel*>(w))
    text = l->text();
  else if (const auto* e = qobject_cast<const QLineEdit*>(w))
    text = e->placeholderText();
  text = text.simplified().left(24);
  QString path = QString::fromLatin1(w->metaObject()->className());
  if (!text.isEmpty()) path += QStringLiteral(" '%1'").arg(text);
  if (const QWidget* p = w->parentWidget(); p && !p->objectName().isEmpty())
    path = p->objectName() + QStringLiteral("/") + path;
  return path;
}

// Parts of a compound Qt widget (a combo box's field, a spin box's field, a
// tab bar's scroll arrows, a scroll bar): the compound is checked instead.
inline bool isPart(const QWidget* w) {
  if (w->objectName().startsWith(QStringLiteral("qt_"))) return true;
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget())
    if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractSpinBox*>(p) ||
        qobject_cast<const QTabBar*>(p) || qobject_cast<const QScrollBar*>(p) ||
        (qobject_cast<const QAbstractItemView*>(p) && !qobject_cast<const QAbstractItemView*>(w)))
      return true;
  return false;
}

inline bool elidesOnPurpose(const QWidget* w) {
  for (const QWidget* p = w; p; p = p->parentWidget())
    if (p->property(theme::kElidesProperty).toBool()) return true;
  return false;
}

// Whether `text` has a character `font` (with the system's fallbacks) draws
// as the missing-glyph box, or a symbol character where an icon belongs.
inline bool badGlyph(const QString& text, const QFont& font) {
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
                          c == 0x2139 || c == 0x22EE || c == 0x22EF || c == 0x2261 || c == 0x2297 ||
                          c == 0x2295;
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

inline QString plainOf(const QLabel* l) {
  if (l->textFormat() == Qt::PlainText ||
      (l->textFormat() == Qt::AutoText && !Qt::mightBeRichText(l->text())))
    return l->text();
  QTextDocument doc;
  doc.setHtml(l->text());
  return doc.toPlainText();
}

inline QString withoutMnemonics(QString t) {
  t.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  t.remove(QLatin1Char('&'));
  t.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  return t;
}

// The room a text needs, line by line, in `font`.
inline QSize textSize(const QString& text, const QFont& font) {
  const QFontMetrics fm(font);
  int width = 0;
  const QStringList lines = text.split(QLatin1Char('\n'));
  for (const QString& line : lines) width = std::max(width, fm.horizontalAdvance(line));
  return QSize(width, static_cast<int>(lines.size()) * fm.height());
}

inline bool labelClipped(const QLabel* l) {
  if (l->text().isEmpty() || elidesOnPurpose(l)) return false;
  const QRect room = l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
  const bool rich =
      l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(l->text()));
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
    for (const QString& word :
         l->text().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      if (fm.horizontalAdvance(word) > room.width() + 1) return true;
    const QRect need = fm.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, l->text());
    return need.height() > room.height() + 2;
  }
  const QSize need = textSize(l->text(), l->font());
  return need.width() > room.width() + 1 || need.height() > room.height() + 2;
}

inline bool buttonClipped(QAbstractButton* b) {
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

inline bool comboClipped(QComboBox* c) {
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
inline QRect inView(const QWidget* w, const QWidget* window, const QSize& screen) {
  QRect seen = QRect(w->mapTo(window, QPoint(0, 0)), w->size()) & QRect(QPoint(0, 0), screen);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return seen;
}

// Whether all of `w` shows inside the window: no ancestor cuts it off (a
// scroll area's viewport, the page, the window).
inline bool fullyShown(const QWidget* w, const QWidget* window, const QSize& screen) {
  if (!w->isVisible()) return false;
  const QRect full(w->mapTo(window, QPoint(0, 0)), w->size());
  QRect seen = full & QRect(QPoint(0, 0), screen);
  for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
    seen &= QRect(p->mapTo(window, QPoint(0, 0)), p->size());
    if (p == window) break;
  }
  return seen == full;
}

// The colour an icon is drawn in: the mean of its opaque pixels (the app's
// icons are one colour); invalid for an icon without opaque pixels.
inline QColor iconColourOf(const QIcon& icon, const QSize& size) {
  const QImage img =
      icon.pixmap(size.isEmpty() ? QSize(24, 24) : size).toImage().convertToFormat(QImage::Format_ARGB32);
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (c.alpha() < 200) continue;
      r += c.red();
      g += c.green();
      b += c.blue();
      ++n;
    }
  if (n == 0) return {};
  return QColor(int(r / n), int(g / n), int(b / n));
}

// The colour of a button's face as it is drawn (style sheets included): the
// most frequent colour of its picture, outside the icon.
inline QColor faceColourOf(QAbstractButton* b) {
  // The button as it shows on the nearest ancestor that paints a face of
  // its own (a see-through button shows that face, style sheets included).
  QWidget* painter = b->parentWidget();
  // (A face of a see-through colour, a row's 12 % black, shows the one under it.)
  auto opaqueFace = [](const QWidget* w) {
    return (w->autoFillBackground() || w->testAttribute(Qt::WA_StyledBackground)) &&
           w->palette().color(w->backgroundRole()).alpha() == 255;
  };
  while (painter && !painter->isWindow() && !opaqueFace(painter)) painter = painter->parentWidget();
  const QImage img = (painter ? painter->grab(QRect(b->mapTo(painter, QPoint(0, 0)), b->size())) : b->grab())
                         .toImage()
                         .convertToFormat(QImage::Format_ARGB32);
  const QColor behind = painter ? backgroundOf(painter) : QColor(Qt::white);
  std::map<QRgb, int> counts;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) {
      const QColor c = img.pixelColor(x, y);
      const double a = c.alphaF();
      const QColor seen = QColor::fromRgbF(float(c.redF() * a + behind.redF() * (1 - a)),
                                           float(c.greenF() * a + behind.greenF() * (1 - a)),
                                           float(c.blueF() * a + behind.blueF() * (1 - a)));
      ++counts[seen.rgb()];
    }
  QRgb best = 0;
  int most = -1;
  for (const auto& [rgb, n] : counts)
    if (n > most) {
      best = rgb;
      most = n;
    }
  return most < 0 ? QColor() : QColor(best);
}

// Below this contrast an icon all but vanishes on its face.
inline constexpr double kFaintIcon = 1.6;

// Whether an enabled button's icon all but vanishes on its own face.
inline bool faintIcon(QAbstractButton* b) {
  if (!b->isEnabled() || b->icon().isNull()) return false;
  // A line edit's own clear button is drawn by Qt over the field.
  if (qobject_cast<QLineEdit*>(b->parentWidget())) return false;
  const QColor icon = iconColourOf(b->icon(), b->iconSize());
  const QColor face = faceColourOf(b);
  if (!icon.isValid() || !face.isValid()) return false;
  return palette::contrastRatio(icon, face) < kFaintIcon;
}

// Whether a disabled button looks the same as when it is enabled.
inline bool looksEnabled(QAbstractButton* b) {
  if (b->isEnabled() || !b->parentWidget() || !b->parentWidget()->isEnabled()) return false;
  const QImage off = b->grab().toImage();
  b->setEnabled(true);
  const QImage on = b->grab().toImage();
  b->setEnabled(false);
  return off == on;
}

inline QStringList findings(QWidget* window, Page* top, const std::vector<Primary>& primary, bool appBar,
                            const QSize& screen) {
  QStringList out;
  auto add = [&out](const QString& rule, const QString& what) {
    const QString f = rule + QLatin1Char('|') + what;
    if (!out.contains(f)) out << f;
  };
  // A page whose least size is larger than the screen grows the window.
  if (window->width() > screen.width() || window->height() > screen.height())
    add(QStringLiteral("too-large"), QString());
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
    const bool textArea =
        (qobject_cast<QTextEdit*>(w) && !qobject_cast<QTextEdit*>(w)->isReadOnly()) ||
        (qobject_cast<QPlainTextEdit*>(w) && !qobject_cast<QPlainTextEdit*>(w)->isReadOnly());
    // A widget that lets taps through to what is under it is no target.
    const bool pressable = !w->testAttribute(Qt::WA_TransparentForMouseEvents) &&
                           (qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) || textArea);
    if (pressable && (w->width() < theme::kMinTouch || w->height() < theme::kMinTouch))
      add(QStringLiteral("small"), name);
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
        view && view->isEnabled() && view->selectionMode() != QAbstractItemView::NoSelection &&
        view->model()) {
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
      if (faintIcon(b)) add(QStringLiteral("faint-icon"), name);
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
  if (appBar && top->kind() == Page::Kind::Screen) {
    bool bar = false;
    for (AppBar* b : top->findChildren<AppBar*>()) {
      if (!b->isVisibleTo(top) || !fullyShown(b, window, screen)) continue;
      bar = true;
      // The bar runs along the page's top edge, edge to edge: a page is not
      // a framed box inside the window.
      const QPoint at = b->mapTo(top, QPoint(0, 0));
      if (at.x() != 0 || at.y() != 0 || b->width() != top->width())
        add(QStringLiteral("app-bar-inset"), b->objectName());
      // One height on every page.
      if (b->height() != theme::kAppBarHeight) add(QStringLiteral("app-bar-height"), b->objectName());
    }
    if (!bar) add(QStringLiteral("no-app-bar"), QString());
  }
  // Primary actions in view without scrolling.
  for (const Primary& p : primary) {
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
