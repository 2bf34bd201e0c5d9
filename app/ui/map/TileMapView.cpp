/*
 * Turns a camera (a centre and a fractional zoom) into world pixels and paints tiles, then lines,
 * then markers, then one information window. Painting is what asks for tiles: one that is not in
 * the cache is requested, and its arrival fills the cache and repaints. Cached, pending and failed
 * keys each stop a second request for the same tile. Dragging, the wheel and the animation change
 * the camera and call update(). toView() serves both the drawing and the search for a marker under
 * a click, so the two follow the same camera.
 */
#include "ui/map/TileMapView.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPainter>
#include <QPainterPath>
#include <QUrl>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "Data/MyHttpOverrides.h"
#include "platform/maps/SlippyMap.h"

namespace {

// A number of tiles, not bytes: tileArrived() inserts each image at cost 1.
constexpr int kCacheTiles = 512;
constexpr int kAnimationMs = 300;
// In view pixels; a press that moves less than this still counts as a click.
constexpr double kDragThreshold = 4;

}  // namespace

bool MapPolylineItem::operator==(const MapPolylineItem& o) const {
  if (id != o.id || color != o.color || width != o.width || dashPattern != o.dashPattern ||
      startCap != o.startCap || endCap != o.endCap || points.size() != o.points.size())
    return false;
  // The sizes were found equal above, so one index serves both lists. Coordinates are compared
  // exactly: the smallest difference makes another line.
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].latitude != o.points[i].latitude || points[i].longitude != o.points[i].longitude)
      return false;
  return true;
}

TileMapView::TileMapView(QWidget* parent) : QWidget(parent), template_(maps::tileUrlTemplate()) {
  setObjectName(QStringLiteral("tileMapView"));
  cache_.setMaxCost(kCacheTiles);
  setMouseTracking(false);
  setMinimumSize(200, 200);
}

TileMapView::~TileMapView() {
  if (network_) {
    // Replies still under way end with the view; their handlers must not run.
    for (QNetworkReply* reply : network_->findChildren<QNetworkReply*>()) {
      // abort() emits finished at once, so the disconnect has to come first, or tileArrived()
      // would run on a view being destroyed.
      reply->disconnect(this);
      reply->abort();
    }
  }
}

void TileMapView::setTileUrlTemplate(const QString& urlTemplate) {
  template_ = urlTemplate;
  cache_.clear();
  // Keys hold only z/x/y, not the source, so what failed at the old source must be forgotten for
  // the new one to be asked.
  failed_.clear();
  update();
}

// ---- camera ------------------------------------------------------------------------------

void TileMapView::moveCamera(MapLatLon target, double zoom) {
  // A running animation would write its own next step over the camera set here.
  if (animation_) animation_->stop();
  center_ = target;
  zoom_ = std::clamp(zoom, 0.0, double(maps::kMaxZoom));
  update();
}

void TileMapView::animateCamera(MapLatLon target, double zoom) {
  if (!isVisible()) {
    moveCamera(target, zoom);
    return;
  }
  // One animation object is made on first use and started again for each later move; as a child of
  // the view it is deleted with it.
  if (!animation_) {
    animation_ = new QVariantAnimation(this);
    animation_->setDuration(kAnimationMs);
    animation_->setStartValue(0.0);
    animation_->setEndValue(1.0);
  }
  animation_->stop();
  // Without this the handlers of the previous move would stay connected and pull the camera
  // towards the old target as well.
  animation_->disconnect(this);
  // Copied now, so a move that interrupts another starts from where the camera is at that moment,
  // without a jump.
  const MapLatLon from = center_;
  const double fromZoom = zoom_;
  const double toZoom = std::clamp(zoom, 0.0, double(maps::kMaxZoom));
  connect(animation_, &QVariantAnimation::valueChanged, this,
          [this, from, fromZoom, target, toZoom](const QVariant& v) {
            // t runs from 0 to 1: from zoom 12 to 14, t = 0.5 gives 12 + 2 * 0.5 = 13.
            const double t = v.toDouble();
            center_.latitude = from.latitude + (target.latitude - from.latitude) * t;
            center_.longitude = from.longitude + (target.longitude - from.longitude) * t;
            zoom_ = fromZoom + (toZoom - fromZoom) * t;
            update();
          });
  // Sets the exact target at the end, free of the rounding of the steps.
  connect(animation_, &QVariantAnimation::finished, this, [this, target, toZoom] {
    center_ = target;
    zoom_ = toZoom;
    update();
  });
  animation_->start();
}

