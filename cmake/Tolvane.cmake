# How every library and test of the project is built.

add_compile_options(-Wall -Wextra -Wpedantic -Wnon-virtual-dtor -Woverloaded-virtual -Werror
                    # Tables of data leave out the fields that keep their defaults.
                    -Wno-missing-field-initializers)
add_compile_definitions(QT_NO_KEYWORDS QT_DISABLE_DEPRECATED_BEFORE=0x060400)

if(TOLVANE_SANITIZE)
    add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                        -fno-omit-frame-pointer -D_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=address,undefined)
endif()

# tolvane_library(<name> SOURCES <.cpp and .h files> [LINKS <libraries>] [PRIVATE_LINKS <libraries>])
#
# A header is included by its path below src/, and only by the targets that link its library: each
# library publishes links to the headers it lists and to no others. So a folder cannot include one
# on a higher floor, nor a rule a window, without saying so in a link list.
function(tolvane_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS;PRIVATE_LINKS")
    add_library(${name} STATIC ${arg_SOURCES})

    set(root "${PROJECT_BINARY_DIR}/headers/${name}")
    file(RELATIVE_PATH folder "${PROJECT_SOURCE_DIR}" "${CMAKE_CURRENT_SOURCE_DIR}")
    string(REGEX REPLACE "^(src|tests)(/|$)" "" folder "${folder}")
    file(REMOVE_RECURSE "${root}")
    file(MAKE_DIRECTORY "${root}/${folder}")
    list(FILTER arg_SOURCES INCLUDE REGEX "^[^/]+\\.h$")
    foreach(header IN LISTS arg_SOURCES)
        file(CREATE_LINK "${CMAKE_CURRENT_SOURCE_DIR}/${header}" "${root}/${folder}/${header}" SYMBOLIC)
    endforeach()

    target_include_directories(${name} PUBLIC "${root}")
    target_link_libraries(${name} PUBLIC ${arg_LINKS} PRIVATE ${arg_PRIVATE_LINKS})
endfunction()

# tolvane_test(<name> SOURCES <files> LINKS <libraries>)
#
# Each test case becomes a ctest test, labelled with the name of its folder. A test of windows links
# `window_support`, any other `test_main`.
include(GoogleTest)
function(tolvane_test name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINKS")
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    get_filename_component(label "${CMAKE_CURRENT_SOURCE_DIR}" NAME)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
                         PROPERTIES LABELS ${label})
endfunction()
