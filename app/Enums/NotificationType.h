// The kind of a message's notice; chooses how a message is announced.
#pragma once

#include <cstdint>
#include <string>

// Converts a message's notice kind between its wire number, its member and a text. Unknown numbers
// collapse into Undefined, so a round trip keeps 1 to 5 but turns 9 into 0. The mapping is spelled
// out in each function, so a new member needs a case in all three.
enum class NotificationType {
  Undefined,     // 0 (and any number without a member)
  Alarm,         // 1
  Error,         // 2
  Notification,  // 3
  Ready,         // 4
  New,           // 5
};

// 1 Alarm, 2 Error, 3 Notification, 4 Ready, 5 New; any other is Undefined.
constexpr NotificationType notificationTypeFromInt(std::int64_t number) {
  // The switch works on the full 64 bits, so 4294967297 stays Undefined instead of wrapping to 1.
  switch (number) {
    case 1:
      return NotificationType::Alarm;
    case 2:
      return NotificationType::Error;
    case 3:
      return NotificationType::Notification;
    case 4:
      return NotificationType::Ready;
    case 5:
      return NotificationType::New;
    default:
      return NotificationType::Undefined;
  }
}

constexpr int notificationTypeNumber(NotificationType type) {
  switch (type) {
    case NotificationType::Undefined:
      return 0;
    case NotificationType::Alarm:
      return 1;
    case NotificationType::Error:
      return 2;
    case NotificationType::Notification:
      return 3;
    case NotificationType::Ready:
      return 4;
    case NotificationType::New:
      return 5;
  }
  // Reached only by a value cast in from outside the members, such as
  // static_cast<NotificationType>(9).
  return 0;
}

// "NotificationType.Ready".
inline std::string toString(NotificationType type) {
  // Without a default label, compilers can warn when a member has no case.
  switch (type) {
    case NotificationType::Undefined:
      return "NotificationType.Undefined";
    case NotificationType::Alarm:
      return "NotificationType.Alarm";
    case NotificationType::Error:
      return "NotificationType.Error";
    case NotificationType::Notification:
      return "NotificationType.Notification";
    case NotificationType::Ready:
      return "NotificationType.Ready";
    case NotificationType::New:
      return "NotificationType.New";
  }
  return "NotificationType.Undefined";
}
