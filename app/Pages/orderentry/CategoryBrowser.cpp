#include "Pages/orderentry/CategoryBrowser.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Data/Product.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"

namespace {

QString colourName(Argb c) {
  return toQColor(c).name(QColor::HexRgb);
}

// A name shown on a button as it is: "&" would otherwise be taken for a
// mnemonic (dropped from the text and bound to Alt and the next key).
QString literal(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// `text` with each of its lines broken between words where it is wider than
// `room` in `fm`.
QString wrapWords(const QString& text, const QFontMetrics& fm, int room) {
  QStringList out;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
      const QString joined = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
      if (!current.isEmpty() && fm.horizontalAdvance(joined) > room) {
        out << current;
        current = word;
      } else {
        current = joined;
      }
    }
    out << current;
  }
  return out.join(QLatin1Char('\n'));
}

QString buttonSheet(Argb background) {
  // The back office's colours may be light: the text takes the colour that reads on them.
  return QStringLiteral(
             "QPushButton { background-color: %1; color: %3; border: none; border-radius: 4px; "
             "font-size: %2pt; padding: 2px; }")
      .arg(colourName(background))
      .arg(fontW.size)
      .arg(palette::css(palette::textOn(toQColor(background))));
}

}  // namespace

CategoryBrowser::CategoryBrowser(OrderEntry::Layout layout, QWidget* parent)
    : QWidget(parent), layout_(layout) {
  setObjectName(QStringLiteral("categoryBrowser"));
  column_ = new QVBoxLayout(this);
  column_->setContentsMargins(0, 0, 0, 0);
  column_->setSpacing(2);
}

double CategoryBrowser::cellAspect(int windowWidth, int windowHeight) {
  const bool landscape = windowWidth > windowHeight;
  const double h = landscape ? windowHeight + 600.0 : windowHeight;
  return (windowWidth / 2.0) / (h / 7.0);
}

QSize CategoryBrowser::windowSize() const {
  const QWidget* w = window();
  QSize s = w ? w->size() : QSize();
  if (s.width() <= 0 || s.height() <= 0) s = QSize(1280, 720);
  return s;
}

int CategoryBrowser::columns(bool categories) const {
  const QSize s = windowSize();
  const bool landscape = s.width() > s.height();
  if (!landscape) return 3;
  if (layout_ == OrderEntry::Layout::Compact) return 6;
  return categories ? 4 : 5;
}

void CategoryBrowser::clear() {
  ui::clearLayout(column_, ui::Old::Detached);
}

QPushButton* CategoryBrowser::categoryButton(const Categories& c, bool highlighted) {
  auto* b = new QPushButton(literal(QString::fromStdString(OrderEntry::upper(c.name))));
  b->setObjectName(QStringLiteral("category_%1").arg(c.id));
  b->setStyleSheet(
      buttonSheet(highlighted ? OrderEntry::kSelectedCategoryColour : OrderEntry::categoryColour(c)));
  const std::int64_t id = c.id;
  connect(b, &QPushButton::clicked, this, [this, id] {
    if (callbacks_.category) callbacks_.category(id);
  });
  return b;
}

QPushButton* CategoryBrowser::productButton(const Products& p, bool searchResult, const TableInfo& info,
                                            std::int64_t languageID, bool showPriceOnButton) {
  // The button text prices a copy: the catalogue record is never marked.
  Products probe = p;
  QString text = QString::fromStdString(
      Product().getProductButtonText(languageID, probe, info.priceTagID, showPriceOnButton));
  auto* b = new QPushButton(literal(text));
  b->setObjectName(QStringLiteral("product_%1").arg(p.id));
  const Argb background = searchResult ? OrderEntry::kSearchResultColour : OrderEntry::kProductColour;
  b->setStyleSheet(buttonSheet(background));
  // A held product (released on command or later) carries the timer mark of
  // the app's icon set before its name.
  const bool held = p.isReleaseOrder && !searchResult;
  b->setProperty("heldMark", held);
  if (held) icons::set(b, Icon::Timer, theme::kIcon, palette::textOn(toQColor(background)));
  return b;
}

