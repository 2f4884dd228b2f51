# SQLite and libpng compiled from their sources with the fuzzer's instrumentation, in place of
# the system's libraries, so that libFuzzer sees the branches of the decoder and the database
# the targets feed. fuzz/get_sources.sh (run by scripts/fuzz.sh) puts Debian's sources of the
# installed versions into TUFT_FUZZ_SOURCES; without them the targets link the system's
# libraries, as the rest of the build does, and the configure step says so.
include_guard(GLOBAL)

set(TUFT_FUZZ_SOURCES "${PROJECT_BINARY_DIR}/sources" CACHE PATH
    "Folder with sqlite/ and libpng/ sources for the instrumented fuzz build")

# Links NEW wherever TARGET linked OLD.
function(tuft_fuzz_swap_library target old new)
  foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
    get_target_property(libraries ${target} ${property})
    if(libraries)
      list(TRANSFORM libraries REPLACE "^${old}$" "${new}")
      set_property(TARGET ${target} PROPERTY ${property} "${libraries}")
    endif()
  endforeach()
endfunction()

function(tuft_fuzz_instrument target)
  target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link ${TUFT_FUZZ_SANITIZERS}
                                           -fno-omit-frame-pointer ${TUFT_FUZZ_CODEGEN} -w)
  target_link_options(${target} INTERFACE ${TUFT_FUZZ_SANITIZERS})
endfunction()

set(sqlite "${TUFT_FUZZ_SOURCES}/sqlite")
if(EXISTS "${sqlite}/sqlite3.c")
  add_library(tuft_fuzz_sqlite STATIC "${sqlite}/sqlite3.c")
  target_include_directories(tuft_fuzz_sqlite BEFORE PUBLIC "${sqlite}")
  # Debian's compile options, so the fuzzed SQLite behaves as the installed one, but
  # without fsync: the targets test what the store makes of a file, not power cuts, and a
  # sync on every commit would cost most of their time.
  target_compile_definitions(tuft_fuzz_sqlite PRIVATE
    SQLITE_SECURE_DELETE SQLITE_ENABLE_COLUMN_METADATA SQLITE_ENABLE_FTS3
    SQLITE_ENABLE_FTS3_PARENTHESIS SQLITE_ENABLE_RTREE=1 SQLITE_SOUNDEX=1
    SQLITE_ENABLE_UNLOCK_NOTIFY SQLITE_OMIT_LOOKASIDE=1 SQLITE_ENABLE_DBSTAT_VTAB
    SQLITE_ALLOW_ROWID_IN_VIEW SQLITE_ENABLE_UPDATE_DELETE_LIMIT=1 SQLITE_ENABLE_JSON1
    SQLITE_LIKE_DOESNT_MATCH_BLOBS SQLITE_THREADSAFE=1 SQLITE_USE_URI=1
    SQLITE_MAX_SCHEMA_RETRY=25 SQLITE_ENABLE_PREUPDATE_HOOK SQLITE_ENABLE_STMTVTAB
    SQLITE_MAX_VARIABLE_NUMBER=250000 SQLITE_OMIT_LOAD_EXTENSION SQLITE_NO_SYNC)
  target_link_libraries(tuft_fuzz_sqlite PUBLIC Threads::Threads m)
  tuft_fuzz_instrument(tuft_fuzz_sqlite)
  tuft_fuzz_swap_library(loom_store PkgConfig::SQLITE3 tuft_fuzz_sqlite)
  message(STATUS "fuzz: SQLite from ${sqlite}, instrumented")
else()
  message(WARNING "fuzz: no SQLite sources in ${sqlite} (fuzz/get_sources.sh makes them): "
                  "the settings target links the system's uninstrumented SQLite")
endif()

set(libpng "${TUFT_FUZZ_SOURCES}/libpng")
if(EXISTS "${libpng}/png.c")
  find_package(ZLIB REQUIRED)
  set(png_sources png.c pngerror.c pngget.c pngmem.c pngpread.c pngread.c pngrio.c pngrtran.c
                  pngrutil.c pngset.c pngtrans.c pngwio.c pngwrite.c pngwtran.c pngwutil.c)
  list(TRANSFORM png_sources PREPEND "${libpng}/")
  add_library(tuft_fuzz_png STATIC ${png_sources})
  target_include_directories(tuft_fuzz_png BEFORE PUBLIC "${libpng}")
  # The portable code paths only: the hand-written SIMD filters are not built from these.
  target_compile_definitions(tuft_fuzz_png PRIVATE PNG_ARM_NEON_OPT=0 PNG_INTEL_SSE_OPT=0
                                                   PNG_MIPS_MSA_OPT=0 PNG_POWERPC_VSX_OPT=0)
  target_link_libraries(tuft_fuzz_png PUBLIC ZLIB::ZLIB m)
  tuft_fuzz_instrument(tuft_fuzz_png)
  tuft_fuzz_swap_library(loom_image PkgConfig::PNG tuft_fuzz_png)
  message(STATUS "fuzz: libpng from ${libpng}, instrumented")
else()
  message(WARNING "fuzz: no libpng sources in ${libpng} (fuzz/get_sources.sh makes them): "
                  "the PNG target links the system's uninstrumented libpng")
endif()
