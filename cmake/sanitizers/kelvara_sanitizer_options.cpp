// The sanitizers' default options, built into every executable of a KELVARA_SANITIZE build. Options
// in ASAN_OPTIONS, LSAN_OPTIONS and UBSAN_OPTIONS still take precedence.

extern "C" {

// Leaks are reported at exit; the leaks of Qt's and the system's own libraries are listed in
// lsan.supp beside this file (never the program's own).
const char* __lsan_default_options()
{
    return "suppressions=" KELVARA_LSAN_SUPPRESSIONS ":print_suppressions=0";
}

const char* __asan_default_options()
{
    return "detect_leaks=1:check_initialization_order=1:strict_init_order=1";
}

const char* __ubsan_default_options()
{
    return "print_stacktrace=1:halt_on_error=1";
}
}
