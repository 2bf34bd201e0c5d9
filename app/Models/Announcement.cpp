/*
 * Reads and writes a notice through one shared field table, after the constructor has given it a
 * creation time.
 */
#include "Models/Announcement.h"

#include "platform/json/Fields.h"

Announcement::Announcement() : createDate(localNow()) {}

namespace {
// The at numbers run opposite to the listing, from id with 5 down to content with 0; isRead has
// none, being read-only.
constexpr auto kAnnouncementFields = rec::fields<Announcement>(
    rec::opt("isRead", &Announcement::isRead).readOnly(), rec::opt("id", &Announcement::id).at(5),
    rec::opt("isRequiredRead", &Announcement::isRequiredRead).at(4),
    rec::opt("status", &Announcement::status).at(3), rec::date("createDate", &Announcement::createDate).at(2),
    rec::opt("title", &Announcement::title).at(1), rec::opt("content", &Announcement::content).at(0));
}  // namespace

Announcement Announcement::fromJson(rec::Element e) {
  return rec::readFields(e, "Announcement", kAnnouncementFields);
}

rec::Json Announcement::toJson() const {
  return rec::writeFields(*this, kAnnouncementFields);
}
