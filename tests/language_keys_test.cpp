// Every screen text the app asks for by key must be in each bundled language
// file, with a real translation: the code is scanned for
//   AppLocalizations::of("key"), AppLocalizations::instance().text("key"),
//   l10n::text("key"), l10n::bind(widget, "key"...)
// (a QStringLiteral/QString wrapper around the key is allowed) and for calls
// of any macro whose definition uses AppLocalizations.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/json/Record.h"

namespace fs = std::filesystem;

namespace {

// A code is also a file name: "de" is read from app/assets/language/de.json. A language added here
// is held to both checks at the end.
const char* const kLanguages[] = {"tr", "en", "de", "ru"};

std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The source without comments; string and character literals stay.
std::string stripComments(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c == '"' || c == '\'') {
      // A raw string is kept whole up to its end marker.
      if (c == '"' && i > 0 && s[i - 1] == 'R') {
        const std::size_t open = s.find('(', i);
        if (open != std::string::npos) {
          // The end marker repeats the delimiter found between the quote and the parenthesis: for
          // R"re( it is )re". Quotes and slashes before it mean nothing. Without an end marker the
          // rest of the text is kept.
          const std::string end = ")" + s.substr(i + 1, open - i - 1) + "\"";
          const std::size_t close = s.find(end, open);
          const std::size_t stop = close == std::string::npos ? s.size() : close + end.size();
          out.append(s, i, stop - i);
          i = stop - 1;
          continue;
        }
      }
      out += c;
      // A backslash takes the next character along, so \" does not close the literal. A line end
      // stops it too, which keeps a lone quote mark from swallowing the lines after it.
      for (++i; i < s.size() && s[i] != c && s[i] != '\n'; ++i) {
        out += s[i];
        if (s[i] == '\\' && i + 1 < s.size()) out += s[++i];
      }
      if (i < s.size()) out += s[i];
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
      while (i < s.size() && s[i] != '\n') ++i;
      // The line end was reached but not copied, and the macro pattern relies on it: without it a
      // #define would run into the next line.
      out += '\n';
    } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
      const std::size_t end = s.find("*/", i + 2);
      i = end == std::string::npos ? s.size() : end + 1;
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

// Group 1 is the key and has to stay the first capturing group, since collectKeys reads [1] from
// every pattern. The literal must follow directly or inside one of the wrappers, so of(k) with a
// variable gives no key.
const std::string kKey =
    R"re(\s*(?:QStringLiteral\s*\(|QString\s*\(|QString::fromUtf8\s*\(|u8?)?\s*"([^"\\]+)")re";

// Keys used in a source text, with the macros found so far.
void collectKeys(const std::string& source, const std::set<std::string>& macros,
                 std::set<std::string>& keys) {
  std::vector<std::regex> patterns{
      std::regex(R"(AppLocalizations\s*::\s*of\s*\()" + kKey),
      std::regex(R"(AppLocalizations\s*::\s*instance\s*\(\s*\)\s*\.\s*text\s*\()" + kKey),
      std::regex(R"(\bl10n\s*::\s*text\s*\()" + kKey),
      std::regex(R"(\bl10n\s*::\s*bind\s*\([^,;]+,)" + kKey),
  };
  for (const auto& m : macros) patterns.emplace_back("\\b" + m + R"(\s*\()" + kKey);
  for (const auto& re : patterns)
    for (std::sregex_iterator it(source.begin(), source.end(), re), end; it != end; ++it)
      keys.insert((*it)[1]);
}

std::vector<fs::path> appSources() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(fs::path(KESTRUN_SOURCE_DIR) / "app")) {
    if (!e.is_regular_file()) continue;
    const auto ext = e.path().extension();
    if (ext == ".cpp" || ext == ".h") files.push_back(e.path());
  }
  return files;
}