bool TileMapView::cameraMoving() const {
  return animation_ && animation_->state() == QAbstractAnimation::Running;
}

// ---- markers and lines ---------------------------------------------------------------

void TileMapView::setMarker(MapMarkerItem marker) {
  // Copied before the marker is moved from, so the key does not depend on what the move leaves
  // behind.
  const QString id = marker.id;
  markers_[id] = std::move(marker);
  update();
}

void TileMapView::clearMarkers() {
  markers_.clear();
  // The window is found by its title, so a title left here would open it again on a later marker
  // with the same one.
  shownInfo_.clear();
  update();
}

void TileMapView::setPolyline(MapPolylineItem line) {
  auto it = polylines_.find(line.id);
  // Giving the same line again costs no repaint.
  if (it != polylines_.end() && it->second == line) return;
  const QString id = line.id;
  polylines_[id] = std::move(line);
  update();
}

QPointF TileMapView::toView(double latitude, double longitude) const {
  const QPointF c = maps::worldPixel(center_.latitude, center_.longitude, zoom_);
  const QPointF p = maps::worldPixel(latitude, longitude, zoom_);
  // The camera's centre falls in the middle of the view: in a view of 400 x 300, a point 50 world
  // pixels to its right is drawn at (250, 150).
  return p - c + QPointF(width() / 2.0, height() / 2.0);
}

QString TileMapView::markerAt(QPointF viewPoint) const {
  // Drawn in id order, so the last one drawn is on top.
  for (auto it = markers_.rbegin(); it != markers_.rend(); ++it) {
    const MapMarkerItem& m = it->second;
    const QPointF p = toView(m.latitude, m.longitude);
    const QSizeF size = m.image.isNull() ? QSizeF(24, 24) : QSizeF(m.image.size());
    // The anchor is the point of the image that lies on the position: an image of 40 x 60 with
    // anchor (0.5, 1.0) at (100, 100) covers x 80 to 120 and y 40 to 100.
    const QRectF box(p - QPointF(m.anchor.x() * size.width(), m.anchor.y() * size.height()), size);
    if (box.contains(viewPoint)) return it->first;
  }
  return {};
}

bool TileMapView::tap(QPointF viewPoint) {
  const QString id = markerAt(viewPoint);
  if (id.isEmpty()) {
    if (!shownInfo_.isEmpty()) {
      shownInfo_.clear();
      update();
    }
    return false;
  }
  const MapMarkerItem& m = markers_.at(id);
  // Set before the action runs, so an action that clears the markers also closes the window.
  shownInfo_ = m.infoTitle;
  update();
  if (m.onTap) {
    std::function<void()> action = m.onTap;  // the action may replace the markers
    action();
  }
  return true;
}

// ---- tiles -------------------------------------------------------------------------------

QString TileMapView::keyOf(int z, int x, int y) {
  return QString::number(z) + QLatin1Char('/') + QString::number(x) + QLatin1Char('/') + QString::number(y);
}

void TileMapView::requestTile(int z, int x, int y) {
  const QString key = keyOf(z, x, y);
  // paintEvent() calls this for each tile it lacks on every repaint; these checks keep that to one
  // request per tile.
  if (cache_.contains(key) || pending_.count(key) || failed_.count(key) || template_.isEmpty()) return;
  const QUrl url(maps::tileUrl(template_, z, x, y));
  // A template that gives no http or https address is marked as failed, so later repaints do not
  // build the address again.
  if (!url.isValid() || (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))) {
    failed_.insert(key);
    return;
  }
  // The client is made with the first request, so a view that asks for no tile has none.
  if (!network_) network_ = MyHttpOverrides::current().createHttpClient();
  QNetworkRequest request(url);
  MyHttpOverrides::current().prepare(request);
  request.setHeader(QNetworkRequest::UserAgentHeader, QByteArray("KestrunPOS/" KESTRUN_VERSION));
  QNetworkReply* reply = network_->get(request);
  pending_.insert(key);
  connect(reply, &QNetworkReply::finished, this, [this, reply, key] { tileArrived(reply, key); });
}

