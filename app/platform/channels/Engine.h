// The engine side of the host interface (kestrun_engine.h): the engine object
// that the host creates, services and releases, the registrars of its
// plug-ins and the replies to method calls. The root view itself is made by
// the screen layer, which hands its hooks in; this file knows no widget.
#pragma once

#include "kestrun_engine.h"

struct EngineViewHooks {
  // Makes the app's root view inside `parent` (QWidget* as void*); nullptr on failure.
  void* (*createView)(const KestrunProject* project, void* parent, int width, int height) = nullptr;
  void (*releaseView)(void* view) = nullptr;
  void (*reloadFonts)(void* view) = nullptr;
};

// The function table of version KESTRUN_ENGINE_ABI_VERSION, with `hooks` for
// the root view. The table is process-wide; the last hooks given are used.
const KestrunEngineApi* engineApi(const EngineViewHooks& hooks);
