# One CTest test per fuzzer: a bounded run seeded with the game's own files
# under incbins/. A crash, a sanitizer finding, a hang or running out of
# memory fails it.
get_filename_component(DARTS_FUZZ_ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
set(DARTS_FUZZ_SECONDS 20 CACHE STRING "How long each fuzzer runs as a test, in seconds")

function(darts_add_fuzz_tests fuzzer_dir work_dir)
  set(root ${DARTS_FUZZ_ROOT})
  foreach(kind png wav)
    add_test(NAME fuzz.${kind}
             COMMAND bash ${root}/fuzz/run_fuzzer.sh ${fuzzer_dir}/${kind}_fuzz
                     ${work_dir}/fuzz-${kind} ${DARTS_FUZZ_SECONDS} ${root}/incbins "*.${kind}")
    set_tests_properties(fuzz.${kind} PROPERTIES TIMEOUT 600 LABELS fuzz)
  endforeach()
endfunction()
