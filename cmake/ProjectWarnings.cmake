# One place for compiler warnings so every target is held to the same bar.
option(SALIM_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" OFF)

function(salim_set_warnings target)
    target_compile_options(${target} PRIVATE
        -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual -Wnull-dereference
        -Wformat=2 -Wimplicit-fallthrough)
    if(SALIM_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
