// Linked into the fuzz targets that match fonts. Fontconfig allocates its configuration and
// cache bookkeeping on the first lookups and keeps it, partly behind pointers the leak checker
// cannot follow, until FcFini, which nothing calls while Qt may still use it. Those one-time
// allocations are not faults of the code under test; leaks anywhere else are still reported.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
