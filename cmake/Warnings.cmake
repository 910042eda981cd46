# Strict warnings for the project's own targets only; third-party headers come in as SYSTEM.
function(motoway_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
    # GCC 12 at -O3 reports overlapping or oversized copies and compares inside its own inlined
    # standard headers (std::string concatenation, std::equal) that cannot happen; those stay
    # warnings there rather than failing the build.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
        target_compile_options(${target} PRIVATE -Wno-error=restrict -Wno-error=stringop-overread
                                                  -Wno-error=stringop-overflow)
    endif()
endfunction()
