// Reading the product catalogue at login: the raw simdjson parse of a
// generated 5,000-product catalogue (about 36 MB) beside parsing and reading
// it into Products records.
//
//   build/bench/catalogue_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <memory>

#include "CatalogueGenerator.h"
#include "Data/Product.h"
#include "Models/Products.h"
#include "platform/json/Record.h"

namespace {

const std::string& catalogueText() {
  static const std::string text = catalogue_gen::generate(5000).json;
  return text;
}

void setBytes(benchmark::State& state, const std::string& text) {
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
  state.counters["MB"] = double(text.size()) / 1e6;
}

// The parse alone, as the app parses an answer: a new parser per document.
// (Freeing what an iteration built is left out of every timing.)
void BM_RawParse(benchmark::State& state) {
  const std::string& text = catalogueText();
  for (auto _ : state) {
    auto doc = std::make_unique<rec::Document>(text);
    benchmark::DoNotOptimize(doc->root());
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  setBytes(state, text);
}
BENCHMARK(BM_RawParse)->Unit(benchmark::kMillisecond);

// The parse with a parser whose buffers are already allocated.
void BM_RawParseReusedParser(benchmark::State& state) {
  const std::string& text = catalogueText();
  simdjson::dom::parser parser;
  for (auto _ : state) {
    simdjson::dom::element root;
    auto err = parser.parse(text.data(), text.size()).get(root);
    if (err) state.SkipWithError(simdjson::error_message(err));
    benchmark::DoNotOptimize(root);
  }
  setBytes(state, text);
}
BENCHMARK(BM_RawParseReusedParser)->Unit(benchmark::kMillisecond);

// Parse and read into records, as the catalogue load does.
void BM_ParseAndReadRecords(benchmark::State& state) {
  const std::string& text = catalogueText();
  for (auto _ : state) {
    auto products = rec::readList<Products>(text);
    benchmark::DoNotOptimize(products.data());
    state.PauseTiming();
    products = {};
    state.ResumeTiming();
  }
  setBytes(state, text);
}
BENCHMARK(BM_ParseAndReadRecords)->Unit(benchmark::kMillisecond);

// Reading into records from an already parsed document (the records' share).
void BM_ReadRecordsOnly(benchmark::State& state) {
  const std::string& text = catalogueText();
  rec::Document doc(text);
  simdjson::dom::array arr = doc.root().get_array().value();
  for (auto _ : state) {
    std::vector<Products> products;
    products.reserve(arr.size());
    for (rec::Element e : arr) products.push_back(Products::fromJson(e));
    benchmark::DoNotOptimize(products.data());
    state.PauseTiming();
    products = {};
    state.ResumeTiming();
  }
  setBytes(state, text);
}
BENCHMARK(BM_ReadRecordsOnly)->Unit(benchmark::kMillisecond);

// Pricing every product of the catalogue for its tag.
void BM_PriceCatalogue(benchmark::State& state) {
  auto products = rec::readList<Products>(catalogueText());
  Product helper;
  for (auto _ : state) {
    double total = 0;
    for (auto& p : products) total += helper.CalculatePrice(p, 1 + p.id % 3).amount;
    benchmark::DoNotOptimize(total);
  }
}
BENCHMARK(BM_PriceCatalogue)->Unit(benchmark::kMillisecond);

}  // namespace
