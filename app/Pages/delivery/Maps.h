// "Müşteri Konumları": the delivery map of the courier page. One labelled
// marker per customer position, a dotted line from the reference point to
// each, and a tap on a marker opens the maps application at that customer.
//
//   nav->push(this, new Maps(couriers::mapMarkers(orders)));   // no answer
//
// The reference point (`origin`) is the terminal's position when the
// deployment setting KESTRUN_MAP_ORIGIN ("latitude,longitude") gives one;
// lines start only from a known origin. The camera aims at the box around
// the markers (and the origin), so it never opens on 0°, 0° with customers
// elsewhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

#include "Models/MapMarker.h"
#include "ui/Navigator.h"

class TileMapView;

class MapsState final : public Page {
  Q_OBJECT
 public:
  explicit MapsState(std::vector<MapMarker> markers, std::optional<MapMarker> origin = defaultOrigin());
  ~MapsState() override;

  static constexpr double kZoom = 14;

  // ---- page data
  std::vector<MapMarker> markers;
  std::optional<MapMarker> origin;  // nullopt: no known reference point
  double zoom = kZoom;

  // KESTRUN_MAP_ORIGIN read as "latitude,longitude"; nullopt when unset or
  // not a position.
  static std::optional<MapMarker> defaultOrigin();

  // Builds the markers and lines (the refresh button runs it again).
  void getMarker();
  // The marker picture of a title: a PNG of 18 × (title cut to 30 UTF-16
  // units) by 100 pixels.
  static QByteArray getBytesFromCanvas(const QString& title);
  // Opens the maps application at the customer's position.
  static void selectCustomer(const MapMarker& customer);

  TileMapView* mapView() const { return map_; }
  int markerCount() const;
  int lineCount() const;

 protected:
  void afterFirstFrame() override;

 private:
  void aimCamera(bool animated);

  TileMapView* map_ = nullptr;
};

using Maps = MapsState;
