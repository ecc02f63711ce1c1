# One interface target carries the warning and strictness flags for every
# target of the project.
add_library(vantrel_warnings INTERFACE)
target_compile_options(vantrel_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wno-sign-conversion
  -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)

# Extended precision and the floating-point flags are part of the results:
# the compiler must neither reassociate nor assume that flags go unread.
add_library(vantrel_strict_fp INTERFACE)
target_compile_options(vantrel_strict_fp INTERFACE -fno-fast-math -frounding-math)

# GCC leaves float-to-integer conversions out of "undefined": the whole-volt
# conversion is one, so it is asked for by name.
if(VANTREL_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()