QWidget* CategoryBrowser::grid(const std::vector<QPushButton*>& buttons, int columns) {
  auto* scroll = new QScrollArea();
  scroll->setObjectName(QStringLiteral("browserGrid"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget();
  auto* g = new QGridLayout(content);
  g->setContentsMargins(2, 2, 2, 2);
  g->setSpacing(4);
  const QSize s = windowSize();
  const int available = this->width() > 0 ? this->width() : s.width();
  const double cellWidth = std::max(1.0, static_cast<double>(available) / columns);
  int cellHeight = std::max(36, static_cast<int>(cellWidth / cellAspect(s.width(), s.height())));
  // A name wider than its cell breaks between words; the cells grow to the
  // most lines a button needs, so no name is cut off.
  QFont buttonFont = font();
  buttonFont.setPointSizeF(fontW.size);
  const QFontMetrics fm(buttonFont);
  const int room = static_cast<int>(cellWidth) - g->spacing() - 12;
  int lines = 1;
  for (QPushButton* b : buttons) {
    // A held product's timer mark takes its part of the room.
    const int own = b->icon().isNull() ? room : room - b->iconSize().width() - 6;
    const QString wrapped = wrapWords(b->text(), fm, own);
    b->setText(wrapped);
    lines = std::max(lines, static_cast<int>(wrapped.count(QLatin1Char('\n'))) + 1);
  }
  cellHeight = std::max({cellHeight, lines * fm.lineSpacing() + 12, theme::kMinTouch});
  for (std::size_t i = 0; i < buttons.size(); ++i) {
    buttons[i]->setFixedHeight(cellHeight);
    buttons[i]->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    g->addWidget(buttons[i], static_cast<int>(i) / columns, static_cast<int>(i) % columns);
  }
  for (int c = 0; c < columns; ++c) g->setColumnStretch(c, 1);
  g->setRowStretch(static_cast<int>(buttons.size()) / columns + 1, 1);
  scroll->setWidget(content);
  return scroll;
}

void CategoryBrowser::showBrowser(const OrderEntry::BrowserView& view, std::int64_t highlighted,
                                  const TableInfo& info, std::int64_t languageID, bool showPriceOnButton) {
  clear();
  shown_ = view.products;
  if (view.topLevel) {
    std::vector<QPushButton*> buttons;
    for (const Categories* c : view.categories) buttons.push_back(categoryButton(*c, false));
    column_->addWidget(grid(buttons, columns(true)), 1);
    return;
  }

  // The category bar: back arrow and the strip of categories.
  auto* bar = new QWidget();
  bar->setObjectName(QStringLiteral("categoryBar"));
  auto* row = new QHBoxLayout(bar);
  row->setContentsMargins(0, 0, 0, 0);
  auto* back = new QToolButton();
  back->setObjectName(QStringLiteral("categoryBack"));
  makeBackButton(back, palette::kBlue);
  icons::set(back, Icon::ArrowBack, theme::kIconLarge, palette::kBlue);  // the category bar's arrow is 40
  connect(back, &QToolButton::clicked, this, [this] {
    if (callbacks_.back) callbacks_.back();
  });
  row->addWidget(back);
  auto* strip = new QScrollArea();
  strip->setObjectName(QStringLiteral("categoryStrip"));
  strip->setWidgetResizable(true);
  strip->setFrameShape(QFrame::NoFrame);
  strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* stripContent = new QWidget();
  if (layout_ == OrderEntry::Layout::Compact) {
    auto* one = new QHBoxLayout(stripContent);
    one->setContentsMargins(0, 0, 0, 0);
    for (const Categories* c : view.categories) one->addWidget(categoryButton(*c, c->id == highlighted));
    one->addStretch(1);
  } else {
    // Two rows of touch height: first, third, ... above; second, fourth, ...
    // below. The bar is as high as both rows, so that neither is cut off.
    auto* two = new QGridLayout(stripContent);
    two->setContentsMargins(0, 0, 0, 0);
    two->setSpacing(2);
    for (std::size_t i = 0; i < view.categories.size(); ++i) {
      QPushButton* b = categoryButton(*view.categories[i], view.categories[i]->id == highlighted);
      b->setFixedHeight(theme::kMinTouch);
      two->addWidget(b, static_cast<int>(i % 2), static_cast<int>(i / 2));
    }
    two->setColumnStretch(static_cast<int>(view.categories.size() / 2) + 1, 1);
    strip->setFixedHeight(2 * theme::kMinTouch + two->spacing() +
                          strip->horizontalScrollBar()->sizeHint().height());
  }
  strip->setWidget(stripContent);
  row->addWidget(strip, 1);

  std::vector<QPushButton*> buttons;
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    QPushButton* b = productButton(*shown_[i], false, info, languageID, showPriceOnButton);
    const int index = static_cast<int>(i);
    connect(b, &QPushButton::clicked, this, [this, index] {
      if (callbacks_.product) callbacks_.product(shown_, index);
    });
    buttons.push_back(b);
  }
  if (layout_ == OrderEntry::Layout::Wide) {
    // The wide bar keeps the height of its two rows; the products take the rest.
    column_->addWidget(bar, 0);
    column_->addWidget(grid(buttons, columns(false)), 1);
    return;
  }
  column_->addWidget(bar, 2);
  column_->addWidget(grid(buttons, columns(false)), 7);
}

void CategoryBrowser::showSearch(const std::vector<const Products*>& results, const TableInfo& info,
                                 std::int64_t languageID, bool showPriceOnButton) {
  clear();
  shown_ = results;
  std::vector<QPushButton*> buttons;
  auto* close = new QPushButton(AppLocalizations::of(QStringLiteral("aramayi_kapat")));
  close->setObjectName(QStringLiteral("aramayi_kapat"));
  close->setStyleSheet(buttonSheet(OrderEntry::kCloseSearchColour));
  connect(close, &QPushButton::clicked, this, [this] {
    if (callbacks_.closeSearch) callbacks_.closeSearch();
  });
  buttons.push_back(close);
  for (std::size_t i = 0; i < shown_.size(); ++i) {
    QPushButton* b = productButton(*shown_[i], true, info, languageID, showPriceOnButton);
    const int index = static_cast<int>(i);
    connect(b, &QPushButton::clicked, this, [this, index] {
      if (callbacks_.product) callbacks_.product(shown_, index);
    });
    buttons.push_back(b);
  }
  column_->addWidget(grid(buttons, 3), 1);
}
