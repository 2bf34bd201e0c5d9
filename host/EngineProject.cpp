/*
 * Builds the paths below the data folder with the platform's separator and keeps them relative
 * until Resolve joins one to the base directory.
 */
#include "EngineProject.h"

#include <filesystem>

namespace {
#ifdef _WIN32
constexpr char kSeparator = '\\';
#else
constexpr char kSeparator = '/';
#endif
}  // namespace

EngineProject::EngineProject(const std::string& dataFolder, std::string base)
    : assetsPath(dataFolder + kSeparator + "assets"),
      icuDataPath(dataFolder + kSeparator + "icudtl.dat"),
      appLibraryPath(dataFolder + kSeparator + "app.so"),
      baseDirectory(std::move(base)) {}

std::string EngineProject::Resolve(const std::string& relative) const {
  const std::filesystem::path base(baseDirectory);
  if (baseDirectory.empty() || !base.is_absolute()) return {};
  // With base /opt/pos, data/app.so becomes /opt/pos/data/app.so.
  return (base / std::filesystem::path(relative)).lexically_normal().string();
}

KestrunProject EngineProject::ToEngine() const {
  // These are borrowed pointers: changing one of the four strings invalidates its pointer too.
  return KestrunProject{assetsPath.c_str(), icuDataPath.c_str(), appLibraryPath.c_str(),
                        baseDirectory.c_str()};
}
