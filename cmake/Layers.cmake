# find_sources(<variable> <path>...): the given files, and every .cpp below the given folders.
function(find_sources variable)
    set(sources)
    foreach(path IN LISTS ARGN)
        if(path MATCHES "\\.cpp$")
            file(GLOB found CONFIGURE_DEPENDS ${path})
        else()
            file(GLOB_RECURSE found CONFIGURE_DEPENDS ${path}/*.cpp)
        endif()
        list(APPEND sources ${found})
    endforeach()
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# add_layer(<name> SOURCES <path>... [EXCEPT <path>...] USES <library>... [HIDES <library>...]
#           [PRECOMPILE <header>...])
# A layer sees the headers of what it USES and passes them on; what it HIDES stays its own.
function(add_layer name)
    cmake_parse_arguments(LAYER "" "" "SOURCES;EXCEPT;USES;HIDES;PRECOMPILE" ${ARGN})
    find_sources(sources ${LAYER_SOURCES})
    find_sources(excepted ${LAYER_EXCEPT})
    list(REMOVE_ITEM sources ${excepted})
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${LAYER_USES} PRIVATE ${LAYER_HIDES})
    if(LAYER_PRECOMPILE)
        target_precompile_headers(${name} PRIVATE ${LAYER_PRECOMPILE})
    endif()
endfunction()

# embed_assets(<target> <folder>...): makes assets/<folder>/<file> readable as ":/<folder>/<file>".
function(embed_assets target)
    list(TRANSFORM ARGN REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/assets/\\1/*" OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE files CONFIGURE_DEPENDS ${patterns})
    qt_add_resources(${target} ${target}_assets PREFIX / BASE ${PROJECT_SOURCE_DIR}/assets FILES ${files})
endfunction()

set(CORE_HEADERS <algorithm> <cmath> <functional> <map> <memory> <optional> <variant> <vector>
                 <QString> <QStringList> <QVariant>)
set(GUI_HEADERS ${CORE_HEADERS} <QColor> <QImage> <QPainter> <QPainterPath> <QTransform> <QUrl>)
