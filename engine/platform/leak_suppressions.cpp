// Leak reports that are not ours, for builds with the address sanitizer (its leak check reads this at exit): what
// the system libraries keep for the life of the process. Every binary links it, so the tests and the app need no
// environment for it.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
extern "C" const char* __lsan_default_suppressions() {
  return
      // SDL's session-bus connection.
      "leak:libdbus-1.so\n"
      // The GL driver (GLVND, Mesa's DRI and gallium drivers, LLVM); the renderer keeps these modules loaded to
      // the end, so their allocations are named rather than shown as an unknown module's.
      "leak:libGLX_mesa.so\n"
      "leak:libEGL_mesa.so\n"
      "leak:libgallium\n"
      "leak:swrast_dri.so\n"
      "leak:libLLVM\n";
}

// The leak check misreads some dynamic TLS blocks of the GL driver's modules as another glibc's layout and its
// tracer crashes scanning them (google/sanitizers#1322, depending on where the loader happens to put them); our own
// TLS is static and still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
#endif
