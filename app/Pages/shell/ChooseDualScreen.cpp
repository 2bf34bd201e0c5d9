/*
 * Shows display names as a grid of buttons and closes the page with the name that is tapped. The
 * names handed to the constructor are drawn at once; after the first frame getTables() appends
 * those of the display list file and the grid is built again. The grid is derived from displays_
 * alone, so code that changes the list must call redraw() afterwards.
 */
#include "Pages/shell/ChooseDualScreen.h"

#include <QDir>
#include <QFile>
#include <QGridLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "Session/Session.h"
#include "style/ButtonStyle.h"
#include "style/Palette.h"
#include "ui/AppBar.h"
#include "ui/ClearLayout.h"

ChooseDualScreenState::ChooseDualScreenState(QStringList displays) : displays_(std::move(displays)) {
  setObjectName(QStringLiteral("chooseDualScreenPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  auto* bar = new AppBar(this, QStringLiteral("chooseDualScreenBar"), QStringLiteral("Ekran Seçimi"));
  connect(bar, &AppBar::backClicked, this, [this] { back(); });
  column->addWidget(bar);
  auto* scroll = new QScrollArea(this);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* inner = new QWidget(scroll);
  auto* innerColumn = new QVBoxLayout(inner);
  grid_ = new QGridLayout();
  innerColumn->addLayout(grid_);
  innerColumn->addStretch(1);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);
  redraw();
}

void ChooseDualScreenState::afterFirstFrame() {
  getTables();
}

QString ChooseDualScreenState::displayFile() {
  // Relative to the working folder of the process, which need not be the folder of the executable.
  return QDir::currentPath() + QStringLiteral("/dualscreen/display.txt");
}

QStringList ChooseDualScreenState::parseDisplays(const QString& text) {
  QStringList out;
  // "A,,B," gives A and B.
  for (const QString& piece : text.split(QLatin1Char(',')))
    if (!piece.isEmpty()) out << piece;
  return out;
}

// A file that cannot be opened adds nothing. Names are not compared, so one that is already listed
// gets a second button.
void ChooseDualScreenState::getTables() {
  QFile file(displayFile());
  if (file.open(QIODevice::ReadOnly)) displays_ << parseDisplays(QString::fromUtf8(file.readAll()));
  redraw();
}

void ChooseDualScreenState::redraw() {
  ui::clearLayout(grid_, ui::Old::Detached);
  constexpr int kPerRow = 4;
  // Button i goes to row i / 4, column i % 4: the sixth name (i = 5) lands in row 1, column 1.
  for (int i = 0; i < displays_.size(); ++i) {
    auto* b = new QPushButton(displays_[i], grid_->parentWidget());
    b->setObjectName(QStringLiteral("display_%1").arg(i));
    b->setMinimumHeight(48);
    // White text on the readable green.
    b->setStyleSheet(buttonStyle::button(palette::kGreen.rgba(), palette::kGreen.rgba(), 8, 8, 6, 6, 6) +
                     QStringLiteral(" QPushButton { color: %1; font-size: %2pt; }")
                         .arg(palette::css(palette::textOn(palette::kGreen)))
                         .arg(12));
    const QString name = displays_[i];
    connect(b, &QPushButton::clicked, this, [this, name] { finish(QVariant(name)); });
    grid_->addWidget(b, i / kPerRow, i % kPerRow);
  }
}
