add_library(twinroad_warnings INTERFACE)
target_compile_options(twinroad_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>)
if(TWINROAD_WERROR)
  target_compile_options(twinroad_warnings INTERFACE -Werror)
endif()
