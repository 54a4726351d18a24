// Built into every program of the sanitizer build, so a test program run by hand reports as under ctest.
// Only faults of other libraries are passed over here, never our own.
extern "C" {

const char* __lsan_default_suppressions() {
    // RtMidi's JACK output keeps its ring buffers when the server refuses its client; we never make one.
    // The font library keeps its configuration cache for the life of the process once text is drawn.
    return "leak:jack_ringbuffer_create\n"
           "leak:libfontconfig.so\n";
}

const char* __ubsan_default_options() { return "print_stacktrace=1"; }

}
