/*
 * Puts the customers of `markers` on a tile map, each with a drawn label and, when there is an
 * origin, a line from it. The constructor only builds the widgets and gives the camera a first
 * position; afterFirstFrame() and the refresh button both run getMarker(), which fills the map and
 * then lets aimCamera() fit it. Positions are clamped and wrapped on their way to the map, while
 * `markers` and `origin` keep the values they were given. A tap leaves the page's state alone and
 * hands the customer's position to the maps launcher channel.
 */
#include "Pages/delivery/Maps.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Data/Couriers.h"
#include "Pages/widgets/TitleBar.h"
#include "platform/channels/Channels.h"
#include "platform/maps/SlippyMap.h"
#include "style/Icons.h"
#include "ui/Qs.h"
#include "ui/map/TileMapView.h"

namespace {

// Together with kCharWidth this bounds the picture: 30 units × 18 pixels make it at most 540
// pixels wide.
constexpr int kMaxTitle = 30;
constexpr int kCharWidth = 18;
constexpr int kImageHeight = 100;
const QColor kGreen(0x4C, 0xAF, 0x50);

// A rectangle whose top and bottom corners may differ (0: square).
QPainterPath roundedBox(QRectF r, double top, double bottom) {
  // Runs clockwise from the end of the top left corner. Each rounded corner is a quadratic curve
  // with the rectangle's corner as control point; at radius 0 the straight line already ends on
  // that corner, so the curve is skipped.
  QPainterPath p;
  p.moveTo(r.left() + top, r.top());
  p.lineTo(r.right() - top, r.top());
  if (top > 0) p.quadTo(r.topRight(), QPointF(r.right(), r.top() + top));
  p.lineTo(r.right(), r.bottom() - bottom);
  if (bottom > 0) p.quadTo(r.bottomRight(), QPointF(r.right() - bottom, r.bottom()));
  p.lineTo(r.left() + bottom, r.bottom());
  if (bottom > 0) p.quadTo(r.bottomLeft(), QPointF(r.left(), r.bottom() - bottom));
  p.lineTo(r.left(), r.top() + top);
  if (top > 0) p.quadTo(r.topLeft(), QPointF(r.left() + top, r.top()));
  p.closeSubpath();
  return p;
}

}  // namespace

