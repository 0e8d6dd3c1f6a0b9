// Linked into the fuzz programs only. The undefined-behaviour checker stops a program on its
// first finding without calling the address sanitizer's death callback, so a fuzz program
// would end without its replay line. It aborts instead: the SIGABRT handler that fuzz::run
// installs prints the line after the checker's report and stack.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __ubsan_default_options() { return "abort_on_error=1:print_stacktrace=1"; }
#endif
