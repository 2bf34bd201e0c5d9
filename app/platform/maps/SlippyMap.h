// The arithmetic of a slippy map: Web-Mercator positions in world pixels at a
// zoom level, the z/x/y address of a raster tile, and the tile source (a
// deployment setting, KESTRUN_TILE_URL, with a public OpenStreetMap-style
// default).
//
//   QPointF p = maps::worldPixel(41.0, 29.0, 14);   // at 256 px per tile
//   QString url = maps::tileUrl(maps::tileUrlTemplate(), 14, 9511, 6097);
#pragma once

#include <QPointF>
#include <QString>

namespace maps {

inline constexpr int kTileSize = 256;
inline constexpr int kMaxZoom = 19;
// Web Mercator covers latitudes up to about ±85.0511°.
inline constexpr double kMaxLatitude = 85.05112878;

// The default tile source: {z}, {x} and {y} are replaced.
inline constexpr const char* kDefaultTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";

// KESTRUN_TILE_URL when set, else the default.
QString tileUrlTemplate();
// The template with {z}, {x} and {y} filled in.
QString tileUrl(const QString& urlTemplate, int z, int x, int y);

// A position in world pixels at `zoom` (the world is 256·2^zoom pixels wide,
// x from longitude −180, y from latitude +85.05).
QPointF worldPixel(double latitude, double longitude, double zoom);
// The inverse: latitude in x(), longitude in y().
QPointF latLonOf(QPointF worldPixel, double zoom);

// The largest whole zoom (at most `maxZoom`) at which the box from
// (minLat, minLon) to (maxLat, maxLon) fits into width × height pixels less
// `padding` on every side; 0 when even that does not fit.
int fitZoom(double minLat, double minLon, double maxLat, double maxLon, int width, int height, int padding,
            int maxZoom = 17);

}  // namespace maps
