// A slippy-map view: raster tiles (z/x/y, fetched over HTTP with the app's
// client and kept in a memory cache) under markers and lines drawn by the
// view. Without tiles (no network, a source that answers nothing) it still
// draws the markers and lines over a plain background.
//
//   auto* map = new TileMapView(parent);             // source: maps::tileUrlTemplate()
//   map->moveCamera({41.0, 29.0}, 14);
//   map->setMarker({"0", 41.01, 29.02, image, {0.5, 1.0}, "#12 / Ayla", "#12 / Ayla", [] { ... }});
//   map->setPolyline({"0", {{41.0, 29.0}, {41.01, 29.02}}, Qt::black, 10, {0.1, 0.1}, Qt::FlatCap,
//   Qt::SquareCap});
//
// Drag pans, the wheel zooms. A click on a marker shows its information
// window and runs its tap action.
#pragma once

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPointF>
#include <QString>
#include <QVector>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;
class QVariantAnimation;

struct MapLatLon {
  double latitude = 0;
  double longitude = 0;
};

struct MapMarkerItem {
  QString id;
  double latitude = 0;
  double longitude = 0;
  QImage image;
  QPointF anchor{0.5, 1.0};  // within the image, as fractions of its size
  QString infoTitle;
  QString infoSnippet;
  std::function<void()> onTap;
};

struct MapPolylineItem {
  QString id;
  std::vector<MapLatLon> points;
  QColor color = Qt::black;
  int width = 1;
  QVector<qreal> dashPattern;  // in units of the width; empty: a solid line
  Qt::PenCapStyle startCap = Qt::FlatCap;
  Qt::PenCapStyle endCap = Qt::FlatCap;

  bool operator==(const MapPolylineItem& o) const;
};

class TileMapView final : public QWidget {
  Q_OBJECT
 public:
  explicit TileMapView(QWidget* parent = nullptr);
  ~TileMapView() override;

  // ---- tiles
  // A template with {z}, {x} and {y}; the default is maps::tileUrlTemplate().
  void setTileUrlTemplate(const QString& urlTemplate);
  QString tileUrlTemplate() const { return template_; }
  // Tiles in the memory cache / requests under way (tests, diagnostics).
  int cachedTileCount() const { return cache_.count(); }
  int pendingTileCount() const { return int(pending_.size()); }

  // ---- camera
  MapLatLon center() const { return center_; }
  double zoom() const { return zoom_; }
  void moveCamera(MapLatLon target, double zoom);
  // Moves the camera in a short animation (at once when the view is hidden).
  void animateCamera(MapLatLon target, double zoom);
  bool cameraMoving() const;

  // ---- markers and lines (keyed by id: setting an id again replaces it)
  void setMarker(MapMarkerItem marker);
  void clearMarkers();
  const std::map<QString, MapMarkerItem>& markers() const { return markers_; }
  // Adds the line unless an equal one is already there (a line of the same
  // id that differs replaces it).
  void setPolyline(MapPolylineItem line);
  const std::map<QString, MapPolylineItem>& polylines() const { return polylines_; }

  // Where a position is drawn in the view's coordinates.
  QPointF toView(double latitude, double longitude) const;
  // The marker drawn at a point of the view (topmost first), "" for none.
  QString markerAt(QPointF viewPoint) const;
  // As a click there: shows the marker's information window and runs its tap.
  bool tap(QPointF viewPoint);
  // The information window shown ("" for none).
  QString shownInfo() const { return shownInfo_; }

 Q_SIGNALS:
  void tileLoaded();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;

 private:
  void requestTile(int z, int x, int y);
  void tileArrived(QNetworkReply* reply, QString key);
  static QString keyOf(int z, int x, int y);

  QString template_;
  MapLatLon center_;
  double zoom_ = 14;
  std::map<QString, MapMarkerItem> markers_;
  std::map<QString, MapPolylineItem> polylines_;
  QString shownInfo_;
  QCache<QString, QImage> cache_;
  std::set<QString> pending_;
  std::set<QString> failed_;
  std::unique_ptr<QNetworkAccessManager> network_;
  QVariantAnimation* animation_ = nullptr;
  QPointF pressAt_;
  QPointF lastDrag_;
  bool dragging_ = false;
};
