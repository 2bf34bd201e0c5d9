// The back office's requests of the business day: the current day and the
// list of days, opening and closing the day, the restaurant's status on the
// online platforms, the delivery time, the currency rates and the division of
// the day after a check.
//
//   auto day = co_await businessday::getCurrentPeriod(this);
//   if (!day.api.ok()) ...              // the back office's message
//   else if (day.unreadable) ...        // an answer that is no day record
//   else if (day.value) ...             // the open (or last) day
//   else ...                            // no day at all
//
// Every request goes through RestApi (never fails towards the caller) with
// the given context for the loading overlay.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/ChecksReport.h"
#include "Models/CurrencyType.h"
#include "Models/Periods.h"
#include "Models/PeriodsParameter.h"
#include "Models/VendorRestaurantStatusList.h"

namespace businessday {

// An answer and the record(s) read from its result.
template <class T>
struct Answer {
  ApiResult api;
  std::optional<T> value;   // none without a result or when it could not be read
  bool unreadable = false;  // a result came that is not the expected JSON

  // Accepted and, when a result came, read.
  bool ok() const { return api.ok() && !unreadable; }
};

inline constexpr const char* kPeriodGet = "/api/periods/get";
inline constexpr const char* kPeriodGetAll = "/api/periods/getall";
inline constexpr const char* kPeriodSet = "/api/periods/set";
inline constexpr const char* kRestaurantState = "/api/periods/RestaurantState";
inline constexpr const char* kUpdateRestaurantState = "/api/periods/UpdateRestaurantState";
inline constexpr const char* kUpdateBatchRestaurantState = "/api/periods/updatebatchrestaurantstate";
inline constexpr const char* kUpdateCourierState = "/api/periods/UpdateRestaurantCourierState";
inline constexpr const char* kOrderAutoConfirm = "/api/periods/orderautoconfirm";
inline constexpr const char* kDeliveryTime = "/api/vendor/update_delivery_time";
inline constexpr const char* kCurrencyGet = "/api/currency/get";
inline constexpr const char* kCurrencyUpdate = "/api/currency/update";
inline constexpr const char* kCurrencyAutoUpdate = "/api/currency/auto_update";
inline constexpr const char* kReportChecks = "/api/report/checks";
inline constexpr const char* kDivideDay = "/api/periods/divide_day/";

// ---- days
// POST "/api/periods/get" without a body: the branch's current day; a null
// result means there is none.
QCoro::Task<Answer<Periods>> getCurrentPeriod(QObject* context = nullptr);
// POST "/api/periods/getall": the branch's days in answer order.
QCoro::Task<Answer<std::vector<Periods>>> getAllPeriods(GetAllPeriodsParameter body,
                                                        QObject* context = nullptr);
// POST "/api/periods/set": opens the day when none is open, else closes it.
QCoro::Task<ApiResult> setPeriod(PeriodsParameter body, QObject* context = nullptr);

// ---- online platforms
// POST "/api/periods/RestaurantState" without a body: the integrations.
QCoro::Task<Answer<std::vector<VendorRestaurantStatusList>>> getRestaurantState(QObject* context = nullptr);
QCoro::Task<ApiResult> updateRestaurantState(VendorRestaurantStatus body, QObject* context = nullptr);
QCoro::Task<ApiResult> updateBatchRestaurantState(batchVendorRestaurantStatusParameter body,
                                                  QObject* context = nullptr);
QCoro::Task<ApiResult> updateCourierState(RestaurantCourierStatus body, QObject* context = nullptr);
QCoro::Task<ApiResult> orderAutoConfirm(OrderAutoConfirmParameter body, QObject* context = nullptr);
// GET "/api/vendor/update_delivery_time?delivery_time=<typed text>": the text
// goes as it was typed, percent-encoded; the back office judges it.
QCoro::Task<ApiResult> updateDeliveryTime(std::string typed, QObject* context = nullptr);
std::string deliveryTimePath(std::string_view typed);

// ---- currency rates
QCoro::Task<Answer<std::vector<Currency>>> getCurrencies(QObject* context = nullptr);
QCoro::Task<ApiResult> updateCurrency(Currencys body, QObject* context = nullptr);
QCoro::Task<ApiResult> autoUpdateCurrencies(QObject* context = nullptr);

// ---- dividing the day
// POST "/api/report/checks": the checks of the body's day, in answer order.
QCoro::Task<Answer<std::vector<Checks>>> getChecks(checks_report body, QObject* context = nullptr);
// PUT "/api/periods/divide_day/<checks id>" without a body.
QCoro::Task<ApiResult> divideDay(std::int64_t checksId, QObject* context = nullptr);

}  // namespace businessday
