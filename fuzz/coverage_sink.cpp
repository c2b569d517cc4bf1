// In a coverage build every library calls __sanitizer_cov_trace_pc. The fuzz
// driver counts those calls; a program that runs during the build (and links
// the same libraries) counts nothing, through this weak stand-in that the
// driver's own definition replaces.
extern "C" __attribute__((weak, no_sanitize_coverage)) void __sanitizer_cov_trace_pc() {}
