// Entry point of the app library (filled in by the host/app binding).
extern "C" int kestrun_app_abi_version() { return 1; }
