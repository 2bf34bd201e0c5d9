#include "Models/Message.h"

#include "Enums/EnumRead.h"

Message Message::fromJson(rec::Element e) {
  rec::Reader r(e, "Message");
  Message m;
  r.opt("id", m.id);
  r.opt("messageType", m.messageType);
  r.date("createDate", m.createDate);
  r.opt("isRead", m.isRead);
  r.opt("data", m.data);
  r.opt("isPriority", m.isPriority);
  auto kind = rec::enumNumber(r, "notificationType", rec::Need::Optional);
  m.notificationType = kind ? notificationTypeFromInt(*kind) : NotificationType::Notification;
  r.opt("body", m.body);
  r.opt("Body", m.body);
  r.opt("subject", m.subject);
  r.opt("sendUserID", m.sendUserID);
  r.opt("sendUserName", m.sendUserName);
  r.opt("receiverUserID", m.receiverUserID);
  r.optNul("receiverUserName", m.receiverUserName);
  r.opt("isOpenPopUp", m.isOpenPopUp);
  r.opt("companyID", m.companyID);
  r.opt("status", m.status);
  return m;
}

rec::Json Message::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["createDate"] = createDate ? rec::date(createDate) : rec::Json(nullptr);
  j["isRead"] = isRead;
  j["data"] = data;
  j["body"] = body;
  j["subject"] = subject;
  j["notificationType"] = notificationTypeNumber(notificationType);
  j["messageType"] = messageType;
  j["isOpenPopUp"] = isOpenPopUp;
  j["sendUserID"] = sendUserID;
  j["sendUserName"] = sendUserName;
  j["receiverUserID"] = receiverUserID;
  j["receiverUserName"] = receiverUserName;
  j["isPriority"] = isPriority;
  j["companyID"] = companyID;
  j["status"] = status;
  return j;
}

rec::Json DeleteMessageParameter::toJson() const {
  rec::Json j;
  j["id"] = id;
  return j;
}

std::optional<int> unreadMessageCount(const ApiResult& answer) {
  if (!answer.result) return std::nullopt;
  const std::string text = answer.resultString().value_or(*answer.result);
  try {
    std::size_t used = 0;
    const int count = std::stoi(text, &used);
    if (used != text.size()) return std::nullopt;
    return count;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
