// An in-app message from another user or from the back office.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Enums/NotificationType.h"
#include "Models/ApiResult.h"
#include "platform/json/Record.h"

struct Message {
  std::int64_t id = 0;
  OptDateTime createDate;
  bool isRead = false;
  std::string body;  // read from "body", replaced by "Body" when both are sent
  std::string subject;
  std::int64_t sendUserID = 0;
  std::string sendUserName;
  std::int64_t receiverUserID = 0;
  std::optional<std::string> receiverUserName;
  std::int64_t companyID = 0;
  std::int64_t status = 0;
  std::string data;              // attached JSON text (for type 2 a platform order detail)
  std::int64_t messageType = 0;  // 0 or 1 a plain message; 2 a new platform or package order
  bool isPriority = false;
  // Undefined for a new message; a message read without the key is a
  // Notification.
  NotificationType notificationType = NotificationType::Undefined;
  bool isOpenPopUp = false;

  static Message fromJson(rec::Element e);
  // "createDate" is the ISO text or null; "notificationType" its number.
  rec::Json toJson() const;
};

// Body of "/api/message/delete", "/api/message/deleteall" (id 0) and
// "/api/message/get".
struct DeleteMessageParameter {
  std::int64_t id = 0;

  rec::Json toJson() const;
};

// Body of "/api/message/read": the same {"id": n}.
using ReadMessageParameter = DeleteMessageParameter;

// The number of unread messages in the answer of "/api/message/count";
// nullopt for a failed or unreadable answer.
std::optional<int> unreadMessageCount(const ApiResult& answer);
