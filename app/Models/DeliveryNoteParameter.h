// The delivery details of a take-away or package order, edited by the
// delivery-note pop-up: the payment request type, the note, the scheduled
// delivery time and a discount. Order entry hands a new one to the pop-up
// before it posts the order; the Order page hands the check's values.
#pragma once

#include <cstdint>
#include <string>

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

struct DeliveryNoteParameter {
  std::int64_t paymentRequestTypeID = 0;  // id of the chosen payment request type
  std::int64_t checksID = 0;              // 0 for an order not yet posted
  std::string note;
  std::string title;  // title of the pop-up; not written
  OptDateTime scheduledDeliveryTime;
  double discount_amount = 0;  // 0 when none

  // Every key optional; a present value of the wrong type fails.
  static DeliveryNoteParameter fromJson(rec::Element e);
  // "note", "checksID", "paymentRequestTypeID", "discount_amount",
  // "scheduledDeliveryTime" (null when none).
  rec::Json toJson() const;
};
