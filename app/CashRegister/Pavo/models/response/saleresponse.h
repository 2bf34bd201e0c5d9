// The outcomes of a sale on the terminal: `common_sale_complate_result` of
// the start-and-pay chain, `saleresponse` of the whole sale. isSuccess true:
// the terminal took the payment (or holds the discount) and it may be posted
// with refCode, invoiceNo and documentNo; false: nothing is to be posted and
// the user has been told why.
#pragma once

#include <string>

struct common_sale_complate_result {
  std::string refCode;
  bool isSuccess = false;
  std::string invoiceNo;
  std::string documentNo;
};

struct saleresponse {
  std::string refCode;
  std::string invoiceNo;
  std::string documentNo;
  bool isSuccess = false;
};
