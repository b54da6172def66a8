# kv_add_library(name folder deps...): a static library of every source in the
# folder (recursively), except the program mains.
function(kv_add_library name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h
        ${CMAKE_SOURCE_DIR}/${folder}/*.ui
        ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    kv_static_library(${name} "${srcs}" ${ARGN})
endfunction()

# kv_add_layer(name FILES globs... [EXCLUDE regex...] DEPS deps...): a static
# library of the files the globs (relative to the source tree) name, less the
# ones a regex matches; for a folder that holds two layers.
function(kv_add_layer name)
    cmake_parse_arguments(L "" "" "FILES;EXCLUDE;DEPS" ${ARGN})
    set(srcs)
    foreach(g ${L_FILES})
        file(GLOB found CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${g})
        list(APPEND srcs ${found})
    endforeach()
    foreach(r ${L_EXCLUDE})
        list(FILTER srcs EXCLUDE REGEX "${r}")
    endforeach()
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    kv_static_library(${name} "${srcs}" ${L_DEPS})
endfunction()

function(kv_static_library name srcs)
    if(NOT srcs)
        set(stub ${CMAKE_BINARY_DIR}/stub_${name}.cpp)
        # written only when it changes: a stub rewritten at every configure
        # would rebuild the library and re-link everything that uses it
        file(CONFIGURE OUTPUT ${stub} CONTENT "// no sources yet\n")
        set(srcs ${stub})
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_definitions(${name} PUBLIC
        KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KV_PROGRAM_DIR="${KV_PROGRAM_DIR}/")
endfunction()

# Stops the configuration when a library reaches Qt Widgets through its links:
# the layers below the windows must stay testable and usable without them.
function(kv_assert_no_widgets name)
    set(todo ${name})
    set(seen)
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        if(t MATCHES "^Qt6::(Widgets|PrintSupport)$")
            message(FATAL_ERROR "${name} must not link Qt Widgets (it reaches ${t})")
        endif()
        if(TARGET ${t})
            get_target_property(deps ${t} INTERFACE_LINK_LIBRARIES)
            if(deps)
                list(APPEND todo ${deps})
            endif()
        endif()
    endwhile()
endfunction()
