# Long unattended runs of the whole game (tests/soak/run_soak.sh), and in
# CTest a short one built apart under AddressSanitizer, LeakSanitizer and
# UndefinedBehaviorSanitizer.
add_executable(darts_soak tests/soak/soak_main.cpp)
target_include_directories(darts_soak PRIVATE tests)
target_compile_options(darts_soak PRIVATE ${DARTS_WARNINGS})
target_link_libraries(darts_soak PRIVATE darts_core)

option(DARTS_SOAK_SANITIZED_TEST "CTest builds and runs a short soak under the sanitizers" ON)
if(DARTS_TESTS AND DARTS_SOAK_SANITIZED_TEST)
  add_test(NAME soak.sanitizers
           COMMAND bash ${CMAKE_SOURCE_DIR}/tests/soak/run_soak.sh ci ${CMAKE_BINARY_DIR}/asan)
  set_tests_properties(soak.sanitizers PROPERTIES TIMEOUT 900)
endif()
