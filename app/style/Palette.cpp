#include "style/Palette.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace palette {

namespace {
double channel(double v) {
  return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
}

QColor over(const QColor& fg, const QColor& bg) {
  const double a = fg.alphaF();
  if (a >= 1.0) return fg;
  auto mix = [a](double f, double b) { return f * a + b * (1.0 - a); };
  QColor out;
  out.setRgbF(mix(fg.redF(), bg.redF()), mix(fg.greenF(), bg.greenF()), mix(fg.blueF(), bg.blueF()));
  return out;
}
std::function<std::string()>& primarySource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

double luminance(const QColor& c) {
  const QColor rgb = c.toRgb();
  return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& foreground, const QColor& background) {
  const double a = luminance(over(foreground, background));
  const double b = luminance(background);
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

QColor textOn(const QColor& background) {
  // The app's dark text colour or white, whichever reads better; pure black
  // where neither reaches the minimum (mid greys).
  const QColor light = Qt::white;
  const QColor dark = contrastRatio(kText, background) >= kMinContrast ? kText : QColor(Qt::black);
  return contrastRatio(dark, background) >= contrastRatio(light, background) ? dark : light;
}

void setPrimarySource(std::function<std::string()> source) {
  primarySource() = std::move(source);
}

QColor primary() {
  const std::function<std::string()>& source = primarySource();
  if (!source) return kPrimary;
  const QColor c(QString::fromStdString(source()));
  return c.isValid() ? c : kPrimary;
}

}  // namespace palette
