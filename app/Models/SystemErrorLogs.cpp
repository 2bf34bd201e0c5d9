#include "Models/SystemErrorLogs.h"

rec::Json SystemErrorLogs::toJson() const {
  return rec::Json{{"companyID", 0}, {"id", 0},         {"description", description}, {"name", nullptr},
                   {"url", url},     {"code", nullptr}, {"parameter", parameter}};
}
