#include "Models/Announcement.h"

Announcement::Announcement() : createDate(localNow()) {}

Announcement Announcement::fromJson(rec::Element e) {
  rec::Reader r(e, "Announcement");
  Announcement a;
  r.opt("isRead", a.isRead);
  r.opt("id", a.id);
  r.opt("isRequiredRead", a.isRequiredRead);
  r.opt("status", a.status);
  r.date("createDate", a.createDate);
  r.opt("title", a.title);
  r.opt("content", a.content);
  return a;
}

rec::Json Announcement::toJson() const {
  rec::Json j;
  j["content"] = content;
  j["title"] = title;
  j["createDate"] = rec::date(createDate);
  j["status"] = status;
  j["isRequiredRead"] = isRequiredRead;
  j["id"] = id;
  return j;
}
