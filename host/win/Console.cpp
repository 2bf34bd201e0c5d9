// Console handling of the Windows program (a program of the graphical
// subsystem has no console of its own).
#ifdef _WIN32

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <iostream>

#include "Platform.h"

void OpenDebugConsole() {
  if (!::AllocConsole()) return;
  FILE* unused = nullptr;
  if (freopen_s(&unused, "CONOUT$", "w", stdout)) _dup2(_fileno(stdout), 1);
  if (freopen_s(&unused, "CONOUT$", "w", stderr)) _dup2(_fileno(stdout), 2);
  std::ios::sync_with_stdio();
}

namespace {
void AttachConsole() {
  // Started from a command prompt: write to it. Otherwise a console is
  // opened only under a debugger.
  if (!::AttachConsole(ATTACH_PARENT_PROCESS) && ::IsDebuggerPresent()) OpenDebugConsole();
}
}  // namespace

void PrepareProcess() {
  AttachConsole();
  // The main thread is the UI thread and the COM apartment; the result is
  // not needed (an already initialised apartment is fine).
  ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
}

void ReleaseProcess() {
  ::CoUninitialize();
}

#endif  // _WIN32
