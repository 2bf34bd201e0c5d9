// The data of the tax-ID lookup's answer (and of the end of day's): the
// registered names of a tax number. Every key is optional text.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct turmob_result_data {
  std::string ad;     // first name
  std::string soyad;  // surname
  std::string unvan;  // registered title

  static turmob_result_data fromJson(rec::Element e);
};
