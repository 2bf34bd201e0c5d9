#include "style/Icons.h"

#include <QAbstractButton>
#include <QFile>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>

namespace icons {

namespace {
const QString kFamily = QStringLiteral("Material Icons");
// Where the Debian package puts the font, for a font set-up that does not
// list it.
const char* const kFiles[] = {
    "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf",
};

QString load() {
  if (QFontDatabase::families().contains(kFamily)) return kFamily;
  for (const char* f : kFiles) {
    if (!QFile::exists(QString::fromLatin1(f))) continue;
    const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(f));
    const QStringList names = QFontDatabase::applicationFontFamilies(id);
    if (!names.isEmpty()) return names.first();
  }
  return {};
}
}  // namespace

QString family() {
  static const QString f = load();
  return f;
}

bool available() {
  return !family().isEmpty();
}

QFont font(int px) {
  QFont f(family());
  f.setPixelSize(px);
  f.setStyleStrategy(QFont::NoFontMerging);  // an icon never falls back to a letter of another font
  return f;
}

QPixmap pixmap(Icon i, int px, const QColor& colour) {
  const qreal dpr = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
  QPixmap pm(QSize(px, px) * dpr);
  pm.setDevicePixelRatio(dpr);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(colour);
  p.setFont(font(px));
  p.drawText(QRect(0, 0, px, px), Qt::AlignCenter, glyph(i));
  return pm;
}

QIcon icon(Icon i, int px, const QColor& colour) {
  QIcon ic;
  ic.addPixmap(pixmap(i, px, colour), QIcon::Normal);
  QColor off = colour;
  off.setAlphaF(0.38);
  ic.addPixmap(pixmap(i, px, off), QIcon::Disabled);
  return ic;
}

void set(QAbstractButton* b, Icon i, int px, const QColor& colour) {
  b->setIcon(icon(i, px, colour));
  b->setIconSize(QSize(px, px));
}

void set(QLabel* l, Icon i, int px, const QColor& colour) {
  l->setPixmap(pixmap(i, px, colour));
  l->setMinimumSize(px, px);
}

}  // namespace icons
