// LeakSanitizer's suppressions for this test program (read only in the sanitizer build).
//
// OpenCASCADE's STEP translator sets up process-wide tables on first use and never frees them:
// about 3 KB, the same after one file as after fifteen. The libraries are built without frame
// pointers, so a leak's stack shows no more than their allocator, and only whole libraries can
// be named.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libTKernel.so\n"
         "leak:libTKXSBase.so\n"
         "leak:libTKSTEP.so\n";
}