std::map<std::string, std::string> languageTable(const std::string& code) {
  const fs::path p = fs::path(KESTRUN_SOURCE_DIR) / "app/assets/language" / (code + ".json");
  std::map<std::string, std::string> table;
  const rec::Json json = rec::Json::parse(readAll(p));
  // A value that is no string becomes an empty text, which the last test reports under its key
  // instead of stopping on an exception.
  for (auto it = json.begin(); it != json.end(); ++it)
    table[it.key()] = it.value().is_string() ? it.value().get<std::string>() : std::string();
  return table;
}

}  // namespace

TEST(LanguageKeys, ScannerFindsEveryCallStyle) {
  const std::string sample = stripComments(R"src(
    #define TXT(k) AppLocalizations::of(k)
    auto a = AppLocalizations::of("a_key");
    auto b = AppLocalizations::instance().text(QStringLiteral("b_key"));
    auto c = AppLocalizations :: of ( QString("c_key") );
    auto d = TXT("d_key");
    auto f = l10n::text("f_key");
    l10n::bind(label, QStringLiteral("g_key"), l10n::Role::UpperText);
    // AppLocalizations::of("commented_key")
    /* AppLocalizations::of("block_key") */
    auto url = "http://x"; auto e = AppLocalizations::of("e_key");
  )src");
  std::set<std::string> macros;
  // Group 1 takes the name of a macro with parameters whose body mentions AppLocalizations on the
  // same line: here TXT, through which d_key is found.
  std::regex define(R"(#\s*define\s+(\w+)\s*\([^)]*\)[^\n]*AppLocalizations)");
  for (std::sregex_iterator it(sample.begin(), sample.end(), define), end; it != end; ++it)
    macros.insert((*it)[1]);
  std::set<std::string> keys;
  collectKeys(sample, macros, keys);
  EXPECT_EQ(keys, (std::set<std::string>{"a_key", "b_key", "c_key", "d_key", "e_key", "f_key", "g_key"}));
}

TEST(LanguageKeys, EveryUsedKeyHasATranslationInEveryLanguage) {
  std::map<fs::path, std::string> sources;
  std::set<std::string> macros;
  const std::regex define(R"(#\s*define\s+(\w+)\s*\([^)]*\)[^\n]*AppLocalizations)");
  for (const auto& p : appSources()) {
    // A macro may be defined in one file and used in another, so all names are gathered before any
    // key is looked for. The texts stay in the map because the regex iterators point into them.
    sources[p] = stripComments(readAll(p));
    const auto& s = sources[p];
    for (std::sregex_iterator it(s.begin(), s.end(), define), end; it != end; ++it) macros.insert((*it)[1]);
  }
  std::set<std::string> keys;
  for (const auto& [path, text] : sources) collectKeys(text, macros, keys);
  ASSERT_FALSE(keys.empty()) << "no screen text keys found: the scanner is broken";

  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    std::map<std::string, std::string> table;
    // A file that cannot be opened reads as empty text, on which parse throws just as on broken
    // JSON; the failure then carries the language code from SCOPED_TRACE.
    ASSERT_NO_THROW(table = languageTable(code));
    for (const auto& key : keys) {
      auto it = table.find(key);
      EXPECT_TRUE(it != table.end()) << "missing key \"" << key << "\" in " << code << ".json";
    }
  }
}

TEST(LanguageKeys, LanguageFilesShareTheirKeysAndTranslateEach) {
  // Keys are compared both ways, so each file must have the same set as "tr", whether the code
  // uses a key or not. For "tr" itself only the two value checks can fail.
  const auto reference = languageTable("tr");
  for (const char* code : kLanguages) {
    SCOPED_TRACE(code);
    const auto table = languageTable(code);
    for (const auto& [key, value] : table) {
      EXPECT_TRUE(reference.count(key)) << "key \"" << key << "\" only in " << code << ".json";
      EXPECT_FALSE(value.empty()) << "empty text for \"" << key << "\"";
      EXPECT_NE(value, key) << "untranslated key \"" << key << "\"";
    }
    for (const auto& [key, value] : reference)
      EXPECT_TRUE(table.count(key)) << "key \"" << key << "\" missing in " << code << ".json";
  }
}