MapsState::MapsState(std::vector<MapMarker> list, std::optional<MapMarker> originPoint)
    : markers(std::move(list)), origin(std::move(originPoint)) {
  setObjectName(QStringLiteral("mapsPage"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  TitleBar bar = makeTitleBar(this, QStringLiteral("mapsBar"), QStringLiteral("mapsBack"),
                              QStringLiteral("mapsTitle"), QStringLiteral("Müşteri Konumları"));
  connect(bar.back, &QToolButton::clicked, this, [this] { back(); });
  auto* refresh = new QToolButton(bar.bar);
  refresh->setObjectName(QStringLiteral("mapsRefresh"));
  icons::set(refresh, Icon::Refresh, 24, Qt::white);
  refresh->setAutoRaise(true);
  connect(refresh, &QToolButton::clicked, this, [this] { getMarker(); });
  bar.row->addWidget(refresh);
  page->addWidget(bar.bar);

  map_ = new TileMapView(this);
  // Without an origin the camera opens on a default MapMarker. That view lasts only until
  // aimCamera() has a point to aim at; with no customers either, it stays.
  const MapMarker start = origin.value_or(MapMarker{});
  map_->moveCamera({couriers::clampLatitude(start.latitude), couriers::wrapLongitude(start.longitude)}, zoom);
  page->addWidget(map_, 1);
}

MapsState::~MapsState() = default;

std::optional<MapMarker> MapsState::defaultOrigin() {
  const QString text = qEnvironmentVariable("KESTRUN_MAP_ORIGIN");
  if (text.isEmpty()) return std::nullopt;
  return couriers::readNavigationAddress(text.toStdString());
}

// The view is there from the start: the steps that wait for its creation run
// after the first frame.
void MapsState::afterFirstFrame() {
  getMarker();
}

int MapsState::markerCount() const {
  return int(map_->markers().size());
}
int MapsState::lineCount() const {
  return int(map_->polylines().size());
}

void MapsState::getMarker() {
  map_->clearMarkers();
  for (std::size_t i = 0; i < markers.size(); ++i) {
    const MapMarker& customer = markers[i];
    // The index serves as id for both the marker and its line, so a refresh over an unchanged list
    // uses the same ids again.
    const QString id = QString::number(i);
    const double lat = couriers::clampLatitude(customer.latitude);
    const double lon = couriers::wrapLongitude(customer.longitude);
    if (origin) {
      MapPolylineItem line;
      line.id = id;
      line.points = {{couriers::clampLatitude(origin->latitude), couriers::wrapLongitude(origin->longitude)},
                     {lat, lon}};
      line.color = Qt::black;
      line.width = 10;
      line.dashPattern = {0.1, 0.1};  // a dot, then a 1-pixel gap (in units of the width)
      line.startCap = Qt::FlatCap;
      line.endCap = Qt::SquareCap;
      map_->setPolyline(std::move(line));
    }
    MapMarkerItem item;
    item.id = id;
    item.latitude = lat;
    item.longitude = lon;
    item.image = QImage::fromData(getBytesFromCanvas(qs(customer.title)), "PNG");
    item.anchor = QPointF(0.5, 1.0);
    item.infoTitle = qs(customer.title);
    item.infoSnippet = qs(customer.title);
    // The handler holds its own copy of the customer, so a tap does not depend on `markers`
    // staying as it is now.
    item.onTap = [customer] { selectCustomer(customer); };
    map_->setMarker(std::move(item));
  }
  aimCamera(true);
}

void MapsState::aimCamera(bool animated) {
  std::vector<MapLatLon> points;
  for (const MapMarker& m : markers)
    points.push_back({couriers::clampLatitude(m.latitude), couriers::wrapLongitude(m.longitude)});
  if (origin)
    points.push_back({couriers::clampLatitude(origin->latitude), couriers::wrapLongitude(origin->longitude)});
  if (points.empty()) return;  // the camera stays where it opened
  double minLat = points[0].latitude, maxLat = minLat, minLon = points[0].longitude, maxLon = minLon;
  for (const MapLatLon& p : points) {
    minLat = std::min(minLat, p.latitude);
    maxLat = std::max(maxLat, p.latitude);
    minLon = std::min(minLon, p.longitude);
    maxLon = std::max(maxLon, p.longitude);
  }
  // A single point has no extent to fit, so it gets the fixed zoom. One customer with a known
  // origin already counts as two points and takes the other branch, where the floor of 200 keeps a
  // map without a real size yet from spoiling the fit.
  if (points.size() == 1) {
    zoom = kZoom;
  } else {
    // Room for the marker pictures above their positions.
    zoom = maps::fitZoom(minLat, minLon, maxLat, maxLon, std::max(map_->width(), 200),
                         std::max(map_->height(), 200), kImageHeight, 17);
  }
  const MapLatLon target{(minLat + maxLat) / 2, (minLon + maxLon) / 2};
  if (animated)
    map_->animateCamera(target, zoom);
  else
    map_->moveCamera(target, zoom);
}

QByteArray MapsState::getBytesFromCanvas(const QString& fullTitle) {
  // A title of 5 units gives 90 pixels; an empty one still gives a width of 1, because a QImage of
  // width 0 would be null and could not be painted or saved.
  const QString title = fullTitle.left(kMaxTitle);
  const int w = std::max(1, kCharWidth * int(title.size()));
  QImage image(w, kImageHeight, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image is encoded below. The shapes depend on
    // their order: the white box, inset by 2, leaves a green frame, the strip from 46 to 60 covers
    // its lower part, and the 30-pixel tab reaches down to 76. The rows under it stay transparent.
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(kGreen);
    p.drawPath(roundedBox(QRectF(0, 0, w, 60), 20, 20));
    p.setBrush(Qt::white);
    p.drawPath(roundedBox(QRectF(2, 2, w - 4, 59), 20, 20));
    p.setBrush(kGreen);
    p.drawPath(roundedBox(QRectF(0, 46, w, 14), 0, 20));
    p.drawPath(roundedBox(QRectF((w - 30) / 2.0, 46, 30, 30), 0, 20));
    QFont font = p.font();
    font.setPixelSize(25);
    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetricsF fm(font);
    const double textWidth = fm.horizontalAdvance(title);
    const double textHeight = fm.height();
    // drawText() takes the baseline, not the top, hence the ascent. The text is centred on y = 30,
    // the middle of the 60-pixel box: with a height of 30 and an ascent of 24 the baseline lies at
    // 39.
    p.drawText(QPointF(w / 2.0 - textWidth / 2.0, 30 - textHeight / 2.0 + fm.ascent()), title);
  }
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

// Sends the position as stored, without the clamping and wrapping applied for the map.
void MapsState::selectCustomer(const MapMarker& customer) {
  rec::Json args = rec::Json::object();
  args["latitude"] = customer.latitude;
  args["longitude"] = customer.longitude;
  Channels::invoke(channel::kMapsLauncher, "openMap", args);
}
