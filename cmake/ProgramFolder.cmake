# Firebird root, template database and report layouts in the program folder.
add_custom_command(
    OUTPUT ${KV_PROGRAM_DIR}/firebird/firebird.conf
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/fbroot.sh ${KV_PROGRAM_DIR}/firebird
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/fbroot.sh
    COMMENT "Firebird root in the program folder")

add_custom_command(
    OUTPUT ${KV_PROGRAM_DIR}/VL_KV_Sablon.FDB
    COMMAND ${CMAKE_SOURCE_DIR}/scripts/mktemplate.sh ${ISQL_FB}
            ${KV_PROGRAM_DIR}/firebird ${CMAKE_SOURCE_DIR}/data/schema.sql
            ${KV_PROGRAM_DIR}/VL_KV_Sablon.FDB
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/mktemplate.sh ${CMAKE_SOURCE_DIR}/data/schema.sql
            ${KV_PROGRAM_DIR}/firebird/firebird.conf
    COMMENT "Template database VL_KV_Sablon.FDB")

file(GLOB kv_layouts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/reports/*.xml)
set(kv_layout_outputs)
foreach(f ${kv_layouts})
    get_filename_component(n ${f} NAME)
    add_custom_command(OUTPUT ${KV_PROGRAM_DIR}/RAPORLAR/${n}
        COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${KV_PROGRAM_DIR}/RAPORLAR/${n}
        DEPENDS ${f})
    list(APPEND kv_layout_outputs ${KV_PROGRAM_DIR}/RAPORLAR/${n})
endforeach()

add_custom_command(OUTPUT ${KV_PROGRAM_DIR}/fbserver
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${CMAKE_SOURCE_DIR}/scripts/fbserver ${KV_PROGRAM_DIR}/fbserver
    DEPENDS ${CMAKE_SOURCE_DIR}/scripts/fbserver)

add_custom_target(program_folder ALL DEPENDS
    ${KV_PROGRAM_DIR}/fbserver
    ${KV_PROGRAM_DIR}/firebird/firebird.conf
    ${KV_PROGRAM_DIR}/VL_KV_Sablon.FDB
    ${kv_layout_outputs})
