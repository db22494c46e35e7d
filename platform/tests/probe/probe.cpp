// A tiny shared library for the loader tests: one visible export.
extern "C" __attribute__((visibility("default"))) int ProbeAnswer() { return 42; }
