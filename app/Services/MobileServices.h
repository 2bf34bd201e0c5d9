// The services of the mobile builds: the background push-message handler,
// the local-notification service it uses, and the background location task
// that reports the device's position to the back office.
//
// On this platform they are compiled in and stay inert: nothing registers the
// push handler or the location task, no push or location plug-in exists, and
// the platform seam below answers "no vibrator, nothing to show, no
// position". `pushData` therefore keeps its empty screen and value, and the
// base screen's push routing finds nothing to route. The entry points,
// records and requests are kept so that the mobile behaviour stays defined.
#pragma once

#include <qcoro/qcorotask.h>

#include <optional>
#include <string>

#include "platform/json/Record.h"

// What a push message asks the app to open.
struct PushData {
  std::string screen;
  std::string value;

  // Reads "screen" and "value" of the message data, each only when present
  // and not null (then it must be a text).
  static PushData fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Written only by the push handler; read (and its screen emptied) by the base
// screen's push routing.
extern PushData pushData;

// A push message as the messaging service hands it over.
struct RemoteMessage {
  struct Notification {
    std::string title;
    std::string body;
    bool hasAndroid = false;  // the message carries a notification part for Android
  };
  // The message's data: a JSON object of texts.
  rec::Json data = rec::Json::object();
  std::optional<Notification> notification;
};

struct NotificationChannel {
  std::string id;
  std::string name;
  std::string description;
  bool highImportance = true;
  bool sound = true;
  bool vibration = true;
  bool badge = true;
  bool lights = false;
};

// The notification channel of the app's push messages.
const NotificationChannel& highImportanceChannel();

// Where the mobile services meet the device. The installed one of this
// platform is inert; tests install a recording one.
class MobilePlatform {
 public:
  virtual ~MobilePlatform() = default;
  virtual bool hasVibrator() { return false; }
  virtual void vibrate() {}
  // Loads a sound asset into a new audio player (path relative to the assets).
  virtual void loadSound(const std::string& asset) {}
  virtual void createChannel(const NotificationChannel& channel) {}
  // Initialises local notifications with the launcher icon and, on Apple
  // platforms, the alert, badge and sound permission requests.
  virtual void initializeNotifications() {}
  virtual void showNotification(int id, const std::string& title, const std::string& body,
                                const NotificationChannel& channel, const std::string& payload) {}

  struct GeolocationState {
    bool didDeviceReboot = false;
    bool stopOnTerminate = true;
  };
  virtual GeolocationState geolocationState() { return {}; }
  // The current position as text, or nullopt with `error` set.
  virtual std::optional<std::string> currentPosition(const rec::Json& options, std::string& error) {
    error = "location service not available on this platform";
    return std::nullopt;
  }

  // nullptr puts the inert platform back. Not owned.
  static void install(MobilePlatform* platform);
  static MobilePlatform& current();
};

class NotificationService {
 public:
  static NotificationService& instance();
  // Sets local notifications up once per process.
  void setupNotifications();
  // Shows one local notification for a message that has an Android part.
  void showNotification(const RemoteMessage& message);
  bool isSetUp() const { return setUp_; }
  // Forgets the set-up (tests).
  void resetForTest() { setUp_ = false; }

 private:
  bool setUp_ = false;
};

class PushNotificationsManager {
 public:
  // Entry point for push messages that arrive while the app is in the
  // background. Throws rec::ReadError when the data's "screen" or "value" is
  // not a text.
  static void _firebaseMessagingBackgroundHandler(const RemoteMessage& message);
};

// An event of the background location service.
struct HeadlessEvent {
  std::string name;  // "boot", "terminate", "location", "geofence", ..., "http"
  rec::Json
      params;  // the payload; for "location": {"coords": {"latitude", "longitude", "accuracy", "speed"}}
};

// Entry point for events of the background location service.
void backgroundGeolocationHeadlessTask(const HeadlessEvent& event);

// Sends one location report to "/api/users/update_location" (the REST client
// takes the credential stored at the last login) and writes the outcome to
// the console.
QCoro::Task<void> update_location(double latitude, double longitude, double accuracy, double speed);
