#include "Models/EDocument/EDocument.h"

#include <stdexcept>

void Title::fromjsons(rec::Element e) {
  rec::Reader r(e, "Title");
  r.opt("title", title);
  r.opt("mersisno", mersisno);
  r.opt("address", address);
  r.opt("website", website);
  r.opt("taxno", taxno);
  r.opt("taxoffice", taxoffice);
  r.opt("phone", phone);
}

Title Title::fromJson(rec::Element e) {
  Title t;
  t.fromjsons(e);
  return t;
}

rec::Json Title::toJson() const {
  return rec::Json{{"title", title}, {"mersisno", mersisno},   {"address", address}, {"website", website},
                   {"taxno", taxno}, {"taxoffice", taxoffice}, {"phone", phone}};
}

void EDocument::fromjsons(rec::Element e) {
  rec::Reader r(e, "EDocument");
  r.opt("document_title", document_title);
  r.opt("printerConnectionType", printerConnectionType);
  r.opt("qr_code", qr_code);
  r.skip("printerColumnSizeID", rec::Reader::Kind::Number);
  r.opt("printerIPAddress", printerIPAddress);
  r.opt("gib_logo", gib_logo);
  r.opt("logo", logo);
  r.opt("stamp", stamp);
  r.obj("company", company, rec::Need::Optional);
  r.obj("customer", customer, rec::Need::Optional);
  r.opt("scenario", scenario);
  r.opt("customization_no", customization_no);
  r.opt("document_type", document_type);
  r.opt("document_no", document_no);
  r.opt("document_start_date", document_start_date);
  r.opt("document_end_date", document_end_date);
  r.opt("document_ettn", document_ettn);
  r.scalarList("items", items, rec::Need::Optional);
  r.scalarList("items_sub_total", items_sub_total, rec::Need::Optional);
  r.scalarList("notes", notes, rec::Need::Optional);
  r.opt("items_header", items_header);
}

rec::Json EDocument::toJson() const {
  rec::Json j = rec::Json::object();
  j["document_title"] = document_title;
  j["printerConnectionType"] = printerConnectionType;
  j["qr_code"] = qr_code;
  j["printerIPAddress"] = printerIPAddress;
  j["gib_logo"] = gib_logo;
  j["logo"] = logo;
  j["stamp"] = stamp;
  j["company"] = company.toJson();
  j["customer"] = customer.toJson();
  j["scenario"] = scenario;
  j["customization_no"] = customization_no;
  j["document_type"] = document_type;
  j["document_no"] = document_no;
  j["document_start_date"] = document_start_date;
  j["document_end_date"] = document_end_date;
  j["document_ettn"] = document_ettn;
  j["items"] = items;
  j["items_sub_total"] = items_sub_total;
  j["notes"] = notes;
  j["items_header"] = items_header;
  return j;
}

EDocument readEDocument(const std::optional<std::string>& jobs) {
  if (!jobs) throw std::runtime_error("the e-document job has no payload");
  const rec::Document doc(*jobs);
  if (!doc.root().is_object())
    throw rec::ReadError("EDocument", std::string("expected object, got ") + rec::typeName(doc.root()));
  EDocument d;
  d.fromjsons(doc.root());
  return d;
}
