# The test builds and the test run, shared by tools/test.sh and the test that checks them.
# Sourced; DIR is the build folder. Every option the tests need is set, since a folder
# configured earlier (tools/run.sh, the install commands) keeps its cached values otherwise.

varn_source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# varn_configure_release DIR [OPTION...]
varn_configure_release() {
  cmake -S "$varn_source_dir" -B "$1" -DCMAKE_BUILD_TYPE=Release -DVARN_SANITIZE=OFF \
    -DVARN_THREAD_SANITIZE=OFF -DVARN_TESTS=ON -DVARN_BENCH=ON "${@:2}"
}

# varn_configure_sanitize DIR
varn_configure_sanitize() {
  cmake -S "$varn_source_dir" -B "$1" -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=ON \
    -DVARN_THREAD_SANITIZE=OFF -DVARN_TESTS=ON -DVARN_BENCH=ON
}

# varn_configure_thread DIR: ThreadSanitizer, for the tests of the search on several threads
# (the benchmarks are not built with it).
varn_configure_thread() {
  cmake -S "$varn_source_dir" -B "$1" -DCMAKE_BUILD_TYPE=Debug -DVARN_SANITIZE=OFF \
    -DVARN_THREAD_SANITIZE=ON -DVARN_TESTS=ON -DVARN_BENCH=OFF
}

# The tests that run more than one search thread, the engine's through pipes among them.
varn_threaded_tests='Parallel|Threads|Analysis'


# varn_run_tests DIR [CTEST ARGUMENTS]: fails when it finds no test.
varn_run_tests() {
  ctest --test-dir "$1" --output-on-failure --no-tests=error -j "$(nproc)" "${@:2}"
}
