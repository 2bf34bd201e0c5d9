#include "Data/Product.h"

#include <QString>
#include <cctype>
#include <charconv>
#include <cmath>

#include "Data/Money.h"
#include "localization/AppLocalizations.h"

namespace {

double unitPrice(const std::vector<ProductPriceMap>& maps, std::int64_t tag) {
  double sum = 0;
  for (const auto& map : maps) {
    if (!map.selected) continue;
    for (const auto& price : map.productPrice)
      if (price.productPriceTagID == tag) sum += price.amount;
  }
  return sum;
}

// Choices, extras and service types without a price map have nothing to mark.
void markFirstMap(std::vector<ProductPriceMap>& maps) {
  if (!maps.empty()) maps.front().selected = true;
}

bool anySelected(const std::vector<ProductPriceMap>& maps) {
  for (const auto& map : maps)
    if (map.selected) return true;
  return false;
}

bool selectDefaultIn(std::vector<ProductPriceMap>& maps) {
  if (maps.empty() || anySelected(maps)) return false;
  for (auto& map : maps) {
    if (map.isDefault) {
      map.selected = true;
      return true;
    }
  }
  maps.front().selected = true;
  return true;
}

}  // namespace

bool Product::selectDefaultPriceMap(Products& product) {
  return selectDefaultIn(product.productPriceMap);
}

Products& Product::CalculatePrice(Products& line, const TableInfo& context) const {
  return CalculatePrice(line, context.priceTagID);
}

Products& Product::CalculatePrice(Products& line, std::int64_t priceTagID) const {
  double amount = getProductItemSelectedProductPrice(line, priceTagID) * line.quantity;
  line.amount = amount;
  for (const auto& extra : line.extraProduct) {
    if (!extra.selected) continue;
    amount += getProductItemSelectedExtraProductPrice(extra, priceTagID) * line.quantity;
    line.amount = amount;
  }
  for (const auto& sub : line.subProduct) {
    for (const auto& extra : sub.extraProduct) {
      if (!extra.selected) continue;
      amount += getProductItemSelectedExtraProductPrice(extra, priceTagID) * line.quantity;
      line.amount = amount;
    }
  }
  return line;
}

double Product::getProductItemSelectedProductPrice(Products& product, std::int64_t priceTagID) const {
  if (product.productPriceMap.size() == 1) product.productPriceMap.front().selected = true;
  if (!product.isCalculatePrice) return 0;
  return unitPrice(product.productPriceMap, priceTagID);
}

double Product::getProductItemSelectedExtraProductPrice(const ExtraProduct& extra,
                                                        std::int64_t priceTagID) const {
  return unitPrice(extra.productPriceMap, priceTagID);
}

std::vector<Products*> Product::getProduct(std::int64_t categoryID, std::vector<Products>& products) const {
  std::vector<Products*> out;
  for (auto& p : products) {
    bool match = categoryID == kFastMenuCategoryId ? p.isFastMenu : p.categoryID == categoryID;
    if (match) out.push_back(&p);
  }
  return out;
}

Products Product::getProductItem(std::int64_t productID, const std::vector<Products>& products) const {
  const Products* found = nullptr;
  for (const auto& p : products)
    if (p.id == productID && p.parentID == 0) found = &p;
  return found ? found->copy() : Products();
}

Products Product::getProductItemByProductType(std::int64_t productID, std::int64_t additionalProductID,
                                              const std::vector<Products>& products) const {
  const Products* found = nullptr;
  for (const auto& p : products)
    if (p.id == productID && p.productTypeID == ProductTypes::AdditionalProducts &&
        p.additionalProductID == additionalProductID)
      found = &p;
  return found ? found->copy() : Products();
}

std::string Product::getProductButtonText(std::int64_t languageID, Products& product, std::int64_t priceTagID,
                                          bool showPriceOnButton) const {
  std::string name = getServiceTypeName(languageID, product.productName);
  // Upper case as the loaded language writes it (Turkish: "i" becomes "İ").
  std::string upper = displayUpper(QString::fromStdString(name)).toStdString();
  if (!showPriceOnButton) return upper;
  double price = getProductItemSelectedProductPrice(product, priceTagID);
  // A product of several portions, none of them chosen yet, shows the price
  // of the portion a press puts on the order: its default one. The catalogue
  // record itself keeps what the back office sent.
  std::vector<ProductPriceMap> maps = product.productPriceMap;
  if (product.isCalculatePrice && selectDefaultIn(maps)) price = unitPrice(maps, priceTagID);
  return upper + "\n" + money::text(price);
}

