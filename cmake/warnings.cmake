add_library(twinroad_warnings INTERFACE)
target_compile_options(twinroad_warnings INTERFACE -Wall -Wextra -Wpedantic -Wnon-virtual-dtor
  $<$<CXX_COMPILER_ID:GNU>:-Wshadow=local>
  # As GCC 12's -Wall: a private helper may share a name with a lifecycle hook.
  $<$<CXX_COMPILER_ID:Clang>:-Wno-overloaded-virtual>)
if(TWINROAD_WERROR)
  target_compile_options(twinroad_warnings INTERFACE -Werror)
endif()