void TileMapView::tileArrived(QNetworkReply* reply, QString key) {
  // This runs inside the reply's own signal, so the reply may not be deleted directly.
  reply->deleteLater();
  pending_.erase(key);
  QImage image;
  if (reply->error() == QNetworkReply::NoError) image.loadFromData(reply->readAll());
  // Null after a network error and also when the data received is no readable image.
  if (image.isNull()) {
    failed_.insert(key);  // not asked again while the view lives
    return;
  }
  // The cache owns the image and may delete others to make room; a tile dropped that way is
  // requested again when next painted.
  cache_.insert(key, new QImage(std::move(image)), 1);
  update();
  Q_EMIT tileLoaded();
}

// ---- drawing -----------------------------------------------------------------------------

void TileMapView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.fillRect(rect(), QColor(0xF2, 0xEF, 0xE9));

  // Tiles of the nearest whole zoom, scaled to the camera's zoom.
  const int z = std::clamp(int(std::lround(zoom_)), 0, maps::kMaxZoom);
  // At zoom 13.5, z is 14 and the scale 2^-0.5, about 0.71: tiles are drawn smaller than their own
  // size. At 14.4 z is also 14, and the scale about 1.32.
  const double scale = std::pow(2.0, zoom_ - z);
  const double tileSize = maps::kTileSize * scale;
  const QPointF topLeft =
      maps::worldPixel(center_.latitude, center_.longitude, zoom_) - QPointF(width() / 2.0, height() / 2.0);
  const int tiles = 1 << z;
  // With tiles of 256 pixels, a left edge at 600 and a width of 500, the columns are 2 (600 / 256
  // = 2.3) to 4 (1100 / 256 = 4.3). floor() rather than a cast keeps a negative edge in column -1.
  const int x0 = int(std::floor(topLeft.x() / tileSize));
  const int x1 = int(std::floor((topLeft.x() + width()) / tileSize));
  // Rows stop at the top and bottom of the world, while columns go on past its sides and wrap.
  const int y0 = std::max(0, int(std::floor(topLeft.y() / tileSize)));
  const int y1 = std::min(tiles - 1, int(std::floor((topLeft.y() + height()) / tileSize)));
  p.setPen(QPen(QColor(0xDD, 0xD8, 0xCE), 1));
  for (int ty = y0; ty <= y1; ++ty) {
    for (int tx = x0; tx <= x1; ++tx) {
      // % keeps the sign of tx, hence the added count: with 4 tiles, column -1 gives 3 and column
      // 5 gives 1. Only the key is wrapped; the place drawn uses tx itself.
      const int wrapped = ((tx % tiles) + tiles) % tiles;
      const QRectF target(tx * tileSize - topLeft.x(), ty * tileSize - topLeft.y(), tileSize, tileSize);
      if (QImage* tile = cache_.object(keyOf(z, wrapped, ty))) {
        p.drawImage(target, *tile);
      } else {
        p.drawRect(target);  // the plain background keeps a faint grid
        requestTile(z, wrapped, ty);
      }
    }
  }

  // Lines: the dash pattern with a flat start, the end cap drawn by hand
  // (a pen has one cap for both ends).
  for (const auto& [id, line] : polylines_) {
    if (line.points.size() < 2) continue;
    QPen pen(line.color, line.width);
    pen.setCapStyle(Qt::FlatCap);
    if (!line.dashPattern.isEmpty()) pen.setDashPattern(line.dashPattern);
    p.setPen(pen);
    QPainterPath path;
    path.moveTo(toView(line.points[0].latitude, line.points[0].longitude));
    for (std::size_t i = 1; i < line.points.size(); ++i)
      path.lineTo(toView(line.points[i].latitude, line.points[i].longitude));
    p.drawPath(path);
    const QPointF a =
        toView(line.points[line.points.size() - 2].latitude, line.points[line.points.size() - 2].longitude);
    const QPointF b = toView(line.points.back().latitude, line.points.back().longitude);
    const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
    // Two equal last points have no direction, and the division below would be by zero.
    if (length > 0 && line.endCap != Qt::FlatCap) {
      const QPointF dir = (b - a) / length;
      const QPointF normal(-dir.y(), dir.x());
      const double h = line.width / 2.0;
      QPolygonF cap;
      // The square reaches half a width past the end: for a line of width 4 from (0, 0) to (10,
      // 0), the corners are (10, 2), (12, 2), (12, -2) and (10, -2).
      cap << b + normal * h << b + normal * h + dir * h << b - normal * h + dir * h << b - normal * h;
      p.setPen(Qt::NoPen);
      p.setBrush(line.color);
      if (line.endCap == Qt::RoundCap)
        p.drawEllipse(b, h, h);
      else
        p.drawPolygon(cap);
      // drawPath() also fills with the current brush, so one left set would fill the next line's
      // shape.
      p.setBrush(Qt::NoBrush);
    }
  }

  // Markers at their anchor; the information window over the shown one.
  for (const auto& [id, m] : markers_) {
    const QPointF at = toView(m.latitude, m.longitude);
    if (m.image.isNull()) {
      p.setPen(Qt::NoPen);
      p.setBrush(QColor(0x4C, 0xAF, 0x50));
      p.drawEllipse(at, 8, 8);
      continue;
    }
    const QPointF origin = at - QPointF(m.anchor.x() * m.image.width(), m.anchor.y() * m.image.height());
    p.drawImage(origin, m.image);
  }
  // A second pass, so the window lies over all markers, not just those drawn before its own.
  for (const auto& [id, m] : markers_) {
    if (m.infoTitle.isEmpty() || m.infoTitle != shownInfo_) continue;
    const QPointF at = toView(m.latitude, m.longitude);
    const QFontMetrics fm(font());
    // A snippet that only repeats the title is not drawn as a second line.
    const QString snippet = m.infoSnippet == m.infoTitle ? QString() : m.infoSnippet;
    const int w = std::max(fm.horizontalAdvance(m.infoTitle), fm.horizontalAdvance(snippet)) + 16;
    const int h = fm.height() * (snippet.isEmpty() ? 1 : 2) + 10;
    // Leaves 4 pixels between window and image: position y 200, image height 60, anchor y 1.0 and
    // a window 30 high give top 106 and bottom 136, with the image starting at 140.
    const double top = at.y() - (m.image.isNull() ? 16 : m.anchor.y() * m.image.height()) - h - 4;
    const QRectF box(at.x() - w / 2.0, top, w, h);
    p.setPen(QPen(QColor(0, 0, 0, 60), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(box, 4, 4);
    p.setPen(Qt::black);
    p.drawText(box.adjusted(8, 5, -8, -5), Qt::AlignLeft | Qt::AlignTop,
               snippet.isEmpty() ? m.infoTitle : m.infoTitle + QLatin1Char('\n') + snippet);
    break;
  }
}

// ---- input -------------------------------------------------------------------------------

void TileMapView::mousePressEvent(QMouseEvent* e) {
  pressAt_ = e->position();
  lastDrag_ = e->position();
  dragging_ = false;
}

void TileMapView::mouseMoveEvent(QMouseEvent* e) {
  if (!(e->buttons() & Qt::LeftButton)) return;
  // Measured from the press, not from the last event, so a slow drag of many small moves also
  // passes the threshold. lastDrag_ stays at the press until then, so the first shift covers the
  // whole way and the map keeps up with the pointer.
  if (!dragging_ && QLineF(pressAt_, e->position()).length() < kDragThreshold) return;
  dragging_ = true;
  if (animation_) animation_->stop();
  const QPointF delta = e->position() - lastDrag_;
  lastDrag_ = e->position();
  // The map follows the pointer, so the centre moves the other way: dragging right by 10 moves it
  // 10 world pixels left.
  const QPointF c = maps::worldPixel(center_.latitude, center_.longitude, zoom_) - delta;
  const QPointF ll = maps::latLonOf(c, zoom_);
  center_ = MapLatLon{ll.x(), std::clamp(ll.y(), -180.0, 180.0)};
  update();
}

void TileMapView::mouseReleaseEvent(QMouseEvent* e) {
  if (!dragging_) tap(e->position());
  dragging_ = false;
}

void TileMapView::wheelEvent(QWheelEvent* e) {
  const int steps = e->angleDelta().y() / 120;
  if (steps == 0) return;
  // Steps lead to whole zooms, where tiles are drawn unscaled: one step up from 13.4 gives 13 + 1
  // = 14. moveCamera() keeps the result in range.
  moveCamera(center_, std::round(zoom_) + steps);
}
