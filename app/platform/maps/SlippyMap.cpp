#include "platform/maps/SlippyMap.h"

#include <QtGlobal>
#include <algorithm>
#include <cmath>

namespace maps {

QString tileUrlTemplate() {
  const QString fromEnvironment = qEnvironmentVariable("KESTRUN_TILE_URL");
  return fromEnvironment.isEmpty() ? QString::fromLatin1(kDefaultTileUrl) : fromEnvironment;
}

QString tileUrl(const QString& urlTemplate, int z, int x, int y) {
  QString url = urlTemplate;
  url.replace(QLatin1String("{z}"), QString::number(z));
  url.replace(QLatin1String("{x}"), QString::number(x));
  url.replace(QLatin1String("{y}"), QString::number(y));
  return url;
}

QPointF worldPixel(double latitude, double longitude, double zoom) {
  const double size = kTileSize * std::pow(2.0, zoom);
  const double lat = std::clamp(latitude, -kMaxLatitude, kMaxLatitude) * M_PI / 180.0;
  const double x = (longitude + 180.0) / 360.0 * size;
  const double y = (1.0 - std::log(std::tan(lat) + 1.0 / std::cos(lat)) / M_PI) / 2.0 * size;
  return {x, y};
}

QPointF latLonOf(QPointF p, double zoom) {
  const double size = kTileSize * std::pow(2.0, zoom);
  const double lon = p.x() / size * 360.0 - 180.0;
  const double n = M_PI - 2.0 * M_PI * p.y() / size;
  const double lat = 180.0 / M_PI * std::atan(std::sinh(n));
  return {lat, lon};
}

int fitZoom(double minLat, double minLon, double maxLat, double maxLon, int width, int height, int padding,
            int maxZoom) {
  const double w = std::max(1, width - 2 * padding);
  const double h = std::max(1, height - 2 * padding);
  for (int z = std::min(maxZoom, kMaxZoom); z > 0; --z) {
    const QPointF a = worldPixel(maxLat, minLon, z);
    const QPointF b = worldPixel(minLat, maxLon, z);
    if (std::fabs(b.x() - a.x()) <= w && std::fabs(b.y() - a.y()) <= h) return z;
  }
  return 0;
}

}  // namespace maps
