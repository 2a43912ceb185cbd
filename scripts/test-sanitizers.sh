#!/usr/bin/env bash
# Sanitizer builds with clang 14 and their runs.
#
#   test-sanitizers.sh              asan, then fuzz 60 (each fuzzer), then tsan
#   test-sanitizers.sh asan         the ordinary tests under AddressSanitizer and UndefinedBehaviorSanitizer:
#                                   the in-process tests, and the host tests against the module built
#                                   the same way
#   test-sanitizers.sh fuzz [secs [max_len [state|component]]]
#                                   the two state fuzzers, one after the other, each for secs seconds
#                                   (default 60) on inputs of up to max_len bytes (default 4096), in
#                                   the same build as asan: the processor's setStateInformation
#                                   (state) and the built module's IComponent::setState (component);
#                                   a third argument runs only that one (QEL_FUZZ_FLAGS adds libFuzzer
#                                   flags, e.g. -len_control=0)
#   test-sanitizers.sh tsan         the ordinary tests under ThreadSanitizer (the concurrency tests run
#                                   an audio thread against the message thread)
#
# Reports inside the framework that are not ours to mend are suppressed in tests/sanitizers/, each
# with its reason; any other report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/setup.sh

root=$(pwd)
supp="$root/tests/sanitizers"
jobs=${QEL_BUILD_JOBS:-4}

export CC=clang-14 CXX=clang++-14
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1"
export LSAN_OPTIONS="suppressions=$supp/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:suppressions=$supp/ubsan.supp"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$supp/tsan.supp"

# Optimised enough to fuzz quickly, with line tables for the reports.
build_type_flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo
    "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG"
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -gline-tables-only -DNDEBUG")
common_flags="-fno-omit-frame-pointer"

# One build for both the tests and the fuzzer: every file carries the fuzzer's coverage
# instrumentation, which costs the tests little and saves a second compile of the framework.
configure_asan()
{
    local flags="$common_flags -fsanitize=address,undefined -fsanitize=fuzzer-no-link"
    cmake -S . -B build/asan -G Ninja "${build_type_flags[@]}" \
        -DQEL_BUILD_TESTS=ON -DQEL_BUILD_FUZZERS=ON \
        -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
}

configure_tsan()
{
    local flags="$common_flags -fsanitize=thread"
    cmake -S . -B build/tsan -G Ninja "${build_type_flags[@]}" \
        -DQEL_BUILD_TESTS=ON -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags"
}

# Runs the tests of the given labels in the given build.
run_tests()
{
    (cd "$1" && xvfb-run -a -s "-screen 0 1280x1024x24" ctest -L "$2" --output-on-failure --timeout 900 -j2)
}

run_asan()
{
    configure_asan
    # The host tests load the module of this build: the instrumented module's sanitizer calls bind
    # to the runtime in the instrumented host.
    cmake --build build/asan --target QELTests QEL_VST3 QELHostTests -j "$jobs"
    run_tests build/asan "unit|host"
}

# Runs one fuzzer for the given seconds on inputs up to the given length, from its checked-in seeds.
fuzz_target()
{
    local target=$1 what=$2 seeds=$3 seconds=$4 max_len=$5

    # A fresh working corpus each time and a fixed seed keep a run repeatable; the checked-in
    # seeds are only read. Runs of different lengths keep apart, so a long one can go on meanwhile.
    local work=build/asan/fuzz-${seconds}s/$target
    rm -rf "$work"
    mkdir -p "$work/corpus" "$work/artifacts"

    # libFuzzer's own report of a slow input is not safe in its signal handler and has been seen to
    # hang the fuzzer; such a run is stopped well after its time and counts as a finding.
    echo "Fuzzing $what for ${seconds}s, inputs up to $max_len bytes (log: $work/log)"
    if ! timeout --kill-after=30 $((seconds + 120)) "build/asan/fuzz/$target" -seed=1 \
        -max_total_time="$seconds" -max_len="$max_len" -rss_limit_mb=2048 -timeout=1 -print_final_stats=1 \
        -artifact_prefix="$work/artifacts/" \
        ${QEL_FUZZ_FLAGS:-} "$work/corpus" "$seeds" >"$work/log" 2>&1; then
        tail -n 80 "$work/log"
        echo "$target found a problem; the input is in $work/artifacts/"
        return 1
    fi
    grep -E '^(Done|stat::)' "$work/log" || tail -n 20 "$work/log"
}

run_fuzz()
{
    local seconds=${1:-60} max_len=${2:-4096} only=${3:-}
    local targets=(QELStateFuzzer QELComponentStateFuzzer)
    case "$only" in
        "") ;;
        state) targets=(QELStateFuzzer) ;;
        component) targets=(QELComponentStateFuzzer) ;;
        *)
            echo "unknown fuzzer: $only (state or component)" >&2
            return 2
            ;;
    esac

    configure_asan
    cmake --build build/asan --target "${targets[@]}" -j "$jobs"

    local found=0 target
    for target in "${targets[@]}"; do
        case "$target" in
            QELStateFuzzer)
                fuzz_target "$target" "setStateInformation" fuzz/corpus/state "$seconds" "$max_len" || found=1
                ;;
            QELComponentStateFuzzer)
                fuzz_target "$target" "the built component's setState" fuzz/corpus/component-state \
                    "$seconds" "$max_len" || found=1
                ;;
        esac
    done

    if ((found)); then
        return 1
    fi
    echo "Findings: none"
}

run_tsan()
{
    configure_tsan
    cmake --build build/tsan --target QELTests -j "$jobs"
    run_tests build/tsan unit
}

case "${1:-all}" in
    asan) run_asan ;;
    fuzz) run_fuzz "${2:-60}" "${3:-4096}" "${4:-}" ;;
    tsan) run_tsan ;;
    all)
        run_asan
        run_fuzz 60
        run_tsan
        ;;
    *)
        echo "usage: $0 [asan | fuzz [seconds [max_len [state|component]]] | tsan]" >&2
        exit 2
        ;;
esac
