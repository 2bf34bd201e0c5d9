// The e-documents of a check as the back office prepares them for printing:
// the e-archive bill ("EBill" jobs) and the e-invoice ("EInvoice" jobs). Every
// line arrives as finished text; the slips only lay the lines out.
//
//   EDocument doc;
//   doc.fromjsons(rec::Document(*job.jobs).root());   // throws on a wrong type
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// A party of the document: the issuing company or the buyer.
struct Title {
  std::string title;
  std::string mersisno;  // central registry number
  std::string address;
  std::string website;
  std::string taxno;
  std::string taxoffice;
  std::string phone;

  // Reads "title", "mersisno", "address", "website", "taxno", "taxoffice" and
  // "phone" in this order; each present, non-null value must be a JSON
  // string (rec::ReadError otherwise). Absent or null keeps the text.
  void fromjsons(rec::Element e);
  // A new party read from `e`.
  static Title fromJson(rec::Element e);
  // The seven keys in the order above.
  rec::Json toJson() const;
};

struct EDocument {
  // How the e-bill is put out: 1 = the fiscal-register bridge prints it,
  // 2 = a slip on a network printer; 0 counts as 2.
  static constexpr int kBridge = 1;
  static constexpr int kSlip = 2;

  std::string document_title;
  int printerConnectionType = 0;
  std::string qr_code;           // e-bill: the QR text; e-invoice: a Base64 picture of the symbol
  std::string printerIPAddress;  // "host:port"; empty = the user's own printer
  std::string gib_logo;          // Base64 PNG or JPEG of the revenue administration's logo
  std::string logo;              // Base64 picture of the company's logo
  std::string stamp;             // Base64 picture of a stamp
  Title company;
  Title customer;
  std::string scenario;
  std::string customization_no;
  std::string document_type;
  std::string document_no;
  std::string document_start_date;
  std::string document_end_date;
  std::string document_ettn;
  std::vector<std::string> items;            // one finished text per line
  std::vector<std::string> items_sub_total;  // one finished text per totals line
  std::vector<std::string> notes;
  std::string items_header;

  // Fills the record key by key, each only when present and not null:
  // strings for the texts, an integer for "printerConnectionType", any
  // number for "printerColumnSizeID" (checked and dropped: the slips are
  // always 80 mm), objects for "company" and "customer", arrays of strings
  // for "items", "items_sub_total" and "notes". Another type throws
  // rec::ReadError; the keys read before it keep their new values.
  void fromjsons(rec::Element e);
  // The connection type as the slips use it (0 becomes 2).
  int connectionType() const { return printerConnectionType == 0 ? kSlip : printerConnectionType; }
  // Every key of the record in reading order (no "printerColumnSizeID"):
  // the body that the fiscal-register bridge prints from.
  rec::Json toJson() const;
};

// Decodes a job's payload: it must be a JSON object. Throws rec::ReadError
// (or std::runtime_error for a job without payload).
EDocument readEDocument(const std::optional<std::string>& jobs);
