#include "Models/DeletePaymentParameter.h"

rec::Json DeletePaymentParameter::toJson() const {
  return rec::Json{
      {"RefCode", RefCode}, {"langID", langID}, {"tableID", tableID}, {"checksID", checksID}, {"id", id}};
}
