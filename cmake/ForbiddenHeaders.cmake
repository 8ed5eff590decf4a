# vorlinde_forbid_headers(TARGET REASON text HEADERS include-paths...)
# Makes every listed header, as an #include names it ("platform/x11/X11Hotkey.h",
# "X11/Xlib.h"), fail to compile in TARGET's sources with REASON: a stand-in of each that
# holds only an #error comes first on TARGET's include path. The target's dependants are
# not affected.
function(vorlinde_forbid_headers target)
    cmake_parse_arguments(ARG "" "REASON" "HEADERS" ${ARGN})
    set(folder ${CMAKE_BINARY_DIR}/forbidden-headers/${target})
    foreach(header ${ARG_HEADERS})
        file(CONFIGURE OUTPUT ${folder}/${header}
             CONTENT "#error \"${header}: ${ARG_REASON}\"\n")
    endforeach()
    target_include_directories(${target} BEFORE PRIVATE ${folder})
endfunction()

# The headers of the platform implementations (every folder under platform/) and of the
# window systems themselves, as include paths.
function(vorlinde_platform_implementation_headers out)
    file(GLOB_RECURSE project RELATIVE ${PROJECT_SOURCE_DIR} CONFIGURE_DEPENDS
         ${PROJECT_SOURCE_DIR}/platform/*/*.h)
    set(system)
    foreach(root /usr/include ${X11_INCLUDE_DIR})
        foreach(family X11 xcb wayland)
            file(GLOB_RECURSE found RELATIVE ${root} ${root}/${family}/*.h)
            list(APPEND system ${found})
        endforeach()
        file(GLOB found RELATIVE ${root} ${root}/wayland-*.h ${root}/xkbcommon/*.h)
        list(APPEND system ${found})
    endforeach()
    list(REMOVE_DUPLICATES system)
    set(${out} ${project} ${system} PARENT_SCOPE)
endfunction()
