// A seed folder for the fake back office with a large generated catalogue:
// the demo seed with its products.json replaced by `count` products of the
// catalogue generator (5,000 give about 36 MB) and categories for them, in
// the demo company and branch. Shared by the benchmarks.
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <stdexcept>
#include <string>

#include "CatalogueGenerator.h"
#include "platform/json/Record.h"

namespace large_seed {

inline void writeFile(const QString& path, const std::string& text) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(text.data(), qint64(text.size())) != qint64(text.size()))
    throw std::runtime_error("cannot write " + path.toStdString());
}

inline std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  std::string out;
  out.reserve(s.size());
  std::size_t at = 0;
  for (std::size_t hit; (hit = s.find(from, at)) != std::string::npos; at = hit + from.size()) {
    out.append(s, at, hit - at);
    out += to;
  }
  out.append(s, at, std::string::npos);
  return out;
}

// Writes the seed into `dir` (made when missing) from the demo seed in
// `demoSeed` and returns the catalogue's size in bytes.
inline std::size_t write(const QString& demoSeed, const QString& dir, int count) {
  QDir().mkpath(dir);
  for (const QString& name : QDir(demoSeed).entryList(QDir::Files)) {
    QFile::remove(dir + "/" + name);
    if (!QFile::copy(demoSeed + "/" + name, dir + "/" + name))
      throw std::runtime_error("cannot copy " + name.toStdString());
  }
  QFile::remove(dir + "/product_page_demo.json");  // the generated catalogue only
  // The generator's company 7 and branch 3 become the demo's 1 and 1.
  std::string products = catalogue_gen::generate(count).json;
  products = replaceAll(std::move(products), "\"companyID\":7", "\"companyID\":1");
  products = replaceAll(std::move(products), "\"branchID\":3", "\"branchID\":1");
  writeFile(dir + "/products.json", products);

  // Categories 10..34 hold the products; 40, 90, 91, 200..202 and 300 the
  // side products, extras, labels and choices.
  rec::Json categories = rec::Json::array();
  auto add = [&](int id, const std::string& name, int sort) {
    categories.push_back(rec::Json{{"isStopSale", false},
                                   {"id", id},
                                   {"status", 1},
                                   {"color", "#e67e22"},
                                   {"parentID", 0},
                                   {"sort", sort},
                                   {"name", name},
                                   {"parentName", nullptr},
                                   {"pictureFile", nullptr},
                                   {"productCount", 0},
                                   {"companyID", 1},
                                   {"subCategory", rec::Json::array()},
                                   {"categoryName", rec::Json::array()},
                                   {"branchID", 1}});
  };
  for (int c = 10; c < 35; ++c) add(c, "Kategori " + std::to_string(c), c);
  for (int c : {40, 90, 91, 200, 201, 202, 300}) add(c, "Kategori " + std::to_string(c), c);
  writeFile(dir + "/categories.json", categories.dump());
  return products.size();
}

}  // namespace large_seed
