// Window tests: the desktop's font and graphics libraries keep caches until
// the process ends, which the leak checker would report as leaks of ours.
// Read by AddressSanitizer before main; unused in builds without it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
