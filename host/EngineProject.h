// Where the engine finds the app: the compiled app, its assets and the
// Unicode data, all relative to one folder ("data") beside the program.
// The paths stay relative; they are resolved against the directory of the
// KestrunPOS executable (never the current directory or a search path).
#pragma once

#include <string>
#include <vector>

#include "kestrun_engine.h"

struct EngineProject {
  // `dataFolder` is relative ("data"); `baseDirectory` is the absolute folder
  // of the program (QCoreApplication::applicationDirPath()).
  EngineProject(const std::string& dataFolder, std::string baseDirectory);

  std::string assetsPath;                   // "data/assets"
  std::string icuDataPath;                  // "data/icudtl.dat": kept for the engine, not required
  std::string appLibraryPath;               // "data/app.so"
  std::string entryPoint;                   // empty: the app's own main runs
  std::vector<std::string> entryArguments;  // empty: the command line is not passed on
  int gpuPreference = 0;                    // the engine's defaults
  int threadPolicy = 0;
  std::string baseDirectory;

  // An absolute path for one of the relative paths above; empty when the
  // base directory is not absolute.
  std::string Resolve(const std::string& relative) const;
  // The view of the project that the engine interface takes; valid while
  // this object lives.
  KestrunProject ToEngine() const;
};
