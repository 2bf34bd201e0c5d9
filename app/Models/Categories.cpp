#include "Models/Categories.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kCategoriesNameLangValueFields = rec::fields<Categories::NameLangValue>(
    rec::opt("ID", &Categories::NameLangValue::ID), rec::opt("RowID", &Categories::NameLangValue::RowID),
    rec::opt("Status", &Categories::NameLangValue::Status),
    rec::opt("TableName", &Categories::NameLangValue::TableName),
    rec::opt("ColumnName", &Categories::NameLangValue::ColumnName),
    rec::opt("LanguageID", &Categories::NameLangValue::LanguageID),
    rec::opt("LanguageCode", &Categories::NameLangValue::LanguageCode),
    rec::opt("Value", &Categories::NameLangValue::Value),
    rec::opt("MainCategoryID", &Categories::NameLangValue::MainCategoryID),
    rec::opt("CompanyID", &Categories::NameLangValue::CompanyID));
}  // namespace

Categories::NameLangValue Categories::NameLangValue::fromJson(rec::Element e) {
  return rec::readFields(e, "NameLangValue", kCategoriesNameLangValueFields);
}

rec::Json Categories::NameLangValue::toJson() const {
  return rec::writeFields(*this, kCategoriesNameLangValueFields);
}

namespace {
constexpr auto kCategoriesFields = rec::fields<Categories>(
    rec::req("isStopSale", &Categories::isStopSale).readOnly(), rec::req("id", &Categories::id).at(0),
    rec::req("status", &Categories::status).at(1), rec::nul("color", &Categories::color).at(8),
    rec::req("parentID", &Categories::parentID).at(2), rec::req("sort", &Categories::sort).at(3),
    rec::opt("name", &Categories::name).at(4), rec::nul("parentName", &Categories::parentName).at(5),
    rec::nul("pictureFile", &Categories::pictureFile).at(6),
    rec::req("productCount", &Categories::productCount).at(7),
    rec::req("companyID", &Categories::companyID).at(9),
    rec::opt("subCategory", &Categories::subCategory).at(10),
    rec::opt("categoryName", &Categories::categoryName).readOnly(),
    rec::req("branchID", &Categories::branchID).at(11));
}  // namespace

Categories Categories::fromJson(rec::Element e) {
  return rec::readFields(e, "Categories", kCategoriesFields);
}

rec::Json Categories::toJson() const {
  return rec::writeFields(*this, kCategoriesFields);
}

rec::Json CategoryParameter::toJson() const {
  rec::Json j;
  j["id"] = 0;
  j["pageIndex"] = pageIndex;
  j["pageSize"] = pageSize;
  j["companyID"] = companyID;
  j["parentID"] = nullptr;
  j["langID"] = langID;
  j["status"] = status;
  j["branchID"] = branchID;
  return j;
}
