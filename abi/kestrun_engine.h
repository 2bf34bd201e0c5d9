/* The interface between the host program KestrunPOS and the app library
 * (data/app.so). Plain C so that the two sides can be built apart.
 *
 * The host loads data/app.so, looks up the one exported symbol
 * `kestrun_engine_api` and asks it for the function table of the version it
 * was built with. With that table it:
 *   - creates the engine: the app's root view is made inside the host window
 *     (a QWidget* passed as void*), at the client area's size;
 *   - services the engine's task queue from its message pump;
 *   - offers every top-level window event to the engine first, which hands it
 *     to the plug-ins that asked for window events;
 *   - registers its native plug-ins, each through a registrar of its own.
 *
 * Plug-ins talk to the app only through named channels: the app invokes
 * `method` on `channel` with a JSON text of arguments and gets a JSON result
 * or an error back; a plug-in sends events (JSON texts) on its channel to the
 * app. Every call happens on the UI thread.
 *
 * Ownership: the host owns the window and the engine handle until it calls
 * `release`; the engine owns the plug-in objects handed to it with
 * `registrar_add_plugin` and destroys them (last added first) in `release`,
 * before the root view goes. Texts passed in either direction are UTF-8 and
 * are only borrowed for the duration of the call.
 */
#ifndef KESTRUN_ENGINE_H
#define KESTRUN_ENGINE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#if defined(_WIN32)
#define KESTRUN_ENGINE_EXPORT __declspec(dllexport)
#else
#define KESTRUN_ENGINE_EXPORT __attribute__((visibility("default")))
#endif

#define KESTRUN_ENGINE_ABI_VERSION 1u

/* The name of the exported entry point. */
#define KESTRUN_ENGINE_ENTRY "kestrun_engine_api"

/* Returned by process_pending_tasks when the engine has no task at all. */
#define KESTRUN_NO_TASK INT64_MAX

typedef struct KestrunEngine KestrunEngine;
typedef struct KestrunRegistrar KestrunRegistrar;
typedef struct KestrunReply KestrunReply;

/* Where the app and its data lie, relative to the host program's folder. */
typedef struct KestrunProject {
  const char* assets_path;       /* "data/assets" */
  const char* icu_data_path;     /* "data/icudtl.dat" (kept, not required) */
  const char* app_library_path;  /* "data/app.so" */
  const char* base_directory;    /* absolute folder of the host program */
} KestrunProject;

/* Top-level window events offered to the engine. */
typedef enum KestrunWindowEventType {
  KESTRUN_WINDOW_CLOSE = 1,       /* a close request (user, system menu, Alt+F4) */
  KESTRUN_WINDOW_ACTIVATE = 3,
  KESTRUN_WINDOW_DEACTIVATE = 4,
  KESTRUN_WINDOW_RESIZE = 5,      /* a = width, b = height (logical pixels) */
  KESTRUN_WINDOW_MOVE = 6,        /* a = x, b = y */
  KESTRUN_WINDOW_SHOW = 7,
  KESTRUN_WINDOW_HIDE = 8,
  KESTRUN_WINDOW_FONT_CHANGE = 9,
  KESTRUN_WINDOW_DPI_CHANGE = 10, /* a = dots per inch */
  KESTRUN_WINDOW_STATE = 11       /* a = 0 normal, 1 minimised, 2 maximised, 3 full screen */
} KestrunWindowEventType;

typedef struct KestrunWindowEvent {
  int32_t type; /* KestrunWindowEventType */
  int32_t a;
  int32_t b;
} KestrunWindowEvent;

/* A plug-in's answer to a method call: exactly one of the reply_* functions
 * must be called once for each `reply`, now or later on the UI thread. */
typedef void (*KestrunMethodHandler)(void* user_data, const char* method, const char* arguments_json,
                                     KestrunReply* reply);

/* A window-event delegate: returns non-zero when it consumed the event (then
 * *result holds the answer and nobody else sees the event). */
typedef int32_t (*KestrunWindowDelegate)(void* user_data, const KestrunWindowEvent* event, int64_t* result);

typedef void (*KestrunPluginDestroy)(void* plugin);

typedef struct KestrunEngineApi {
  uint32_t abi_version;
  uint32_t struct_size;

  /* Creates the engine and the app's root view as a child of `parent_view`
   * (a QWidget*), `width` x `height` logical pixels. Returns NULL when the
   * engine cannot be made. */
  KestrunEngine* (*create)(const KestrunProject* project, void* parent_view, int32_t width, int32_t height);
  /* The root view (a QWidget*), or NULL when it could not be made. */
  void* (*view)(KestrunEngine* engine);
  /* Runs the due tasks; returns nanoseconds to the next task or KESTRUN_NO_TASK. */
  int64_t (*process_pending_tasks)(KestrunEngine* engine);
  /* Returns non-zero when the event was consumed; *result is then set. */
  int32_t (*offer_window_event)(KestrunEngine* engine, const KestrunWindowEvent* event, int64_t* result);
  void (*reload_fonts)(KestrunEngine* engine);
  /* Destroys the plug-ins, the root view and the engine. */
  void (*release)(KestrunEngine* engine);

  /* The registrar of one plug-in, owned by the engine. */
  KestrunRegistrar* (*registrar_for)(KestrunEngine* engine, const char* plugin_name);
  void* (*registrar_view)(KestrunRegistrar* registrar);
  void (*registrar_set_method_handler)(KestrunRegistrar* registrar, const char* channel,
                                       KestrunMethodHandler handler, void* user_data);
  void (*registrar_send_event)(KestrunRegistrar* registrar, const char* channel, const char* event_json);
  int32_t (*registrar_add_window_delegate)(KestrunRegistrar* registrar, KestrunWindowDelegate delegate,
                                           void* user_data);
  void (*registrar_remove_window_delegate)(KestrunRegistrar* registrar, int32_t delegate_id);
  void (*registrar_add_plugin)(KestrunRegistrar* registrar, void* plugin, KestrunPluginDestroy destroy);

  void (*reply_success)(KestrunReply* reply, const char* result_json);
  void (*reply_error)(KestrunReply* reply, const char* code, const char* message, const char* details_json);
  void (*reply_not_implemented)(KestrunReply* reply);
} KestrunEngineApi;

/* Returns the function table for `abi_version`, or NULL when the library
 * does not speak that version. */
typedef const KestrunEngineApi* (*KestrunEngineApiEntry)(uint32_t abi_version);

#ifdef __cplusplus
}
#endif

#endif /* KESTRUN_ENGINE_H */
