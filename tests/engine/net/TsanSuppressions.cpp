// The thread sanitizer's exceptions for this program, read by its runtime at start (and unused in any
// other build). The test server's library (cpp-httplib) is Debian's build without the sanitizer, so
// its thread pool's locking is invisible to it and shows as races between the pool's own threads;
// none of those stacks passes through our code.
extern "C" const char* __tsan_default_suppressions() {
    return "race:libcpp-httplib.so\n";
}