std::string Product::getServiceTypeName(std::int64_t languageID,
                                        const std::vector<NameLangValue>& names) const {
  const std::string* found = nullptr;
  for (const auto& n : names)
    if (n.languageID == languageID && n.value) found = &*n.value;
  return found ? *found : std::string();
}

std::string Product::GetProductServiceTypeName(const Products& product) const {
  for (const auto& map : product.productPriceMap)
    if (map.selected && !map.productPrice.empty()) return map.serviceTypeName;
  return {};
}

Products& Product::setProductItemSelectedProductPriceMap(Products& product,
                                                         std::int64_t serviceTypeID) const {
  for (auto& map : product.productPriceMap) map.selected = false;
  for (auto& map : product.productPriceMap)
    if (map.serviceTypeID == serviceTypeID) map.selected = true;
  if (serviceTypeID == 0) markFirstMap(product.productPriceMap);
  return product;
}

Products& Product::setProductItemSelectedProductPriceTagID(Products& product, std::int64_t) const {
  return product;
}

std::vector<Products>& Product::setProductItemSelectedSetMenu(std::vector<Products>& choices,
                                                              std::int64_t categoryID, std::int64_t choiceID,
                                                              std::int64_t selectTypeID) const {
  if (selectTypeID == 2) {
    for (auto& c : choices)
      if (c.categoryID == categoryID) c.selected = false;
  } else if (selectTypeID == 3) {
    for (auto& c : choices)
      if (c.selectTypeID == 3) c.selected = false;
  }
  for (auto& c : choices) {
    if (c.id == choiceID) {
      if (c.selected) {
        c.selected = false;
      } else {
        c.selected = true;
        markFirstMap(c.productPriceMap);
      }
    } else if (choiceID == 0) {
      c.selected = true;
      markFirstMap(c.productPriceMap);
      break;
    }
  }
  return choices;
}

Products& Product::setProductItemSelectedLabel(Products& product, std::int64_t labelID) const {
  for (auto& label : product.labelProduct) {
    if (label.id == labelID) {
      label.selected = !label.selected;
    } else if (labelID == 0) {
      label.selected = true;
      break;
    }
  }
  return product;
}

Products& Product::setProductItemSelectedExtra(Products& product, std::int64_t extraID) const {
  for (auto& extra : product.extraProduct) {
    if (extra.id == extraID) {
      extra.selected = !extra.selected;
      markFirstMap(extra.productPriceMap);
    } else if (extraID == 0) {
      extra.selected = true;
      markFirstMap(extra.productPriceMap);
      break;
    }
  }
  return product;
}

void Product::setProductItemSelectedProductPrice(Products& product, std::int64_t priceTagID,
                                                 double amount) const {
  for (auto& map : product.productPriceMap) {
    if (!map.selected) continue;
    for (auto& price : map.productPrice)
      if (price.productPriceTagID == priceTagID) price.amount = amount;
  }
}

std::optional<double> Product::readDecimalText(std::string& text) {
  for (char& c : text)
    if (c == ',') c = '.';
  std::size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  std::string_view s(text.data() + b, e - b);
  // sign? (digits [. digits?] | . digits) ([eE] sign? digits)?
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
  const std::size_t start = i;
  std::size_t intDigits = 0, fracDigits = 0;
  while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++intDigits;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++fracDigits;
  }
  if (intDigits + fracDigits == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t expDigits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++expDigits;
    if (expDigits == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  double value = 0;
  std::string_view body = s.substr(start);
  auto [ptr, ec] = std::from_chars(body.data(), body.data() + body.size(), value);
  if (ec != std::errc() || ptr != body.data() + body.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

std::optional<double> Product::readPositiveDecimalText(std::string& text) {
  const std::optional<double> v = readDecimalText(text);
  if (!v || !(*v > 0)) return std::nullopt;
  return v;
}

std::string Product::realText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[64];
  const double mag = std::fabs(value);
  const bool fixed = value == 0 || (mag >= 1e-6 && mag < 1e21);
  auto res = std::to_chars(buf, buf + sizeof buf, value,
                           fixed ? std::chars_format::fixed : std::chars_format::scientific);
  std::string out(buf, res.ptr);
  if (fixed && out.find('.') == std::string::npos) out += ".0";
  return out;
}
