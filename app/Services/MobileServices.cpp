#include "Services/MobileServices.h"

#include <QDebug>
#include <functional>

#include "Data/RestApi.h"
#include "Models/Customers.h"

PushData pushData;

namespace {

MobilePlatform*& installedPlatform() {
  static MobilePlatform* p = nullptr;
  return p;
}

void console(const std::string& line) {
  qInfo().noquote() << QString::fromStdString(line);
}

std::string dataText(const rec::Json& data, const char* key) {
  auto it = data.find(key);
  if (it == data.end() || it->is_null()) return "null";
  return it->is_string() ? it->get<std::string>() : it->dump();
}

}  // namespace

PushData PushData::fromJson(rec::Element e) {
  rec::Reader r(e, "PushData");
  PushData p;
  r.opt("screen", p.screen);
  r.opt("value", p.value);
  return p;
}

rec::Json PushData::toJson() const {
  return rec::Json{{"screen", screen}, {"value", value}};
}

const NotificationChannel& highImportanceChannel() {
  static const NotificationChannel c{"high_importance_channel",
                                     "High Importance Notifications",
                                     "This channel is used for important notifications.",
                                     true,
                                     true,
                                     true,
                                     true,
                                     false};
  return c;
}

void MobilePlatform::install(MobilePlatform* platform) {
  installedPlatform() = platform;
}

MobilePlatform& MobilePlatform::current() {
  static MobilePlatform inert;
  return installedPlatform() ? *installedPlatform() : inert;
}

NotificationService& NotificationService::instance() {
  static NotificationService s;
  return s;
}

void NotificationService::setupNotifications() {
  if (setUp_) return;
  MobilePlatform& p = MobilePlatform::current();
  p.createChannel(highImportanceChannel());
  p.initializeNotifications();
  setUp_ = true;
}

void NotificationService::showNotification(const RemoteMessage& message) {
  if (!message.notification || !message.notification->hasAndroid) return;
  const auto& n = *message.notification;
  // The id is the notification's hash code.
  const int id = int(std::hash<std::string>{}(n.title + '\n' + n.body) & 0x7fffffff);
  MobilePlatform::current().showNotification(id, n.title, n.body, highImportanceChannel(),
                                             message.data.dump());
}

void PushNotificationsManager::_firebaseMessagingBackgroundHandler(const RemoteMessage& message) {
  auto priority = message.data.find("apns-priority");
  if (priority != message.data.end() && priority->is_string() && priority->get<std::string>() == "10") {
    MobilePlatform& p = MobilePlatform::current();
    if (p.hasVibrator()) p.vibrate();
    rec::Document doc(message.data.dump());
    pushData = PushData::fromJson(doc.root());
    p.loadSound("sound/" + dataText(message.data, "sound") + ".mp3");
  }
  NotificationService::instance().setupNotifications();
  NotificationService::instance().showNotification(message);
}

void backgroundGeolocationHeadlessTask(const HeadlessEvent& event) {
  console("📬 --> " + event.name + " " + event.params.dump());
  MobilePlatform& p = MobilePlatform::current();
  if (event.name == "boot") {
    console(std::string("📬 didDeviceReboot: ") + (p.geolocationState().didDeviceReboot ? "true" : "false"));
  } else if (event.name == "terminate") {
    if (!p.geolocationState().stopOnTerminate) {
      std::string error;
      auto position = p.currentPosition(rec::Json{{"event", "terminate"}, {"headless", true}}, error);
      if (position)
        console("[getCurrentPosition] Headless: " + *position);
      else
        console("[getCurrentPosition] Headless ERROR: " + error);
    }
  } else if (event.name == "location") {
    console(event.params.dump());
    const rec::Json coords = event.params.value("coords", rec::Json::object());
    auto number = [&](const char* key) {
      auto it = coords.find(key);
      return it != coords.end() && it->is_number() ? it->get<double>() : 0.0;
    };
    // Not awaited: the task ends while the report is under way.
    update_location(number("latitude"), number("longitude"), number("accuracy"), number("speed"));
  } else if (event.name == "geofence" || event.name == "geofenceschange" || event.name == "schedule" ||
             event.name == "activitychange" || event.name == "powersavechange" ||
             event.name == "connectivitychange" || event.name == "enabledchange" || event.name == "http") {
    console(event.params.dump());
  }
}

QCoro::Task<void> update_location(double latitude, double longitude, double accuracy, double speed) {
  console(std::to_string(latitude));
  LocationParameter body;
  body.latitude = latitude;
  body.longitude = longitude;
  body.speed = speed;
  body.accuracy = accuracy;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/users/update_location");
  if (r.status == 200)
    console("konum bilgileri güncellendi" + std::to_string(latitude));
  else
    console("gps bilgileri yazılamıyor");
}
