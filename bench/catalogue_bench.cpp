// Reading the product catalogue at login: the raw simdjson parse of a
// generated 5,000-product catalogue (about 36 MB) beside parsing and reading
// it into Products records, the login's own path for a downloaded catalogue
// (answer parsed, cache file written, list read back from it run by run)
// beside a raw parse and walk, and reading the records from one parse of the
// envelope beside the same raw parse.
//
//   build/bench/catalogue_bench --benchmark_min_time=1
#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "CatalogueGenerator.h"
#include "Data/Product.h"
#include "Models/ApiResult.h"
#include "Models/Products.h"
#include "Session/CatalogueCache.h"
#include "platform/json/Record.h"
#include "platform/memory/FreeMemory.h"

namespace {

const std::string& catalogueText() {
  static const std::string text = catalogue_gen::generate(5000).json;
  return text;
}

// The catalogue answer as the back office sends it: the list in an envelope.
const std::string& envelopeText() {
  static const std::string text =
      "{\"result\":" + catalogueText() + ",\"valid\":[],\"id\":0,\"recordCount\":5000,\"status\":200}";
  return text;
}

// Touches every value of a parsed document once.
std::size_t walk(simdjson::dom::element e) {
  using T = simdjson::dom::element_type;
  switch (e.type()) {
    case T::ARRAY: {
      std::size_t n = 1;
      simdjson::dom::array arr = e.get_array().value_unsafe();
      for (auto x : arr) n += walk(x);
      return n;
    }
    case T::OBJECT: {
      std::size_t n = 1;
      simdjson::dom::object obj = e.get_object().value_unsafe();
      for (auto f : obj) n += f.key.size() + walk(f.value);
      return n;
    }
    case T::STRING:
      return e.get_string().value_unsafe().size();
    case T::INT64:
      return std::size_t(e.get_int64().value_unsafe() & 1);
    case T::UINT64:
      return std::size_t(e.get_uint64().value_unsafe() & 1);
    case T::DOUBLE:
      return e.get_double().value_unsafe() > 0 ? 1 : 0;
    case T::BOOL:
      return e.get_bool().value_unsafe() ? 1 : 0;
    case T::NULL_VALUE:
      return 0;
  }
  return 0;
}

// The body as the REST client hands it over: its own string with room for
// the parser's padding.
std::string receivedBody() {
  std::string body;
  body.reserve(envelopeText().size() + simdjson::SIMDJSON_PADDING);
  body = envelopeText();
  return body;
}

double msSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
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

// Records read from the answer's one parse (the envelope read by
// ApiResult::parse, then readList: how the categories are read at login; the
// products take the path of BM_LoginPathVsRawParseAndWalk) beside a raw
// simdjson parse of the same bytes and a full walk of the parsed document,
// each on a fresh parser. Counters: both times and their ratio (goal <= 2).
void BM_CataloguePathVsRawParseAndWalk(benchmark::State& state) {
  double raw = 0, app = 0, rawReused = 0;
  simdjson::dom::parser reused;
  for (auto _ : state) {
    std::string body = receivedBody();
    // Each path starts from a heap that has handed its free pages back, as a
    // login does: otherwise whichever runs after a large free reuses its
    // pages and skips the faults the other one paid for.
    platform::releaseFreedMemory();
    auto t0 = std::chrono::steady_clock::now();
    {
      simdjson::dom::parser parser;
      simdjson::dom::element root;
      if (auto err = parser.parse(body.data(), body.size(), false).get(root)) {
        state.SkipWithError(simdjson::error_message(err));
        return;
      }
      benchmark::DoNotOptimize(walk(root));
    }
    raw += msSince(t0);

    t0 = std::chrono::steady_clock::now();
    {
      simdjson::dom::element root;
      if (auto err = reused.parse(body.data(), body.size(), false).get(root)) {
        state.SkipWithError(simdjson::error_message(err));
        return;
      }
      benchmark::DoNotOptimize(walk(root));
    }
    rawReused += msSince(t0);

    platform::releaseFreedMemory();
    t0 = std::chrono::steady_clock::now();
    std::vector<Products> products;
    {
      ApiResult answer = ApiResult::parse(std::move(body));
      products = answer.result.readList<Products>();
    }
    app += msSince(t0);
    benchmark::DoNotOptimize(products.data());
    state.PauseTiming();
    products = {};
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  state.counters["raw_ms"] = raw / n;
  state.counters["raw_reused_ms"] = rawReused / n;
  state.counters["app_ms"] = app / n;
  state.counters["ratio"] = app / raw;
  state.counters["ratio_vs_reused"] = app / rawReused;
}
BENCHMARK(BM_CataloguePathVsRawParseAndWalk)->Unit(benchmark::kMillisecond)->Iterations(8);

// The login's own path for a downloaded catalogue: the answer parsed
// (ApiResult::parse, as the REST client hands it over), its list written to
// the cache file, the answer freed and the list read back from the file run
// by run on the workers (Utulity::cacheDownloadedProducts, the very function
// the login awaits), beside a raw simdjson parse and full walk of the same
// bytes on a fresh parser. Counters: both times and their ratio; the label
// gives the figure with its goal (ratio <= 2).
QCoro::Task<> storeAndRead(ApiResult answer, QString path, std::vector<Products>* out, std::string* error,
                           bool* done) {
  try {
    QCoro::Task<std::vector<Products>> step = Utulity::cacheDownloadedProducts(std::move(answer), path);
    *out = co_await std::move(step);
  } catch (const std::exception& e) {
    *error = e.what();
  }
  *done = true;
}

void BM_LoginPathVsRawParseAndWalk(benchmark::State& state) {
  QTemporaryDir dir;
  const QString path = dir.path() + QStringLiteral("/products_1_1.json");
  double raw = 0, login = 0;
  std::size_t count = 0;
  for (auto _ : state) {
    std::string body = receivedBody();
    platform::releaseFreedMemory();
    auto t0 = std::chrono::steady_clock::now();
    {
      simdjson::dom::parser parser;
      simdjson::dom::element root;
      if (auto err = parser.parse(body.data(), body.size(), false).get(root)) {
        state.SkipWithError(simdjson::error_message(err));
        return;
      }
      benchmark::DoNotOptimize(walk(root));
    }
    raw += msSince(t0);

    QFile::remove(path);
    platform::releaseFreedMemory();
    std::vector<Products> products;
    std::string error;
    bool done = false;
    t0 = std::chrono::steady_clock::now();
    storeAndRead(ApiResult::parse(std::move(body)), path, &products, &error, &done);
    login += msSince(t0);
    // Without an event loop the write runs in place: the task is over here.
    if (!done || !error.empty() || products.empty()) {
      state.SkipWithError(done ? ("the login path failed: " + error).c_str() : "the login path did not end");
      return;
    }
    count = products.size();
    benchmark::DoNotOptimize(products.data());
    state.PauseTiming();
    products = {};
    state.ResumeTiming();
  }
  const double n = double(state.iterations());
  const double ratio = login / raw;
  state.counters["raw_ms"] = raw / n;
  state.counters["login_ms"] = login / n;
  state.counters["ratio"] = ratio;
  char label[200];
  std::snprintf(label, sizeof label,
                "%zu products: login path %.1f ms / raw parse+walk %.1f ms = x%.2f (goal <= 2) %s", count,
                login / n, raw / n, ratio, ratio <= 2 ? "PASS" : "FAIL");
  state.SetLabel(label);
}
BENCHMARK(BM_LoginPathVsRawParseAndWalk)->Unit(benchmark::kMillisecond)->Iterations(8);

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
