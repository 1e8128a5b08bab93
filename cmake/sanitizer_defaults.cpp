// Linked into every program of a sanitizer build. Libraries of the system that keep one allocation
// for the life of the process (libdbus's connection tables, fontconfig's caches) are not leaks of
// ours: LeakSanitizer is told to leave them out.

extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n"
           "leak:libfontconfig.so\n";
}
