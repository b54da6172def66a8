# Firebird 3 client: Debian's firebird-dev ships no pkg-config file.
find_path(FIREBIRD_INCLUDE_DIR firebird/Interface.h REQUIRED)
find_library(FIREBIRD_FBCLIENT NAMES fbclient REQUIRED
    PATHS /usr/lib/x86_64-linux-gnu/firebird/3.0/lib)
add_library(Firebird::fbclient UNKNOWN IMPORTED)
set_target_properties(Firebird::fbclient PROPERTIES
    IMPORTED_LOCATION ${FIREBIRD_FBCLIENT}
    INTERFACE_INCLUDE_DIRECTORIES ${FIREBIRD_INCLUDE_DIR})
find_program(ISQL_FB NAMES isql-fb isql REQUIRED)
