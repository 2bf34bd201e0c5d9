// Preparing and winding down the process on the system. On Windows: attach
// to the parent's console (or open one under a debugger) and initialise COM
// for the apartment-threaded model on the main thread. Elsewhere: nothing.
#pragma once

#ifdef _WIN32
void PrepareProcess();
void ReleaseProcess();
// Opens a console of the process's own and sends standard output and
// standard error to it.
void OpenDebugConsole();
#else
inline void PrepareProcess() {}
inline void ReleaseProcess() {}
#endif
