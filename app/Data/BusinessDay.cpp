/*
 * Sends the business day's requests as coroutines and hands back either the plain ApiResult or an
 * Answer with the records read from it. The reading requests await RestApi first and then pass the
 * answer through readOne or readMany, which turn a read error into a flag instead of letting it
 * escape. Bodies are taken by value, so each coroutine holds its own copy however long the answer
 * takes.
 */
#include "Data/BusinessDay.h"

#include <QByteArray>
#include <QDebug>

#include "Data/RestApi.h"

namespace businessday {

namespace {

template <class T>
Answer<T> readOne(ApiResult api) {
  Answer<T> a;
  if (api.result) {
    try {
      // A throw leaves the assignment undone: value stays empty and ok() turns false, even if the
      // back office accepted the request. Without a result this is skipped, so value is empty but
      // unreadable stays false, which is how "no day" differs from a broken answer.
      a.value = rec::read<T>(*api.result);
    } catch (const rec::ReadError& e) {
      qDebug().noquote() << "unreadable answer:" << QString::fromStdString(e.path()) << e.what();
      a.unreadable = true;
    }
  }
  // Moved only after the read, which still needs api.result. The caller gets the status and
  // message even for an unreadable answer.
  a.api = std::move(api);
  return a;
}

// Keeps the same contract as readOne for a list: one ReadError gives up the whole list, and no
// part of it reaches value.
template <class T>
Answer<std::vector<T>> readMany(ApiResult api) {
  Answer<std::vector<T>> a;
  if (api.result) {
    try {
      a.value = api.result.readList<T>();
    } catch (const rec::ReadError& e) {
      qDebug().noquote() << "unreadable answer:" << QString::fromStdString(e.path()) << e.what();
      a.unreadable = true;
    }
  }
  a.api = std::move(api);
  return a;
}

}  // namespace

QCoro::Task<Answer<Periods>> getCurrentPeriod(QObject* context) {
  co_return readOne<Periods>(co_await RestApi().post(std::nullopt, kPeriodGet, context));
}

QCoro::Task<Answer<std::vector<Periods>>> getAllPeriods(GetAllPeriodsParameter body, QObject* context) {
  co_return readMany<Periods>(co_await RestApi().post(body.toJson(), kPeriodGetAll, context));
}

QCoro::Task<ApiResult> setPeriod(PeriodsParameter body, QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kPeriodSet, context);
}

QCoro::Task<Answer<std::vector<VendorRestaurantStatusList>>> getRestaurantState(QObject* context) {
  co_return readMany<VendorRestaurantStatusList>(
      co_await RestApi().post(std::nullopt, kRestaurantState, context));
}

QCoro::Task<ApiResult> updateRestaurantState(VendorRestaurantStatus body, QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kUpdateRestaurantState, context);
}

QCoro::Task<ApiResult> updateBatchRestaurantState(batchVendorRestaurantStatusParameter body,
                                                  QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kUpdateBatchRestaurantState, context);
}

QCoro::Task<ApiResult> updateCourierState(RestaurantCourierStatus body, QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kUpdateCourierState, context);
}

QCoro::Task<ApiResult> orderAutoConfirm(OrderAutoConfirmParameter body, QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kOrderAutoConfirm, context);
}

std::string deliveryTimePath(std::string_view typed) {
  // The length is passed along because a string_view need not end in a null byte. Encoding keeps
  // typed text inside the one parameter: "30&x" becomes "30%26x", where a bare "&" would start
  // another.
  const QByteArray value = QByteArray(typed.data(), static_cast<qsizetype>(typed.size())).toPercentEncoding();
  return std::string(kDeliveryTime) + "?delivery_time=" + value.toStdString();
}

QCoro::Task<ApiResult> updateDeliveryTime(std::string typed, QObject* context) {
  co_return co_await RestApi().get(deliveryTimePath(typed), context);
}

QCoro::Task<Answer<std::vector<Currency>>> getCurrencies(QObject* context) {
  co_return readMany<Currency>(co_await RestApi().get(kCurrencyGet, context));
}

QCoro::Task<ApiResult> updateCurrency(Currencys body, QObject* context) {
  co_return co_await RestApi().post(body.toJson(), kCurrencyUpdate, context);
}

QCoro::Task<ApiResult> autoUpdateCurrencies(QObject* context) {
  co_return co_await RestApi().get(kCurrencyAutoUpdate, context);
}

QCoro::Task<Answer<std::vector<Checks>>> getChecks(checks_report body, QObject* context) {
  co_return readMany<Checks>(co_await RestApi().post(body.toJson(), kReportChecks, context));
}

QCoro::Task<ApiResult> divideDay(std::int64_t checksId, QObject* context) {
  // The constant ends in a slash, so check 42 gives "/api/periods/divide_day/42".
  co_return co_await RestApi().put(std::nullopt, std::string(kDivideDay) + std::to_string(checksId), context);
}

}  // namespace businessday
