# kv_add_library(name folder deps...): a static library of every source in the
# folder (recursively), except the program mains and the sub-folders that are
# libraries of their own (they hold a CMakeLists.txt).
function(kv_add_library name folder)
    file(GLOB_RECURSE srcs CONFIGURE_DEPENDS
        ${CMAKE_SOURCE_DIR}/${folder}/*.cpp
        ${CMAKE_SOURCE_DIR}/${folder}/*.h
        ${CMAKE_SOURCE_DIR}/${folder}/*.ui
        ${CMAKE_SOURCE_DIR}/${folder}/*.qrc)
    list(FILTER srcs EXCLUDE REGEX "/main\\.cpp$")
    file(GLOB_RECURSE own CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*/CMakeLists.txt)
    foreach(f ${own})
        get_filename_component(d ${f} DIRECTORY)
        set(kept)
        foreach(s ${srcs})
            string(FIND "${s}" "${d}/" at)
            if(NOT at EQUAL 0)
                list(APPEND kept ${s})
            endif()
        endforeach()
        set(srcs ${kept})
    endforeach()
    if(NOT srcs)
        set(stub ${CMAKE_BINARY_DIR}/stub_${name}.cpp)
        file(WRITE ${stub} "// ${folder} has no sources yet\n")
        set(srcs ${stub})
    endif()
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${ARGN})
    target_compile_definitions(${name} PUBLIC
        KV_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        KV_PROGRAM_DIR="${KV_PROGRAM_DIR}/")
endfunction()
