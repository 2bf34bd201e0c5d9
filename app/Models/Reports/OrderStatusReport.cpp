/*
 * Covers the product status report from request to totals: orderStatusQuery writes the filter as a
 * query string, readOrderStatusLines turns the answer into lines, and orderStatusTotals groups
 * those lines by product. The functions share no state; each works only on its arguments, apart
 * from the clock used for undated lines.
 */
#include "Models/Reports/OrderStatusReport.h"

#include <QByteArray>
#include <QDebug>
#include <cstdio>

#include "Utulity/CustomDateTimeConvert.h"

order_status_report_model order_status_report_model::fromJson(rec::Element e) {
  rec::Reader r(e, "order_status_report_model");
  order_status_report_model m;
  OptDateTime when;
  r.date("createDate", when);
  m.createDate = when.value_or(localNow());
  r.req("quantity", m.quantity);
  r.req("amount", m.amount);
  r.opt("branchName", m.branchName);
  r.opt("userName", m.userName);
  r.opt("serviceTypeName", m.serviceTypeName);
  r.opt("productName", m.productName);
  r.req("checksID", m.checksID);
  r.opt("reasonNote", m.reasonNote);
  r.skip("tableName", rec::Reader::Kind::String);
  return m;
}

OrderStatusLines readOrderStatusLines(std::string_view resultText) {
  rec::Document doc(resultText);
  simdjson::dom::array list;
  // This throw lies outside the loop's try, so an answer that is not a list reaches the caller as
  // an error, while a bad line only ends the reading.
  if (doc.root().get_array().get(list)) throw rec::ReadError("<result>", "not a list");
  OrderStatusLines out;
  for (rec::Element e : list) {
    try {
      out.lines.push_back(order_status_report_model::fromJson(e));
    } catch (const std::exception& ex) {
      // lines.size() equals the zero-based index of the failing line, as every earlier one was
      // stored.
      qDebug().noquote() << "order_status_report: line" << out.lines.size() << "unreadable:" << ex.what();
      out.complete = false;
      // If the third of five lines fails, two are returned and complete is false.
      break;
    }
  }
  return out;
}

namespace {

std::string encoded(const std::string& value) {
  // The colon is exempt from encoding, so a time stays legible: "2024-03-05 00:00:00.000" becomes
  // "2024-03-05%2000:00:00.000".
  return QByteArray::fromStdString(value).toPercentEncoding(":").toStdString();
}

std::string queryDate(const OptDateTime& d) {
  if (!d) return "null";
  const LocalFields f = localFields(*d);
  char text[40];
  std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d.%03d", f.year, f.month, f.day, f.hour,
                f.minute, f.second, f.microsecond / 1000);
  return text;
}

}  // namespace

std::string orderStatusQuery(const OrderStatusFilter& f) {
  // The branch alone picks the mode; dates left in the filter of a single branch, or period ids
  // left in one for every branch, are not sent.
  const bool byDates = f.branchId == 0;
  std::string q;
  q += "beginDate=" + encoded(byDates ? queryDate(f.beginDate) : "null");
  q += "&endDate=" + encoded(byDates ? queryDate(f.endDate) : "null");
  q += "&startPeriodId=" + std::to_string(byDates ? 0 : f.startPeriodId);
  q += "&endPeriodId=" + std::to_string(byDates ? 0 : f.endPeriodId);
  q += "&user_id=" + std::to_string(f.userId);
  q += "&branch_id=" + std::to_string(f.branchId);
  q += "&order_status=" + std::to_string(f.orderStatus);
  return q;
}

std::vector<OrderStatusTotal> orderStatusTotals(const std::vector<order_status_report_model>& lines) {
  std::vector<OrderStatusTotal> totals;
  for (const order_status_report_model& l : lines) {
    // Looked up afresh for each line, because push_back may move the elements and leave an older
    // pointer dangling.
    OrderStatusTotal* t = nullptr;
    for (OrderStatusTotal& x : totals)
      if (x.productName == l.productName) t = &x;
    if (!t) {
      totals.push_back({l.productName, 0, 0});
      t = &totals.back();
    }
    t->quantity += l.quantity;
    t->amount += l.amount;
  }
  return totals;
}

const char* orderStatusTableKey(std::int64_t status) {
  if (status == 1) return "iptal";
  if (status == 2) return "ikram";
  // Every status other than 1 and 2 lands here, not just 3.
  return "zai";
}
