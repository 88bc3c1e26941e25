# AddressSanitizer + UndefinedBehaviorSanitizer for every target, and the leak checker's
# suppressions (cmake/lsan-suppressions.txt) built into every executable, so that a test binary
# run on its own reports the same leaks as the game.
add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_link_options(-fsanitize=address,undefined)

set(_supp_file "${CMAKE_CURRENT_LIST_DIR}/lsan-suppressions.txt")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_supp_file}")
file(STRINGS "${_supp_file}" _supp_lines)
set(_supp_text "")
foreach(line IN LISTS _supp_lines)
  string(STRIP "${line}" line)
  if(line AND NOT line MATCHES "^#")
    string(APPEND _supp_text "${line}\\n")
  endif()
endforeach()
set(_supp_cpp "${CMAKE_BINARY_DIR}/generated/lsan_suppressions.cpp")
file(CONFIGURE OUTPUT "${_supp_cpp}" CONTENT
  "// Generated from cmake/lsan-suppressions.txt.\nextern \"C\" const char* __lsan_default_suppressions();\nextern \"C\" const char* __lsan_default_suppressions() {\n    return \"${_supp_text}\";\n}\n")
add_library(tiletrio_lsan_suppressions OBJECT "${_supp_cpp}")
# Every target defined from here on links it (static libraries ignore an object they do not need).
link_libraries(tiletrio_lsan_suppressions)
