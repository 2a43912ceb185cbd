# ccache with paths made relative to the source tree, so that worktrees and fresh clones share hits.
find_program(QEL_CCACHE ccache)
if(QEL_CCACHE)
    set(_qel_launcher ${CMAKE_COMMAND} -E env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=true ${QEL_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${_qel_launcher})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${_qel_launcher})
endif()
