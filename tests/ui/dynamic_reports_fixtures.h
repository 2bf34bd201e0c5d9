// Report table texts of the screen tests (kept out of the test's source,
// whose meta-object pass does not read raw strings).
#pragma once

namespace dynfixtures {
inline constexpr const char* kGraphic =
    R"({"type":"graphic","title":"Ödemeler","headers":[{"value_str":"A"},{"value_str":"B"}],)"
    R"("body":[{"values":[{"value":30}]},{"values":[{"value":10}]}]})";
inline constexpr const char* kHorizontal =
    R"({"title":"<b>Kategori</b>","headers":[{"value_str":"A"},{"value_str":"B"},{"value_str":"C"}],)"
    R"("body":[{"color":"#e3f2fd","values":[{"value_str":"x","option":{"bold":true,"color":"#c62828"}},)"
    R"({"value_str":"y"}]}],)"
    R"("footer":[{"values":[{"value_str":"T"}]},{"color":"#000000","values":[{"value_str":"U"}]}]})";
inline constexpr const char* kVertical =
    R"({"table_position":"vertical","headers":[{"value_str":"Adisyon"},{"value_str":"Kişi"}],)"
    R"("body":[{"values":[{"value_str":"57"},{"value_str":"x"}]},{"values":[{"value_str":"96"}]}],)"
    R"("footer":[{"values":[{"value_str":"57"}]},{"values":[{"value_str":"1"},{"value_str":"2"}]}]})";
inline constexpr const char* kDrillDownOnly = R"({"report_type":"x"})";
inline constexpr const char* kPeriodsOfBranch7 = R"({"branchID":7,"langID":1})";
}  // namespace dynfixtures
