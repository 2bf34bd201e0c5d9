/*
 * Turns the argument list of a hub message into a record, and a record into JSON. fromArguments
 * takes the display text of the arguments, has cutArguments strip what surrounds the object,
 * parses the rest and hands the root to fromJson.
 */
#include "Models/MessagingData.h"

#include <QDebug>
#include <QString>

MessagingData MessagingData::fromJson(rec::Element e) {
  // Built outside the try, so the error for a non-object reaches the caller instead of being
  // logged.
  rec::Reader r(e, "MessagingData");
  MessagingData m;
  try {
    r.nul("UserGUID", m.UserGUID);
    r.nul("CompanyGUID", m.CompanyGUID);
    int type = 0;
    r.req("ProcessType", type);
    m.ProcessType = processTypeOrUndefined(type);
    r.nul("ProcessValue", m.ProcessValue);
    r.nul("Values", m.Values);
    r.opt("sound_id", m.sound_id);
  } catch (const rec::ReadError& err) {
    qDebug().noquote() << QString::fromStdString(err.what());
  }
  return m;
}

rec::Json MessagingData::toJson() const {
  rec::Json j;
  j["UserGUID"] = UserGUID;
  j["CompanyGUID"] = CompanyGUID;
  j["ProcessType"] = toNumber(ProcessType);
  j["ProcessValue"] = ProcessValue;
  j["Values"] = Values;
  j["sound_id"] = sound_id;
  return j;
}

std::string MessagingData::cutArguments(const std::string& text) {
  if (text.find('[') == std::string::npos) return text;
  const std::size_t open = text.find('{');
  const std::size_t close = text.rfind(']');
  // Without a "]" close is npos, the largest value, so the cut runs to the end of the text.
  if (open == std::string::npos || open > close)
    throw rec::ReadError("MessagingData", "the arguments hold no object: " + text);
  // The length leaves the "]" out: in [{"a":1}] open is 1 and close is 8, so the 7 characters
  // {"a":1} remain.
  return text.substr(open, close - open);
}

MessagingData MessagingData::fromArguments(const hub::HubArgs& args) {
  const std::string text = cutArguments(hub::argumentText(args));
  rec::Document doc(text);
  return fromJson(doc.root());
}
