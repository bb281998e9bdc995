# The cost of a call into the stand-in server from another process, beside
# Wine's own round trip to the same server. Included by this folder's
# CMakeLists.txt, which builds Google Benchmark for the Windows build.
add_executable(k58627_cross_process_bench ${CMAKE_CURRENT_LIST_DIR}/CrossProcessBench.cpp)
target_include_directories(k58627_cross_process_bench PRIVATE ${PROJECT_SOURCE_DIR})
target_link_libraries(k58627_cross_process_bench PRIVATE k58627_win32_host benchmark::benchmark)
add_dependencies(k58627_cross_process_bench k58627-standin)
string(REPLACE "/" "\\\\" cross_process_standin_exe "Z:$<TARGET_FILE:k58627-standin>")
target_compile_definitions(k58627_cross_process_bench PRIVATE K58627_STANDIN_EXE="${cross_process_standin_exe}")
